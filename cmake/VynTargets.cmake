# Helpers shared by the deliverables' CMake files: one test program per library,
# labelled with the library's name, and benchmarks that are built but not run by CI.

# vyn_add_tests(<library> [WIDGETS] [LIBS extra...]): every tests/*.cpp of the calling folder
# becomes one GoogleTest program <library>_tests, registered with ctest; WIDGETS adds
# the leak suppressions of the offscreen platform for programs that build widgets.
function(vyn_add_tests library)
  if(NOT VYN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "WIDGETS" "" "LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  set(target ${library}_tests)
  add_executable(${target} ${test_sources})
  if(ARG_WIDGETS)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/support/OffscreenSanitizerOptions.cpp)
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${library} ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  # One ctest entry per program: a process per test case would cost more in
  # sanitizer start-up than the cases themselves.
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES LABELS ${library} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# vyn_add_benchmarks(<library> [LIBS extra...]): every bench/*.cpp of the calling folder
# becomes one Google Benchmark program <library>_bench.
function(vyn_add_benchmarks library)
  if(NOT VYN_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(NOT bench_sources)
    return()
  endif()
  add_executable(${library}_bench ${bench_sources})
  target_link_libraries(${library}_bench PRIVATE ${library} ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
