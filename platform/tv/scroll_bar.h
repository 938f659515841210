// Scroll bars, and the scroller: a view onto a larger area, moved by its scroll bars.
#pragma once

#include "platform/tv/view.h"

namespace tv {

// Parts of a scroll bar.
inline constexpr int sbLeftArrow = 0;
inline constexpr int sbRightArrow = 1;
inline constexpr int sbPageLeft = 2;
inline constexpr int sbPageRight = 3;
inline constexpr int sbUpArrow = 4;
inline constexpr int sbDownArrow = 5;
inline constexpr int sbPageUp = 6;
inline constexpr int sbPageDown = 7;
inline constexpr int sbIndicator = 8;

// Vertical when one column wide, horizontal otherwise. With ofPostProcess it also takes the
// keys the focused view left (arrows and page keys).
class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  // Tells the owner that the value changed (broadcast cmScrollBarChanged).
  virtual void ScrollDraw();
  // How far a part moves the value.
  virtual int ScrollStep(int part);
  void SetParams(int value, int minVal, int maxVal, int pgStep, int arStep);
  void SetRange(int minVal, int maxVal);
  void SetStep(int pgStep, int arStep);
  void SetValue(int value);
  bool Vertical() const { return Size.X == 1; }

  int Value = 0;
  int MinVal = 0;
  int MaxVal = 0;
  int PgStep = 1;
  int ArStep = 1;

 private:
  int TrackLength() const;
  int ThumbPos() const;  // along the bar, from 1
  int PartAt(TPoint local) const;
};

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  // Takes the offset from the scroll bars and redraws when it changed.
  virtual void ScrollDraw();
  void ScrollTo(int x, int y);
  // The size of the whole area; the scroll bars cover what does not fit.
  void SetLimit(int x, int y);

  TPoint Delta;  // offset of the top-left cell shown
  TPoint Limit;
  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
};

}  // namespace tv
