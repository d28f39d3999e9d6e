# The Debian package (make package, or cpack in the build folder): everything the install rules
# put under the prefix, installed under /usr. Its library dependencies are worked out by
# dpkg-shlibdeps from the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${INSTALL_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${INSTALL_NAME} developers <${INSTALL_NAME}@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fractal tree demo and the OpenGL framework it runs on")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "An interactive OpenGL demo of static and recursive fractal trees (command ${INSTALL_NAME}), "
  "an image button example (${INSTALL_NAME}-buttons), a tree workshop that shapes and exports "
  "trees (${INSTALL_NAME}-workshop), and the framework they are built on as "
  "static libraries with headers, a CMake package and a pkg-config file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The status bar and the program's own message box draw with DejaVu Sans, which fontconfig
# finds at run time: a data file that no binary links against, so dpkg-shlibdeps cannot see
# it and it is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Building a host program against the framework needs the headers of what it links; the
# commands do not, so these are only suggested.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
  "cmake | pkg-config, g++, libsdl2-dev, libsdl2-ttf-dev, libfontconfig-dev, libpixman-1-dev, libgl-dev, libglu1-mesa-dev")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
