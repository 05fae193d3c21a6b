#!/usr/bin/env bash
# Sets up the machine, builds the project and starts the program in the
# current folder; arguments pass through (for example -B or -C -V).
set -euo pipefail
here="$(pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >&2
cd "$here"
exec "$root/build/strcomp-bench" "$@"
