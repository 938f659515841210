/*
 * Draws a push button and turns clicks, hot keys, Space and the default broadcast into a call of
 * Press, which sends the button's command to the event queue or as a broadcast to its owner.
 * HandleEvent finds the trigger, DrawState paints the face raised or pressed, and SetState keeps
 * the picture in step with the focus. Buttons of one owner pass the default role around by
 * broadcast: a plain button that gains the focus sends cmGrabDefault, and the bfDefault button
 * gives up AmDefault until cmReleaseDefault arrives.
 */
#include "platform/tv/button.h"

#include "platform/tv/group.h"
#include "platform/tv/palette.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

constexpr uint8_t bcNormal = 1, bcDefault = 2, bcSelected = 3, bcDisabled = 4, bcShortcut = 5, bcShadow = 6;

}  // namespace

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds), Command(command), Flags(flags), AmDefault((flags & bfDefault) != 0), Title(ToCp437(title)) {
  // HandleEvent also answers hot keys while another view has the focus, and broadcasts carry the
  // default role and command changes, hence the extra options and mask bit.
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) State |= sfDisabled;
}

TPalette TButton::GetPalette() const {
  // The order must follow bcNormal to bcShadow, which count from 1: bcSelected is 3 and names the
  // third entry.
  static constexpr char p[] = {static_cast<char>(dcButtonNormal),   static_cast<char>(dcButtonDefault),
                               static_cast<char>(dcButtonSelected), static_cast<char>(dcButtonDisabled),
                               static_cast<char>(dcButtonShortcut), static_cast<char>(dcButtonShadow)};
  return TPalette(p, 6);
}

void TButton::Draw() { DrawState(false); }

// The last column and the last row belong to the shadow. With Size.X 11 the face fills columns 0
// to 9 when raised and 1 to 10 when pressed, where the shadow characters are left out.
void TButton::DrawState(bool down) {
  uint8_t face;
  // The order sets the priority: disabled hides focus, and focus hides the default colour.
  if (State & sfDisabled) face = GetColor(bcDisabled);
  else if (State & sfFocused) face = GetColor(bcSelected);
  else if (AmDefault) face = GetColor(bcDefault);
  else face = GetColor(bcNormal);
  const uint8_t hot = (State & sfDisabled) ? face : GetColor(bcShortcut);
  const uint8_t shadow = GetColor(bcShadow);
  const int faceWidth = Size.X - 1;
  const int shift = down ? 1 : 0;
  for (int y = 0; y < Size.Y - 1; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', shadow, Size.X);
    b.MoveChar(shift, ' ', face, faceWidth);
    if (y == (Size.Y - 1) / 2) {
      const int len = CStrLen(Title);
      // A face 10 wide and a title 2 long give x = 4; a title wider than the face starts at 0
      // instead of a negative column.
      const int x = (Flags & bfLeftJust) ? 1 : std::max(0, (faceWidth - len) / 2);
      b.MoveCBuf(shift + x, Title, static_cast<uint16_t>(face | (hot << 8)));
      // The focus marks need a free column on each side of the title, so a title at column 0 gets
      // none.
      if ((State & sfFocused) && x > 0) {
        b.PutChar(shift + x - 1, 0x10);
        if (shift + x + len < Size.X - 1 + shift) b.PutChar(shift + x + len, 0x11);
      }
    }
    if (!down) b.MoveChar(Size.X - 1, y == 0 ? 0xDC : 0xDB, shadow, 1);
    WriteLine(0, y, Size.X, 1, b);
  }
  TDrawBuffer bottom;
  bottom.MoveChar(0, ' ', shadow, Size.X);
  if (!down) bottom.MoveChar(1, 0xDF, shadow, Size.X - 1);
  WriteLine(0, Size.Y - 1, Size.X, 1, bottom);
}

void TButton::SetState(uint16_t state, bool enable) {
  // Read before the base call so that a request that changes nothing sends no second grab or
  // release.
  const bool wasFocused = (State & sfFocused) != 0;
  TView::SetState(state, enable);
  if (state & (sfSelected | sfActive | sfDisabled)) DrawView();
  if ((state & sfFocused) && wasFocused != enable) {
    // A bfDefault button sends nothing here; its AmDefault changes only through the broadcasts of
    // the others.
    if (!(Flags & bfDefault) && Owner) {
      Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
      AmDefault = enable;
    }
    DrawView();
  }
}

void TButton::Press() {
  if (Flags & bfBroadcast) Message(Owner, evBroadcast, Command, this);
  else PutEvent(TEvent::Command(Command, this));
}

void TButton::HandleEvent(TEvent& event) {
  // A click on a disabled button is used up before the base class sees it.
  if (event.What == evMouseDown && (State & sfDisabled)) {
    ClearEvent(event);
    return;
  }
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      // MouseEvent overwrites the copy; the original stays as it came until it is cleared below.
      TEvent e = event;
      bool down = false;
      const TRect face(0, 0, Size.X - 1, Size.Y - 1 > 0 ? Size.Y - 1 : 1);
      // The face is repainted only when the mouse crosses its edge. Letting go outside leaves down
      // false, so the command is not issued.
      do {
        const bool inside = face.Contains(MakeLocal(e.Mouse.Where));
        if (inside != down) {
          down = inside;
          DrawState(down);
        }
      } while (MouseEvent(e, evMouseMove | evMouseAuto));
      if (down) {
        DrawState(false);
        Press();
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      if (State & sfDisabled) break;
      const uint8_t hot = HotKey(Title);
      const TKey key = event.KeyDown.KeyCode;
      const bool alt = hot && GetAltCode(hot) != kbNoKey && key == GetAltCode(hot);
      // A bare letter counts only in the PostProcess phase, so that the focused view, such as an
      // input line, can use it first.
      const bool plain = hot && Owner && Owner->Phase == TPhase::PostProcess && event.KeyDown.CharCode() != 0 &&
                         UpperCp437(event.KeyDown.CharCode()) == hot && !(event.KeyDown.ControlKeyState & kbAltShift);
      const bool space = (State & sfFocused) && Owner && Owner->Phase == TPhase::Focused && key == kbSpace;
      if (alt || plain || space) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.Message.Command) {
        case cmDefault:
          if (AmDefault && !(State & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Only the bfDefault button reacts: grab sets AmDefault to false, release sets it back
          // to true.
          if (Flags & bfDefault) {
            AmDefault = event.Message.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          const bool disabled = !CommandEnabled(Command);
          if (disabled != ((State & sfDisabled) != 0)) SetState(sfDisabled, disabled);
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace tv
