# The Windows packages (make windows-package, or `cmake --build B --target package` in a Windows
# build folder B): a zip and an NSIS installer, both holding one flat folder with the demo and
# its textures, the image button example with its button faces, and README.txt. They are the
# install component "package", left out of a plain `cmake --install`, which keeps the library
# layout of cmake/install_windows.cmake.
#
# The faces are made by the face generator, which must run on the build machine: the Linux
# build's make_button_faces, named by BUTTON_FACES_GENERATOR (the Makefile hands it over).
set(BUTTON_FACES_GENERATOR "" CACHE FILEPATH
    "make_button_faces built for this machine: the Windows packages carry the faces it makes")

set(package_files corteccia01.bmp Floor05.bmp pino.tga)
list(TRANSFORM package_files PREPEND ${CMAKE_SOURCE_DIR}/app/data/)
install(TARGETS demo button_demo RUNTIME DESTINATION . COMPONENT package EXCLUDE_FROM_ALL)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(ARCH_NAME 64-bit)
  set(package_suffix win64)
  # A 64-bit program belongs in the 64-bit Program Files folder; the installer itself is a
  # 32-bit program, for which $PROGRAMFILES is "Program Files (x86)" on 64-bit Windows; so the
  # 64-bit package has a 64-bit installer, which a 64-bit-only Wine runs too.
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(nsis_target amd64-unicode)
else()
  set(ARCH_NAME 32-bit)
  set(package_suffix win32)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
  set(nsis_target x86-unicode)
endif()
set(VERSION ${PROJECT_VERSION})
configure_file(packaging/windows/README.txt ${CMAKE_CURRENT_BINARY_DIR}/packaging/README.txt @ONLY NEWLINE_STYLE CRLF)
list(APPEND package_files ${CMAKE_CURRENT_BINARY_DIR}/packaging/README.txt)

if(BUTTON_FACES_GENERATOR)
  set(faces_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging/buttons)
  set(face_paths)
  foreach(face roundN roundH roundP diamondN diamondH diamondP)
    list(APPEND face_paths ${faces_dir}/${face}.BMP)
  endforeach()
  # The same shapes and sizes as the example makes for itself at start-up.
  add_custom_command(OUTPUT ${face_paths}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${faces_dir}
    COMMAND ${BUTTON_FACES_GENERATOR} ${faces_dir}/round round 64
    COMMAND ${BUTTON_FACES_GENERATOR} ${faces_dir}/diamond diamond 80
    DEPENDS ${BUTTON_FACES_GENERATOR}
    COMMENT "Making the image button faces for the Windows packages")
  add_custom_target(package_button_faces ALL DEPENDS ${face_paths})
  list(APPEND package_files ${face_paths})
else()
  install(CODE "message(FATAL_ERROR \"The Windows packages need the image button faces: configure \"
    \"with -DBUTTON_FACES_GENERATOR=<the Linux build>/tools/button_faces/make_button_faces \"
    \"(make windows-package does)\")" COMPONENT package EXCLUDE_FROM_ALL)
endif()
install(FILES ${package_files} DESTINATION . COMPONENT package EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR ZIP NSIS)
# The NSIS lines below keep their quotes only when CPack writes its variables as they are.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};package;/")
set(CPACK_PACKAGE_NAME ${INSTALL_NAME})
set(CPACK_PACKAGE_VENDOR ${INSTALL_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fractal tree demo and an image button example in OpenGL")
set(CPACK_PACKAGE_FILE_NAME ${INSTALL_NAME}-${PROJECT_VERSION}-${package_suffix})
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${INSTALL_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${INSTALL_NAME})
set(CPACK_NSIS_DEFINES "Target ${nsis_target}")
set(CPACK_NSIS_DISPLAY_NAME "${INSTALL_NAME} ${PROJECT_VERSION} (${ARCH_NAME})")
set(CPACK_NSIS_PACKAGE_NAME "${INSTALL_NAME} ${PROJECT_VERSION}")
# No licence page: CPack would show CMake's own licence file on it otherwise. The installer
# leaves the page out when its line is given; the licence file must still name a file.
set(CPACK_NSIS_LICENSE_PAGE "; no licence page")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/packaging/README.txt)
# The Start-menu entries, made by hand rather than from CPACK_PACKAGE_EXECUTABLES so that they
# start each program in the install folder, where the demo reads its textures and the example
# its faces: CreateShortCut gives a shortcut the current output folder as its working folder.
set(CPACK_NSIS_CREATE_ICONS_EXTRA [[
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Fractal trees.lnk" "$INSTDIR\demo.exe"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Image buttons.lnk" "$INSTDIR\button_demo.exe" "--faces ."
]])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [[
  Delete "$SMPROGRAMS\$MUI_TEMP\Fractal trees.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\Image buttons.lnk"
]])
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
