#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests and runs every test.
source "$(dirname "$0")/tools/common.sh"
tallix_install_packages
# Line tables (-g1) are enough for a test build's backtraces and halve the
# time the compiler spends writing debug information; -O2 keeps the program
# and its benchmarks as fast as the build the user runs.
tallix_build "$TALLIX_ROOT/build-test" -DTALLIX_BUILD_TESTS=ON -DTALLIX_BUILD_BENCH=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
export QT_QPA_PLATFORM=offscreen
cd "$TALLIX_ROOT/build-test"
ctest --output-on-failure --parallel "$(nproc)" "$@"
