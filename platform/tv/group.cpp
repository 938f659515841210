/*
 * Lets many views act as one: events, state changes, drawing and data records that reach the group
 * are passed on to its children in an order set by children_. That vector links the children,
 * while owned_ holds just those the group must delete, so a view can be in the first without being
 * in the second. Current is the child that gets focused events, and SetCurrent moves it together
 * with its state flags. ExecView and Execute form the modal loop, which runs until EndModal sets
 * EndState and Valid accepts it.
 */
#include "platform/tv/group.h"

#include <algorithm>

#include "platform/tv/program.h"

namespace tv {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  EventMask = 0xFFFF;
}

// Owner links are cut and owned_ is emptied before the views are deleted, so a dying child finds
// neither its group nor a half-destroyed list.
TGroup::~TGroup() {
  for (TView* c : children_) c->Owner = nullptr;
  children_.clear();
  Current = nullptr;
  auto owned = std::move(owned_);
  owned_.clear();
  owned.clear();
}

void TGroup::InsertOwned(std::unique_ptr<TView> view) {
  if (!view || view->Owner) return;
  TView* raw = view.get();
  owned_.push_back(std::move(view));
  InsertCommon(raw);
}

void TGroup::InsertView(TView* view) {
  if (!view || view->Owner) return;
  InsertCommon(view);
}

void TGroup::InsertCommon(TView* view) {
  // Integer division leaves an odd spare column on the right: a view 35 wide in a group 80 wide
  // starts at column 22, with 23 columns after it.
  if (view->Options & ofCenterX) view->Origin.X = (Size.X - view->Size.X) / 2;
  if (view->Options & ofCenterY) view->Origin.Y = (Size.Y - view->Size.Y) / 2;
  view->Owner = this;
  children_.push_back(view);
  if (State & sfActive) view->SetState(sfActive, true);
  const bool selectable = (view->Options & ofSelectable) && (view->State & sfVisible);
  // An ofTopSelect view takes over at once; another selectable view only fills an empty Current in
  // a focused group. Otherwise the choice waits until SetState focuses the group and asks
  // InitialFocus.
  if (selectable && ((view->Options & ofTopSelect) || (!Current && (State & sfFocused)))) SetCurrent(view);
  if (view->Exposed()) DrawUnderRect(view->ScreenArea());
}

std::unique_ptr<TView> TGroup::Remove(TView* view) {
  auto it = std::find(children_.begin(), children_.end(), view);
  if (it == children_.end()) return nullptr;
  // Exposure and screen area are read while the view is still linked to its owner; the redraw at
  // the end needs them.
  const bool exposed = view->Exposed();
  const TRect area = view->ScreenArea();
  if (Current == view) SetCurrent(nullptr);
  view->SetState(sfActive, false);
  // Looked up again because the virtual SetState calls above can run code that changes children_,
  // which would invalidate the first iterator.
  children_.erase(std::find(children_.begin(), children_.end(), view));
  view->Owner = nullptr;
  std::unique_ptr<TView> mine;
  for (auto& p : owned_)
    if (p.get() == view) mine = std::move(p);
  // Moving the pointer out left a null entry. For a view that was inserted without ownership
  // nothing matched and the result stays null.
  std::erase_if(owned_, [](const auto& p) { return p == nullptr; });
  if (!Current && (State & sfFocused)) {
    // Searches from the front for a visible view with both flags, so focus falls to the next one
    // behind the view removed.
    for (auto r = children_.rbegin(); r != children_.rend(); ++r)
      if (((*r)->Options & (ofSelectable | ofTopSelect)) == (ofSelectable | ofTopSelect) && ((*r)->State & sfVisible)) {
        SetCurrent(*r);
        break;
      }
  }
  if (exposed) DrawUnderRect(area);
  return mine;
}

