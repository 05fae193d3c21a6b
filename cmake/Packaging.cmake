# Installation by the GNU folder conventions, and the Debian package made by
# CPack:
#
#   cmake --build build --target package    ->  build/strcomp-bench_2.7.0_i386.deb
#   cmake --install build --prefix /usr/local
include(GNUInstallDirs)

set(APP_ID org.tarvik.StrCompBench)
set(PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(PACKAGE_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/strcomp-bench")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS strcomp-bench RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${PACKAGING_DIR}/${APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PACKAGING_DIR}/${APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${PACKAGING_DIR}/icons/strcomp-bench.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
foreach(size 16 32 48 64 128 256)
  install(FILES "${PACKAGING_DIR}/icons/${size}x${size}/strcomp-bench.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
# Made from the option table by tools/option_docs.
install(FILES "${MAN_PAGE}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${BASH_COMPLETION}" DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/sdk/" DESTINATION "${CMAKE_INSTALL_DATADIR}/strcomp-bench/sdk")

set(PACKAGE_CHANGELOG "${CMAKE_BINARY_DIR}/generated/changelog.gz")
add_custom_command(OUTPUT "${PACKAGE_CHANGELOG}"
                   COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/generated"
                   COMMAND sh -c "gzip -9nc '${PACKAGING_DIR}/changelog' > '${PACKAGE_CHANGELOG}'"
                   DEPENDS "${PACKAGING_DIR}/changelog" VERBATIM)
add_custom_target(package_changelog ALL DEPENDS "${PACKAGE_CHANGELOG}")
install(FILES "${PACKAGING_DIR}/copyright" "${PACKAGE_CHANGELOG}" DESTINATION "${PACKAGE_DOC_DIR}")
# The program is a fixed-address executable on purpose (the addresses of the
# candidate copies in its symbol table are those at run time).
install(FILES "${PACKAGING_DIR}/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME strcomp-bench)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME strcomp-bench)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tarvik")
set(CPACK_PACKAGE_CONTACT "StrComp Benchmark maintainers <strcomp-bench@tarvik.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "validate and time competing StrComp routines")
set(CPACK_PACKAGE_DESCRIPTION "\
A desktop and command-line tool that checks and times sixteen\n\
implementations of the string comparison StrComp (32-bit x86 assembler and\n\
portable C++), each linked as four byte-identical copies at four code\n\
offsets, measures the spread caused by code alignment and writes results\n\
files. Routines of your own can be loaded from an object file.")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE i386)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package depends on the libraries the program links, as dpkg-shlibdeps
# finds them in the i386 packages installed here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_FILE_NAME "strcomp-bench_${PROJECT_VERSION}_i386")
include(CPack)
