#!/usr/bin/env bash
# Installs the Debian packages Sudsy needs when any is missing (clang and its libFuzzer for ./test --fuzz), then
# configures and builds.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake args...]
set -euo pipefail

packages=(cmake ninja-build pkg-config g++ ccache libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    fonts-dejavu-core fonts-sil-andika libopenal-dev libsndfile1-dev libbox2d-dev libpugixml-dev
    libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev libcli11-dev libspdlog-dev
    libfmt-dev libglm-dev libsqlite3-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev python3
    espeak-ng clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"
shift
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build_dir" "${generator[@]}" "$@"
else
    cmake "$build_dir" "$@" >/dev/null
fi
cmake --build "$build_dir" --parallel "$(nproc)"
