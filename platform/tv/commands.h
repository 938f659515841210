// Command numbers of the layer, and the set of enabled commands (256 of them can be switched).
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace tv {

// Standard commands; programs number their own from 100.
inline constexpr uint16_t cmValid = 0;
inline constexpr uint16_t cmQuit = 1;
inline constexpr uint16_t cmError = 2;
inline constexpr uint16_t cmMenu = 3;
inline constexpr uint16_t cmClose = 4;
inline constexpr uint16_t cmZoom = 5;
inline constexpr uint16_t cmResize = 6;
inline constexpr uint16_t cmNext = 7;
inline constexpr uint16_t cmPrev = 8;
inline constexpr uint16_t cmHelp = 9;
inline constexpr uint16_t cmOK = 10;
inline constexpr uint16_t cmCancel = 11;
inline constexpr uint16_t cmYes = 12;
inline constexpr uint16_t cmNo = 13;
inline constexpr uint16_t cmDefault = 14;
inline constexpr uint16_t cmFileOpen = 15;

// Broadcasts between views.
inline constexpr uint16_t cmReceivedFocus = 50;
inline constexpr uint16_t cmReleasedFocus = 51;
// Tells views to compare their command with the enabled set again; TButton enables or disables
// itself on it.
inline constexpr uint16_t cmCommandSetChanged = 52;
inline constexpr uint16_t cmScrollBarChanged = 53;
inline constexpr uint16_t cmScrollBarClicked = 54;
inline constexpr uint16_t cmSelectWindowNum = 55;
inline constexpr uint16_t cmListItemSelected = 56;
// Sent by a button without bfDefault when it gains the focus; cmReleaseDefault follows when it
// loses it.
inline constexpr uint16_t cmGrabDefault = 61;
inline constexpr uint16_t cmReleaseDefault = 62;
inline constexpr uint16_t cmRecordHistory = 60;
inline constexpr uint16_t cmFileFocused = 63;
inline constexpr uint16_t cmFileDoubleClicked = 64;

// Help contexts.
inline constexpr uint16_t hcNoContext = 0;
inline constexpr uint16_t hcDragging = 1;

// Commands 0 to 255; commands above are always enabled.
class TCommandSet {
 public:
  // Starts with commands 0 to 255 disabled.
  TCommandSet() = default;
  TCommandSet(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) EnableCmd(c);
  }

  // The range test must come first, because bitset::test throws for a position above 255. Has(300)
  // is true in every set, even after DisableCmd(300), which does nothing.
  bool Has(uint16_t command) const { return command > 255 || bits_.test(command); }
  void EnableCmd(uint16_t command) { if (command <= 255) bits_.set(command); }
  void DisableCmd(uint16_t command) { if (command <= 255) bits_.reset(command); }
  void EnableCmd(const TCommandSet& set) { bits_ |= set.bits_; }
  // Removes what both sets share: {1, 2} less {2, 3} leaves {1}.
  void DisableCmd(const TCommandSet& set) { bits_ &= ~set.bits_; }
  // Looks at the 256 switchable commands only; Has still gives true for higher ones in an empty
  // set.
  bool IsEmpty() const { return bits_.none(); }
  static TCommandSet All() {
    TCommandSet s;
    s.bits_.set();
    return s;
  }

  // The operators return the set itself, so calls can be chained.
  TCommandSet& operator+=(uint16_t c) { EnableCmd(c); return *this; }
  TCommandSet& operator-=(uint16_t c) { DisableCmd(c); return *this; }
  TCommandSet& operator+=(const TCommandSet& s) { EnableCmd(s); return *this; }
  TCommandSet& operator-=(const TCommandSet& s) { DisableCmd(s); return *this; }
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  std::bitset<256> bits_;
};

}  // namespace tv
