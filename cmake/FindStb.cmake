# Finds stb's single-file headers (Debian's libstb-dev keeps them in <include>/stb/) and gives
# them as the interface target Stb::Stb. A program that includes one of them compiles its
# implementation itself, so nothing is linked.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_STB QUIET stb)
endif()
find_path(Stb_INCLUDE_DIR stb_image_write.h HINTS ${PC_STB_INCLUDE_DIRS} PATH_SUFFIXES stb)
mark_as_advanced(Stb_INCLUDE_DIR)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Stb REQUIRED_VARS Stb_INCLUDE_DIR)
if(Stb_FOUND AND NOT TARGET Stb::Stb)
  add_library(Stb::Stb INTERFACE IMPORTED)
  set_target_properties(Stb::Stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${Stb_INCLUDE_DIR}")
endif()
