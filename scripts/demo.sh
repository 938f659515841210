#!/usr/bin/env bash
# Builds the suite and shows it at work on demo disks in a new temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ -x build/bin/quorvant ]; then
  exec build/bin/quorvant --demo
fi

# Until the editor is there: bemlix on a partitioned demo disk and a FAT12 demo floppy.
demo=$(mktemp -d -t quorvant-demo.XXXXXX)
truncate -s 64M "$demo/disk.img"
printf 'label: dos\nstart=2048, size=40960, type=6, bootable\nstart=43008, type=83\n' | sfdisk -q "$demo/disk.img"
mkfs.fat -C -F 12 "$demo/floppy.img" 1440 >/dev/null
export BIOS_DISKS="$demo/disk.img" BIOS_FLOPPIES="$demo/floppy.img"
for mode in -mbr -bss -bs2 -fdx; do
  build/bin/bemlix "$demo/sector${mode}.bin" 0 "$mode"
done
echo
echo "demo disks and copied sectors: $demo"
