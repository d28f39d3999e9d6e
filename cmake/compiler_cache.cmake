# Compiles through ccache where it is installed, so that a new build folder or a fresh clone
# rebuilds from the user's own cache (ccache's default folder, never the build tree). Paths
# under the checkout are hashed relative to it (base_dir) and the build folder's own path not
# at all (hash_dir=false), so clones and worktrees in other folders hit the same entries.
# A launcher given by the user (-DCMAKE_CXX_COMPILER_LAUNCHER=..., even empty to turn this off,
# or the variables of that name in the environment) is kept as it is. Without ccache nothing
# changes. Included before project(), so that it applies to every language and toolchain.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # The settings go through the environment of each call, which every ccache version reads.
  find_program(ENV_PROGRAM env)
  if(ENV_PROGRAM)
    set(compiler_cache_env ${ENV_PROGRAM})
  else()
    set(compiler_cache_env ${CMAKE_COMMAND} -E env)
  endif()
  foreach(lang C CXX)
    if(NOT DEFINED CMAKE_${lang}_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_${lang}_COMPILER_LAUNCHER})
      set(CMAKE_${lang}_COMPILER_LAUNCHER
          ${compiler_cache_env} CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE_PROGRAM}
          CACHE STRING "Program that runs each ${lang} compilation (ccache, found by the project)")
    endif()
  endforeach()
endif()
