# The tree library (tools/trees) with its exporter (tools/treeexport), their tests and benchmark,
# need tinygltf and assimp, which nothing else does, and nlohmann-json for parameter files.
# TREE_EXPORTER chooses:
#   AUTO (default)  build it where all three are found; otherwise leave it out with one message,
#                   so that a machine with only the demo's libraries still builds the demo
#   ON              require them (the Makefile's builds: install-deps installs them, so that
#                   make test always builds and tests the exporter)
#   OFF             leave it out
# BUILD_TREE_EXPORTER tells the folders whether it is built.
set(TREE_EXPORTER AUTO CACHE STRING "Build the tree exporter: AUTO where tinygltf, assimp and nlohmann-json are found, ON to require them, OFF")
set_property(CACHE TREE_EXPORTER PROPERTY STRINGS AUTO ON OFF)
if(NOT TREE_EXPORTER MATCHES "^(AUTO|ON|OFF)$")
  message(FATAL_ERROR "TREE_EXPORTER is '${TREE_EXPORTER}'; give AUTO, ON or OFF")
endif()

set(BUILD_TREE_EXPORTER OFF)
if(TREE_EXPORTER STREQUAL "ON")
  find_package(TinyGLTF REQUIRED)
  find_package(assimp REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  set(BUILD_TREE_EXPORTER ON)
elseif(TREE_EXPORTER STREQUAL "AUTO")
  find_package(TinyGLTF QUIET)
  find_package(assimp QUIET)
  find_package(nlohmann_json 3 QUIET)
  set(missing)
  if(NOT TinyGLTF_FOUND)
    list(APPEND missing "tinygltf (libtinygltf-dev)")
  endif()
  if(NOT assimp_FOUND)
    list(APPEND missing "assimp (libassimp-dev)")
  endif()
  if(NOT nlohmann_json_FOUND)
    list(APPEND missing "nlohmann-json (nlohmann-json3-dev)")
  endif()
  if(missing)
    list(JOIN missing " and " missing)
    message(STATUS "Tree exporter: left out, since ${missing} cannot be found; scripts/install-deps "
                   "installs them (-DTREE_EXPORTER=OFF leaves it out without this message)")
  else()
    set(BUILD_TREE_EXPORTER ON)
  endif()
endif()
