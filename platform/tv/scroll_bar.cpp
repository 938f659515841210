/*
 * A scroll bar holds a value within a range, and a scroller shows the part of a larger area that
 * its bars point to. The bar's setters, mouse and keys all end in SetParams, which clamps, redraws
 * and broadcasts cmScrollBarChanged through the owner when the value moved. The scroller answers
 * by copying the bars' values into Delta and redrawing. In the other direction, SetLimit gives the
 * bars their range and page step from the area and the view's size. Either bar may be null; the
 * scroller then keeps that axis itself.
 */
#include "platform/tv/scroll_bar.h"

#include <algorithm>

#include "platform/tv/group.h"

namespace tv {
namespace {

// Page area, arrows, thumb; from the window's colours.
constexpr char kScrollBarPalette[] = "\x04\x05\x05";
constexpr char kScrollerPalette[] = "\x06\x07";

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // Both edges across the bar move together, so it stays one cell thick when its owner grows.
  // Vertical() depends on that width.
  GrowMode = Vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

TPalette TScrollBar::GetPalette() const { return TPalette(kScrollBarPalette, 3); }

// The two arrows take a cell each, so a bar shorter than two cells gives a negative length.
int TScrollBar::TrackLength() const { return (Vertical() ? Size.Y : Size.X) - 2; }

int TScrollBar::ThumbPos() const {
  const int track = TrackLength();
  // With no room or no range the thumb rests on the first track cell. This also keeps the division
  // below from dividing by zero.
  if (track <= 1 || MaxVal <= MinVal) return 1;
  // Scales the value to cells 1 to track, rounded to the nearest. With a track of 10 and a range
  // of 0 to 100, value 50 gives (450 + 50) / 100 = 5, so cell 6; value 100 gives cell 10.
  return 1 + static_cast<int>((static_cast<long>(Value - MinVal) * (track - 1) + (MaxVal - MinVal) / 2) / (MaxVal - MinVal));
}

void TScrollBar::Draw() {
  const int length = Vertical() ? Size.Y : Size.X;
  if (length < 1) return;
  TDrawBuffer b;
  const uint8_t page = GetColor(1), arrow = GetColor(2), thumb = GetColor(3);
  b.MoveChar(0, 0xB1, page, length);
  b.MoveChar(0, Vertical() ? 0x1E : 0x11, arrow, 1);
  b.MoveChar(length - 1, Vertical() ? 0x1F : 0x10, arrow, 1);
  if (length > 2) b.MoveChar(ThumbPos(), 0xFE, thumb, 1);
  // The bar was laid out as a row; a vertical one is written cell by cell down the column.
  if (Vertical()) {
    for (int y = 0; y < length; ++y) {
      TDrawBuffer one;
      one.MoveChar(0, b[y].Char, b[y].Attr, 1);
      WriteLine(0, y, 1, 1, one);
    }
  } else {
    WriteLine(0, 0, length, 1, b);
  }
}

int TScrollBar::PartAt(TPoint local) const {
  const int at = Vertical() ? local.Y : local.X;
  const int length = Vertical() ? Size.Y : Size.X;
  const int base = Vertical() ? sbUpArrow : sbLeftArrow;
  // Positions off either end count as that end's arrow, which matters while the mouse is dragged
  // outside.
  if (at <= 0) return base;
  // Relies on each right or down arrow being numbered one above its left or up arrow.
  if (at >= length - 1) return base + 1;
  const int thumb = ThumbPos();
  if (at == thumb) return sbIndicator;
  return at < thumb ? (Vertical() ? sbPageUp : sbPageLeft) : (Vertical() ? sbPageDown : sbPageRight);
}

int TScrollBar::ScrollStep(int part) {
  const int step = (part == sbPageLeft || part == sbPageRight || part == sbPageUp || part == sbPageDown) ? PgStep : ArStep;
  return (part == sbLeftArrow || part == sbUpArrow || part == sbPageLeft || part == sbPageUp) ? -step : step;
}

void TScrollBar::ScrollDraw() {
  if (Owner) Message(Owner, evBroadcast, cmScrollBarChanged, this);
}

void TScrollBar::SetParams(int value, int minVal, int maxVal, int pgStep, int arStep) {
  // An upper bound below the lower one becomes an empty range, as std::clamp needs ordered bounds.
  // SetLimit relies on this when everything fits: 10 columns in a view of 20 ask for a maximum of
  // -10 and get 0.
  maxVal = std::max(maxVal, minVal);
  value = std::clamp(value, minVal, maxVal);
  const bool moved = value != Value;
  const bool changed = moved || minVal != MinVal || maxVal != MaxVal;
  Value = value;
  MinVal = minVal;
  MaxVal = maxVal;
  PgStep = pgStep;
  ArStep = arStep;
  if (changed) DrawView();
  // Comes after the fields are stored, because receivers read Value. A new range that leaves the
  // value alone redraws the bar but tells nobody.
  if (moved) ScrollDraw();
}

void TScrollBar::SetRange(int minVal, int maxVal) { SetParams(Value, minVal, maxVal, PgStep, ArStep); }
void TScrollBar::SetStep(int pgStep, int arStep) { SetParams(Value, MinVal, MaxVal, pgStep, arStep); }
void TScrollBar::SetValue(int value) { SetParams(value, MinVal, MaxVal, PgStep, ArStep); }

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    Message(Owner, evBroadcast, cmScrollBarClicked, this);
    // Tracking works on a copy, so the original event is still there to be cleared at the end.
    TEvent e = event;
    const int part = PartAt(MakeLocal(e.Mouse.Where));
    if (part == sbIndicator) {
      const int track = TrackLength();
      while (MouseEvent(e, evMouseMove | evMouseAuto)) {
        const TPoint p = MakeLocal(e.Mouse.Where);
        const int at = std::clamp((Vertical() ? p.Y : p.X) - 1, 0, std::max(0, track - 1));
        // The reverse of ThumbPos: on a track of 10 with a range of 0 to 100, cell offset 5 gives
        // (500 + 4) / 9 = 56, which ThumbPos places at offset 5 again.
        if (track > 1) SetValue(MinVal + (at * (MaxVal - MinVal) + (track - 1) / 2) / (track - 1));
      }
    } else {
      SetValue(Value + ScrollStep(part));
      while (MouseEvent(e, evMouseAuto | evMouseMove)) {
        // Repeats only while the mouse stays on the part first pressed. Paging therefore stops
        // when the thumb arrives under the pointer.
        if (e.What == evMouseAuto && PartAt(MakeLocal(e.Mouse.Where)) == part && MouseInView(e.Mouse.Where))
          SetValue(Value + ScrollStep(part));
      }
    }
    ClearEvent(event);
  } else if (event.What == evKeyDown && (State & sfVisible)) {
    // Keys without a meaning here return uncleared, so other views can still use them. A known key
    // is consumed even at the end of the range, where SetParams clamps the step away.
    int to = Value;
    const TKey k = event.KeyDown.KeyCode;
    if (Vertical()) {
      if (k == kbUp) to -= ArStep;
      else if (k == kbDown) to += ArStep;
      else if (k == kbPgUp) to -= PgStep;
      else if (k == kbPgDn) to += PgStep;
      else if (k == kbCtrlPgUp) to = MinVal;
      else if (k == kbCtrlPgDn) to = MaxVal;
      else return;
    } else {
      if (k == kbLeft) to -= ArStep;
      else if (k == kbRight) to += ArStep;
      else if (k == kbCtrlLeft) to -= PgStep;
      else if (k == kbCtrlRight) to += PgStep;
      else if (k == kbHome) to = MinVal;
      else if (k == kbEnd) to = MaxVal;
      else return;
    }
    SetValue(to);
    ClearEvent(event);
  }
}

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= ofSelectable;
  EventMask |= evBroadcast;
}

