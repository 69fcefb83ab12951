# Cross-builds the Windows program with MinGW-w64 (Debian's g++-mingw-w64-x86-64).
# Use: cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_kestrune_mingw x86_64-w64-mingw32)
# The posix thread model: GoogleTest needs std::condition_variable, which GCC 12's
# win32 model lacks. Everything links statically, libwinpthread included, so
# the programs still import nothing but the system's own DLLs.
find_program(CMAKE_C_COMPILER NAMES ${_kestrune_mingw}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${_kestrune_mingw}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_kestrune_mingw}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${_kestrune_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wide-character APIs everywhere, and nothing older than Windows 7.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# Tests run through Wine when CTest drives them.
find_program(KESTRUNE_WINE NAMES wine wine64)
if(KESTRUNE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KESTRUNE_WINE})
endif()
