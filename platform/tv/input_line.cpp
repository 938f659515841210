/*
 * Edits one line of text held in Data as code page 437, one byte per character, so string
 * positions also count screen columns. Text and SetText convert from and to UTF-8 at the edge.
 * CurPos, FirstPos and the half-open range SelStart to SelEnd all index Data; edits change them
 * first, then AdjustFirst scrolls the cursor into view and DrawView shows the result.
 */
#include "platform/tv/input_line.h"

#include <algorithm>

#include "platform/tv/palette.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

// Positions in the palette below, counted from 1; the two must keep the same order.
constexpr uint8_t icPassive = 1, icActive = 2, icSelected = 3, icArrow = 4;

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen) : TView(bounds), MaxLen(maxLen) {
  State |= sfCursorVis;
  Options |= ofSelectable | ofFirstClick;
}

TPalette TInputLine::GetPalette() const {
  static constexpr char p[] = {static_cast<char>(dcInputNormal), static_cast<char>(dcInputNormal),
                               static_cast<char>(dcInputSelected), static_cast<char>(dcInputArrow)};
  return TPalette(p, 4);
}

void TInputLine::Draw() {
  const uint8_t color = GetColor((State & sfFocused) ? icActive : icPassive);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  // One column on each side is kept for the scroll arrows, so Data[FirstPos] appears in column 1.
  const int shown = std::max(0, Size.X - 2);
  b.MoveBuf(1, std::string_view(Data).substr(std::min<std::size_t>(Data.size(), static_cast<std::size_t>(FirstPos)),
                                                  static_cast<std::size_t>(shown)),
            color);
  if (State & sfFocused) {
    // Only the visible part of the selection is coloured; starting at FirstPos also keeps the
    // column from going below 1.
    for (int i = std::max(SelStart, FirstPos); i < SelEnd && i - FirstPos < shown; ++i)
      b.PutAttribute(1 + i - FirstPos, GetColor(icSelected));
  }
  if (FirstPos > 0) b.MoveChar(0, 0x11, GetColor(icArrow), 1);
  if (static_cast<int>(Data.size()) - FirstPos > shown) b.MoveChar(Size.X - 1, 0x10, GetColor(icArrow), 1);
  WriteLine(0, 0, Size.X, Size.Y, b);
  SetCursor(CurPos - FirstPos + 1, 0);
}

// In a field 10 wide, 8 characters show. With CurPos 12 and FirstPos 0, FirstPos becomes 4 and
// Draw puts the cursor in column 9, the right margin.
void TInputLine::AdjustFirst() {
  const int shown = std::max(1, Size.X - 2);
  if (CurPos < FirstPos) FirstPos = CurPos;
  // The cursor may stand in the right margin, just after the last character shown.
  if (CurPos - FirstPos > shown) FirstPos = CurPos - shown;
  FirstPos = std::max(0, FirstPos);
}

// The cursor goes to the end when selecting and to the start otherwise, so losing focus also
// scrolls the text back to its beginning.
void TInputLine::SelectAll(bool enable) {
  SelStart = 0;
  SelEnd = enable ? static_cast<int>(Data.size()) : 0;
  CurPos = SelEnd;
  anchor_ = 0;
  FirstPos = 0;
  AdjustFirst();
  DrawView();
}

void TInputLine::DeleteSelection() {
  if (SelStart < SelEnd) {
    Data.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelEnd - SelStart));
    CurPos = SelStart;
  }
  SelStart = SelEnd = 0;
}

void TInputLine::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & sfFocused) SelectAll(enable);
  else if (state & (sfSelected | sfActive)) DrawView();
}

void TInputLine::SetText(std::string_view utf8) {
  Data = ToCp437(utf8);
  // Cut after conversion, when a character is one byte, so the limit counts characters and cannot
  // split a UTF-8 sequence.
  if (static_cast<int>(Data.size()) > MaxLen) Data.resize(static_cast<std::size_t>(MaxLen));
  SelectAll((State & sfFocused) != 0);
}

std::string TInputLine::Text() const { return FromCp437(Data); }

void TInputLine::GetData(std::span<TDataItem> record) {
  if (!record.empty()) record[0] = Text();
}

void TInputLine::SetData(std::span<const TDataItem> record) {
  if (record.empty()) return;
  // A number is shown in decimal; an item that is neither text nor uint16_t makes std::get throw.
  if (const auto* s = std::get_if<std::string>(&record[0])) SetText(*s);
  else SetText(std::to_string(std::get<uint16_t>(record[0])));
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(State & sfSelected)) return;
  if (event.What == evMouseDown) {
    // Undoes the margin and the scroll: column 5 with FirstPos 3 gives position 7. Clicks beyond
    // the text land at its end.
    const int at = std::clamp(MakeLocal(event.Mouse.Where).X - 1 + FirstPos, 0, static_cast<int>(Data.size()));
    CurPos = at;
    SelStart = SelEnd = 0;
    AdjustFirst();
    DrawView();
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  const TKey key = event.KeyDown.KeyCode;
  const bool shift = (event.KeyDown.ControlKeyState & kbShift) != 0;
  const int length = static_cast<int>(Data.size());
  // The anchor is set only when a selection begins. From position 5, Shift-Left twice selects 4 to
  // 5, then 3 to 5; Shift-Right then shrinks it back towards 5.
  const auto move = [&](int to) {
    to = std::clamp(to, 0, length);
    if (shift) {
      if (SelStart == SelEnd) anchor_ = CurPos;
      SelStart = std::min(anchor_, to);
      SelEnd = std::max(anchor_, to);
    } else {
      SelStart = SelEnd = 0;
    }
    CurPos = to;
  };
  switch (key) {
    case kbLeft: move(CurPos - 1); break;
    case kbRight: move(CurPos + 1); break;
    case kbHome: move(0); break;
    case kbEnd: move(length); break;
    case kbBack:
      if (SelStart < SelEnd) DeleteSelection();
      else if (CurPos > 0) Data.erase(static_cast<std::size_t>(--CurPos), 1);
      break;
    case kbDel:
      if (SelStart < SelEnd) DeleteSelection();
      else if (CurPos < length) Data.erase(static_cast<std::size_t>(CurPos), 1);
      break;
    // Goes through this class's SetState, where this flag does not touch the selection. When set,
    // typed characters overwrite.
    case kbIns: SetState(sfCursorIns, !(State & sfCursorIns)); break;
    case kbCtrlY:
      Data.clear();
      CurPos = 0;
      SelStart = SelEnd = 0;
      break;
    default: {
      const uint8_t ch = event.KeyDown.CharCode();
      // Returns without clearing the event, so Enter, Esc, Down and Alt keys remain available to
      // other views.
      if (ch < 0x20 || (event.KeyDown.ControlKeyState & kbAltShift) || ch == 0x7F) return;
      DeleteSelection();
      if (State & sfCursorIns) {
        // Erasing before the length test lets a full field still accept an overwriting character.
        // When inserting into a full field the character is dropped, though the key is used up.
        if (CurPos < static_cast<int>(Data.size())) Data.erase(static_cast<std::size_t>(CurPos), 1);
      }
      if (static_cast<int>(Data.size()) < MaxLen) Data.insert(static_cast<std::size_t>(CurPos++), 1, static_cast<char>(ch));
      break;
    }
  }
  AdjustFirst();
  DrawView();
  ClearEvent(event);
}

}  // namespace tv
