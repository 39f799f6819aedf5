# The Debian package: `cpack -G DEB` in a Release build folder, or tools/package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qxprotokoll)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "QX Protokollsoftware")
set(CPACK_PACKAGE_CONTACT "QX Protokollsoftware <qxprotokoll@example.org>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Prüfprotokolle für ortsveränderliche elektrische Geräte")
set(CPACK_PACKAGE_DESCRIPTION
    "Prüfverwaltung für die Prüfung elektrischer Geräte nach VDE 0701-0702: liest die\n"
    "Prüfdaten des Prüfgeräts in eine Firebird-Datenbank ein, verwaltet Kunden, Geräte,\n"
    "Gerätetypen, Standorte und Prüfer und druckt das Protokoll jeder gespeicherten\n"
    "Prüfung. qxprotokoll ist das Programm für den Desktop, qxtool erledigt dieselbe\n"
    "Arbeit auf der Kommandozeile.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # qxprotokoll_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_RELEASE "")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
# The libraries the programs link come from the binaries; what they load at run time does not:
# the embedded engine with its character sets, Qt's German texts and the fonts the protocols are
# set in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "firebird3.0-server-core, qt6-translations-l10n, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
