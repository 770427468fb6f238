# The themed image button of suitehub (also built into regscrub): its
# properties, input rules and painter are portable; the window side (the
# _win32 files) builds only for Windows.
set(themebutton_dir ${CMAKE_CURRENT_LIST_DIR})
set(themebutton_sources
  ${themebutton_dir}/ThemeButton.cpp ${themebutton_dir}/ThemeButtonPainter.cpp ${themebutton_dir}/ThemeButtonThemes.cpp)
file(GLOB themebutton_win32_sources CONFIGURE_DEPENDS ${themebutton_dir}/ThemeButton*_win32.cpp)
if(WIN32)
  list(APPEND themebutton_sources ${themebutton_win32_sources})
endif()
add_library(themebutton STATIC ${themebutton_sources})
target_include_directories(themebutton PUBLIC ${CMAKE_SOURCE_DIR})
# Its icon comes through the suite's picture readers.
target_link_libraries(themebutton PUBLIC common imaging_core)
if(WIN32)
  target_link_libraries(themebutton PUBLIC forms)
endif()
