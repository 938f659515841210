/*
 * Gives views their base behaviour: a place relative to an owner, clipped drawing, colour lookup,
 * state bits, selection, dragging and one shared set of enabled commands. Output goes from Draw
 * through the Write methods to WriteCells, which asks VisibleRun which cells of the program's
 * screen buffer may be written. An owner's child list runs from back to front, and that order
 * decides who covers whom. Events and the screen come through the global Application. A view that
 * ends leaves its owner at once but is freed later by FreeDestroyedViews, so code still running in
 * it keeps a live object.
 */
#include "platform/tv/view.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/tv/group.h"
#include "platform/tv/program.h"
#include "platform/tv/text.h"

namespace tv {

TCommandSet TView::curCommandSet_ = TCommandSet::All();
bool TView::CommandSetChanged = false;

namespace {

constexpr uint8_t kShadowAttr = 0x08;
constexpr uint8_t kErrorAttr = 0xCF;

// Views ended during an event; freed when the program next asks for an event.
std::vector<std::unique_ptr<TView>>& Graveyard() {
  static std::vector<std::unique_ptr<TView>> views;
  return views;
}

TRect GlobalBounds(const TView* v) {
  const TPoint a = v->MakeGlobal({0, 0});
  return TRect(a, a + v->Size);
}

// Clips the run to x0 and x1 first. A shadow value lands only on cells still 1, so a covered cell
// stays covered whatever is marked later. With x0 = 10, a run from 8 to 12 touches mask[0] and
// mask[1].
void MarkRun(uint8_t* mask, int x0, int x1, int from, int to, uint8_t value) {
  from = std::max(from, x0);
  to = std::min(to, x1);
  for (int x = from; x < to; ++x) {
    if (value == 0) mask[x - x0] = 0;
    else if (mask[x - x0] == 1) mask[x - x0] = value;
  }
}

// Which cells of screen row y, columns x0 to x1, the view may write: 0 covered by a view in
// front of it or outside an owner, 1 its own, 2 its own but under a shadow.
bool VisibleRun(const TView* view, int y, int x0, int x1, uint8_t* mask) {
  if (!Application || x1 <= x0) return false;
  const TRect& clip = Application->ClipRect();
  if (y < clip.A.Y || y >= clip.B.Y) return false;
  std::fill(mask, mask + (x1 - x0), uint8_t{1});
  for (int x = x0; x < x1; ++x)
    if (x < clip.A.X || x >= clip.B.X) mask[x - x0] = 0;
  const TView* node = view;
  // Climbs to the top: at each level the run is cut to the owner's bounds and then by the siblings
  // in front. A hidden owner, or a top that is not Application, means nothing may be written.
  while (true) {
    if (!(node->State & sfVisible)) return false;
    const TGroup* owner = node->Owner;
    if (!owner) return node == Application;
    const TRect ob = GlobalBounds(owner);
    if (y < ob.A.Y || y >= ob.B.Y) return false;
    MarkRun(mask, x0, x1, x0, ob.A.X, 0);
    MarkRun(mask, x0, x1, ob.B.X, x1, 0);
    const auto& children = owner->Children();
    auto it = std::find(children.begin(), children.end(), node);
    if (it == children.end()) return false;
    for (++it; it != children.end(); ++it) {
      const TView* s = *it;
      if (!(s->State & sfVisible)) continue;
      const TRect r = GlobalBounds(s);
      if (y >= r.A.Y && y < r.B.Y) MarkRun(mask, x0, x1, r.A.X, r.B.X, 0);
      if (s->State & sfShadow) {
        // For bounds x 10 to 20 and y 5 to 10 (ends excluded) the shadow is columns 20 and 21 on
        // rows 6 to 10, and columns 12 to 19 on row 10.
        if (y >= r.A.Y + 1 && y < r.B.Y + 1) MarkRun(mask, x0, x1, r.B.X, r.B.X + 2, 2);
        if (y == r.B.Y) MarkRun(mask, x0, x1, r.A.X + 2, r.B.X, 2);
      }
    }
    node = owner;
  }
}

void WriteCells(const TView* view, int x, int y, int w, const TCell* cells) {
  if (!Application || y < 0 || y >= view->Size.Y) return;
  // With x = -2 and w = 5 the run becomes 0 to 3, and the source index below starts at 0 - (-2) =
  // 2, so the clipped cells are skipped.
  int from = std::max(0, x);
  int to = std::min(view->Size.X, x + w);
  if (from >= to) return;
  const TPoint g = view->MakeGlobal({from, y});
  TScreenBuffer& screen = Application->Screen();
  if (g.Y < 0 || g.Y >= screen.Height()) return;
  // The mask has kMaxViewWidth entries, so the clipped run, and with it the view, must not be
  // wider.
  std::array<uint8_t, kMaxViewWidth> mask{};
  const int gx1 = g.X + (to - from);
  if (!VisibleRun(view, g.Y, g.X, gx1, mask.data())) return;
  for (int gx = g.X; gx < gx1; ++gx) {
    if (gx < 0 || gx >= screen.Width()) continue;
    const uint8_t m = mask[static_cast<std::size_t>(gx - g.X)];
    if (m == 0) continue;
    const TCell& src = cells[gx - g.X + (from - x)];
    TCell& dst = screen.At(gx, g.Y);
    dst.Char = src.Char;
    dst.Attr = m == 2 ? kShadowAttr : src.Attr;
  }
}

}  // namespace

TView::TView(const TRect& bounds) { SetBounds(bounds); }

// Unlinks the view from its owner. If the owner holds it in owned_, the pointer is released and
// not reset, since this destructor is already running and a delete would run it twice.
TView::~TView() {
  if (Owner) {
    auto it = std::find(Owner->children_.begin(), Owner->children_.end(), this);
    if (it != Owner->children_.end()) Owner->children_.erase(it);
    if (Owner->Current == this) Owner->Current = nullptr;
    for (auto& p : Owner->owned_)
      if (p.get() == this) (void)p.release();
    std::erase_if(Owner->owned_, [](const auto& p) { return p == nullptr; });
  }
}

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }
TRect TView::GetExtent() const { return TRect(0, 0, Size.X, Size.Y); }

