# What `cmake --install` puts where, and the Debian package made of it with `cpack -G DEB`.
# The program carries its pictures and help pages inside itself (kornavik.qrc), so the binary is
# all it loads at run time; the rest is for the desktop: menu entry, icons, AppStream metadata.

include(GNUInstallDirs)

# The day the project's VERSION was released, for the AppStream metadata.
set(KV_UTGIVELSESDATO "2026-12-16")
set(KV_APPSTREAM_ID "no.hovan.kornavik")

install(TARGETS kornavik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/kornavik.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons
        FILES_MATCHING PATTERN "*.png")
configure_file(${CMAKE_SOURCE_DIR}/resources/${KV_APPSTREAM_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/generert/${KV_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generert/${KV_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
# Debian looks for a package's copyright under the package's name, not the project's.
install(FILES ${CMAKE_SOURCE_DIR}/resources/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kornavik)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kornavik")
set(CPACK_PACKAGE_VENDOR "Hovan Software")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Hovan Software <post@hovan.no>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kunder, varer, ordre og fakturaer for små bedrifter")
set(CPACK_PACKAGE_DESCRIPTION
    "Kornavik holder kunderegister og vareregister for en liten bedrift, skriver\n\
ordre, fakturaer og kreditnotaer og skriver dem ut på A4, på gul giro eller\n\
som PDF. Fakturajournal, ordrejournal, utestående fordringer, kundeliste og\n\
prisliste; EHF-fakturaer; sikkerhetskopi og gjenoppretting av dataene.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.hovan.no")
# The libraries come from the binary; the forms are measured with the Liberation fonts, which
# fontconfig finds by name and no library names; the data folder, the web site and a Hjelp.chm
# open in the desktop's programs through xdg-open, which Qt calls by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl and libcups are loaded at run time, so the scan of linked libraries does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-ocr-b, xdg-utils, ca-certificates, libcurl4, libcups2")
include(CPack)
