# Build conventions shared by every folder of the suite.

set(SUITE_DIST_DIR ${CMAKE_BINARY_DIR}/dist)

if(WIN32)
  # The binutils of the cross compiler (x86_64-w64-mingw32-g++-posix gives
  # x86_64-w64-mingw32-strip).
  string(REGEX REPLACE "g\\+\\+(-posix)?$" "" suite_tool_prefix "${CMAKE_CXX_COMPILER}")
  set(SUITE_STRIP ${suite_tool_prefix}strip)
  set(SUITE_OBJCOPY ${suite_tool_prefix}objcopy)
  add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601 WINVER=0x0601)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()

if(SUITE_SANITIZE AND NOT WIN32)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(SUITE_FUZZ)
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# GoogleTest from the sources that Debian's googletest package installs, so
# that the cross builds get it built by their own compiler.
function(suite_add_googletest)
  if(TARGET gtest)
    return()
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(t gtest gtest_main)
    target_compile_options(${t} PRIVATE -w)
  endforeach()
endfunction()

# suite_add_test(<name> SOURCES ... [LIBS ...] [HOST_ONLY] [WIN_ONLY] [WINDOW])
# One executable is one test process: ctest runs it once (under wine64 in
# the win64 build), never once per test case. WINDOW marks a test that shows
# windows: those share one display, its pointer and its focus, so they run
# one at a time.
function(suite_add_test name)
  cmake_parse_arguments(T "HOST_ONLY;WIN_ONLY;WINDOW" "" "SOURCES;LIBS" ${ARGN})
  if(T_HOST_ONLY AND WIN32)
    return()
  endif()
  if(T_WIN_ONLY AND NOT WIN32)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} suite_test_support gtest)
  add_test(NAME ${name} COMMAND ${name})
  if(T_WINDOW)
    set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK display)
  endif()
endfunction()

# suite_add_program(<name> SOURCES ... [LIBS ...]): a windowed program of the
# suite, written into the program folder. The host build has no programs.
function(suite_add_program name)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} WIN32 ${P_SOURCES} ${CMAKE_SOURCE_DIR}/assets/manifest/suite.rc)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_link_options(${name} PRIVATE -municode)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_DIST_DIR})
  set_property(GLOBAL APPEND PROPERTY SUITE_PROGRAMS ${name})
  # The program folder ships stripped programs; their debug information
  # stays in the build folder (debug/<name>.exe.debug), linked by name so
  # that a debugger finds it.
  set(debug_file ${CMAKE_BINARY_DIR}/debug/${name}.exe.debug)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debug
    COMMAND ${SUITE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${name}> ${debug_file}
    COMMAND ${SUITE_STRIP} --strip-all $<TARGET_FILE:${name}>
    COMMAND ${SUITE_OBJCOPY} --add-gnu-debuglink=${debug_file} $<TARGET_FILE:${name}>
    VERBATIM)
endfunction()

# The program folder: the programs plus everything under assets/dist.
function(suite_assemble_dist)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/dist/*)
  set(stamp ${CMAKE_BINARY_DIR}/dist-assets.stamp)
  file(MAKE_DIRECTORY ${CMAKE_SOURCE_DIR}/assets/dist)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/dist ${SUITE_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SUITE_DIST_DIR}/RegBackups
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${asset_files}
    COMMENT "Assembling the program folder")
  add_custom_target(dist_assets ALL DEPENDS ${stamp})
endfunction()
