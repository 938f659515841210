/*
 * Decodes the bytes a terminal sends into key and mouse events. DecodeTerminalInput calls ParseOne
 * on the rest of the bytes again and again; ParseOne looks at the first one or two bytes and hands
 * over to the parser for CSI, SS3 or plain characters. Each parser returns a Step with the bytes
 * used and perhaps an event, so unknown sequences are swallowed whole and not typed as text.
 * NeedMore ends the loop and leaves the tail unconsumed. No state is kept between calls, so the
 * caller must pass that tail again with the bytes that follow.
 */
#include "platform/tv/terminal_input.h"

#include <optional>
#include <string>

#include "platform/tv/keys.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

enum class Parse { Done, NeedMore, Invalid };

// Length counts from the first byte given to the parser, ESC included; with NeedMore it is 0 and
// nothing is consumed.
struct Step {
  Parse Result = Parse::Invalid;
  std::size_t Length = 0;
  std::optional<TEvent> Event;  // none: the bytes mean nothing to us
};

TEvent KeyEvent(TKey key, uint16_t state = 0) { return TEvent::Key(key, state); }

// xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl).
uint16_t StateOf(int modifier) {
  // 0 and 1 mean no modifier. A parameter of 6 leaves bits 5, which is Shift and Ctrl.
  if (modifier < 2) return 0;
  const int bits = modifier - 1;
  uint16_t s = 0;
  if (bits & 1) s |= kbLeftShift;
  if (bits & 2) s |= kbAltShift;
  if (bits & 4) s |= kbCtrlShift;
  return s;
}

// A key with modifiers: the PC's own codes for Shift/Ctrl/Alt with F1-F10 and Ctrl with the
// cursor block; otherwise the plain code with the shift state.
TEvent Modified(TKey plain, uint16_t state) {
  // The codes of F1 to F10 lie 0x100 apart, so F3 has index 2 and Alt-F3 is kbAltF1 + 0x200. Alt
  // is tested before Ctrl and Ctrl before Shift, as only one of them can choose the code; the
  // state still carries them all.
  const int fIndex = (plain >= kbF1 && plain <= kbF10) ? ((plain - kbF1) >> 8) : -1;
  if (fIndex >= 0) {
    if (state & kbAltShift) return KeyEvent(static_cast<TKey>(kbAltF1 + (fIndex << 8)), state);
    if (state & kbCtrlShift) return KeyEvent(static_cast<TKey>(kbCtrlF1 + (fIndex << 8)), state);
    if (state & kbShift) return KeyEvent(static_cast<TKey>(kbShiftF1 + (fIndex << 8)), state);
  }
  // With Alt also held, the cursor keys keep their plain code, and only the state tells of the
  // modifiers.
  if ((state & kbCtrlShift) && !(state & kbAltShift)) {
    switch (plain) {
      case kbLeft: return KeyEvent(kbCtrlLeft, state);
      case kbRight: return KeyEvent(kbCtrlRight, state);
      case kbUp: return KeyEvent(kbCtrlUp, state);
      case kbDown: return KeyEvent(kbCtrlDown, state);
      case kbHome: return KeyEvent(kbCtrlHome, state);
      case kbEnd: return KeyEvent(kbCtrlEnd, state);
      case kbPgUp: return KeyEvent(kbCtrlPgUp, state);
      case kbPgDn: return KeyEvent(kbCtrlPgDn, state);
      default: break;
    }
  }
  return KeyEvent(plain, state);
}

// Numbers of the sequences ESC [ n ~. Terminals differ over Home and End, hence two numbers for
// each; 16 and 22 are gaps in the series.
TKey TildeKey(int n) {
  switch (n) {
    case 1: case 7: return kbHome;
    case 2: return kbIns;
    case 3: return kbDel;
    case 4: case 8: return kbEnd;
    case 5: return kbPgUp;
    case 6: return kbPgDn;
    case 11: return kbF1;
    case 12: return kbF2;
    case 13: return kbF3;
    case 14: return kbF4;
    case 15: return kbF5;
    case 17: return kbF6;
    case 18: return kbF7;
    case 19: return kbF8;
    case 20: return kbF9;
    case 21: return kbF10;
    case 23: return kbF11;
    case 24: return kbF12;
    default: return kbNoKey;
  }
}

