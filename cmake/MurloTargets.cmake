# Shared flags and the helpers that make one library and one test executable per folder.

set(MURLO_WARNINGS
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wold-style-cast -Wnull-dereference -Wimplicit-fallthrough -Wformat=2)

if(MURLO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
# The environment of every test run; under the thread sanitizer, its suppression file.
set(MURLO_TEST_ENVIRONMENT "")
if(MURLO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  set(MURLO_TEST_ENVIRONMENT "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan-suppressions.txt")
endif()

# Debug builds set MURLO_DEBUG_BUILD so that the debugger break can trap.
add_compile_definitions($<$<CONFIG:Debug>:MURLO_DEBUG_BUILD=1>)

# Fuzz targets (MURLO_FUZZ, the test build, clang only): the libraries they link carry libFuzzer's
# coverage counters too, or the fuzzer sees only its harness and searches blind. Programs linking these
# libraries without libFuzzer get the counters' hooks from the sanitizer runtime.
set(MURLO_FUZZ_COVERAGE OFF)
if(MURLO_FUZZ)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(MURLO_FUZZ_COVERAGE ON)
  else()
    message(STATUS "fuzz targets skipped: they need clang")
  endif()
endif()

function(murlo_project_flags target)
  target_compile_options(${target} PRIVATE ${MURLO_WARNINGS})
  if(MURLO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  get_target_property(type ${target} TYPE)
  if(MURLO_FUZZ_COVERAGE AND type STREQUAL "STATIC_LIBRARY")
    # clang 14 cannot emit a coroutine with both coverage counters and the function-type check of
    # -fsanitize=undefined ("Cannot represent a difference across sections"): these libraries go without
    # that one check.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link -fno-sanitize=function)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# murlo_library(<name> <folder> [DEPS libs...]): one static library of every .cpp under <folder>.
function(murlo_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  murlo_project_flags(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

find_package(GTest REQUIRED)
include(GoogleTest)

# murlo_test_properties(<out> <label>): the test properties every discovered test gets.
function(murlo_test_properties out label)
  set(properties LABELS ${label})
  if(MURLO_TEST_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${MURLO_TEST_ENVIRONMENT}")
  endif()
  set(${out} ${properties} PARENT_SCOPE)
endfunction()

# murlo_test(<label> <folder> [DEPS libs...]): one test executable of every .cpp under tests/<folder>.
# SERIAL: the tests run alone, for those that use real sockets and real time on loopback.
function(murlo_test label folder)
  cmake_parse_arguments(ARG "SERIAL" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  set(target ${label}_tests)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  murlo_project_flags(${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} murlo_test_support GTest::gmock GTest::gtest)
  # Tests find their fixture files from the source tree, whatever folder ctest runs them in.
  target_compile_definitions(${target} PRIVATE MURLO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  murlo_test_properties(properties ${label})
  if(ARG_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# murlo_add_fuzz_target(<name> SOURCES files... CORPUS dir [DEPS libs...]): a libFuzzer executable run
# over its corpus as a ctest case labelled fuzz. Only with MURLO_FUZZ and clang.
function(murlo_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(NOT MURLO_FUZZ_COVERAGE)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  murlo_project_flags(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  # New inputs go to a folder in the build tree; the committed seed corpus is only read.
  set(found ${CMAKE_CURRENT_BINARY_DIR}/${name}_found)
  file(MAKE_DIRECTORY ${found})
  add_test(NAME fuzz.${name}
    COMMAND ${name} -max_total_time=20 -rss_limit_mb=2048 ${found} ${ARG_CORPUS})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
endfunction()
