/*
 * Draws window frames and turns mouse presses, keys and commands into moving, resizing, zooming
 * and closing a window. The frame is a child view inserted by the window's constructor, and it
 * reads the flags, number and title from its owner each time it draws. A click on an icon becomes
 * a cmClose or cmZoom command naming the window, which the window's own handler carries out, while
 * a drag runs the window's DragView directly. Being selected makes a window active and switches
 * the program-wide window commands according to its flags.
 */
#include "platform/tv/window.h"

#include <algorithm>

#include "platform/tv/palette.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

// Frame colours: passive frame, passive title, active frame, active title, icons.
constexpr char kFramePalette[] = "\x01\x01\x02\x02\x03";
constexpr char kBluePalette[] = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
constexpr char kCyanPalette[] = "\x10\x11\x12\x13\x14\x15\x16\x17";
constexpr char kGrayPalette[] = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";

// Mouse drags pass this to DragView directly; cmResize gets it through SizeLimits.
constexpr TPoint kMinWindowSize{16, 6};

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  // Only the right and bottom edges follow the window's corner, so the frame stays at (0, 0) and
  // keeps covering the whole window.
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

// sizeof counts the terminating zero too, so one is taken off, leaving one entry for each of the
// colour numbers 1 to 5 used in Draw.
TPalette TFrame::GetPalette() const { return TPalette(kFramePalette, sizeof(kFramePalette) - 1); }

void TFrame::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // Only these two flags change the line style or colours, so other state changes need no redraw
  // here.
  if (state & (sfActive | sfDragging)) DrawView();
}

void TFrame::Draw() {
  // Null when the owner is not a window; the border is then drawn without title, number or icons.
  auto* w = dynamic_cast<TWindow*>(Owner);
  const bool active = (State & sfActive) != 0;
  const bool dragging = (State & sfDragging) != 0;
  const uint8_t frame = GetColor(dragging ? 5 : active ? 3 : 1);
  const uint8_t title = GetColor(active ? 4 : 2);
  const uint8_t icon = GetColor(5);
  // Dragging wins over active: a dragged window gets single lines in the icon colour.
  const bool dbl = active && !dragging;
  const uint8_t h = dbl ? 0xCD : 0xC4, v = dbl ? 0xBA : 0xB3;
  const int width = Size.X;

  TDrawBuffer top;
  top.MoveChar(0, h, frame, width);
  top.PutChar(0, dbl ? 0xC9 : 0xDA);
  top.PutChar(width - 1, dbl ? 0xBB : 0xBF);
  if (w) {
    // The title may use the columns from reserved up to right. With width 40, both icons and a
    // number, reserved is 6 and right goes from 34 to 32, the digit stands in column 33, and room
    // is 32 - 6 - 2 = 24, the 2 being the spaces around the title. At width 16 the room is 0 and
    // the title is left out.
    int reserved = 2;
    if (active && (w->Flags & wfClose)) reserved = 6;
    int right = width - 2;
    if (active && (w->Flags & wfZoom)) right = width - 6;
    if (w->Number != wnNoNumber && w->Number < 10) {
      right -= 2;
      top.PutChar(right + 1, static_cast<uint8_t>('0' + w->Number));
      top.PutAttribute(right + 1, frame);
    }
    const int room = std::max(0, right - reserved - 2);
    const std::string t = w->GetTitle(room);
    if (!t.empty()) {
      const int len = static_cast<int>(t.size()) + 2;
      int x = std::max(reserved, (width - len) / 2);
      top.MoveChar(x, ' ', title, 1);
      top.MoveBuf(x + 1, t, title);
      top.MoveChar(x + 1 + static_cast<int>(t.size()), ' ', title, 1);
    }
    if (active && (w->Flags & wfClose)) top.MoveBuf(2, "[\xFE]", icon);
    if (active && (w->Flags & wfZoom)) {
      TPoint min, max;
      w->SizeLimits(min, max);
      // Only the sizes are compared, so the arrow changes as soon as the window is as large as its
      // owner.
      const bool zoomed = w->Owner && w->Size == w->Owner->Size;
      top.MoveBuf(width - 5, zoomed ? "[\x12]" : "[\x18]", icon);
    }
  }
  WriteLine(0, 0, width, 1, top);

  TDrawBuffer mid;
  mid.MoveChar(0, ' ', frame, width);
  mid.PutChar(0, v);
  mid.PutChar(width - 1, v);
  if (Size.Y > 2) WriteLine(0, 1, width, Size.Y - 2, mid);

  TDrawBuffer bottom;
  bottom.MoveChar(0, h, frame, width);
  bottom.PutChar(0, dbl ? 0xC8 : 0xC0);
  bottom.PutChar(width - 1, dbl ? 0xBC : 0xD9);
  if (w && active && (w->Flags & wfGrow)) {
    // These two cells are the same ones HandleEvent takes as the resize handle.
    bottom.MoveBuf(width - 2, "\xC4\xD9", icon);
  }
  WriteLine(0, Size.Y - 1, width, 1, bottom);

  // Views marked ofFramed get a single line around them, unless that line is the frame itself.
  if (Owner) {
    for (TView* c : Owner->Children()) {
      if (c == this || !(c->Options & ofFramed) || !(c->State & sfVisible)) continue;
      // These bounds are in the window's coordinates; they serve as the frame's own because the
      // frame starts at (0, 0).
      TRect r = c->GetBounds();
      r.Grow(1, 1);
      // In a 40 by 12 window, a child at (1, 1) to (39, 11) grows to the frame's own rectangle and
      // is skipped.
      if (r == GetBounds()) continue;
      TDrawBuffer line;
      line.MoveChar(0, 0xC4, frame, r.Width());
      line.PutChar(0, 0xDA);
      line.PutChar(r.Width() - 1, 0xBF);
      WriteLine(r.A.X, r.A.Y, r.Width(), 1, line);
      line.PutChar(0, 0xC0);
      line.PutChar(r.Width() - 1, 0xD9);
      WriteLine(r.A.X, r.B.Y - 1, r.Width(), 1, line);
      for (int y = r.A.Y + 1; y < r.B.Y - 1; ++y) {
        // WriteChar wants a colour number, not the attribute held in frame, so the choice is
        // repeated here.
        WriteChar(r.A.X, y, 0xB3, dragging ? 5 : active ? 3 : 1, 1);
        WriteChar(r.B.X - 1, y, 0xB3, dragging ? 5 : active ? 3 : 1, 1);
      }
    }
  }
}

