#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
source "$(dirname "$0")/tools/common.sh"
tallix_install_packages
tallix_build "$TALLIX_ROOT/build" -DTALLIX_BUILD_TESTS=OFF
exec "$TALLIX_ROOT/build/bin/tallix" "$@"
