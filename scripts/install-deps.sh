#!/usr/bin/env bash
# Installs from Debian's packages everything that building and testing the suite needs.
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libncurses-dev
  nasm
  # tests: real tools as independent oracles, a real terminal, real boots
  tmux
  qemu-system-x86
  dosfstools mtools fdisk
  cpio
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
  echo "install-deps: run as root, or install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
