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
    local compiler=()
    # The test build uses clang when present: its fuzz targets need libFuzzer.
    if [ "$preset" != release ] && command -v clang++ >/dev/null 2>&1; then
      compiler=(-DCMAKE_CXX_COMPILER=clang++)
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
    install_missing_packages
    build test
    status=0
    (cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j"$(nproc)" "$@") || status=$?
    exit "$status"
    ;;
  *)
    echo "usage: ./murlo.sh play [murlo options] | ./murlo.sh test [ctest options]" >&2
    exit 2
    ;;
esac
