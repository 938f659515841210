/*
 * Adds modal behaviour to a window: it turns Esc into cmCancel and Enter into a cmDefault
 * broadcast for the default button, and ends the modal state on the closing commands. It also
 * supplies the palette and picks the control that gets the focus first.
 */
#include "platform/tv/dialog.h"

#include "platform/tv/button.h"
#include "platform/tv/palette.h"

namespace tv {
namespace {

constexpr char kDialogPalette[] =
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E";
// sizeof counts the closing zero byte of the literal, hence the minus 1; GetPalette passes the
// same 31.
static_assert(sizeof(kDialogPalette) - 1 == 31 && kDialogPalette[0] == apDialog);

}  // namespace

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = wpGrayWindow;
}

TPalette TDialog::GetPalette() const { return TPalette(kDialogPalette, 31); }

// Cancel passes without asking the base class, so unfinished input cannot hold the dialog open.
bool TDialog::Valid(uint16_t command) { return command == cmCancel || TWindow::Valid(command); }

TView* TDialog::InitialFocus() {
  TView* defaultButton = nullptr;
  TView* lastButton = nullptr;
  // Hidden and disabled children are skipped. The result is null if none qualifies.
  for (TView* c : Children()) {
    if (!(c->Options & ofSelectable) || !(c->State & sfVisible) || (c->State & sfDisabled)) continue;
    if (auto* b = dynamic_cast<TButton*>(c)) {
      if (b->Flags & bfDefault) defaultButton = b;
      lastButton = b;
      continue;
    }
    return c;
  }
  return defaultButton ? defaultButton : lastButton;
}

void TDialog::HandleEvent(TEvent& event) {
  // The base class goes first, so a control that uses Enter or Esc itself, as TFileList does with
  // Enter, clears the event before it gets here.
  TWindow::HandleEvent(event);
  if (event.What == evKeyDown) {
    if (event.KeyDown.KeyCode == kbEsc) {
      ClearEvent(event);
      PutEvent(TEvent::Command(cmCancel));
    } else if (event.KeyDown.KeyCode == kbEnter) {
      ClearEvent(event);
      PutEvent(TEvent::Broadcast(cmDefault));
    }
  } else if (event.What == evCommand) {
    const uint16_t c = event.Message.Command;
    if ((c == cmOK || c == cmCancel || c == cmYes || c == cmNo) && (State & sfModal)) {
      EndModal(c);
      ClearEvent(event);
    }
  }
}

}  // namespace tv
