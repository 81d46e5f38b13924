#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the benchmarks and the fuzzers
# need. Idempotent: when everything is present it does nothing, and it refreshes the package
# lists only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libspdlog-dev libfmt-dev libglm-dev libcli11-dev
  libdeflate-dev nettle-dev libcurl4-openssl-dev nlohmann-json3-dev libutfcpp-dev
  libluajit-5.1-dev luajit lua-cjson lua-cjson-dev lua-lpeg lua-lpeg-dev
  librecast-dev libcpp-httplib-dev libssl-dev
  gzip openssl ca-certificates
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
