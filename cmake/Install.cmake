# The installed program: the two executables, the menu entry with its icon and AppStream data,
# the manual pages, the shell completion and the package's documents. Everything else the
# programs need at run time (the engine, Qt's translations, fonts) comes from the system's packages.
include(GNUInstallDirs)

set(QX_APP_ID de.qxprotokoll.qxprotokoll)
set(QX_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(QX_STAGED_DIR ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS qxprotokoll qxtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The AppStream release carries the project's version and its date.
configure_file(${QX_PACKAGING_DIR}/${QX_APP_ID}.metainfo.xml.in ${QX_STAGED_DIR}/${QX_APP_ID}.metainfo.xml @ONLY)

# Manual pages and the changelog are installed compressed (-n: no time stamp, so the package
# is the same for the same sources). The pages name the version too.
set(qx_compressed)
foreach(page qxprotokoll.1 qxtool.1)
  configure_file(${QX_PACKAGING_DIR}/${page}.in ${QX_STAGED_DIR}/${page} @ONLY)
  list(APPEND qx_compressed ${page})
endforeach()
configure_file(${QX_PACKAGING_DIR}/changelog.in ${QX_STAGED_DIR}/changelog @ONLY)
list(APPEND qx_compressed changelog)
set(qx_compressed_outputs)
foreach(file IN LISTS qx_compressed)
  add_custom_command(OUTPUT ${QX_STAGED_DIR}/${file}.gz
    COMMAND gzip -9nf -k ${file}
    DEPENDS ${QX_STAGED_DIR}/${file}
    WORKING_DIRECTORY ${QX_STAGED_DIR}
    VERBATIM)
  list(APPEND qx_compressed_outputs ${QX_STAGED_DIR}/${file}.gz)
endforeach()
add_custom_target(qx_installed_files ALL DEPENDS ${qx_compressed_outputs})

install(FILES ${QX_PACKAGING_DIR}/${QX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QX_PACKAGING_DIR}/qxprotokoll.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${QX_STAGED_DIR}/${QX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QX_STAGED_DIR}/qxprotokoll.1.gz ${QX_STAGED_DIR}/qxtool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QX_PACKAGING_DIR}/qxtool.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME qxtool)
install(FILES ${QX_PACKAGING_DIR}/copyright ${QX_STAGED_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qxprotokoll)
