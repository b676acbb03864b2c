#!/usr/bin/env bash
# Fails when qmllint warns about the QML of any of the project's modules. qmllint knows each
# module's C++ types from the qmltypes the build generates, so this runs on a configured build
# folder (it builds the type registrations it needs); every module is linted, then the run fails
# if any warned. What a module states it does not fix stands in `// qmllint disable` comments.
# Usage: check-qml.sh [<build folder>]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-"$root/build"}

# all_qmllint is the target Qt generates over every module's qmllint target; ninja's -k 0 lints
# them all before failing.
cmake --build "$build" --target all_qmllint -- -k 0
