# Install rules of the Windows build: the framework archive with its two headers and a CMake
# package for host programs built with the same MinGW-w64 toolchain; the demo with its textures
# and the image button example, side by side in bin/ (each reads its files from its working
# folder, which is the program's own folder when it is started from Explorer).
#
#   P/include/glgrove/framework/framework.h, system_api.h
#   P/lib/libglgrove-framework.a
#   P/lib/cmake/glgrove/   glgroveConfig.cmake and its version file: target glgrove::glgrove
#   P/bin/demo.exe, P/bin/button_demo.exe, the demo's three textures
include(cmake/package_config.cmake)

install(TARGETS framework ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES framework/framework.h framework/system_api.h DESTINATION ${INSTALL_INCLUDE_DIR}/framework)

set(WINDOWS_SYSTEM_LIBRARIES "${FRAMEWORK_SYSTEM_LIBRARIES}")
install_package_config(cmake/packageConfigWindows.cmake.in)

install(TARGETS demo button_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES app/data/corteccia01.bmp app/data/Floor05.bmp app/data/pino.tga
        DESTINATION ${CMAKE_INSTALL_BINDIR})
