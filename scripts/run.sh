#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it. It configures
# build/ only the first time (as scripts/test.sh does) and builds only the
# program: the settings of build/ and its tests stay as scripts/test.sh made them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if [[ ! -f build/CMakeCache.txt ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j"$(nproc)" --target odyx
source scripts/runtime-dir.sh
./build/odyx