// Final letters shared by CSI and SS3 sequences.
TKey FinalKey(char c) {
  switch (c) {
    case 'A': return kbUp;
    case 'B': return kbDown;
    case 'C': return kbRight;
    case 'D': return kbLeft;
    case 'H': return kbHome;
    case 'F': return kbEnd;
    case 'P': return kbF1;
    case 'Q': return kbF2;
    case 'R': return kbF3;
    case 'S': return kbF4;
    default: return kbNoKey;
  }
}

// Keypad keys in application mode (ESC O j to ESC O y): their PC scan codes and characters.
std::optional<TEvent> KeypadKey(char c) {
  // The high byte is the scan code, the low byte the character: 'p' gives 0x5230, scan code 0x52
  // with the character "0".
  static constexpr struct { char Final; TKey Key; } table[] = {
      {'j', 0x372A}, {'k', 0x4E2B}, {'m', 0x4A2D}, {'n', 0x532E}, {'o', 0x352F}, {'p', 0x5230},
      {'q', 0x4F31}, {'r', 0x5032}, {'s', 0x5133}, {'t', 0x4B34}, {'u', 0x4C35}, {'v', 0x4D36},
      {'w', 0x4737}, {'x', 0x4838}, {'y', 0x4939}, {'M', kbEnter},
  };
  for (const auto& k : table)
    if (k.Final == c) return KeyEvent(k.Key);
  return std::nullopt;
}

TEvent MouseEventOf(int code, int x, int y, bool release) {
  // The low two bits name the button: 0 left, 1 middle, 2 right, 3 none. Bit 32 marks motion, so
  // 34 is a move with the right button held. The middle button has no flag here and is reported
  // with no buttons set.
  const int button = code & 3;
  const bool motion = (code & 32) != 0;
  uint8_t buttons = 0;
  if (button == 0) buttons = mbLeftButton;
  else if (button == 2) buttons = mbRightButton;
  TEvent e;
  // SGR reports mark a release by their final letter, passed in as release. The X10 form can only
  // say button 3 without motion.
  if (release || (!motion && button == 3)) {
    e = TEvent::MouseAt(evMouseUp, {x, y}, 0);
  } else if (motion) {
    e = TEvent::MouseAt(evMouseMove, {x, y}, buttons);
  } else {
    e = TEvent::MouseAt(evMouseDown, {x, y}, buttons);
  }
  return e;
}

