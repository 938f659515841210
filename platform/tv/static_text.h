// Static texts and labels.
#pragma once

#include <string>
#include <string_view>

#include "platform/tv/view.h"

namespace tv {

// A text broken into lines after the last whole word that fits; "\n" breaks a line, and a line
// that begins with "\x03" is centred.
class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view utf8);

  void Draw() override;
  TPalette GetPalette() const override;
  void SetText(std::string_view utf8);
  std::string Text() const;  // UTF-8

 protected:
  std::string text_;  // code page 437
};

// The lines a text of code page 437 shows in a given width.
std::vector<std::string> WrapText(std::string_view cp437, int width);

// A caption with a hot key that focuses the control it names.
class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string_view utf8, TView* link);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;

  TView* Link;

 private:
  bool light_ = false;
};

}  // namespace tv
