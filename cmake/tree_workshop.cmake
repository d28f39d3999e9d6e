# The tree workshop (tools/workshop, its tests and its benchmark) needs the tree exporter and
# Dear ImGui (libimgui-dev) with the OpenGL 2 renderer's source file that the package installs
# among its examples. TREE_WORKSHOP chooses, as TREE_EXPORTER does:
#   AUTO (default)  build it where all of that is found; otherwise leave it out with one message
#   ON              require it (the Makefile's builds: install-deps installs libimgui-dev)
#   OFF             leave it out
# BUILD_TREE_WORKSHOP tells the folders whether it is built; IMGUI_OPENGL2_SOURCE and
# IMGUI_BACKEND_HEADERS say where the renderer is.
set(TREE_WORKSHOP AUTO CACHE STRING "Build the tree workshop: AUTO where ImGui and the exporter are found, ON to require them, OFF")
set_property(CACHE TREE_WORKSHOP PROPERTY STRINGS AUTO ON OFF)
if(NOT TREE_WORKSHOP MATCHES "^(AUTO|ON|OFF)$")
  message(FATAL_ERROR "TREE_WORKSHOP is '${TREE_WORKSHOP}'; give AUTO, ON or OFF")
endif()

set(BUILD_TREE_WORKSHOP OFF)
if(NOT TREE_WORKSHOP STREQUAL "OFF")
  set(missing)
  if(NOT BUILD_TREE_EXPORTER)
    list(APPEND missing "the tree exporter (see TREE_EXPORTER)")
  endif()
  pkg_check_modules(IMGUI QUIET IMPORTED_TARGET imgui)
  if(IMGUI_FOUND)
    # Debian 12 (1.86) and 13 (1.90) install the backends' sources with the examples.
    find_file(IMGUI_OPENGL2_SOURCE imgui_impl_opengl2.cpp
              PATHS /usr/share/doc/libimgui-dev/examples/backends /usr/share/imgui/backends
                    ${IMGUI_INCLUDEDIR}/backends
              NO_DEFAULT_PATH)
    find_path(IMGUI_BACKEND_HEADERS imgui_impl_opengl2.h PATHS ${IMGUI_INCLUDEDIR}/backends NO_DEFAULT_PATH)
  endif()
  if(NOT IMGUI_FOUND OR NOT IMGUI_OPENGL2_SOURCE OR NOT IMGUI_BACKEND_HEADERS)
    list(APPEND missing "Dear ImGui with its OpenGL 2 renderer source (libimgui-dev)")
  endif()
  if(NOT missing)
    set(BUILD_TREE_WORKSHOP ON)
  elseif(TREE_WORKSHOP STREQUAL "ON")
    list(JOIN missing " and " missing)
    message(FATAL_ERROR "Tree workshop: ${missing} cannot be found; scripts/install-deps installs it")
  else()
    list(JOIN missing " and " missing)
    message(STATUS "Tree workshop: left out, since ${missing} cannot be found "
                   "(-DTREE_WORKSHOP=OFF leaves it out without this message)")
  endif()
endif()
