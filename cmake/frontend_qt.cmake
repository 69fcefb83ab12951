# The Linux desktop program: Qt 6 Widgets front-end and the Linux back-ends.

find_package(Qt6 REQUIRED COMPONENTS Widgets DBus)
find_package(X11 REQUIRED)
if(NOT TARGET X11::Xext)
  message(FATAL_ERROR "libXext (libxext-dev) is needed for the display's low-power mode")
endif()

# Start-up, single instance, clock, start at logon and the settings location:
# POSIX and the XDG directories only.
add_library(kestrune_linux STATIC
  app/linux/flock_single_instance.cc
  app/linux/local_clock.cc
  app/linux/run_options.cc
  app/linux/xdg_autostart_list.cc
  app/linux/xdg_base_dirs.cc
  settings/linux/xdg_settings_location.cc)
target_link_libraries(kestrune_linux PUBLIC kestrune_core)

# Power requests: logind and the session managers over D-Bus, DPMS over Xlib.
file(GLOB KESTRUNE_POWER_LINUX_SOURCES CONFIGURE_DEPENDS power/linux/*.cc)
add_library(kestrune_power_linux STATIC ${KESTRUNE_POWER_LINUX_SOURCES})
target_link_libraries(kestrune_power_linux PUBLIC kestrune_core Qt6::DBus PRIVATE X11::X11 X11::Xext)

# The widgets that mirror the core's control model, and the Qt services.
file(GLOB KESTRUNE_QT_UI_SOURCES CONFIGURE_DEPENDS ui/qt/*.cc warning/qt/*.cc)
add_library(kestrune_qt_ui STATIC ${KESTRUNE_QT_UI_SOURCES})
target_link_libraries(kestrune_qt_ui PUBLIC kestrune_core Qt6::Widgets Qt6::DBus)

add_executable(kestrune app/linux/main.cc app/linux/qt_program_host.cc)
target_link_libraries(kestrune PRIVATE
  kestrune_qt_ui kestrune_power_linux kestrune_linux kestrune_platform_files kestrune_core)

include(GNUInstallDirs)
install(TARGETS kestrune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/linux/kestrune.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Renderings of the icon the program paints for its window and tray.
foreach(_size 16 32 48 64 128)
  install(FILES data/linux/icons/kestrune-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME kestrune.png)
endforeach()
