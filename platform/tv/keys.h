// PC key codes: scan code x 256 + character code, as the BIOS keyboard service reports them.
#pragma once

#include <cstdint>

namespace tv {

using TKey = uint16_t;

inline constexpr TKey kbNoKey = 0x0000;

inline constexpr TKey kbEsc = 0x011B;
inline constexpr TKey kbBack = 0x0E08;
inline constexpr TKey kbTab = 0x0F09;
inline constexpr TKey kbShiftTab = 0x0F00;
inline constexpr TKey kbEnter = 0x1C0D;
inline constexpr TKey kbCtrlEnter = 0x1C0A;
inline constexpr TKey kbSpace = 0x3920;

inline constexpr TKey kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00;
inline constexpr TKey kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400;
inline constexpr TKey kbF11 = 0x8500, kbF12 = 0x8600;
inline constexpr TKey kbShiftF1 = 0x5400, kbShiftF2 = 0x5500, kbShiftF3 = 0x5600, kbShiftF4 = 0x5700;
inline constexpr TKey kbShiftF5 = 0x5800, kbShiftF6 = 0x5900, kbShiftF7 = 0x5A00, kbShiftF8 = 0x5B00;
inline constexpr TKey kbShiftF9 = 0x5C00, kbShiftF10 = 0x5D00;
inline constexpr TKey kbCtrlF1 = 0x5E00, kbCtrlF2 = 0x5F00, kbCtrlF3 = 0x6000, kbCtrlF4 = 0x6100;
inline constexpr TKey kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300, kbCtrlF7 = 0x6400, kbCtrlF8 = 0x6500;
inline constexpr TKey kbCtrlF9 = 0x6600, kbCtrlF10 = 0x6700;
inline constexpr TKey kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00, kbAltF4 = 0x6B00;
inline constexpr TKey kbAltF5 = 0x6C00, kbAltF6 = 0x6D00, kbAltF7 = 0x6E00, kbAltF8 = 0x6F00;
inline constexpr TKey kbAltF9 = 0x7000, kbAltF10 = 0x7100;

inline constexpr TKey kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbLeft = 0x4B00;
inline constexpr TKey kbRight = 0x4D00, kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100;
inline constexpr TKey kbIns = 0x5200, kbDel = 0x5300;
inline constexpr TKey kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500;
inline constexpr TKey kbCtrlPgDn = 0x7600, kbCtrlHome = 0x7700, kbCtrlPgUp = 0x8400;
inline constexpr TKey kbCtrlUp = 0x8D00, kbCtrlDown = 0x9100;

inline constexpr TKey kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300;
inline constexpr TKey kbAltT = 0x1400, kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700;
inline constexpr TKey kbAltO = 0x1800, kbAltP = 0x1900, kbAltA = 0x1E00, kbAltS = 0x1F00;
inline constexpr TKey kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300;
inline constexpr TKey kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00;
inline constexpr TKey kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000;
inline constexpr TKey kbAltN = 0x3100, kbAltM = 0x3200;
inline constexpr TKey kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00;
inline constexpr TKey kbAlt5 = 0x7C00, kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00;
inline constexpr TKey kbAlt9 = 0x8000, kbAlt0 = 0x8100;

inline constexpr TKey kbCtrlC = 0x2E03, kbCtrlY = 0x1519;

// Shift state flags of a key event, as the BIOS keyboard flags byte holds them.
inline constexpr uint16_t kbRightShift = 0x0001;
inline constexpr uint16_t kbLeftShift = 0x0002;
inline constexpr uint16_t kbShift = kbRightShift | kbLeftShift;
inline constexpr uint16_t kbCtrlShift = 0x0004;
inline constexpr uint16_t kbAltShift = 0x0008;

// The scan code of the key that types an ASCII character on a US keyboard; 0 for others.
uint8_t ScanCodeOf(uint8_t ascii);

// The key code of Alt with a letter or digit (either case); kbNoKey for other characters.
TKey GetAltCode(uint8_t ch);

// The key code of a typed character (code page 437): its scan code and the character.
TKey KeyOfChar(uint8_t ch);

// The key code of Ctrl with a letter: character code 1 to 26 with the letter's scan code.
TKey CtrlKeyOf(uint8_t letter);

}  // namespace tv
