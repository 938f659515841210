/*
 * Keeps lists of earlier entries by id and lets the user pick one for an input line. A THistory
 * button stores its line's text on cmRecordHistory and, on a click or Down, runs a THistoryWindow
 * through its owner's ExecView. The window copies the entries into a list box in the same order,
 * so the focused row is also the index for HistoryStr.
 */
#include "platform/tv/history.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/list_viewer.h"
#include "platform/tv/palette.h"
#include "platform/tv/scroll_bar.h"

namespace tv {
namespace {

constexpr std::size_t kMaxEntries = 20;

// Built on first use, so it is ready even for calls made while other static objects are being
// constructed.
std::map<uint16_t, std::vector<std::string>>& Lists() {
  static std::map<uint16_t, std::vector<std::string>> lists;
  return lists;
}

// The drop-down list; Enter or a double click takes an entry, Esc or a click outside leaves it.
class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint16_t id) : TWindow(bounds, "", wnNoNumber) {
    Flags = wfClose;
    Palette = wpCyanWindow;
    State &= static_cast<uint16_t>(~sfShadow);
    TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect r = GetExtent();
    r.Grow(-1, -1);
    List = Insert(std::make_unique<TListBox>(r, bar));
    std::vector<std::string> items;
    for (std::size_t i = 0; i < HistoryCount(id); ++i) items.push_back(HistoryStr(id, i));
    List->NewList(items);
  }

  // Its colours are those of the dialog it drops down in.
  TPalette GetPalette() const override { return {}; }

  void HandleEvent(TEvent& event) override {
    // Handled before the base class, so a click outside closes the list and is used up instead of
    // acting on what lies below.
    if (event.What == evMouseDown && !ContainsMouse(event)) {
      EndModal(cmCancel);
      ClearEvent(event);
      return;
    }
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter) {
      EndModal(cmOK);
      ClearEvent(event);
      return;
    }
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) {
      EndModal(cmCancel);
      ClearEvent(event);
      return;
    }
    TWindow::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmListItemSelected) {
      EndModal(cmOK);
      ClearEvent(event);
    } else if (event.What == evCommand && event.Message.Command == cmCancel) {
      EndModal(cmCancel);
      ClearEvent(event);
    }
  }

  TListBox* List = nullptr;
};

}  // namespace

void HistoryAdd(uint16_t id, std::string_view utf8) {
  if (utf8.empty()) return;
  auto& list = Lists()[id];
  // Erasing first keeps entries unique: adding B to A, B, C gives B, A, C. The resize then drops
  // the oldest beyond the limit.
  std::erase(list, std::string(utf8));
  list.insert(list.begin(), std::string(utf8));
  if (list.size() > kMaxEntries) list.resize(kMaxEntries);
}

std::size_t HistoryCount(uint16_t id) {
  // A lookup with find, since the index operator would create an empty list for an unknown id.
  auto it = Lists().find(id);
  return it == Lists().end() ? 0 : it->second.size();
}

std::string HistoryStr(uint16_t id, std::size_t index) {
  auto it = Lists().find(id);
  if (it == Lists().end() || index >= it->second.size()) return {};
  return it->second[index];
}

void ClearHistory() { Lists().clear(); }

THistory::THistory(const TRect& bounds, TInputLine* link, uint16_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
  // Post-processing brings in keys the focused line did not use, and the mask bit is needed for
  // cmRecordHistory to get past the group's filter.
  Options |= ofPostProcess;
  EventMask |= evBroadcast;
}

TPalette THistory::GetPalette() const {
  static constexpr char p[] = {static_cast<char>(dcHistoryArrow), static_cast<char>(dcHistorySides)};
  return TPalette(p, 2);
}

void THistory::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, 0xDE, GetColor(2), 1);
  b.MoveChar(1, 0x19, GetColor(1), 1);
  b.MoveChar(2, 0xDD, GetColor(2), 1);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void THistory::RecordHistory() {
  if (Link) HistoryAdd(HistoryId, Link->Text());
}

void THistory::Open() {
  if (!Link || !Owner) return;
  if (!(Link->State & sfFocused)) Link->Select();
  TRect r = Link->GetBounds();
  r.A.X -= 1;
  r.B.X += 1;
  // Must precede the change to r.A.Y. For a line on row 3 in a tall owner, the bottom is 11 and
  // the top then becomes 2: 9 rows, 7 of them inside the frame. The owner's last row and column
  // stay uncovered.
  r.B.Y = std::min(Owner->Size.Y - 1, r.A.Y + 8);
  r.A.Y -= 1;
  r.B.X = std::min(r.B.X, Owner->Size.X - 1);
  // Less than three rows leaves no room for an entry between the borders.
  if (r.Height() < 3) return;
  THistoryWindow window(r, HistoryId);
  // Enter gives cmOK even on an empty list, so Range is tested before an entry is fetched. The
  // window may live on the stack because ExecView inserts it without ownership.
  if (Owner->ExecView(&window) == cmOK && window.List->Range > 0) {
    Link->SetText(HistoryStr(HistoryId, static_cast<std::size_t>(window.List->Focused)));
    Link->SelectAll(true);
  }
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    ClearEvent(event);
    Open();
  } else if (event.What == evKeyDown && event.KeyDown.KeyCode == kbDown && Link && (Link->State & sfFocused)) {
    ClearEvent(event);
    Open();
  } else if (event.What == evBroadcast && event.Message.Command == cmRecordHistory) {
    // Not cleared, so other history buttons can record their lines from the same broadcast.
    RecordHistory();
  }
}

}  // namespace tv
