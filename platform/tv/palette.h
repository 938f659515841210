// Colour numbers of the application palette, and the palettes of the window kinds.
#pragma once

#include <cstdint>

namespace tv {

// Entries of the application palette (from 1).
inline constexpr uint8_t apBackground = 1;
inline constexpr uint8_t apMenuNormal = 2;  // 2 to 7: normal, disabled, shortcut, and selected
inline constexpr uint8_t apBlueWindow = 8;  // 8 entries each: the window colours below
inline constexpr uint8_t apCyanWindow = 16;
inline constexpr uint8_t apGrayWindow = 24;
inline constexpr uint8_t apDialog = 32;     // 31 entries: window colours, then the controls'

// Colours of a window (its palette has 8 entries) and of a dialog (31), by number.
inline constexpr uint8_t wcFramePassive = 1;
inline constexpr uint8_t wcFrameActive = 2;
inline constexpr uint8_t wcFrameIcon = 3;
inline constexpr uint8_t wcScrollBarPage = 4;
inline constexpr uint8_t wcScrollBarControls = 5;
inline constexpr uint8_t wcScrollerNormal = 6;
inline constexpr uint8_t wcScrollerSelected = 7;
inline constexpr uint8_t dcStaticText = 9;
inline constexpr uint8_t dcLabelNormal = 10;
inline constexpr uint8_t dcLabelSelected = 11;
inline constexpr uint8_t dcLabelShortcut = 12;
inline constexpr uint8_t dcButtonNormal = 13;
inline constexpr uint8_t dcButtonDefault = 14;
inline constexpr uint8_t dcButtonSelected = 15;
inline constexpr uint8_t dcButtonDisabled = 16;
inline constexpr uint8_t dcButtonShortcut = 17;
inline constexpr uint8_t dcButtonShadow = 18;
inline constexpr uint8_t dcClusterNormal = 19;
inline constexpr uint8_t dcClusterSelected = 20;
inline constexpr uint8_t dcClusterShortcut = 21;
inline constexpr uint8_t dcInputNormal = 22;
inline constexpr uint8_t dcInputSelected = 23;
inline constexpr uint8_t dcInputArrow = 24;
inline constexpr uint8_t dcHistoryArrow = 25;
inline constexpr uint8_t dcHistorySides = 26;
inline constexpr uint8_t dcListNormal = 27;
inline constexpr uint8_t dcListFocused = 28;
inline constexpr uint8_t dcListSelected = 29;
inline constexpr uint8_t dcListDivider = 30;
inline constexpr uint8_t dcInfoPane = 31;

}  // namespace tv
