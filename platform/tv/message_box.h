// Small message boxes of the layer's own (the file dialog reports a wrong directory in one).
#pragma once

#include <cstdint>
#include <string_view>

namespace tv {

inline constexpr uint16_t mfWarning = 0x0000;
inline constexpr uint16_t mfError = 0x0001;
inline constexpr uint16_t mfInformation = 0x0002;
inline constexpr uint16_t mfConfirmation = 0x0003;
inline constexpr uint16_t mfYesButton = 0x0100;
inline constexpr uint16_t mfNoButton = 0x0200;
inline constexpr uint16_t mfOKButton = 0x0400;
inline constexpr uint16_t mfCancelButton = 0x0800;

// A text (UTF-8) in a dialog centred on the desktop, run modally; the command of the button.
uint16_t MessageBox(std::string_view text, uint16_t options);

}  // namespace tv
