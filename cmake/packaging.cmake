# The Linux package (.deb, made by CPack). The Windows packages, a ZIP of the installation folder
# and an NSIS installer, are made by scripts/package from the same install() rules.
if(WIN32)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR Orvane)
set(CPACK_PACKAGE_CONTACT "Orvane <support@orvane.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "experimental TAI/XIU signal for a three-dice game")
set(CPACK_PACKAGE_DESCRIPTION
  "Orvane derives 25 features from a session ID and the previous session's
dice and gives an experimental TAI/XIU signal. Once enough sessions carry
their actual dice it adds a historical probability. Every analysis is kept
in a local database and the recorded results feed the accuracy statistics.
The interface speaks English and Vietnamese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORVANE_WEBSITE_URL}")
# Libraries come from dpkg-shlibdeps; Qt's platform plugins are loaded at run time, so they are
# named, as are fonts with Vietnamese glyphs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What Debian's policy asks of every package: a copyright file, a changelog and a manual page.
set(orvane_doc ${PROJECT_BINARY_DIR}/generated/doc)
file(MAKE_DIRECTORY ${orvane_doc})
configure_file(packaging/linux/changelog.in ${orvane_doc}/changelog @ONLY)
configure_file(packaging/linux/Orvane.1.in ${orvane_doc}/Orvane.1 @ONLY)
foreach(file changelog Orvane.1)
  add_custom_command(OUTPUT ${orvane_doc}/${file}.gz
    COMMAND gzip -9nkf ${orvane_doc}/${file}
    DEPENDS ${orvane_doc}/${file})
endforeach()
add_custom_target(orvane_package_docs ALL
  DEPENDS ${orvane_doc}/changelog.gz ${orvane_doc}/Orvane.1.gz)
install(FILES packaging/linux/copyright ${orvane_doc}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvane)
install(FILES ${orvane_doc}/Orvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(CPack)
