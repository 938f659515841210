// Everything tarnof says on standard output, in the words a user of the tool knows.
#pragma once

#include <string_view>

namespace tarnof {

// Run shows this when it gets no argument or more than two, and exits with kExitError. Keep the
// listed switches in step with ParseVariant, which decides what is accepted.
inline constexpr std::string_view kUsage =
    "tarnof  Version 1.1\n"
    "\n"
    "Syntax: tarnof <Laufwerk> [Parameter]\n"
    "Beispiel: tarnof A:\n"
    "(schreibt auf die Diskette in Laufwerk A: einen generischen Bootcode)\n"
    "\n"
    "Parameter:   -w95  schreibt Bootcode von Windows 95a\n"
    "             -nt4             --         Windows NT 4.0\n"
    "             -os2             --         OS/2 Warp 3\n"
    "\n";

inline constexpr std::string_view kUnknownSwitch = "\nFehler: Unbekannter Parameter!\n";
inline constexpr std::string_view kWrongDrive = "\nFehler: Falsche Laufwerksangabe!\n";
// Run picks between the A and B texts by the parsed drive number, where 0 is A.
inline constexpr std::string_view kReadErrorA = "\nFehler beim Lesen von Laufwerk A:\n";
inline constexpr std::string_view kReadErrorB = "\nFehler beim Lesen von Laufwerk B:\n";
// Covers both a file that isn't found and one that can't be opened; Explain tells them apart.
inline constexpr std::string_view kOpenError = "\nFehler beim Öffnen der Datei: 'TARNOF.DAT'!\n";
// A data file that ends inside the chosen block.
inline constexpr std::string_view kShortDataFile = "\nFehler beim Lesen der Datei: 'TARNOF.DAT'!\n";
// Also shown when the write succeeded but the read-back failed or differed.
inline constexpr std::string_view kWriteErrorA = "\nFehler beim Schreiben auf Laufwerk A:\n";
inline constexpr std::string_view kWriteErrorB = "\nFehler beim Schreiben auf Laufwerk B:\n";

// The key named here must match the one Run compares with.
inline constexpr std::string_view kQuestion =
    "\n\nMöchten Sie den Bootcode auf der im Laufwerk befindlichen\n"
    "Diskette wirklich ersetzen?\n"
    "\n\n[drücken Sie 'j' um fortzufahren, eine andere Taste um abzubrechen]\n\n";

// Printed only after the sector has read back equal.
inline constexpr std::string_view kDone = "OK!\n";

}  // namespace tarnof
