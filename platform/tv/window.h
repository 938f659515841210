// Windows: a framed group with a title, close and zoom icons, a number, moved and resized by
// mouse and keyboard.
#pragma once

#include <string>
#include <string_view>

#include "platform/tv/group.h"

namespace tv {

class TScrollBar;

// Window flags.
inline constexpr uint8_t wfMove = 0x01;
inline constexpr uint8_t wfGrow = 0x02;
inline constexpr uint8_t wfClose = 0x04;
inline constexpr uint8_t wfZoom = 0x08;

inline constexpr short wnNoNumber = 0;

// Window palettes.
inline constexpr int wpBlueWindow = 0;
inline constexpr int wpCyanWindow = 1;
inline constexpr int wpGrayWindow = 2;

// Scroll bar options of StandardScrollBar.
inline constexpr uint16_t sbHorizontal = 0x0000;
inline constexpr uint16_t sbVertical = 0x0001;
inline constexpr uint16_t sbHandleKeyboard = 0x0002;

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  TPalette GetPalette() const override;
};

class TWindow : public TGroup {
 public:
  // A title in UTF-8; number 1 to 9 is shown in the frame and selects it with Alt and the digit.
  TWindow(const TRect& bounds, std::string_view title, short number);

  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  TPalette GetPalette() const override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  bool Valid(uint16_t command) override;

  // Closes the window if it is valid to: ends it (Destroy).
  virtual void Close();
  // Between the owner's whole area and the bounds it had before.
  virtual void Zoom();
  // The title in code page 437, at most maxSize cells.
  virtual std::string GetTitle(int maxSize) const;
  void SetTitle(std::string_view utf8);
  // A scroll bar on the right (sbVertical) or bottom edge of the frame, inserted into the window.
  TScrollBar* StandardScrollBar(uint16_t options);

  uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  short Number;
  int Palette = wpBlueWindow;
  TFrame* Frame = nullptr;

 protected:
  std::string title_;  // code page 437
};

}  // namespace tv
