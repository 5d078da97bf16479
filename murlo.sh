#!/usr/bin/env bash
# Set-up, build and run: ./murlo.sh play [murlo options] | ./murlo.sh test [ctest options]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

install_missing_packages() {
  local missing=()
  while IFS= read -r line; do
    line="${line%%#*}"
    line="${line//[[:space:]]/}"
    [ -n "$line" ] || continue
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$line" 2>/dev/null || true)" != "installed" ]; then
      missing+=("$line")
    fi
  done < scripts/debian-packages.txt
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "murlo.sh: installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
  local preset="$1"
  if [ ! -f "build/$preset/build.ninja" ]; then
    # The release build is g++'s; the test build uses clang when present: its fuzz targets need libFuzzer.
    local compiler=(-DCMAKE_CXX_COMPILER=g++)
    if [ "$preset" != release ]; then
      compiler=()
      if command -v clang++ >/dev/null 2>&1; then compiler=(-DCMAKE_CXX_COMPILER=clang++); fi
    fi
    cmake --preset "$preset" "${compiler[@]}" >/dev/null
  fi
  cmake --build --preset "$preset"
}

command="${1:-}"
[ $# -gt 0 ] && shift
case "$command" in
  play)
    install_missing_packages
    build release
    args=("$@")
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      args=(--headless "${args[@]}")
    fi
    exec build/release/app/murlo "${args[@]}"
    ;;
  test)
    # The suite runs in the test build (clang, sanitizers, fuzz targets) and then in the release build
    # (g++, -O2: what play ships), so a fault that only one compiler or optimiser shows is caught.
    install_missing_packages
    failed=()
    for preset in test release; do
      echo "murlo.sh: the $preset build"
      if ! build "$preset"; then
        failed+=("$preset (build)")
        continue
      fi
      (cd "build/$preset" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --output-on-failure -j"$(nproc)" "$@") || failed+=("$preset")
    done
    if [ ${#failed[@]} -gt 0 ]; then
      echo "murlo.sh: tests failed in: ${failed[*]}" >&2
      exit 1
    fi
    echo "murlo.sh: tests passed in the test and release builds"
    ;;
  *)
    echo "usage: ./murlo.sh play [murlo options] | ./murlo.sh test [ctest options]" >&2
    exit 2
    ;;
esac
