#!/usr/bin/env bash
# Builds Quorvel and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan (or $QUORVEL_BUILD_ASAN) and runs the whole suite there. A report from the
# sanitizers ends the test that made it with a failure, so the script fails; the suppressions
# in scripts/sanitizers/ cover only the libraries we do not build (the Firebird engine, Qt,
# fontconfig), never the project's own code. The run takes several times as long as
# scripts/test.sh, which stays the README's test command; CI can run this one as a job of its
# own. Extra arguments go to ctest (for example -R tst_mesas).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
RAIZ="$PWD"
BUILD_DIR="${QUORVEL_BUILD_ASAN:-build-asan}"
JOBS="${QUORVEL_JOBS:-$(nproc)}"
# UndefinedBehaviorSanitizer stays recoverable so that its suppressions work; halt_on_error below
# still ends the test at the first report that is not suppressed.
SAN="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$SAN" -DCMAKE_C_FLAGS="$SAN" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
# The programs the tests start (quorvel-cli, quorvel) inherit these. Options already in the
# environment come last and win (UBSAN_OPTIONS=halt_on_error=0 lists every report of a run).
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=${QUORVEL_LSAN:-1}:detect_stack_use_after_return=0:strict_string_checks=0:check_initialization_order=1:print_suppressions=0:suppressions=$RAIZ/scripts/sanitizers/asan.supp${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="print_suppressions=0:suppressions=$RAIZ/scripts/sanitizers/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:print_suppressions=0:suppressions=$RAIZ/scripts/sanitizers/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$BUILD_DIR"
# On a loaded machine LeakSanitizer's tracer now and then crashes at the exit of a process
# ("Tracer caught signal 11 ... LeakSanitizer has encountered a fatal error") while the Firebird
# engine's threads are ending; that process then exits 1 and its test fails. The tests that
# failed are therefore run again, one at a time, up to three times: a real report comes back
# every time, the tracer's crash does not (run alone, those tests pass). QUORVEL_LSAN=0 turns
# the leak check off altogether.
if ! ctest --output-on-failure -j"${QUORVEL_TEST_JOBS:-2}" --timeout 3600 "$@"; then
  echo "test-asan: se repiten, de uno en uno, las pruebas que han fallado" >&2
  ctest --rerun-failed --output-on-failure -j1 --timeout 3600 --repeat until-pass:3
fi
