# suite_add_fuzzer(<name> SOURCES ... [LIBS ...]): one libFuzzer target, built
# only in the fuzz preset (clang, SUITE_FUZZ ON). The target `fuzzers` builds
# them all and only what they use.
if(NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()
function(suite_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
endfunction()