// The old view loses focus before selection and the new one gains selection before focus, so at no
// step are two children focused through this call.
void TGroup::SetCurrent(TView* view) {
  if (Current == view) return;
  TView* old = Current;
  if (old) {
    if (old->State & sfFocused) old->SetState(sfFocused, false);
    old->SetState(sfSelected, false);
  }
  Current = view;
  if (view) {
    view->SetState(sfSelected, true);
    if (State & sfFocused) view->SetState(sfFocused, true);
  }
}

TView* TGroup::InitialFocus() {
  for (TView* c : children_)
    if ((c->Options & ofSelectable) && (c->State & sfVisible) && !(c->State & sfDisabled)) return c;
  return nullptr;
}

void TGroup::SelectNext(bool forwards) {
  if (children_.empty()) return;
  const int n = static_cast<int>(children_.size());
  // Without a current view the start lies one step before the first candidate: n - 1 going
  // forwards, so that k = 1 gives index 0, and 0 going backwards, which gives n - 1.
  int start = 0;
  auto it = std::find(children_.begin(), children_.end(), Current);
  if (it != children_.end()) start = static_cast<int>(it - children_.begin());
  else start = forwards ? n - 1 : 0;
  for (int k = 1; k <= n; ++k) {
    // The second modulo repairs negative remainders: with n = 4, start 0 and k = 1 backwards, -1 %
    // 4 is -1, and adding 4 gives 3.
    const int i = ((start + (forwards ? k : -k)) % n + n) % n;
    TView* c = children_[static_cast<std::size_t>(i)];
    if (c == Current) continue;
    if ((c->Options & ofSelectable) && (c->State & sfVisible) && !(c->State & sfDisabled)) {
      c->Select();
      return;
    }
  }
}

TView* TGroup::FirstThat(bool (*test)(TView*, void*), void* args) const {
  for (auto r = children_.rbegin(); r != children_.rend(); ++r)
    if (test(*r, args)) return *r;
  return nullptr;
}

uint16_t TGroup::ExecView(TView* view) {
  if (!view) return cmCancel;
  const TCommandSet saveCommands = GetCommands();
  TView* saveCurrent = Current;
  TView* saveModal = Application ? Application->ModalView : nullptr;
  const bool inserted = view->Owner == nullptr;
  if (inserted) InsertView(view);
  view->SetState(sfModal, true);
  SetCurrent(view);
  if (Application) Application->ModalView = view;
  const uint16_t result = view->Execute();
  if (Application) Application->ModalView = saveModal;
  view->SetState(sfModal, false);
  // Only a view inserted here is taken out, and only if it still belongs to this group; one that
  // had an owner before stays where it was.
  if (inserted && view->Owner == this) (void)Remove(view);
  if (saveCurrent && saveCurrent->Owner == this) SetCurrent(saveCurrent);
  SetCommands(saveCommands);
  return result;
}

uint16_t TGroup::Execute() {
  // The inner loop waits for a command; if Valid refuses it, EndState goes back to 0 and the loop
  // resumes. Once input has ended a refusal no longer counts, as no further event could change the
  // answer.
  const auto ended = [] { return Application && Application->InputEnded(); };
  do {
    EndState = 0;
    do {
      TEvent event;
      GetEvent(event);
      HandleEvent(event);
      if (EndState == 0 && ended() && event.What == evNothing && !EventAvail())
        EndState = this == Application ? cmQuit : cmCancel;
    } while (EndState == 0);
  } while (!Valid(EndState) && !ended());
  return EndState;
}

void TGroup::EndModal(uint16_t command) {
  if (State & sfModal) EndState = command;
  else TView::EndModal(command);
}

