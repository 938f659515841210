/*
 * Shows a list of labelled items in columns and lets the user choose one by arrows, Space, hot key
 * or mouse. Sel is the item under the focus and Value the data that GetData and SetData exchange;
 * the subclass links the two through Mark, Press and MovedTo. Column gives the layout both to
 * DrawBox for painting and to FindSel for finding the clicked item, so picture and mouse agree.
 */
#include "platform/tv/cluster.h"

#include <algorithm>

#include "platform/tv/group.h"
#include "platform/tv/palette.h"
#include "platform/tv/text.h"

namespace tv {

// The new item owns the rest of the list, so nested calls build it front to back: NewSItem("A",
// NewSItem("B")) holds A, then B.
std::unique_ptr<TSItem> NewSItem(std::string_view utf8, std::unique_ptr<TSItem> next) {
  auto item = std::make_unique<TSItem>();
  item->Value = std::string(utf8);
  item->Next = std::move(next);
  return item;
}

TCluster::TCluster(const TRect& bounds, std::unique_ptr<TSItem> items) : TView(bounds) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  State |= sfCursorVis;
  // The list is only walked here and freed with the parameter; the converted copies in Strings are
  // what the cluster keeps.
  for (TSItem* p = items.get(); p; p = p->Next.get()) Strings.push_back(ToCp437(p->Value));
}

TPalette TCluster::GetPalette() const {
  static constexpr char p[] = {static_cast<char>(dcClusterNormal), static_cast<char>(dcClusterSelected),
                               static_cast<char>(dcClusterShortcut), static_cast<char>(dcClusterShortcut)};
  return TPalette(p, 4);
}

// Items fill a column downwards before the next begins. Each column takes its longest text plus 6:
// five cells of icon and one of gap. With Size.Y 2 and longest texts of 3 and 5, item 4 starts at
// 9 + 11 = 20.
int TCluster::Column(int item) const {
  if (Size.Y <= 0) return 0;
  int x = 0;
  const int col = item / Size.Y;
  for (int c = 0; c < col; ++c) {
    int width = 0;
    for (int i = c * Size.Y; i < (c + 1) * Size.Y && i < static_cast<int>(Strings.size()); ++i)
      width = std::max(width, CStrLen(Strings[static_cast<std::size_t>(i)]));
    x += width + 6;
  }
  return x;
}

int TCluster::FindSel(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  int best = -1;
  // The last match wins, so a click in the gap after a text still belongs to the item on its left.
  // A row without items gives -1.
  for (int i = 0; i < static_cast<int>(Strings.size()); ++i)
    if (i % Size.Y == local.Y && Column(i) <= local.X) best = i;
  return best;
}

void TCluster::DrawBox(std::string_view icon, uint8_t marker) {
  const uint8_t normal = GetColor(1);
  const uint8_t selected = GetColor(2);
  const uint8_t hot = GetColor(3);
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, Size.X);
    // Stepping by the height walks along one row: with Size.Y 3, row 1 shows items 1, 4 and 7.
    for (int i = y; i < static_cast<int>(Strings.size()); i += Size.Y) {
      const int x = Column(i);
      if (x >= Size.X) break;
      const bool focusedItem = (State & sfFocused) && i == Sel;
      const uint8_t color = focusedItem ? selected : normal;
      b.MoveBuf(x, icon, color);
      // The marker replaces the third character of the icon, and the text starts after the icon's
      // five cells.
      if (Mark(i)) b.PutChar(x + 2, marker);
      b.MoveCBuf(x + 5, Strings[static_cast<std::size_t>(i)], static_cast<uint16_t>(color | (hot << 8)));
      if (focusedItem) SetCursor(x + 2, y);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

void TCluster::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & (sfFocused | sfSelected)) DrawView();
}

void TCluster::GetData(std::span<TDataItem> record) {
  if (!record.empty()) record[0] = Value;
}

void TCluster::SetData(std::span<const TDataItem> record) {
  if (record.empty()) return;
  if (const auto* v = std::get_if<uint16_t>(&record[0])) {
    Value = *v;
    // Value takes the number as given while Sel is held to a real item: 7 with three items gives
    // Sel 2.
    Sel = std::clamp<int>(*v, 0, std::max(0, static_cast<int>(Strings.size()) - 1));
    DrawView();
  }
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const int count = static_cast<int>(Strings.size());
  // The modulo steps below would divide by zero without items.
  if (count == 0) return;
  if (event.What == evMouseDown) {
    TEvent e = event;
    int at = -1;
    do {
      at = FindSel(MakeLocal(e.Mouse.Where));
      if (at >= 0 && at != Sel) {
        Sel = at;
        DrawView();
      }
    } while (MouseEvent(e, evMouseMove));
    at = FindSel(MakeLocal(e.Mouse.Where));
    // Letting go outside the items presses nothing, though Sel stays on the last item crossed.
    if (at >= 0 && at == Sel) {
      Press(at);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  const TKey key = event.KeyDown.KeyCode;
  if ((State & sfFocused) && Owner && Owner->Phase == TPhase::Focused) {
    int to = -1;
    switch (key) {
      case kbUp: to = (Sel + count - 1) % count; break;
      case kbDown: to = (Sel + 1) % count; break;
      // Left and Right move a whole column, or a single item where there is no such column. With
      // Size.Y 3 and 5 items, Left takes 4 to 1 and 1 to 0, and Right takes 3 to 4.
      case kbLeft: to = Sel - Size.Y >= 0 ? Sel - Size.Y : (Sel + count - 1) % count; break;
      case kbRight: to = Sel + Size.Y < count ? Sel + Size.Y : (Sel + 1) % count; break;
      case kbSpace:
        Press(Sel);
        DrawView();
        ClearEvent(event);
        return;
      default: break;
    }
    if (to >= 0) {
      Sel = to;
      MovedTo(Sel);
      DrawView();
      ClearEvent(event);
      return;
    }
  }
  for (int i = 0; i < count; ++i) {
    const uint8_t hot = HotKey(Strings[static_cast<std::size_t>(i)]);
    if (!hot) continue;
    const bool alt = GetAltCode(hot) != kbNoKey && key == GetAltCode(hot);
    // While the cluster has the focus a bare letter works in any phase, otherwise only in
    // PostProcess. The first item with a matching hot key wins.
    const bool plain = Owner && ((Owner->Phase == TPhase::PostProcess) || (State & sfFocused)) &&
                       event.KeyDown.CharCode() != 0 && UpperCp437(event.KeyDown.CharCode()) == hot;
    if (alt || plain) {
      if (!(State & sfFocused)) Select();
      Sel = i;
      Press(i);
      DrawView();
      ClearEvent(event);
      return;
    }
  }
}

TRadioButtons::TRadioButtons(const TRect& bounds, std::unique_ptr<TSItem> items) : TCluster(bounds, std::move(items)) {}

// The marker lands on the blank between the brackets.
void TRadioButtons::Draw() { DrawBox(" ( ) ", 0x07); }

}  // namespace tv