TPalette TScroller::GetPalette() const { return TPalette(kScrollerPalette, 2); }

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // The bars' range and page step depend on the view's size, so they are set again before Delta is
  // read back.
  SetLimit(Limit.X, Limit.Y);
  ScrollDraw();
  DrawView();
}

void TScroller::ScrollDraw() {
  const TPoint d{HScrollBar ? HScrollBar->Value : Delta.X, VScrollBar ? VScrollBar->Value : Delta.Y};
  if (d != Delta) {
    Delta = d;
    DrawView();
  }
}

void TScroller::ScrollTo(int x, int y) {
  if (HScrollBar) HScrollBar->SetValue(x);
  if (VScrollBar) VScrollBar->SetValue(y);
  if (!HScrollBar || !VScrollBar) {
    // An axis without a bar has nothing to clamp it, so its offset is kept here between 0 and what
    // does not fit.
    const TPoint d{HScrollBar ? Delta.X : std::clamp(x, 0, std::max(0, Limit.X - Size.X)),
                   VScrollBar ? Delta.Y : std::clamp(y, 0, std::max(0, Limit.Y - Size.Y))};
    if (d != Delta) {
      Delta = d;
      DrawView();
    }
  }
  // Changes nothing when the bars' broadcasts have already brought Delta up to date.
  ScrollDraw();
}

void TScroller::SetLimit(int x, int y) {
  Limit = {x, y};
  // 100 columns in a view of 30 give a range of 0 to 70 and a page of 29, so one column stays in
  // sight when paging.
  if (HScrollBar) HScrollBar->SetParams(HScrollBar->Value, 0, x - Size.X, std::max(1, Size.X - 1), HScrollBar->ArStep);
  if (VScrollBar) VScrollBar->SetParams(VScrollBar->Value, 0, y - Size.Y, std::max(1, Size.Y - 1), VScrollBar->ArStep);
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // The last test stops a broadcast with a null pointer from matching a bar that is absent.
  if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
      (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar) && event.Message.InfoPtr)
    ScrollDraw();
}

}  // namespace tv
