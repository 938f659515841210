/*
 * Keeps the focused index, the first visible index and the scroll bar in step while keys, mouse
 * and scroll bar broadcasts move through a one-column list. Moves go through FocusItem, which
 * limits the index, scrolls until it is in view and passes the value to the bar. A change made at
 * the bar comes back to HandleEvent as a broadcast and is acted on when it differs from the focus.
 * The list box adds stored texts and announces a new length through SetRange.
 */
#include "platform/tv/list_viewer.h"

#include <algorithm>

#include "platform/tv/group.h"
#include "platform/tv/palette.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

constexpr uint8_t lcNormal = 1, lcFocused = 2, lcSelected = 3;

}  // namespace

TListViewer::TListViewer(const TRect& bounds, TScrollBar* vScrollBar) : TView(bounds), VScrollBar(vScrollBar) {
  Options |= ofSelectable | ofFirstClick;
  EventMask |= evBroadcast;
  if (VScrollBar) VScrollBar->SetParams(0, 0, 0, std::max(1, Size.Y - 1), 1);
}

TPalette TListViewer::GetPalette() const {
  static constexpr char p[] = {static_cast<char>(dcListNormal), static_cast<char>(dcListFocused),
                               static_cast<char>(dcListSelected), static_cast<char>(dcListDivider)};
  return TPalette(p, 4);
}

void TListViewer::SetRange(int range) {
  Range = std::max(0, range);
  // The inner max keeps the upper limit at 0 for an empty list; std::clamp must not get an upper
  // limit below the lower one.
  Focused = std::clamp(Focused, 0, std::max(0, Range - 1));
  TopItem = std::clamp(TopItem, 0, std::max(0, Range - 1));
  if (VScrollBar) VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), std::max(1, Size.Y - 1), 1);
  DrawView();
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // A lower view can leave the focus below its last row, so focusing the same item again
  // recomputes TopItem: focus 9, TopItem 0 and a new height of 5 give TopItem 5.
  FocusItem(Focused);
  DrawView();
}

void TListViewer::FocusItem(int item) {
  if (Range == 0) {
    Focused = 0;
    TopItem = 0;
  } else {
    Focused = std::clamp(item, 0, Range - 1);
    if (Focused < TopItem) TopItem = Focused;
    // Past the bottom, the focus lands on the last row: item 12 in 10 rows gives TopItem 12 - 10 +
    // 1 = 3, showing items 3 to 12.
    if (Focused >= TopItem + Size.Y) TopItem = Focused - Size.Y + 1;
  }
  // The comparison ends the round trip with the bar: a value that came from its broadcast is not
  // set a second time.
  if (VScrollBar && VScrollBar->Value != Focused) VScrollBar->SetValue(Focused);
  DrawView();
}

void TListViewer::SelectItem(int item) {
  FocusItem(item);
  Message(Owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & (sfSelected | sfActive | sfFocused)) DrawView();
}

void TListViewer::Draw() {
  // Unless all three states are set, the focused row falls back to the selected colour, so the
  // position stays visible in an inactive list.
  const bool active = (State & (sfSelected | sfActive)) == (sfSelected | sfActive) && (State & sfFocused);
  for (int y = 0; y < Size.Y; ++y) {
    const int item = TopItem + y;
    uint8_t color = GetColor(lcNormal);
    if (item < Range && item == Focused) color = GetColor(active ? lcFocused : lcSelected);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    // Column 0 stays blank. The text is cut here again in case an override of GetText returns more
    // than maxLen, and max keeps a zero width from becoming a huge size_t.
    if (item < Range) b.MoveBuf(1, GetText(item, Size.X - 1).substr(0, static_cast<std::size_t>(std::max(0, Size.X - 1))), color);
    WriteLine(0, y, Size.X, 1, b);
  }
  SetCursor(0, Focused - TopItem);
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    // The loop overwrites its copy, so the DoubleClick flag of the original press is still there
    // for the test after it.
    TEvent e = event;
    do {
      const TPoint p = MakeLocal(e.Mouse.Where);
      // Outside the view just the auto-repeat events step the focus, so the list scrolls at the
      // repeat rate and not with each mouse movement.
      if (p.Y >= 0 && p.Y < Size.Y && TopItem + p.Y < Range) FocusItem(TopItem + p.Y);
      else if (p.Y < 0 && e.What == evMouseAuto) FocusItem(Focused - 1);
      else if (p.Y >= Size.Y && e.What == evMouseAuto) FocusItem(Focused + 1);
    } while (MouseEvent(e, evMouseMove | evMouseAuto));
    if (event.Mouse.DoubleClick && Range > 0) SelectItem(Focused);
    ClearEvent(event);
  } else if (event.What == evKeyDown) {
    int to = -1;
    switch (event.KeyDown.KeyCode) {
      case kbUp: to = Focused - 1; break;
      case kbDown: to = Focused + 1; break;
      // A page is one row less than the height, which keeps one item in sight as a link, and at
      // least 1 so that a one-row list still moves.
      case kbPgUp: to = Focused - std::max(1, Size.Y - 1); break;
      case kbPgDn: to = Focused + std::max(1, Size.Y - 1); break;
      case kbHome: case kbCtrlPgUp: to = 0; break;
      case kbEnd: case kbCtrlPgDn: to = Range - 1; break;
      case kbSpace:
        if (Range > 0) SelectItem(Focused);
        ClearEvent(event);
        return;
      default: return;
    }
    FocusItem(std::max(0, to));
    ClearEvent(event);
  } else if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged && VScrollBar &&
             event.Message.InfoPtr == VScrollBar) {
    if (VScrollBar->Value != Focused) FocusItem(VScrollBar->Value);
  }
}

TListBox::TListBox(const TRect& bounds, TScrollBar* vScrollBar) : TListViewer(bounds, vScrollBar) {}

std::string TListBox::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(Items.size())) return {};
  // Code page 437 has one byte per character, so a cut by bytes cannot split one.
  return Items[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

void TListBox::NewList(const std::vector<std::string>& items) {
  Items.clear();
  for (const auto& s : items) Items.push_back(ToCp437(s));
  // SetRange would keep an old position that still fits the new list, so both indexes are reset
  // first.
  Focused = 0;
  TopItem = 0;
  SetRange(static_cast<int>(Items.size()));
  FocusItem(0);
}

void TListBox::GetData(std::span<TDataItem> record) {
  if (!record.empty()) record[0] = static_cast<uint16_t>(Focused);
}

void TListBox::SetData(std::span<const TDataItem> record) {
  if (record.empty()) return;
  if (const auto* v = std::get_if<uint16_t>(&record[0])) FocusItem(*v);
}

}  // namespace tv
