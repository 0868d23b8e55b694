#!/usr/bin/env bash
# Runs a command on an X server of its own with a window manager, as a desktop
# user's program runs: Xvfb on a free display, openbox on it. X_SCREEN sets the
# screen's size and depth.
set -euo pipefail
exec {ready}<> <(:)
# No reset when the last client goes: the window manager's check below may be
# the first client, and a server resetting as it leaves turns the window
# manager away.
Xvfb -displayfd "$ready" -screen 0 "${X_SCREEN:-1280x1024x24}" -nolisten tcp -noreset &
server=$!
read -r -u "$ready" display
export DISPLAY=":$display"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
openbox --sm-disable &
manager=$!
# The window manager goes first, so it does not see its server go. A window
# manager already gone must not end the script here, under set -e, before the
# server goes: a server left behind holds the test's output open.
trap 'set +e; kill "$manager" 2>/dev/null; wait "$manager" 2>/dev/null; kill "$server" 2>/dev/null; wait 2>/dev/null' EXIT
# The window manager is up once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && break
  sleep 0.05
done
"$@"
