# The CMake package of an install: glgroveConfig.cmake made from TEMPLATE (which differs between
# the Linux and the Windows install in the archives and system libraries it hands a host
# program) and its version file, installed into P/lib/cmake/glgrove/. Sets the folders that the
# install rules of both systems share.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(INSTALL_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/${INSTALL_NAME})
set(INSTALL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/${INSTALL_NAME})

function(install_package_config template)
  configure_package_config_file(${template}
    ${CMAKE_CURRENT_BINARY_DIR}/${INSTALL_NAME}Config.cmake
    INSTALL_DESTINATION ${INSTALL_CMAKE_DIR}
    PATH_VARS INSTALL_INCLUDE_DIR CMAKE_INSTALL_LIBDIR)
  write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${INSTALL_NAME}ConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${INSTALL_NAME}Config.cmake
                ${CMAKE_CURRENT_BINARY_DIR}/${INSTALL_NAME}ConfigVersion.cmake
          DESTINATION ${INSTALL_CMAKE_DIR})
endfunction()