// The Owner test passes over a view that left the group after the caller copied the list. Disabled
// views miss positional and focused events but still get the others their mask admits.
void TGroup::DoHandleEvent(TView* view, TEvent& event) {
  if (!view || view->Owner != this || event.What == evNothing) return;
  if ((view->State & sfDisabled) && (event.What & (positionalEvents | focusedEvents))) return;
  if (!(event.What & view->EventMask)) return;
  view->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evNothing) return;
  // Handlers may insert or remove views, so the loops run over a copy.
  const std::vector<TView*> snapshot = children_;
  // Each phase sees the event only if the earlier ones did not clear it. THistory relies on this:
  // the focused input line leaves Down alone, and the history button picks it up in the last
  // phase.
  if (event.What & focusedEvents) {
    Phase = TPhase::PreProcess;
    for (TView* c : snapshot)
      if (c->Options & ofPreProcess) DoHandleEvent(c, event);
    Phase = TPhase::Focused;
    DoHandleEvent(Current, event);
    Phase = TPhase::PostProcess;
    for (TView* c : snapshot)
      if (c->Options & ofPostProcess) DoHandleEvent(c, event);
  } else if (event.What & positionalEvents) {
    Phase = TPhase::Focused;
    // Only the frontmost view under the mouse is offered the event; views behind it get nothing,
    // even if it is left unhandled.
    for (auto r = snapshot.rbegin(); r != snapshot.rend(); ++r)
      if ((*r)->ContainsMouse(event)) {
        DoHandleEvent(*r, event);
        break;
      }
  } else {
    Phase = TPhase::Focused;
    for (TView* c : snapshot) DoHandleEvent(c, event);
  }
  Phase = TPhase::Focused;
}

void TGroup::Draw() {
  const std::vector<TView*> snapshot = children_;
  for (TView* c : snapshot)
    if (c->State & sfVisible) c->Draw();
}

void TGroup::ChangeBounds(const TRect& bounds) {
  const TPoint delta = (bounds.B - bounds.A) - Size;
  SetBounds(bounds);
  if (delta.X != 0 || delta.Y != 0) {
    for (TView* c : children_) {
      TRect r;
      c->CalcBounds(r, delta);
      c->ChangeBounds(r);
    }
  }
  DrawView();
}

void TGroup::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // Active and dragging apply to all children, focus to Current alone.
  if (state & (sfActive | sfDragging))
    for (TView* c : children_) c->SetState(state & (sfActive | sfDragging), enable);
  if (state & sfFocused) {
    if (enable) {
      if (!Current) {
        if (TView* f = InitialFocus()) SetCurrent(f);
      } else {
        Current->SetState(sfFocused, true);
      }
    } else if (Current) {
      Current->SetState(sfFocused, false);
    }
  }
}

bool TGroup::Valid(uint16_t command) {
  for (TView* c : children_)
    if (!c->Valid(command)) return false;
  return true;
}

void TGroup::Done() {
  const std::vector<TView*> snapshot = children_;
  for (auto r = snapshot.rbegin(); r != snapshot.rend(); ++r)
    if ((*r)->Owner == this) Destroy(*r);
  TView::Done();
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = Current ? Current->GetHelpCtx() : hcNoContext;
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}

std::size_t TGroup::DataSize() {
  std::size_t n = 0;
  for (TView* c : children_) n += c->DataSize();
  return n;
}

// Insertion order is the record layout: children of sizes 1, 0 and 1 use items 0 and 1. A record
// too short for the next child ends the copy there, so reordering inserts changes which item
// belongs to which view.
void TGroup::GetData(std::span<TDataItem> record) {
  std::size_t at = 0;
  for (TView* c : children_) {
    const std::size_t n = c->DataSize();
    if (n == 0) continue;
    if (at + n > record.size()) break;
    c->GetData(record.subspan(at, n));
    at += n;
  }
}

void TGroup::SetData(std::span<const TDataItem> record) {
  std::size_t at = 0;
  for (TView* c : children_) {
    const std::size_t n = c->DataSize();
    if (n == 0) continue;
    if (at + n > record.size()) break;
    c->SetData(record.subspan(at, n));
    at += n;
  }
}

}  // namespace tv