// On the top row the close icon is tried first, then zoom, then a move, so a press on an icon
// never starts a drag. The icons and the resize handle need an active frame; moving does not.
void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* w = dynamic_cast<TWindow*>(Owner);
  if (!w || event.What != evMouseDown) return;
  const TPoint p = MakeLocal(event.Mouse.Where);
  const bool active = (State & sfActive) != 0;
  if (p.Y == 0) {
    if (active && (w->Flags & wfClose) && p.X >= 2 && p.X <= 4) {
      TEvent e = event;
      // Runs until the button is released, leaving the release in e. Letting go outside the icon
      // cancels the close.
      while (MouseEvent(e, evMouseMove | evMouseAuto)) {}
      const TPoint q = MakeLocal(e.Mouse.Where);
      if (q.Y == 0 && q.X >= 2 && q.X <= 4) PutEvent(TEvent::Command(cmClose, w));
      ClearEvent(event);
      return;
    }
    if (active && (w->Flags & wfZoom) && ((p.X >= Size.X - 5 && p.X <= Size.X - 3) || event.Mouse.DoubleClick)) {
      TEvent e = event;
      // A double-click zooms at once from elsewhere on the top row; a single click on the icon
      // waits for the release.
      if (!event.Mouse.DoubleClick) while (MouseEvent(e, evMouseMove | evMouseAuto)) {}
      PutEvent(TEvent::Command(cmZoom, w));
      ClearEvent(event);
      return;
    }
    if (w->Flags & wfMove) {
      // Adding to DragMode keeps the window's own limit flags in force during the drag.
      w->DragView(event, static_cast<uint8_t>(w->DragMode | dmDragMove), w->Owner->GetExtent(), kMinWindowSize,
                  w->Owner->Size);
      ClearEvent(event);
    }
  } else if (active && (w->Flags & wfGrow) && p.Y == Size.Y - 1 && p.X >= Size.X - 2) {
    w->DragView(event, static_cast<uint8_t>(w->DragMode | dmDragGrow), w->Owner->GetExtent(), kMinWindowSize,
                w->Owner->Size);
    ClearEvent(event);
  }
}

TWindow::TWindow(const TRect& bounds, std::string_view title, short number)
    : TGroup(bounds), ZoomRect(bounds), Number(number), title_(ToCp437(title)) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  // The group owns the frame; this pointer only refers to it.
  Frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

TPalette TWindow::GetPalette() const {
  switch (Palette) {
    case wpCyanWindow: return TPalette(kCyanPalette, 8);
    case wpGrayWindow: return TPalette(kGrayPalette, 8);
    default: return TPalette(kBluePalette, 8);
  }
}

