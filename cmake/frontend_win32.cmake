# The Windows program: native Win32 front-end and Windows back-ends.
if(NOT WIN32)
  message(FATAL_ERROR "The win32 front-end builds for Windows only; cross-build with "
                      "-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake")
endif()
enable_language(RC)

# Everything but the entry point, so the tests link the same code.
file(GLOB KESTRUNE_WIN32_SOURCES CONFIGURE_DEPENDS
  app/windows/*.cc power/windows/*.cc ui/win32/*.cc warning/win32/*.cc)
list(REMOVE_ITEM KESTRUNE_WIN32_SOURCES ${CMAKE_SOURCE_DIR}/app/windows/main.cc)
add_library(kestrune_win32 STATIC ${KESTRUNE_WIN32_SOURCES})
target_link_libraries(kestrune_win32 PUBLIC kestrune_platform_files kestrune_core
  comctl32 shell32 advapi32 user32 gdi32 ole32 uxtheme)

add_executable(Kestrune WIN32 app/windows/main.cc data/windows/kestrune.rc)
target_link_libraries(Kestrune PRIVATE kestrune_win32)
# One self-contained file: no C++ runtime DLLs beside it.
target_link_options(Kestrune PRIVATE -municode -static -s)
set_target_properties(Kestrune PROPERTIES OUTPUT_NAME Kestrune
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
