#!/usr/bin/env bash
# Installs what is needed, builds the program, its tests and its benchmarks
# (built so that they keep compiling, not run), runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DODYX_BENCH=ON
cmake --build build -j"$(nproc)"
source scripts/runtime-dir.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