void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

// The owner must already have its new size, with delta as the change. For relative growth from 80
// to 100, an edge at 40 becomes (40 * 100 + 40) / 80 = 50; adding half of the old size rounds to
// the nearest cell. SizeLimits then adjusts the far edges only.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  const TPoint s = Owner ? Owner->Size : TPoint{};
  auto grow = [&](int& v, int ownerSize, int d) {
    if (GrowMode & gfGrowRel) {
      const int old = ownerSize - d;
      if (old != 0) v = (v * ownerSize + old / 2) / old;
    } else {
      v += d;
    }
  };
  if (GrowMode & gfGrowLoX) grow(bounds.A.X, s.X, delta.X);
  if (GrowMode & gfGrowLoY) grow(bounds.A.Y, s.Y, delta.Y);
  if (GrowMode & gfGrowHiX) grow(bounds.B.X, s.X, delta.X);
  if (GrowMode & gfGrowHiY) grow(bounds.B.Y, s.Y, delta.Y);
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, max.X);
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, max.Y);
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  max = Owner ? Owner->Size : TPoint{kMaxViewWidth, kMaxViewWidth};
}

TRect TView::ScreenArea() const {
  TRect r = GlobalBounds(this);
  if (State & sfShadow) {
    r.B.X += 2;
    r.B.Y += 1;
  }
  return r;
}

void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, max.X);
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, max.Y);
  if (bounds == GetBounds()) return;
  // The old area is taken before the move, as the cells the view leaves must be redrawn along with
  // those it enters.
  const TRect before = ScreenArea();
  ChangeBounds(bounds);
  if (Exposed()) {
    TRect both = before;
    both.Union(ScreenArea());
    DrawUnderRect(both);
  }
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.X, y + Size.Y)); }
void TView::GrowTo(int x, int y) { Locate(TRect(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y)); }

// Adds the origin of this view and of each owner above it: (0, 0) in a view at (5, 3) inside an
// owner at (10, 2) gives (15, 5) when that owner has none above it.
TPoint TView::MakeGlobal(TPoint p) const {
  for (const TView* v = this; v; v = v->Owner) p += v->Origin;
  return p;
}

