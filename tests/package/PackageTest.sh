#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a scratch
# root and checks it as a user and the distribution's tools would: the files
# in their places, the dependencies, desktop-file-validate, appstreamcli,
# lintian and man without errors, and the unpacked program answering
# --version, --help, a usage error and a short unattended run (the deep
# validation) without writing anything beside itself.
#
#   PackageTest.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
scratch=$(mktemp -d /tmp/strcomp_package_test.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack"; exit 1; }
deb="$scratch/out/strcomp-bench_2.7.0_i386.deb"
[ -f "$deb" ] || { ls "$scratch/out" >&2; fail "no $deb"; exit 1; }
echo "ok: built $(basename "$deb")"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/strcomp-bench \
            usr/share/applications/org.tarvik.StrCompBench.desktop \
            usr/share/metainfo/org.tarvik.StrCompBench.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/strcomp-bench.svg \
            usr/share/icons/hicolor/48x48/apps/strcomp-bench.png \
            usr/share/icons/hicolor/256x256/apps/strcomp-bench.png \
            usr/share/man/man1/strcomp-bench.1.gz \
            usr/share/bash-completion/completions/strcomp-bench \
            usr/share/strcomp-bench/sdk/strcomp_candidate.h \
            usr/share/strcomp-bench/sdk/template_candidate.c \
            usr/share/strcomp-bench/sdk/template_candidate.S \
            usr/share/doc/strcomp-bench/copyright; do
  [ -f "$root/$file" ] || fail "missing /$file"
done
echo "ok: files in place"

depends=$(dpkg-deb -f "$deb" Depends)
check "architecture i386" test "$(dpkg-deb -f "$deb" Architecture)" = i386
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6charts6 libqt6svg6 libqt6printsupport6; do
  [[ " $depends," == *" $library "* || " $depends," == *" $library,"* ]] || fail "Depends lacks $library: $depends"
done
echo "ok: Depends: $depends"

check "desktop-file-validate" desktop-file-validate "$root/usr/share/applications/org.tarvik.StrCompBench.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$root/usr/share/metainfo/org.tarvik.StrCompBench.metainfo.xml"
lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 || { cat "$scratch/lintian.log" >&2; fail "lintian"; }
grep -q '^E:' "$scratch/lintian.log" && { cat "$scratch/lintian.log" >&2; fail "lintian errors"; }
echo "ok: lintian: $(grep -c '^[EW]:' "$scratch/lintian.log" || true) errors and warnings"
man_warnings=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/strcomp-bench.1.gz" 2>&1 >/dev/null)
check "man -l without warnings" test -z "$man_warnings"
check "completion is bash" bash -n "$root/usr/share/bash-completion/completions/strcomp-bench"

# The unpacked program, without a screen, in a folder of its own.
program="$root/usr/bin/strcomp-bench"
run="$scratch/run"
mkdir "$run"
headless() { (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"); }
check "--version" test "$(headless --version)" = "strcomp-bench 2.7.0"
headless --help >"$scratch/help.txt"
check "--help" grep -q '^Exit status:' "$scratch/help.txt"
status=0
headless --jsn >/dev/null 2>"$scratch/usage.txt" || status=$?
check "a usage error exits 2" test "$status" = 2
check "with a hint" grep -q '^Usage: strcomp-bench' "$scratch/usage.txt"
headless --deep-validate 2>"$scratch/deep.log" || { cat "$scratch/deep.log" >&2; fail "--deep-validate"; }
results=("$run"/StrComp_2.7.0_DeepValidation_*.txt)
check "the deep validation results file" test -f "${results[0]}"
check "64 entries validated" test "$(grep -c 'Deep ' "${results[0]}")" = 64
check "nothing written beside the program" test "$(ls "$root/usr/bin")" = strcomp-bench

if [ "$failures" -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "package: all checks passed"
