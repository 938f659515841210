// The terminal input decoder: bytes in, key and mouse events out.
#include <gtest/gtest.h>

#include <string>

#include "platform/tv/terminal_input.h"

namespace tv {
namespace {

// Feeds byte strings to the decoder and compares the events and the number of bytes consumed with
// a table. A row may hold several sequences, whose events must come out in the same order. Bytes
// the decoder leaves unconsumed belong to an unfinished sequence, and the caller hands them in
// again together with what follows. The second argument tells it that nothing more came, which
// turns a waiting ESC into the Esc key.
struct Expected {
  uint16_t What;
  TKey Key;           // key events
  uint16_t State;     // their shift state
  TPoint Where;       // mouse events
  uint8_t Buttons;
};

// The mouse fields stay zero, since the loop below does not compare them for a key event.
Expected K(TKey key, uint16_t state = 0) { return {evKeyDown, key, state, {}, 0}; }
// x and y count from 0 while the terminal counts from 1, so the SGR report 10;5 is expected as
// 9,4. A release is expected with no buttons left.
Expected M(uint16_t what, int x, int y, uint8_t buttons) { return {what, kbNoKey, 0, {x, y}, buttons}; }

TEST(TerminalInput, SequencesOfXtermTmuxAndTheLinuxConsole) {
  const struct {
    const char* Name;
    // Some literals are split, as in "\x1b" "1", because a hex escape takes in all hex digits that
    // follow it. X10 reports carry 32 plus the value in one byte: char(33 + 4) is the column
    // expected as 4, and button byte 35 is 32 + 3, a release.
    std::string Bytes;
    // Empty where the bytes are understood but give no event, as for the wheel.
    std::vector<Expected> Events;
  } cases[] = {
      {"Alt+F2 under tmux", "\x1b[1;3Q", {K(kbAltF2, kbAltShift)}},
      {"Alt+F4 under tmux", "\x1b[1;3S", {K(kbAltF4, kbAltShift)}},
      {"Alt+F3 as ESC O", "\x1bO3R", {K(kbAltF3, kbAltShift)}},
      {"F1 to F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {K(kbF1), K(kbF2), K(kbF3), K(kbF4)}},
      {"F5 F6 F10", "\x1b[15~\x1b[17~\x1b[21~", {K(kbF5), K(kbF6), K(kbF10)}},
      {"Alt+F5 as tilde", "\x1b[15;3~", {K(kbAltF5, kbAltShift)}},
      {"Shift+F6, Ctrl+F5", "\x1b[17;2~\x1b[15;5~", {K(kbShiftF6, kbLeftShift), K(kbCtrlF5, kbCtrlShift)}},
      {"F1 of the Linux console", "\x1b[[A\x1b[[E", {K(kbF1), K(kbF5)}},
      {"F1 of rxvt", "\x1b[11~", {K(kbF1)}},
      {"Alt+F2 as ESC and F2", "\x1b\x1bOQ", {K(kbAltF2, kbAltShift)}},
      {"Alt+x", "\x1bx", {K(kbAltX, kbAltShift)}},
      {"Alt+X", "\x1bX", {K(kbAltX, kbAltShift)}},
      {"Alt+1", "\x1b" "1", {K(kbAlt1, kbAltShift)}},
      {"Alt+Ü", "\x1b\xc3\x9c", {K(0x009A, kbAltShift)}},
      {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {K(kbUp), K(kbDown), K(kbRight), K(kbLeft)}},
      {"arrows in keypad mode", "\x1bOA\x1bOB", {K(kbUp), K(kbDown)}},
      {"Shift and Ctrl arrows", "\x1b[1;2C\x1b[1;5D", {K(kbRight, kbLeftShift), K(kbCtrlLeft, kbCtrlShift)}},
      {"Home End", "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH\x1b[7~", {K(kbHome), K(kbEnd), K(kbHome), K(kbEnd), K(kbHome), K(kbHome)}},
      {"PgUp PgDn Ins Del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {K(kbPgUp), K(kbPgDn), K(kbIns), K(kbDel)}},
      {"Ctrl+PgDn", "\x1b[6;5~", {K(kbCtrlPgDn, kbCtrlShift)}},
      {"Enter Tab Shift+Tab Backspace", "\r\t\x1b[Z\x7f\x08", {K(kbEnter), K(kbTab), K(kbShiftTab, kbLeftShift), K(kbBack), K(kbBack)}},
      {"Ctrl+Enter", "\n", {K(kbCtrlEnter, kbCtrlShift)}},
      {"Ctrl+Y", "\x19", {K(kbCtrlY, kbCtrlShift)}},
      {"letters with scan codes", "a8 ", {K(0x1E61), K(0x0938), K(0x3920)}},
      {"umlaut as code page 437", "\xc3\xa4\xc3\x9f", {K(0x0084), K(0x00E1)}},
      {"keypad 8 2 4 6 and Enter", "\x1bOx\x1bOr\x1bOt\x1bOv\x1bOM", {K(0x4838), K(0x5032), K(0x4B34), K(0x4D36), K(kbEnter)}},
      {"a character code page 437 lacks", "\xe2\x82\xac" "a", {K(0x1E61)}},
      {"unknown sequence", "\x1b[99~a", {K(0x1E61)}},
      {"SGR mouse press and release", "\x1b[<0;10;5M\x1b[<0;10;5m", {M(evMouseDown, 9, 4, mbLeftButton), M(evMouseUp, 9, 4, 0)}},
      {"SGR mouse drag", "\x1b[<32;11;6M", {M(evMouseMove, 10, 5, mbLeftButton)}},
      {"SGR right button", "\x1b[<2;1;1M", {M(evMouseDown, 0, 0, mbRightButton)}},
      {"SGR wheel ignored", "\x1b[<64;1;1M", {}},
      {"X10 mouse press and release", std::string("\x1b[M") + char(32) + char(33 + 4) + char(33 + 2) + "\x1b[M" + char(35) + char(37) + char(35),
       {M(evMouseDown, 4, 2, mbLeftButton), M(evMouseUp, 4, 2, 0)}},
  };
  for (const auto& c : cases) {
    const TDecodedInput got = DecodeTerminalInput(c.Bytes, false);
    // Input without an event must be used up too, or it would block what follows: after the euro
    // sign and after the unknown 99~ the letter a still arrives as 0x1E61.
    EXPECT_EQ(got.Consumed, c.Bytes.size()) << c.Name;
    // Guards the indexing below against a shorter list of events.
    ASSERT_EQ(got.Events.size(), c.Events.size()) << c.Name;
    for (std::size_t i = 0; i < c.Events.size(); ++i) {
      const TEvent& e = got.Events[i];
      const Expected& x = c.Events[i];
      EXPECT_EQ(e.What, x.What) << c.Name << " #" << i;
      if (x.What == evKeyDown) {
        EXPECT_EQ(e.KeyDown.KeyCode, x.Key) << c.Name << " #" << i << std::hex << " got " << e.KeyDown.KeyCode;
        EXPECT_EQ(e.KeyDown.ControlKeyState, x.State) << c.Name << " #" << i;
      } else {
        EXPECT_EQ(e.Mouse.Where, x.Where) << c.Name << " #" << i;
        EXPECT_EQ(e.Mouse.Buttons, x.Buttons) << c.Name << " #" << i;
      }
    }
  }
}

TEST(TerminalInput, IncompleteSequencesWaitUnlessNothingMoreCame) {
  // The letter in front is complete, so one byte consumed and one event show that decoding stops
  // right before the unfinished part. \xc3 is the first byte of a two-byte UTF-8 character.
  for (const std::string partial : {"\x1b", "\x1b[", "\x1b[1;3", "\x1bO", "\x1b[<0;10", "\xc3"}) {
    const TDecodedInput waiting = DecodeTerminalInput("a" + partial, false);
    EXPECT_EQ(waiting.Consumed, 1u) << partial;
    EXPECT_EQ(waiting.Events.size(), 1u) << partial;
  }
  const TDecodedInput esc = DecodeTerminalInput("\x1b", true);
  ASSERT_EQ(esc.Events.size(), 1u);
  EXPECT_EQ(esc.Events[0].KeyDown.KeyCode, kbEsc);
  // At the end of input two ESC bytes are two Esc keys, although ESC before a whole F2 sequence
  // means Alt+F2 in the table above.
  const TDecodedInput twice = DecodeTerminalInput("\x1b\x1b", true);
  ASSERT_EQ(twice.Events.size(), 2u);
  EXPECT_EQ(twice.Events[1].KeyDown.KeyCode, kbEsc);
  // A sequence split across two reads comes out whole.
  const std::string all = "\x1b[1;3Q";
  // The three bytes ESC [ 1 give nothing and stay with the caller. The second call therefore gets
  // all six bytes, not just the last three.
  const TDecodedInput first = DecodeTerminalInput(all.substr(0, 3), false);
  EXPECT_EQ(first.Consumed, 0u);
  EXPECT_EQ(DecodeTerminalInput(all, false).Events.at(0).KeyDown.KeyCode, kbAltF2);
}

}  // namespace
}  // namespace tv
