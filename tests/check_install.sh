#!/usr/bin/env bash
# Installs the build into a temporary prefix and packages it, then checks what a
# desktop and a package manager will see: exactly the expected files, inside the
# prefix, a valid desktop entry and AppStream data, icons of the sizes their
# folders say, one version everywhere, and a package that depends on Qt WebEngine.
# usage: check_install.sh BUILD_DIR APP_ID VERSION   (CMAKE and CPACK: the tools)
set -euo pipefail
build="$1" id="$2" version="$3"

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli dpkg-deb file; do
  command -v "$tool" >/dev/null || fail "$tool not found (scripts/deps.sh installs it)"
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# DESTDIR catches a destination that ignores the prefix: it lands beside it.
DESTDIR="$tmp/root" "$CMAKE" --install "$build" --prefix /opt/project1 >/dev/null
prefix="$tmp/root/opt/project1"
outside="$(find "$tmp/root" -type f ! -path "$prefix/*")"
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

expected="bin/Project1
share/applications/$id.desktop
share/doc/Project1/LICENSE
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/22x22/apps/$id.png
share/icons/hicolor/24x24/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/metainfo/$id.metainfo.xml"
installed="$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
[ "$installed" = "$(LC_ALL=C sort <<<"$expected")" ] \
  || fail "installed files differ from the expected ones:$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$installed"))"

desktop="$prefix/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -qx "Exec=Project1" "$desktop" || fail "the desktop entry does not start Project1"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" \
  || fail "appstreamcli refused the metainfo file"
# The tree check joins the metainfo to its desktop entry.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli refused the installed tree"

for png in "$prefix"/share/icons/hicolor/*/apps/"$id".png; do
  size="$(basename "$(dirname "$(dirname "$png")")")"
  file -b "$png" | grep -q "^PNG image data, ${size/x/ x }," \
    || fail "$png is not a $size PNG: $(file -b "$png")"
done
file -b "$prefix/share/icons/hicolor/scalable/apps/$id.svg" | grep -q '^SVG' || fail "the scalable icon is no SVG"

[ "$("$prefix/bin/Project1" --version)" = "Project1 $version" ] || fail "Project1 --version does not say $version"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo file has no release $version"

"$CPACK" --config "$build/CPackConfig.cmake" -B "$tmp/package" >/dev/null || fail "cpack failed"
deb="$(echo "$tmp"/package/*.deb)"
[ -f "$deb" ] || fail "cpack made no .deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libqt6webenginecore6 libqt6webenginewidgets6; do
  grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
for field in Maintainer Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the package's $field is empty"
done
packaged="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | LC_ALL=C sort)"
[ "$packaged" = "$installed" ] || fail "the package holds other files than the install:$(diff <(echo "$installed") <(echo "$packaged"))"
echo "install and package: as expected"