std::string TWindow::GetTitle(int maxSize) const {
  // A negative size cast to size_t would become huge and return the whole title.
  if (maxSize <= 0) return {};
  return title_.substr(0, static_cast<std::size_t>(maxSize));
}

void TWindow::SetTitle(std::string_view utf8) {
  title_ = ToCp437(utf8);
  if (Frame) Frame->DrawView();
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = kMinWindowSize;
}

bool TWindow::Valid(uint16_t command) { return TGroup::Valid(command); }

void TWindow::Close() {
  // Destroy delays the freeing until the current event is over, so a handler that called this can
  // still return through the window.
  if (Valid(cmClose)) Destroy(this);
}

void TWindow::Zoom() {
  if (!Owner) return;
  TPoint min, max;
  SizeLimits(min, max);
  // At any size but the largest, the bounds are saved before growing. With a maximum of 80 by 23,
  // a window at (5, 3) to (45, 15) fills (0, 0) to (80, 23), and the next call brings it back.
  if (Size != max) {
    ZoomRect = GetBounds();
    Locate(TRect(0, 0, max.X, max.Y));
  } else {
    Locate(ZoomRect);
  }
}

TScrollBar* TWindow::StandardScrollBar(uint16_t options) {
  const TRect r = GetExtent();
  // The bar lies on the border and leaves the corners free. In a 40 by 12 window the vertical bar
  // is (39, 1) to (40, 11) and the horizontal one (2, 11) to (38, 12), clear of the resize handle.
  TRect b = (options & sbVertical) ? TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1)
                                   : TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
  auto* bar = Insert(std::make_unique<TScrollBar>(b));
  if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
  return bar;
}

void TWindow::SetState(uint16_t state, bool enable) {
  TGroup::SetState(state, enable);
  if (state & sfSelected) {
    // This nested call carries no sfSelected bit, so it does not come back into this branch.
    SetState(sfActive, enable);
    TCommandSet windowCommands{cmNext, cmPrev};
    if (Flags & (wfGrow | wfMove)) windowCommands += cmResize;
    if (Flags & wfClose) windowCommands += cmClose;
    if (Flags & wfZoom) windowCommands += cmZoom;
    if (enable) EnableCommands(windowCommands);
    else DisableCommands(windowCommands);
  }
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    const uint16_t c = event.Message.Command;
    // A command without a target is taken by the window it reaches; one that names a window is
    // acted on by that window alone.
    const bool forMe = event.Message.InfoPtr == nullptr || event.Message.InfoPtr == this;
    if (c == cmResize && forMe && (Flags & (wfMove | wfGrow))) {
      ClearEvent(event);
      TEvent key = TEvent::Key(kbNoKey);
      TPoint min, max;
      SizeLimits(min, max);
      // wfMove and wfGrow have the same values as dmDragMove and dmDragGrow (1 and 2), so the
      // flags serve directly as drag modes. Changing either pair breaks this.
      DragView(key, static_cast<uint8_t>(DragMode | (Flags & (wfMove | wfGrow))), Owner->GetExtent(), min, max);
    } else if (c == cmClose && forMe && (Flags & wfClose)) {
      ClearEvent(event);
      // A modal window is not destroyed here; the request goes on as cmCancel.
      if (State & sfModal) PutEvent(TEvent::Command(cmCancel, this));
      else Close();
    } else if (c == cmZoom && forMe && (Flags & wfZoom)) {
      ClearEvent(event);
      Zoom();
    }
  } else if (event.What == evKeyDown) {
    switch (event.KeyDown.KeyCode) {
      case kbTab:
        SelectNext(true);
        ClearEvent(event);
        break;
      case kbShiftTab:
        SelectNext(false);
        ClearEvent(event);
        break;
      case kbCtrlF5:
        // The key is rewritten in place and handled again, reaching the cmResize branch above with
        // this window as its target.
        event = TEvent::Command(cmResize, this);
        HandleEvent(event);
        break;
      default:
        break;
    }
  } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum &&
             event.Message.InfoPtr == reinterpret_cast<void*>(static_cast<intptr_t>(Number)) && Number != wnNoNumber &&
             (Options & ofSelectable)) {
    // The broadcast carries the number itself in InfoPtr, not an address. Number 0 would match a
    // null InfoPtr, which is why wnNoNumber is ruled out.
    Select();
    ClearEvent(event);
  }
}

}  // namespace tv
