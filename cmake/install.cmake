# Install rules: the framework and platform archives with the two public headers, a CMake
# package and a pkg-config file that hand a host program both archives, the include folder and
# the libraries they need; the demo and the image button example as commands, with their data,
# a desktop entry, icons and man pages.
#
#   P/include/glgrove/framework/framework.h and system_api.h, P/include/glgrove/platform/win32.h
#   P/lib/libglgrove-framework.a, P/lib/libglgrove-platform.a
#   P/lib/cmake/glgrove/   glgroveConfig.cmake and its version file: target glgrove::glgrove
#   P/lib/pkgconfig/glgrove.pc
#   P/bin/glgrove, P/bin/glgrove-buttons       launchers that start the programs in their data
#   P/bin/glgrove-workshop                      launcher that hands the tree workshop its data
#   P/libexec/glgrove/                          the programs themselves
#   P/share/glgrove/                            the demo's textures; buttons/ the button faces
include(cmake/package_config.cmake)
set(INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/${INSTALL_NAME})
set(INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${INSTALL_NAME})

# ---------------------------------------------------------------- the library
install(TARGETS framework platform ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# A stripped install (cmake --install --strip, and the Debian package) strips the programs;
# the archives lose only their debugging sections, as Debian's own static libraries do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(lib framework platform)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/lib${INSTALL_NAME}-\${lib}.a\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
# framework.h includes system_api.h, which includes platform/win32.h by that path, so all keep
# their folders.
install(FILES framework/framework.h framework/system_api.h DESTINATION ${INSTALL_INCLUDE_DIR}/framework)
install(FILES platform/win32.h DESTINATION ${INSTALL_INCLUDE_DIR}/platform)

install_package_config(cmake/packageConfig.cmake.in)

# The pkg-config file names its prefix outright, so it is written when installing, for the
# prefix installed into (cmake --install --prefix, or the Debian package's /usr). Each prefix
# gets its own copy in the build folder, so that installs into several prefixes at once (the
# tests stage their own) never hand each other their file.
install(CODE "
  set(PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(PC_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(PC_INCLUDEDIR \"${INSTALL_INCLUDE_DIR}\")
  set(PC_NAME \"${INSTALL_NAME}\")
  set(PC_VERSION \"${PROJECT_VERSION}\")
  string(MD5 pc_key \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(pc_file \"${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/\${pc_key}/${INSTALL_NAME}.pc\")
  configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/cmake/package.pc.in\" \"\${pc_file}\" @ONLY)
  file(INSTALL \"\${pc_file}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\")")

# ---------------------------------------------------------------- the commands
# A launcher enters the program's data folder, checks that the files are there and readable,
# and starts the program, which keeps reading its working folder.
function(install_launcher command program data_subdir files args)
  file(RELATIVE_PATH to_program /${CMAKE_INSTALL_BINDIR} /${INSTALL_PROGRAM_DIR}/${program})
  file(RELATIVE_PATH to_data /${CMAKE_INSTALL_BINDIR} /${INSTALL_DATA_DIR}${data_subdir})
  set(LAUNCHER_COMMAND ${command})
  set(LAUNCHER_PROGRAM ${to_program})
  set(LAUNCHER_DATA ${to_data})
  list(JOIN files " " LAUNCHER_FILES)
  set(LAUNCHER_ARGS "${args}")
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/launcher.sh.in
                 ${CMAKE_CURRENT_BINARY_DIR}/packaging/${command} @ONLY)
  install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/packaging/${command} DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

set(DEMO_TEXTURES corteccia01.bmp Floor05.bmp pino.tga)
install(TARGETS demo RUNTIME DESTINATION ${INSTALL_PROGRAM_DIR})
list(TRANSFORM DEMO_TEXTURES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/app/data/ OUTPUT_VARIABLE texture_paths)
install(FILES ${texture_paths} DESTINATION ${INSTALL_DATA_DIR})
install_launcher(${INSTALL_NAME} demo "" "${DEMO_TEXTURES}" "")

# The image button example reads the faces made by the face generator at build time.
if(TARGET button_demo AND TARGET make_button_faces)
  set(faces_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging/buttons)
  set(BUTTON_FACES)
  foreach(face roundN roundH roundP diamondN diamondH diamondP)
    list(APPEND BUTTON_FACES ${face}.BMP)
  endforeach()
  list(TRANSFORM BUTTON_FACES PREPEND ${faces_dir}/ OUTPUT_VARIABLE face_paths)
  add_custom_command(OUTPUT ${face_paths}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${faces_dir}
    COMMAND make_button_faces ${faces_dir}/round round 64
    COMMAND make_button_faces ${faces_dir}/diamond diamond 80
    DEPENDS make_button_faces
    COMMENT "Making the image button faces")
  add_custom_target(installed_button_faces ALL DEPENDS ${face_paths})
  install(TARGETS button_demo RUNTIME DESTINATION ${INSTALL_PROGRAM_DIR})
  install(FILES ${face_paths} DESTINATION ${INSTALL_DATA_DIR}/buttons)
  install_launcher(${INSTALL_NAME}-buttons button_demo /buttons "${BUTTON_FACES}" "--faces .")
endif()

# The tree workshop keeps the folder it was started in (its saved files land there) and is
# handed the data folder instead.
if(TARGET workshop)
  file(RELATIVE_PATH to_program /${CMAKE_INSTALL_BINDIR} /${INSTALL_PROGRAM_DIR}/workshop)
  file(RELATIVE_PATH to_data /${CMAKE_INSTALL_BINDIR} /${INSTALL_DATA_DIR})
  set(LAUNCHER_COMMAND ${INSTALL_NAME}-workshop)
  set(LAUNCHER_PROGRAM ${to_program})
  set(LAUNCHER_DATA ${to_data})
  list(JOIN DEMO_TEXTURES " " LAUNCHER_FILES)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/workshop-launcher.sh.in
                 ${CMAKE_CURRENT_BINARY_DIR}/packaging/${INSTALL_NAME}-workshop @ONLY)
  install(TARGETS workshop RUNTIME DESTINATION ${INSTALL_PROGRAM_DIR})
  install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/packaging/${INSTALL_NAME}-workshop
          DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES packaging/${INSTALL_NAME}-workshop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 16 32 48 64 128 256)
    install(FILES packaging/icons/${size}x${size}/${INSTALL_NAME}-workshop.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES packaging/man/${INSTALL_NAME}-workshop.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# ---------------------------------------------------------------- desktop files
install(FILES packaging/${INSTALL_NAME}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES packaging/icons/${size}x${size}/${INSTALL_NAME}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/man/${INSTALL_NAME}.1 packaging/man/${INSTALL_NAME}-buttons.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
