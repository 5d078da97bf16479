# Shared flags and the helpers that make one library and one test executable per folder.

set(MURLO_WARNINGS
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wold-style-cast -Wnull-dereference -Wimplicit-fallthrough -Wformat=2)

if(MURLO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
if(MURLO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Debug builds set MURLO_DEBUG_BUILD so that the debugger break can trap.
add_compile_definitions($<$<CONFIG:Debug>:MURLO_DEBUG_BUILD=1>)

function(murlo_project_flags target)
  target_compile_options(${target} PRIVATE ${MURLO_WARNINGS})
  if(MURLO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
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
  if(ARG_SERIAL)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${label} RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${label})
  endif()
endfunction()

# murlo_add_fuzz_target(<name> SOURCES files... CORPUS dir [DEPS libs...]): a libFuzzer executable run
# over its corpus as a ctest case labelled fuzz. Needs clang; other compilers skip it.
function(murlo_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(STATUS "fuzz target ${name} skipped: it needs clang")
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
