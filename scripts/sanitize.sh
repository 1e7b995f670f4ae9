#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in a build
# folder of their own (build-sanitize/, or the folder given as the first argument) and runs the
# whole suite there. Any memory error, leak or undefined behaviour fails the test that met it.
# Not part of CI: it doubles the build. Run it before landing a change to a reader or a writer.
#
#   scripts/sanitize.sh [BUILD_FOLDER] [ctest arguments...]
#
# JOBS sets the build's parallel jobs (default: the number of cores, at most 3).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build-sanitize}
shift || true
jobs=${JOBS:-$(( $(nproc 2>/dev/null || echo 2) < 3 ? $(nproc 2>/dev/null || echo 2) : 3 ))}

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_BUILD_BENCH=OFF \
      "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" \
      "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$jobs"

# libfontconfig keeps a few hundred bytes of its own for the life of the process (the presenter's
# font look-up); that leak is not ours.
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" "$@"
