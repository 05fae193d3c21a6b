#!/usr/bin/env bash
# Configures and builds the project in build/ with the i386 toolchain.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/i386-linux-gnu.cmake >/dev/null
cmake --build build