TPoint TView::MakeLocal(TPoint p) const {
  for (const TView* v = this; v; v = v->Owner) p -= v->Origin;
  return p;
}

bool TView::MouseInView(TPoint global) const { return GetExtent().Contains(MakeLocal(global)); }
bool TView::ContainsMouse(const TEvent& event) const { return (State & sfVisible) && MouseInView(event.Mouse.Where); }

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', GetColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

// Checks the visible flags up to Application, not whether other views cover this one; CellExposed
// tests that for a single cell.
bool TView::Exposed() const {
  for (const TView* v = this; v; v = v->Owner) {
    if (!(v->State & sfVisible)) return false;
    if (!v->Owner) return v == Application;
  }
  return false;
}

bool TView::CellExposed(TPoint p) const {
  if (!GetExtent().Contains(p)) return false;
  const TPoint g = MakeGlobal(p);
  uint8_t mask = 0;
  return VisibleRun(this, g.Y, g.X, g.X + 1, &mask) && mask != 0;
}

void TView::DrawView() {
  if (Exposed()) Draw();
}

void TView::DrawUnderRect(const TRect& screenArea) {
  if (Application) Application->RedrawArea(screenArea);
}

TPalette TView::GetPalette() const { return {}; }

// Each non-empty palette on the way up maps the number to a new one, counted from 1; the last
// result is the attribute. Color 2 in a palette holding 5, 6 becomes 6, which then picks the sixth
// entry of the next palette. Zero or a number past the end gives the error colour.
uint8_t TView::GetColor(uint8_t color) const {
  unsigned index = color;
  for (const TView* v = this; v; v = v->Owner) {
    const TPalette p = v->GetPalette();
    if (p.empty()) continue;
    if (index == 0 || index > p.size()) return kErrorAttr;
    index = static_cast<uint8_t>(p[index - 1]);
  }
  return static_cast<uint8_t>(index);
}

uint16_t TView::GetColor(uint8_t lo, uint8_t hi) const {
  return static_cast<uint16_t>(GetColor(lo) | (GetColor(hi) << 8));
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
  for (int row = 0; row < h; ++row) {
    // Rows lie one after another in the buffer, w cells apart; a row that would run past
    // kMaxViewWidth cells ends the output.
    if (row * w + w > kMaxViewWidth) break;
    WriteCells(this, x, y + row, w, buf.Data() + row * w);
  }
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
  for (int row = 0; row < h; ++row) WriteCells(this, x, y + row, w, buf.Data());
}

void TView::WriteChar(int x, int y, uint8_t ch, uint8_t color, int count) {
  TDrawBuffer b;
  b.MoveChar(0, ch, GetColor(color), count);
  WriteCells(this, x, y, count, b.Data());
}

void TView::WriteStr(int x, int y, std::string_view utf8, uint8_t color) {
  const std::string text = ToCp437(utf8);
  TDrawBuffer b;
  b.MoveBuf(0, text, GetColor(color));
  WriteCells(this, x, y, static_cast<int>(text.size()), b.Data());
}

void TView::SetCursor(int x, int y) { Cursor = {x, y}; }
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }

void TView::SetState(uint16_t state, bool enable) {
  const uint16_t before = State;
  if (enable) State |= state;
  else State &= static_cast<uint16_t>(~state);
  if (state & sfVisible && before != State) {
    if (enable) {
      DrawView();
      if (State & sfShadow) DrawUnderRect(ScreenArea());
    } else if (Owner && Owner->Exposed()) {
      // The view is already marked hidden, so the owner's exposure decides, and the area with its
      // shadow is redrawn to show what lay behind.
      DrawUnderRect(ScreenArea());
    }
    if (Owner && (Options & ofSelectable) && !enable && Owner->Current == this) Owner->SetCurrent(nullptr);
  }
  if (state & sfFocused && Owner && before != State)
    Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
}

void TView::Show() { if (!(State & sfVisible)) SetState(sfVisible, true); }
void TView::Hide() { if (State & sfVisible) SetState(sfVisible, false); }

