// Buttons: a title with a hot key, a shadow, and a command they issue when pressed.
#pragma once

#include <string>
#include <string_view>

#include "platform/tv/view.h"

namespace tv {

inline constexpr uint8_t bfNormal = 0x00;
inline constexpr uint8_t bfDefault = 0x01;    // pressed by Enter when no other button has the focus
inline constexpr uint8_t bfLeftJust = 0x02;
inline constexpr uint8_t bfBroadcast = 0x04;  // broadcast the command to the owner instead

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  TPalette GetPalette() const override;
  virtual void Press();

  uint16_t Command;
  uint8_t Flags;
  bool AmDefault;
  std::string Title;  // code page 437

 private:
  void DrawState(bool down);
};

}  // namespace tv
