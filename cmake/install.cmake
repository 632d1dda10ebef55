# Installation: on Windows a flat folder that runs as it is (the program, the Updater, every DLL
# they load and the Qt plugins windeployqt would pick), which is also the update package's
# layout; elsewhere the program in bin/ with its desktop entry, metainfo and icons, for a
# distribution package whose dependencies the package manager provides.
include(GNUInstallDirs)

if(WIN32)
  install(TARGETS Orvane Updater RUNTIME DESTINATION .)

  # The plugins Qt loads at run time, in the folders it looks for them beside the program.
  set(orvane_qt_plugins
    platforms QWindowsIntegrationPlugin
    styles QWindowsVistaStylePlugin
    tls QSchannelBackendPlugin
    tls QTlsBackendCertOnlyPlugin
    imageformats QICOPlugin)
  set(orvane_plugin_files "")
  while(orvane_qt_plugins)
    list(POP_FRONT orvane_qt_plugins folder plugin)
    if(NOT TARGET Qt6::${plugin})
      message(FATAL_ERROR "Qt plugin ${plugin} is missing from the Qt build")
    endif()
    install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION ${folder})
    list(APPEND orvane_plugin_files "$<TARGET_FILE:Qt6::${plugin}>")
  endwhile()

  # The DLLs the programs and plugins load, found the way Windows would (their own folder, the
  # library prefix, the MinGW runtime); the system's own DLLs stay out.
  set(orvane_dll_folders "")
  foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(found "${found}" DIRECTORY)
    list(APPEND orvane_dll_folders "${found}")
  endforeach()
  foreach(root IN LISTS CMAKE_FIND_ROOT_PATH)
    list(APPEND orvane_dll_folders "${root}/bin")
  endforeach()
  install(CODE "
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")
    file(GET_RUNTIME_DEPENDENCIES
      EXECUTABLES \"$<TARGET_FILE:Orvane>\" \"$<TARGET_FILE:Updater>\"
      MODULES ${orvane_plugin_files}
      DIRECTORIES ${orvane_dll_folders}
      RESOLVED_DEPENDENCIES_VAR resolved
      UNRESOLVED_DEPENDENCIES_VAR unresolved
      PRE_EXCLUDE_REGEXES \"^api-ms-\" \"^ext-ms-\"
      POST_EXCLUDE_REGEXES \"[Ss]ystem32\")
    # On a case-sensitive build machine CMake looks for names in lower case, so Qt6Core.dll
    # comes back unresolved: find those by name regardless of case. The rest are Windows's own.
    cmake_policy(SET CMP0057 NEW)  # if(IN_LIST) in the install script
    string(TOLOWER \"\${unresolved}\" unresolved)
    foreach(folder ${orvane_dll_folders})
      file(GLOB candidates \"\${folder}/*.dll\")
      foreach(candidate IN LISTS candidates)
        get_filename_component(name \"\${candidate}\" NAME)
        string(TOLOWER \"\${name}\" name)
        if(name IN_LIST unresolved)
          list(APPEND resolved \"\${candidate}\")
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES resolved)
    foreach(dll IN LISTS resolved)
      file(INSTALL \"\${dll}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}\")
    endforeach()
  ")
else()
  install(TARGETS Orvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES packaging/linux/app.orvane.Orvane.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(packaging/linux/app.orvane.Orvane.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/generated/app.orvane.Orvane.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/generated/app.orvane.Orvane.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES packaging/icons/orvane-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME app.orvane.Orvane.png)
  endforeach()
endif()