void TView::Select() {
  if (!(Options & ofSelectable) || !Owner) return;
  if (Options & ofTopSelect) MakeFirst();
  Owner->SetCurrent(this);
}

void TView::MakeFirst() {
  if (!Owner) return;
  auto& c = Owner->children_;
  auto it = std::find(c.begin(), c.end(), this);
  // The last child is the front one; a view already there needs no move or redraw.
  if (it == c.end() || it + 1 == c.end()) return;
  c.erase(it);
  c.push_back(this);
  if (Exposed()) DrawUnderRect(ScreenArea());
}

bool TView::Valid(uint16_t) { return true; }

void TView::Done() {
  doneRun_ = true;
  if (!Owner) return;
  // Hiding comes while the owner is still set, so the area behind can be redrawn. An owned view
  // then goes to the graveyard and stays alive for callers that are still using it.
  Hide();
  std::unique_ptr<TView> mine = Owner->Remove(this);
  if (mine) Graveyard().push_back(std::move(mine));
}

void TView::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && !(State & (sfSelected | sfDisabled)) && (Options & ofSelectable)) {
    Select();
    // Without ofFirstClick the press that selects the view is used up by it and does nothing more.
    if (!(Options & ofFirstClick)) ClearEvent(event);
  }
}

void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  event.Message.InfoPtr = this;
}

void TView::GetEvent(TEvent& event) {
  if (Application) Application->GetEvent(event);
  else event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (Application) Application->PutEvent(event);
}

bool TView::EventAvail() { return Application && Application->HasPendingEvent(); }

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    GetEvent(event);
    // Once input has ended no release will come, so one is made up to stop drag loops.
    if (Application && Application->InputEnded() && event.What == evNothing) {
      event.What = evMouseUp;
      return false;
    }
  } while (!(event.What & (mask | evMouseUp)));
  return event.What != evMouseUp;
}

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  if (top && top != this) top->EndModal(command);
}

uint16_t TView::GetHelpCtx() { return (State & sfDragging) ? hcDragging : HelpCtx; }

TView* TView::TopView() {
  if (Application && Application->ModalView) return Application->ModalView;
  TView* p = this;
  while (p && !(p->State & sfModal)) p = p->Owner;
  return p;
}

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  if (!Owner) return;
  // A move keeps the size and stays inside the limits; a resize keeps the origin.
  const auto place = [&](TPoint origin, TPoint size) {
    // An unchanged size means a move. The inner max keeps the clamp range valid when the view is
    // larger than the limits.
    if (size == Size) {
      origin.X = std::clamp(origin.X, limits.A.X, std::max(limits.A.X, limits.B.X - size.X));
      origin.Y = std::clamp(origin.Y, limits.A.Y, std::max(limits.A.Y, limits.B.Y - size.Y));
    } else {
      size.X = std::clamp(size.X, minSize.X, std::max(minSize.X, std::min(maxSize.X, limits.B.X - origin.X)));
      size.Y = std::clamp(size.Y, minSize.Y, std::max(minSize.Y, std::min(maxSize.Y, limits.B.Y - origin.Y)));
    }
    Locate(TRect(origin, origin + size));
  };
  SetState(sfDragging, true);
  if (event.What == evMouseDown) {
    TEvent e = event;
    const TPoint start = Owner->MakeLocal(event.Mouse.Where);
    if (mode & dmDragMove) {
      // The offset keeps the grabbed cell under the mouse: origin 10 pressed at 14 gives -4, so
      // the mouse at 20 puts the origin at 16.
      const TPoint offset = Origin - start;
      bool more = true;
      while (more) {
        more = MouseEvent(e, evMouseMove);
        place(Owner->MakeLocal(e.Mouse.Where) + offset, Size);
      }
    } else if (mode & dmDragGrow) {
      // Here the offset is to the bottom-right corner, and subtracting Origin turns the new corner
      // into a size.
      const TPoint offset = Origin + Size - start;
      bool more = true;
      while (more) {
        more = MouseEvent(e, evMouseMove);
        place(Origin, Owner->MakeLocal(e.Mouse.Where) + offset - Origin);
      }
    }
  } else {
    const TRect saved = GetBounds();
    bool done = false;
    while (!done) {
      TEvent e;
      GetEvent(e);
      if (Application && Application->InputEnded() && e.What == evNothing) break;
      if (e.What == evMouseDown) break;
      if (e.What != evKeyDown) continue;
      const TKey k = e.KeyDown.KeyCode;
      const bool resize = (e.KeyDown.ControlKeyState & (kbShift | kbCtrlShift)) != 0 || k == kbCtrlLeft ||
                          k == kbCtrlRight || k == kbCtrlUp || k == kbCtrlDown;
      TPoint d{};
      if (k == kbLeft || k == kbCtrlLeft) d.X = -1;
      else if (k == kbRight || k == kbCtrlRight) d.X = 1;
      else if (k == kbUp || k == kbCtrlUp) d.Y = -1;
      else if (k == kbDown || k == kbCtrlDown) d.Y = 1;
      if (d != TPoint{}) {
        if (resize && (mode & dmDragGrow)) place(Origin, Size + d);
        else if (mode & dmDragMove) place(Origin + d, Size);
      } else if (k == kbHome && (mode & dmDragMove)) {
        place({limits.A.X, Origin.Y}, Size);
      } else if (k == kbEnd && (mode & dmDragMove)) {
        place({limits.B.X - Size.X, Origin.Y}, Size);
      } else if (k == kbPgUp && (mode & dmDragMove)) {
        place({Origin.X, limits.A.Y}, Size);
      } else if (k == kbPgDn && (mode & dmDragMove)) {
        place({Origin.X, limits.B.Y - Size.Y}, Size);
      } else if (k == kbEnter) {
        done = true;
      } else if (k == kbEsc) {
        Locate(saved);
        done = true;
      }
    }
  }
  SetState(sfDragging, false);
}

