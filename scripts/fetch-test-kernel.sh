#!/usr/bin/env bash
# Fetches Debian's current amd64 kernel for the boot tests: the vmlinuz out of the linux-image
# package that linux-image-amd64 points to, downloaded (not installed) into a cache folder.
# Usage: scripts/fetch-test-kernel.sh DIR
# Leaves DIR/vmlinuz (and DIR/package naming its package), or, when no kernel can be had,
# DIR/unavailable with the reason, for the tests to skip with; exits 0 either way.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
dir=$1
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
exec 9>"$dir/.lock"
flock 9

unavailable() {
  echo "fetch-test-kernel: $*" >&2
  echo "$*" >"$dir/unavailable"
  exit 0
}

kernel_package() {
  apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ { print $2; exit }'
}

package=$(kernel_package)
if [ -z "$package" ] && [ "$(id -u)" -eq 0 ]; then
  # A machine whose package lists were never fetched knows no kernel package yet.
  apt-get update -qq >/dev/null 2>&1 || true
  package=$(kernel_package)
fi
if [ -z "$package" ]; then
  if [ -s "$dir/vmlinuz" ]; then
    echo "fetch-test-kernel: package lists unavailable, keeping $(cat "$dir/package" 2>/dev/null || echo 'the cached kernel')" >&2
    exit 0
  fi
  unavailable "apt-cache knows no package that linux-image-amd64 depends on (run apt-get update)"
fi

if [ -s "$dir/vmlinuz" ] && [ "$(cat "$dir/package" 2>/dev/null)" = "$package" ]; then
  exit 0
fi

work=$(mktemp -d "$dir/download.XXXXXX")
trap 'rm -rf "$work"' EXIT
if ! (cd "$work" && timeout 300 apt-get -q download "$package") >"$work/apt.log" 2>&1; then
  if [ -s "$dir/vmlinuz" ]; then
    echo "fetch-test-kernel: could not download $package, keeping $(cat "$dir/package" 2>/dev/null)" >&2
    exit 0
  fi
  unavailable "apt-get download $package failed: $(tail -n 1 "$work/apt.log")"
fi

# Only the kernel image is needed: pick it out of the package's file tree.
deb=$(ls "$work"/*.deb)
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work" --wildcards './boot/vmlinuz-*'
image=$(ls "$work"/boot/vmlinuz-* 2>/dev/null | head -n 1 || true)
[ -n "$image" ] || unavailable "$package holds no boot/vmlinuz-*"
mv "$image" "$dir/vmlinuz"
echo "$package" >"$dir/package"
rm -f "$dir/unavailable"
echo "fetch-test-kernel: $package -> $dir/vmlinuz"
