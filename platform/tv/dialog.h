// Dialogs: grey windows run modally; Esc and the close icon give cmCancel, Enter presses the
// default button, Tab and Shift+Tab move the focus.
#pragma once

#include "platform/tv/window.h"

namespace tv {

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);

  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  bool Valid(uint16_t command) override;
  // The first control that takes input (not a button); else the default button; else the last.
  TView* InitialFocus() override;
};

}  // namespace tv