std::size_t TView::DataSize() { return 0; }
void TView::GetData(std::span<TDataItem>) {}
void TView::SetData(std::span<const TDataItem>) {}

bool TView::CommandEnabled(uint16_t command) { return curCommandSet_.Has(command); }

void TView::EnableCommands(const TCommandSet& commands) {
  // Works on a copy, so that SetCommands can compare it with the current set and raise
  // CommandSetChanged only for a real change.
  TCommandSet next = curCommandSet_;
  next += commands;
  SetCommands(next);
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet next = curCommandSet_;
  next -= commands;
  SetCommands(next);
}

void TView::EnableCommand(uint16_t command) { EnableCommands(TCommandSet{command}); }
void TView::DisableCommand(uint16_t command) { DisableCommands(TCommandSet{command}); }
TCommandSet TView::GetCommands() { return curCommandSet_; }

void TView::SetCommands(const TCommandSet& commands) {
  if (commands == curCommandSet_) return;
  curCommandSet_ = commands;
  CommandSetChanged = true;
}

TView* TView::NextView() const {
  if (!Owner) return nullptr;
  const auto& c = Owner->children_;
  auto it = std::find(c.begin(), c.end(), this);
  return (it == c.end() || it + 1 == c.end()) ? nullptr : *(it + 1);
}

TView* TView::PrevView() const {
  if (!Owner) return nullptr;
  const auto& c = Owner->children_;
  auto it = std::find(c.begin(), c.end(), this);
  return (it == c.end() || it == c.begin()) ? nullptr : *(it - 1);
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent e;
  e.What = what;
  e.Message = {command, infoPtr};
  receiver->HandleEvent(e);
  // A receiver that takes the event with ClearEvent leaves itself in InfoPtr, which tells the
  // sender who took it; an event left uncleared gives null.
  return e.What == evNothing ? e.Message.InfoPtr : nullptr;
}

void Destroy(TView* view) {
  if (!view) return;
  // Noted before Done runs. A view with an owner is handed over by Done; one without is queued
  // here, except Application, which is not freed this way.
  const bool free = view->Owner == nullptr;
  if (!view->DoneRun()) view->Done();
  if (free && view != Application) Graveyard().emplace_back(view);
}

void FreeDestroyedViews() {
  // The list is moved out first, so a destructor that ends further views adds them to the fresh
  // list and not to the one being emptied.
  auto views = std::move(Graveyard());
  Graveyard().clear();
  views.clear();
}

}  // namespace tv
