#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-declarative-dev libpugixml-dev libgtest-dev
          libgmock-dev libssl-dev libgl-dev libxkbcommon-dev attr
          libmagick++-dev libturbojpeg0-dev zlib1g-dev libhpdf-dev poppler-utils libpcre2-dev
          libxml2-dev libxml2-utils subversion openjdk-17-jdk-headless ant mono-devel mono-xbuild nunit-console
          python3
          libhunspell-dev hunspell hunspell-en-us
          libburn-dev libisofs-dev xorriso genisoimage p7zip-full udftools
          binutils-mingw-w64-x86-64 cpp)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
