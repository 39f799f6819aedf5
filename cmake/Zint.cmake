# Debian's libzint-dev ships the header and the library, no CMake package: find both.
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(ZINT_LIBRARY NAMES zint REQUIRED)
add_library(Zint::zint UNKNOWN IMPORTED)
set_target_properties(Zint::zint PROPERTIES
  IMPORTED_LOCATION "${ZINT_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${ZINT_INCLUDE_DIR}")
