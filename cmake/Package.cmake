# The Debian package: `cpack -G DEB` in a Release build folder, or tools/package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qxprotokoll)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "QX Protokollsoftware")
set(CPACK_PACKAGE_CONTACT "QX Protokollsoftware <qxprotokoll@example.org>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Prüfprotokolle für ortsveränderliche elektrische Geräte")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Prüfverwaltung für die Prüfung elektrischer Geräte nach VDE 0701-0702:\n"
  "liest die Prüfdaten des Prüfgeräts in eine Firebird-Datenbank ein,\n"
  "verwaltet Kunden, Geräte, Gerätetypen, Standorte und Prüfer und druckt\n"
  "das Protokoll jeder gespeicherten Prüfung. qxprotokoll ist das Programm\n"
  "für den Desktop, qxtool erledigt dieselbe Arbeit auf der Kommandozeile.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # qxprotokoll_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_RELEASE "")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from the binaries; what they load at run time does not:
# the embedded engine with its character sets, Qt's German texts and the fonts the protocols are
# set in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "firebird3.0-server-core, qt6-translations-l10n, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
