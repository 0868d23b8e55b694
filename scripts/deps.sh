# Sourced by scripts/run and scripts/test: installs the Debian/Ubuntu packages the
# build and tests need, skipping those already present.
set -euo pipefail

die() { echo "error: $*" >&2; exit 1; }

# Names that Debian 12, Debian 13 and Ubuntu 24.04 all have; a minimal system
# lacks even make. openssl and certutil make the certificate, and the database
# the engine trusts it by, of the tests' stand-in map service over HTTPS. The
# accessibility test talks to the desktop's accessibility bus on a session bus.
packages=(cmake make g++ qt6-base-dev qt6-webengine-dev qt6-tools-dev qt6-tools-dev-tools
          libgl1-mesa-dri xvfb xauth openbox x11-utils fonts-wine
          desktop-file-utils appstream dpkg-dev file qt6-translations-l10n qt6ct
          openssl libnss3-tools dbus-daemon at-spi2-core)
# The map page's type check runs on Node.js; one from elsewhere that brings its
# own npm (and conflicts with Debian's) does as well.
command -v npm >/dev/null || packages+=(nodejs npm)

install_missing() {
  local missing=() p
  for p in "${packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  command -v apt-get >/dev/null || die "apt-get not found; install by hand: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || die "not root and no sudo; install by hand: ${missing[*]}"
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq || die "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq -o Dpkg::Use-Pty=0 --no-install-recommends "${missing[@]}" \
    || die "apt-get install failed for: ${missing[*]}"
}
