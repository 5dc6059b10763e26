#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests and runs every test.
source "$(dirname "$0")/tools/common.sh"
tallix_install_packages
tallix_build "$TALLIX_ROOT/build-test" -DTALLIX_BUILD_TESTS=ON -DTALLIX_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
cd "$TALLIX_ROOT/build-test"
ctest --output-on-failure --parallel "$(nproc)" "$@"