// CSI: ESC [ params final. bytes starts at the ESC.
Step ParseCsi(std::string_view b) {
  std::size_t i = 2;
  if (i < b.size() && b[i] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (i + 1 >= b.size()) return {Parse::NeedMore, 0, std::nullopt};
    const char c = b[i + 1];
    // The letter counts up from F1: 'C' gives kbF1 + 0x200, which is F3.
    if (c >= 'A' && c <= 'E') return {Parse::Done, i + 2, KeyEvent(static_cast<TKey>(kbF1 + ((c - 'A') << 8)))};
    return {Parse::Done, i + 2, std::nullopt};
  }
  if (i < b.size() && b[i] == 'M') {  // X10 mouse: ESC [ M b x y
    // This form has no final byte; it is always six bytes long and must be complete before b[3] to
    // b[5] are read.
    if (b.size() < 6) return {Parse::NeedMore, 0, std::nullopt};
    const int code = static_cast<uint8_t>(b[3]) - 32;
    // Coordinates are sent as 32 plus a position counted from 1, so taking off 33 makes the first
    // column 0.
    const int x = static_cast<uint8_t>(b[4]) - 33, y = static_cast<uint8_t>(b[5]) - 33;
    if (code & 64) return {Parse::Done, 6, std::nullopt};
    return {Parse::Done, 6, MouseEventOf(code, x, y, false)};
  }
  const bool sgr = i < b.size() && b[i] == '<';
  if (sgr) ++i;
  // Starts with one zero, so params.back() always exists and an absent first parameter reads as 0.
  // ESC [ 1 ; 5 C gives {1, 5}, Ctrl with the right arrow.
  std::vector<int> params{0};
  bool any = false;
  for (; i < b.size(); ++i) {
    const char c = b[i];
    if (c >= '0' && c <= '9') {
      params.back() = params.back() * 10 + (c - '0');
      any = true;
    } else if (c == ';') {
      params.push_back(0);
    } else if (c >= 0x40 && c <= 0x7E) {
      const std::size_t length = i + 1;
      if (sgr) {
        // Three parameters must be there before the button, column and row are read below.
        if ((c != 'M' && c != 'm') || params.size() < 3) return {Parse::Done, length, std::nullopt};
        if (params[0] & 64) return {Parse::Done, length, std::nullopt};  // wheel
        return {Parse::Done, length, MouseEventOf(params[0], params[1] - 1, params[2] - 1, c == 'm')};
      }
      // A missing second parameter counts as 1, no modifier.
      const uint16_t state = StateOf(params.size() > 1 ? params[1] : 1);
      if (c == '~') {
        const TKey k = TildeKey(params[0]);
        if (k == kbNoKey) return {Parse::Done, length, std::nullopt};
        return {Parse::Done, length, Modified(k, state)};
      }
      if (c == 'Z') return {Parse::Done, length, KeyEvent(kbShiftTab, kbLeftShift)};
      const TKey k = FinalKey(c);
      if (k == kbNoKey) return {Parse::Done, length, std::nullopt};
      (void)any;
      return {Parse::Done, length, Modified(k, state)};
    } else if (c < 0x20 || c > 0x7E) {
      // Length i leaves out the byte that broke the sequence, so an ESC arriving in the middle
      // starts a sequence of its own in the next step.
      return {Parse::Done, i, std::nullopt};  // broken sequence: drop what came so far
    }
  }
  return {Parse::NeedMore, 0, std::nullopt};
}

// SS3: ESC O final, also ESC O 1;3 P style modifiers.
Step ParseSs3(std::string_view b) {
  std::size_t i = 2;
  int modifier = 1;
  while (i < b.size() && ((b[i] >= '0' && b[i] <= '9') || b[i] == ';')) {
    // Each digit replaces the one before, so "1;3" leaves 3, which is Alt.
    if (b[i] >= '0' && b[i] <= '9') modifier = b[i] - '0';
    ++i;
  }
  if (i >= b.size()) return {Parse::NeedMore, 0, std::nullopt};
  const char c = b[i];
  const TKey k = FinalKey(c);
  if (k != kbNoKey) return {Parse::Done, i + 1, Modified(k, StateOf(modifier))};
  if (auto keypad = KeypadKey(c)) return {Parse::Done, i + 1, keypad};
  return {Parse::Done, i + 1, std::nullopt};
}

std::size_t Utf8Length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // A stray continuation byte or an invalid lead byte counts as one byte, so decoding goes on
  // behind it.
  return 1;
}

// One key or character that is not an escape sequence.
Step ParsePlain(std::string_view b) {
  const auto c = static_cast<uint8_t>(b[0]);
  // These come before the Ctrl range below, which would otherwise read Enter, Tab and Backspace as
  // Ctrl-M, Ctrl-I and Ctrl-H.
  switch (c) {
    case 0x0D: return {Parse::Done, 1, KeyEvent(kbEnter)};
    case 0x0A: return {Parse::Done, 1, KeyEvent(kbCtrlEnter, kbCtrlShift)};
    case 0x09: return {Parse::Done, 1, KeyEvent(kbTab)};
    case 0x08: case 0x7F: return {Parse::Done, 1, KeyEvent(kbBack)};
    default: break;
  }
  // Byte 3 becomes 'a' + 2, so Ctrl-C.
  if (c >= 0x01 && c <= 0x1A) return {Parse::Done, 1, KeyEvent(CtrlKeyOf(static_cast<uint8_t>('a' + c - 1)), kbCtrlShift)};
  if (c < 0x20) return {Parse::Done, 1, std::nullopt};
  if (c < 0x80) return {Parse::Done, 1, KeyEvent(KeyOfChar(c))};
  const std::size_t length = Utf8Length(c);
  if (length > b.size()) return {Parse::NeedMore, 0, std::nullopt};
  const std::string cp = ToCp437(b.substr(0, length));
  // A "?" here means the character has no place in the code page, as a typed "?" is below 0x80 and
  // has returned above.
  if (cp.size() != 1 || cp[0] == '?') return {Parse::Done, length, std::nullopt};
  return {Parse::Done, length, KeyEvent(static_cast<TKey>(static_cast<uint8_t>(cp[0])))};
}

