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

# Another package manager at work (a desktop's updater, unattended upgrades on
# a fresh machine) holds apt's locks for a while: wait for it, up to
# KELVADRA_APT_LOCK_WAIT seconds (default 600), instead of failing. apt-get
# waits for the dpkg lock itself when told to; the package lists' and the
# download cache's locks it does not wait for, so a run that fails on a lock
# is tried again while time is left.
lock_wait="${KELVADRA_APT_LOCK_WAIT:-600}"
deadline=$(( $(date +%s) + lock_wait ))
apt_get() {
  local errors status said=0
  errors=$(mktemp)
  while true; do
    status=0
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>"$errors" || status=$?
    if [ "$status" -eq 0 ]; then break; fi
    if ! grep -q "Could not get lock" "$errors" || [ "$(date +%s)" -ge "$deadline" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$status"
    fi
    if [ "$said" -eq 0 ]; then
      echo "Waiting for another package manager to finish: $(grep -m1 "Could not get lock" "$errors" | sed 's/^E: //')"
      said=1
    fi
    sleep 2
  done
  cat "$errors" >&2
  rm -f "$errors"
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
