/*
 * Draws wrapped text, and labels that pass the focus to a linked control. Text is converted to
 * code page 437 when it is set, so one byte is one cell and widths are plain byte counts. A static
 * text is wrapped afresh at each Draw and so follows changes of its width. A label draws a single
 * row instead, and changes its colours when focus broadcasts show that its link gained or lost the
 * focus.
 */
#include "platform/tv/static_text.h"

#include "platform/tv/group.h"
#include "platform/tv/palette.h"
#include "platform/tv/text.h"

namespace tv {

// The outer loop takes one paragraph per "\n", the inner one cuts it into lines. "a\n\nb" gives
// three lines, the middle one empty, while a "\n" at the very end adds none.
std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  const auto w = static_cast<std::size_t>(width);
  std::size_t p = 0;
  while (p < text.size()) {
    std::size_t end = text.find('\n', p);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(p, end - p);
    // Lets an empty paragraph still produce its one empty line.
    bool first = true;
    while (first || !para.empty()) {
      first = false;
      if (para.size() <= w) {
        lines.emplace_back(para);
        break;
      }
      // The last blank within the first width + 1 cells ends the last whole word that fits.
      std::size_t cut = para.substr(0, w + 1).find_last_of(' ');
      std::size_t next;
      // Without a blank to break at, a word longer than the width is cut at the width.
      if (cut == std::string_view::npos || cut == 0) {
        cut = w;
        next = w;
      } else {
        // With width 7, "hello world" has its blank at 5: the line is "hello", and next then skips
        // the blank to start at "world".
        next = cut;
        while (cut > 0 && para[cut - 1] == ' ') --cut;
        // Only blanks stood before the break, so they are kept as the line.
        if (cut == 0) cut = next;
      }
      lines.emplace_back(para.substr(0, cut));
      while (next < para.size() && para[next] == ' ') ++next;
      para = para.substr(next);
    }
    p = end + 1;
  }
  return lines;
}

TStaticText::TStaticText(const TRect& bounds, std::string_view utf8) : TView(bounds), text_(ToCp437(utf8)) {
  GrowMode |= gfGrowHiX;
}

TPalette TStaticText::GetPalette() const {
  static constexpr char p[] = {static_cast<char>(dcStaticText)};
  return TPalette(p, 1);
}

void TStaticText::SetText(std::string_view utf8) {
  text_ = ToCp437(utf8);
  DrawView();
}

std::string TStaticText::Text() const { return FromCp437(text_); }

void TStaticText::Draw() {
  const uint8_t color = GetColor(1);
  const std::vector<std::string> lines = WrapText(text_, Size.X);
  // Rows below the text are written too, as blanks, so a shorter text leaves nothing of the old
  // one behind.
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    if (y < static_cast<int>(lines.size())) {
      std::string_view line = lines[static_cast<std::size_t>(y)];
      int x = 0;
      if (!line.empty() && line[0] == '\x03') {
        // The marker is removed before measuring: four characters in a width of 10 start at column
        // 3.
        line.remove_prefix(1);
        x = std::max(0, (Size.X - static_cast<int>(line.size())) / 2);
      }
      b.MoveBuf(x, line.substr(0, static_cast<std::size_t>(Size.X)), color);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

TLabel::TLabel(const TRect& bounds, std::string_view utf8, TView* link) : TStaticText(bounds, utf8), Link(link) {
  // The label needs both passes: Alt with the hot key is looked for in either, the bare letter
  // only in the second.
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

TPalette TLabel::GetPalette() const {
  static constexpr char p[] = {static_cast<char>(dcLabelNormal), static_cast<char>(dcLabelSelected),
                               static_cast<char>(dcLabelShortcut), static_cast<char>(dcLabelShortcut)};
  return TPalette(p, 4);
}

void TLabel::Draw() {
  // The low byte is the colour of the text, the high byte that of the hot key.
  const uint16_t colors = light_ ? GetColor(2, 4) : GetColor(1, 3);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(colors & 0xFF), Size.X);
  b.MoveCBuf(1, text_, colors);
  WriteLine(0, 0, Size.X, 1, b);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  const auto focusLink = [&] {
    if (Link && (Link->Options & ofSelectable) && !(Link->State & sfDisabled)) Link->Select();
    // The event is used up even when the link cannot take the focus.
    ClearEvent(event);
  };
  if (event.What == evMouseDown) {
    focusLink();
  } else if (event.What == evKeyDown) {
    const uint8_t hot = HotKey(text_);
    if (hot == 0) return;
    const bool alt = GetAltCode(hot) != kbNoKey && event.KeyDown.KeyCode == GetAltCode(hot);
    // The bare letter counts only after the focused view has left it, so typing into an input line
    // does not jump to another control.
    const bool plain = Owner && Owner->Phase == TPhase::PostProcess && UpperCp437(event.KeyDown.CharCode()) == hot;
    if (alt || plain) focusLink();
  } else if (event.What == evBroadcast && Link &&
             (event.Message.Command == cmReceivedFocus || event.Message.Command == cmReleasedFocus)) {
    // Asks the link for its state and ignores who sent the broadcast, so it redraws only on a real
    // change.
    const bool now = (Link->State & sfFocused) != 0;
    if (now != light_) {
      light_ = now;
      DrawView();
    }
  }
}

}  // namespace tv
