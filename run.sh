#!/usr/bin/env bash
# Builds the trainer with its bundled sample bank and starts it.
#   BUILD_DIR=dir   build folder (default: build, the one test.sh uses)
# WERROR and SANITIZE are taken as test.sh takes them (tools/configure.sh), so
# a folder keeps one set of settings whichever of the two built in it last.
# Only what the trainer needs is built: the program, and the sample bank,
# pictures and pages laid beside it (with the bank builder and the picture
# tool that make them); test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
source tools/configure.sh
ensure_packages

configure_build
cmake --build "$BUILD_DIR" -j"$(nproc)" --target trainer_with_data

exec "$BUILD_DIR/bin/trainer"
