#!/usr/bin/env bash
# Sets up the machine, builds the project and runs every test.
# Arguments go to ctest (for example -R Validation to run some tests).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
