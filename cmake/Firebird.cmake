# Debian ships no CMake package for Firebird; find the C++ API header and the client library.
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
find_library(FIREBIRD_LIBRARY NAMES fbclient REQUIRED)
add_library(Firebird::fbclient UNKNOWN IMPORTED)
set_target_properties(Firebird::fbclient PROPERTIES
  IMPORTED_LOCATION "${FIREBIRD_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${FIREBIRD_INCLUDE_DIR}")

# The engine's own folder (character sets, message texts): the private configuration folder the
# programs run the engine from links to its parts.
get_filename_component(_fb_libdir "${FIREBIRD_LIBRARY}" DIRECTORY)
find_path(FIREBIRD_ROOT_DIR firebird.msg
  HINTS "${_fb_libdir}/firebird/3.0" "${_fb_libdir}/${CMAKE_LIBRARY_ARCHITECTURE}/firebird/3.0"
  PATHS /usr/lib/firebird/3.0 /opt/firebird
  NO_DEFAULT_PATH REQUIRED)
