#!/bin/sh
# Installs the build into a new folder and checks what lands where: the programs in bin/,
# TARNOF.DAT beside tarnof, a manual page each. The installed tarnof, run from another folder,
# must find its data file on PATH.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for program in bemlix tarnof pirun; do
  test -x "$prefix/bin/$program" || { echo "missing: bin/$program"; exit 1; }
  test -s "$prefix/share/man/man1/$program.1" || { echo "missing: share/man/man1/$program.1"; exit 1; }
done
test -s "$prefix/bin/TARNOF.DAT" || { echo "missing: bin/TARNOF.DAT"; exit 1; }
if [ -e "$build/bin/quorvant" ]; then
  test -x "$prefix/bin/quorvant" || { echo "missing: bin/quorvant"; exit 1; }
  test -s "$prefix/share/man/man1/quorvant.1" || { echo "missing: share/man/man1/quorvant.1"; exit 1; }
fi

mkdir "$prefix/elsewhere"
cd "$prefix/elsewhere"
mkfs.fat -C -F 12 floppy.img 1440 >/dev/null
out=$(echo n | BIOS_FLOPPIES=floppy.img BIOS_DISKS= PATH="$prefix/bin:$PATH" tarnof A:)
case "$out" in
  *"Möchten Sie den Bootcode"*) ;;  # the question comes only once the data file has been read
  *) echo "installed tarnof did not find TARNOF.DAT: $out"; exit 1 ;;
esac
echo "installed layout complete"
