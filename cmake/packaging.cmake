# scripts/package: a Debian package of what `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME project1)
set(CPACK_PACKAGE_VENDOR Project1)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Project1 <project1@project1.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive map rebuilt from a panel of settings")
set(CPACK_PACKAGE_DESCRIPTION "\
Project1 shows an interactive map in an embedded web view and rebuilds it
from a panel of settings: centre, map type, zoom, how the map may be moved,
which controls it shows and where, and the options of a Street View panorama
under the map. Its interface is in Spanish. The map is loaded from the map
service, so it needs a network connection.")
# The libraries come from dpkg-shlibdeps; these the program loads by other means:
# Qt's platform plugins (only recommended by Qt's own packages), the font its
# layout is measured in, and Qt's own texts in the system's language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-translations-l10n")
include(CPack)
