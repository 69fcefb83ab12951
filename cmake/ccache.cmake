# Loaded before each project() by the presets: compiles go through ccache
# when it is installed, so a fresh build directory of an already built tree
# (the sanitizer build, the cross build) costs seconds, not minutes.
# Without ccache nothing changes.
find_program(KESTRUNE_CCACHE ccache)
if(KESTRUNE_CCACHE)
  foreach(_lang C CXX)
    if(NOT CMAKE_${_lang}_COMPILER_LAUNCHER)
      set(CMAKE_${_lang}_COMPILER_LAUNCHER ${KESTRUNE_CCACHE})
    endif()
  endforeach()
endif()
