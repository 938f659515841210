// pirun's texts, exactly as the program writes them (UTF-8; every character in code page 437).
#pragma once

#include <string_view>

namespace pirun::texts {

// Printed before the arguments are looked at, so it also precedes the usage text.
inline constexpr std::string_view kRunStart = "\n";

inline constexpr std::string_view kUsage =
    "pirun - Version 1.0\n"
    "\n"
    "Syntax: pirun <Platte> <Abschaltzeit>\n"
    "  <Platte>  a:primärer Master  b:primärer Slave  ...  d:sekundärer Slave\n"
    "  <Abschaltzeit>  max 21min; 0:nicht abschalten\n"
    "\n"
    "Beispiel: pirun a 5\n"
    "(schaltet die erste Platte im System nach 5 Minuten Leerlauf ab)\n"
    "\n";

// These four start the result line, which continues with the time and ends in kOk or kError:
// "Abschaltzeit: 5 min, OK".
inline constexpr std::string_view kPrimaryMaster = "Platte an:  Master (primär); Abschaltzeit: ";
inline constexpr std::string_view kPrimarySlave = "Platte an:  Slave (primär); Abschaltzeit: ";
inline constexpr std::string_view kSecondaryMaster = "Platte an:  Master (sekundär); Abschaltzeit: ";
inline constexpr std::string_view kSecondarySlave = "Platte an:  Slave (sekundär); Abschaltzeit: ";

// Takes the place of number and unit when the minutes are 0.
inline constexpr std::string_view kTimerOff = "AUS, ";
inline constexpr std::string_view kMinutesEnd = " min, ";
inline constexpr std::string_view kOk = "OK\n";
// Ends the result line; where a reason is known, it goes to stderr.
inline constexpr std::string_view kError = "ERROR\n";

}  // namespace pirun::texts
