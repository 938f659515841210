// Events: keys, mouse, commands and broadcasts, as the event loop hands them to the views.
#pragma once

#include <cstdint>

#include "platform/tv/geometry.h"
#include "platform/tv/keys.h"

namespace tv {

inline constexpr uint16_t evNothing = 0x0000;
inline constexpr uint16_t evMouseDown = 0x0001;
inline constexpr uint16_t evMouseUp = 0x0002;
inline constexpr uint16_t evMouseMove = 0x0004;
inline constexpr uint16_t evMouseAuto = 0x0008;  // a button held down with nothing else happening
inline constexpr uint16_t evKeyDown = 0x0010;
inline constexpr uint16_t evCommand = 0x0100;
inline constexpr uint16_t evBroadcast = 0x0200;

inline constexpr uint16_t evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto;
inline constexpr uint16_t evKeyboard = evKeyDown;
inline constexpr uint16_t evMessage = 0xFF00;

// Mouse events go to the view under the mouse; keys and commands along the focus.
inline constexpr uint16_t positionalEvents = evMouse;
inline constexpr uint16_t focusedEvents = evKeyboard | evCommand;

inline constexpr uint8_t mbLeftButton = 0x01;
inline constexpr uint8_t mbRightButton = 0x02;

struct TMouseEvent {
  TPoint Where;          // screen coordinates
  uint8_t Buttons = 0;   // mb* buttons held
  bool DoubleClick = false;
};

struct TKeyDownEvent {
  TKey KeyCode = kbNoKey;
  uint16_t ControlKeyState = 0;  // kbShift, kbCtrlShift, kbAltShift

  uint8_t CharCode() const { return static_cast<uint8_t>(KeyCode & 0xFF); }
  uint8_t ScanCode() const { return static_cast<uint8_t>(KeyCode >> 8); }
};

struct TMessageEvent {
  uint16_t Command = 0;
  void* InfoPtr = nullptr;  // the sender, or what the command is about
};

// Only the part that What names is meaningful.
struct TEvent {
  uint16_t What = evNothing;
  TMouseEvent Mouse;
  TKeyDownEvent KeyDown;
  TMessageEvent Message;

  static TEvent Key(TKey key, uint16_t controlKeyState = 0) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyDown = {key, controlKeyState};
    return e;
  }
  static TEvent Command(uint16_t command, void* info = nullptr) {
    TEvent e;
    e.What = evCommand;
    e.Message = {command, info};
    return e;
  }
  static TEvent Broadcast(uint16_t command, void* info = nullptr) {
    TEvent e;
    e.What = evBroadcast;
    e.Message = {command, info};
    return e;
  }
  static TEvent MouseAt(uint16_t what, TPoint where, uint8_t buttons = mbLeftButton) {
    TEvent e;
    e.What = what;
    e.Mouse = {where, buttons, false};
    return e;
  }
};

}  // namespace tv
