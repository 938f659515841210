// bemlix's texts, exactly as the program writes them (UTF-8; every character in code page 437).
#pragma once

#include <string_view>

namespace bemlix::texts {

// Shown with exit code 255 for a wrong number of arguments or a drive argument that does not start
// with a digit.
inline constexpr std::string_view kUsage =
    "bemlix  Version 1.01\n"
    "\n"
    "Syntax: bemlix <Datei> <Platte> [Parameter] [-w]\n"
    "Beispiel: bemlix bootsect.bin 0 -mbr\n"
    "(kopiert den MasterBootsector der ersten Festplatte in die angegebene Datei)\n"
    "\n"
    "<Datei>   Name der (Ein-)Ausgabedatei\n"
    "<Platte>  Nummer der Festplatte/des Diskettenlaufwerks\n"
    "          (0: erstes Gerät; 1: zweite Gerät, ...)\n"
    "Parameter:     -mbr  liest MasterBootsector\n"
    "               -bss  liest Bootsector der Startpartition\n"
    "               -bs1  liest Bootsector der ersten Partition\n"
    "                ...\n"
    "               -bs4  liest Bootsector der vierten Partition\n"
    "               -fdx  liest Bootsector einer Diskette\n"
    "               -w    Schreibmodus\n";

// For a drive argument with a digit in second place, or the number 9.
inline constexpr std::string_view kInvalidDrive = "\nFehler: Laufwerksnummer ungültig!\n";
inline constexpr std::string_view kUnknownSwitch = "\nFehler: Unbekannter Parameter!\n";

// Appears only with -w and after all arguments were accepted. The key it names must match the one
// Run compares with.
inline constexpr std::string_view kConfirmation =
    "\n\nSind Sie sicher, daß auf das Laufwerk geschrieben werden soll?\n"
    "Dies kann im Fehlerfall zu irreversiblem Datenverlust führen.\n"
    "\n\n[drücken Sie 'j' um fortzufahren, eine andere Taste um abzubrechen]\n\n";

// FailDrive completes these beginnings with the number and kNumberEnd, as in "Laufwerk #0!". This
// one speaks of a drive in general because the first read of a run serves floppies and hard disks
// alike.
inline constexpr std::string_view kReadDriveError = "\nFehler beim Lesen von Laufwerk #";
inline constexpr std::string_view kReadHardDiskError = "\nFehler beim Lesen von Festplatte #";
inline constexpr std::string_view kWriteFloppyError = "\nFehler beim Schreiben auf Diskette #";
// Used for the master boot record and for partitions, also when the sector was written but did not
// read back the same.
inline constexpr std::string_view kWriteHardDiskError = "\nFehler beim Schreiben auf Festplatte #";
inline constexpr std::string_view kNumberEnd = "!\n";

// FailFile puts the file name and kNameEnd after this and the other file errors, hence the colon
// and space at the end.
inline constexpr std::string_view kCreateError = "\nFehler beim Anlegen der Ausgabedatei: ";
// Used on the partition path, where the longer header has already been printed.
inline constexpr std::string_view kCreateErrorPartition = "\n    Fehler beim Anlegen der Ausgabedatei: ";
inline constexpr std::string_view kReadFileError = "\nFehler beim Lesen der Datei: ";
// An image file shorter than one sector is refused; an output file cut short is reported.
inline constexpr std::string_view kShortFileError = "\nFehler: Datei kürzer als 512 Bytes, kein Sektorabbild: ";
// Covers both a short write and a failed close; the incomplete file stays in place.
inline constexpr std::string_view kWriteFileError = "\nFehler beim Schreiben der Ausgabedatei: ";
inline constexpr std::string_view kNameEnd = " !\n";

// Only -bss can lead here, since -bs1 to -bs4 name their entry directly.
inline constexpr std::string_view kNoActivePartition = "\nFehler: Keine aktive Partition gefunden!\n";
inline constexpr std::string_view kExtended = "\nFehler: erweiterte Partition!\n";
inline constexpr std::string_view kExtendedLba = "\nFehler: erweiterte Partition mit BIOS-Extensions!\n";
// Stands for an entry whose type is kTypeEmpty.
inline constexpr std::string_view kInvalidPartition = "\nFehler: Partition ungültig!\n";

inline constexpr std::string_view kFloppyHeader = "\nDiskettenlaufwerk #";
inline constexpr std::string_view kFloppyHeaderEnd = ", Bootsector";
// Starts the header for the master boot record as well as for a partition.
inline constexpr std::string_view kDiskHeader = "\nPlatte #";
inline constexpr std::string_view kMbrHeaderEnd = ", MasterBootsector";
inline constexpr std::string_view kPartitionHeader = ", Partition #";
// The numbers after it are decimal and separated by ", ", so a start at cylinder 0, head 1, sector
// 1 shows as 0, 1, 1.
inline constexpr std::string_view kStartHeader = "   [ Beginn (C/H/S): ";
inline constexpr std::string_view kTypeHeader = "   Typ: ";
inline constexpr std::string_view kHeaderClose = " ]";
// Begins with spaces and no line break because it continues the header line, which stays open
// until the copy has succeeded.
inline constexpr std::string_view kOk = "     OK\n";

}  // namespace bemlix::texts
