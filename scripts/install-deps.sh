#!/usr/bin/env bash
# Installs the Debian packages the build needs. Idempotent: when everything is
# present it only asks dpkg and returns; apt-get update runs only when something
# is missing, as a fresh machine needs.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libglm-dev nlohmann-json3-dev libsqlite3-dev libpugixml-dev libstb-dev
  libsdl2-dev libepoxy-dev libgl1-mesa-dri
  libbullet-dev librecast-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
  python3
  dpkg-dev file desktop-file-utils
  time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