Step ParseOne(std::string_view b, bool final) {
  if (b[0] != 0x1B) return ParsePlain(b);
  // A lone ESC may be the Esc key or the start of a sequence still on its way; only final settles
  // it.
  if (b.size() == 1) return final ? Step{Parse::Done, 1, KeyEvent(kbEsc)} : Step{Parse::NeedMore, 0, std::nullopt};
  const char second = b[1];
  Step s;
  if (second == '[') s = ParseCsi(b);
  else if (second == 'O') s = ParseSs3(b);
  else if (second == 0x1B) {
    // ESC ESC: Alt with an escape sequence, or two Esc keys.
    Step inner = ParseOne(b.substr(1), final);
    if (inner.Result == Parse::NeedMore && !final) return inner;
    // A length above 1 means that a whole sequence followed the first ESC. ESC ESC [ A becomes the
    // up arrow with Alt, four bytes in all.
    if (inner.Result == Parse::Done && inner.Length > 1 && inner.Event && inner.Event->What == evKeyDown) {
      inner.Event->KeyDown.ControlKeyState |= kbAltShift;
      inner.Length += 1;
      if (inner.Event->KeyDown.KeyCode >= kbF1 && inner.Event->KeyDown.KeyCode <= kbF10)
        inner.Event->KeyDown.KeyCode = static_cast<TKey>(kbAltF1 + (inner.Event->KeyDown.KeyCode - kbF1));
      return inner;
    }
    // Uses up only the first ESC; the second is looked at afresh in the next step.
    return {Parse::Done, 1, KeyEvent(kbEsc)};
  } else {
    // Alt with a key: ESC and the key's byte(s).
    Step plain = ParsePlain(b.substr(1));
    // The character after ESC is cut short: wait for the rest, or with final give Esc alone and
    // leave the other bytes for the next step.
    if (plain.Result == Parse::NeedMore) return final ? Step{Parse::Done, 1, KeyEvent(kbEsc)} : plain;
    if (plain.Event) {
      const uint8_t ch = plain.Event->KeyDown.CharCode();
      // A printable character is looked up for its own Alt code, so "x" becomes Alt-X. Keys
      // without one, such as Enter, keep their code and gain the Alt state.
      const TKey alt = (ch >= 0x20) ? GetAltCode(ch) : kbNoKey;
      if (alt != kbNoKey) plain.Event = KeyEvent(alt, kbAltShift);
      else plain.Event->KeyDown.ControlKeyState |= kbAltShift;
    }
    plain.Length += 1;
    return plain;
  }
  // No more bytes will come, so ESC [ on its own becomes the Esc key, and the next step reads "["
  // as a character.
  if (s.Result == Parse::NeedMore && final) return {Parse::Done, 1, KeyEvent(kbEsc)};
  return s;
}

}  // namespace

TDecodedInput DecodeTerminalInput(std::string_view bytes, bool final) {
  TDecodedInput out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const Step s = ParseOne(bytes.substr(at), final);
    if (s.Result == Parse::NeedMore) break;
    if (s.Event) out.Events.push_back(*s.Event);
    // At least one byte is passed at each step, so the loop cannot stand still.
    at += s.Length == 0 ? 1 : s.Length;
  }
  // Bytes from here on belong to an unfinished sequence or character.
  out.Consumed = at;
  return out;
}

}  // namespace tv
