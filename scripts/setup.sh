#!/usr/bin/env bash
# Installs everything the project needs on a Debian 12 machine: the i386
# architecture, the 32-bit compiler, CMake/Ninja, Qt 6 (with Charts and SVG;
# the Charts CMake package needs the OpenGL one) and GoogleTest for i386, the
# JSON library, Google Benchmark's compare.py with the Python packages it needs
# (for the tests of the JSON export), Xvfb for screenshots, and the tools that
# make and check the Debian package (dpkg-shlibdeps, lintian, the desktop-entry
# and AppStream validators, man, bash-completion). Safe to run again: it
# installs only what is missing.
set -euo pipefail

packages=(
  g++-multilib cmake ninja-build
  qt6-base-dev:i386 libqt6printsupport6:i386 libgtest-dev:i386
  qt6-charts-dev:i386 qt6-svg-dev:i386 libqt6opengl6-dev:i386
  xvfb xauth poppler-utils
  locales
  nlohmann-json3-dev
  libsqlite3-dev:i386 libpq-dev:i386 postgresql chromium
  libseccomp-dev:i386
  libbenchmark-tools python3-scipy python3-numpy
  dpkg-dev file lintian desktop-file-utils appstream man-db bash-completion
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
check_missing() {
  missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
      missing+=("$p")
    fi
  done
}

# A locale whose decimal separator is a comma, for the tests of numbers
# written in the user's format.
ensure_comma_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    echo "setup: generating locale de_DE.UTF-8" >&2
    as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

check_missing
if [ ${#missing[@]} -eq 0 ]; then
  ensure_comma_locale
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -q
as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
ensure_comma_locale
