# Build helpers shared by every component.
#
# Decision logic lives in libraries that include no Windows header; they build
# natively (preset native, with sanitizers) and into the Windows binaries.
# Everything that calls Windows builds only for Windows.

set(TESSALY_ROOT ${CMAKE_SOURCE_DIR})
set(TESSALY_DIST_DIR ${TESSALY_ROOT}/dist/win64 CACHE PATH "Package folder the Windows tests install from")

# Version.rc for the resource scripts: #include "Version.rc" after defining
# the VER_ values.
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.rc.in ${CMAKE_BINARY_DIR}/generated/Version.rc @ONLY)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${CMAKE_BINARY_DIR}/generated -c65001")

if(WIN32)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TESSALY_ARCH amd64)
  else()
    set(TESSALY_ARCH x86)
  endif()
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra)
endif()

if(NOT WIN32 AND TESSALY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Line counting for scripts/coverage. C++ only: the test-only kernel drivers
# are C, link without the C runtime and cannot carry the counters. Unoptimised,
# because inlining and merged blocks make gcov count lines wrongly; NDEBUG and
# everything else stay as the preset has them.
option(TESSALY_COVERAGE "Build with gcov line counters (scripts/coverage)" OFF)
if(TESSALY_COVERAGE)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:--coverage> $<$<COMPILE_LANGUAGE:CXX>:-O0>)
  add_link_options($<$<LINK_LANGUAGE:CXX>:--coverage>)
endif()

# GoogleTest: the distribution's build natively, its sources with the
# cross compiler for Windows.
if(WIN32)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(TESSALY_GTEST gtest gmock)
else()
  find_package(GTest REQUIRED)
  set(TESSALY_GTEST GTest::gtest GTest::gmock)
endif()

# tessaly_logic_library(name sources...)
function(tessaly_logic_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# tessaly_native_test(name SOURCES ... LIBS ...)
# A GoogleTest program over logic libraries, run natively only.
function(tessaly_native_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(WIN32)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${TESSALY_GTEST} GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS native TIMEOUT 120)
endfunction()

# tessaly_wine_test(name SOURCES ... LIBS ... [TIMEOUT s] [ENVIRONMENT k=v...]
#                   [RESOURCE_LOCK name] [WRAPPER script args...])
# A GoogleTest program built for Windows and run under Wine, in a fresh copy
# of the template prefix. WRAPPER runs a Linux script around it (emulators,
# pseudo-terminals); the script receives the program last and must run it
# through scripts/wine-run.
function(tessaly_wine_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;WRAPPER;RESOURCE_LOCK" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gmock gtest_main)
  if(NOT TESSALY_RUN_TESTS)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  if(T_WRAPPER)
    add_test(NAME ${name} COMMAND ${T_WRAPPER} ${TESSALY_ROOT}/scripts/wine-run $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS wine TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "TESSALY_DIST=${TESSALY_DIST_DIR};TESSALY_BUILD=${CMAKE_BINARY_DIR};${T_ENVIRONMENT}")
  if(T_RESOURCE_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
  endif()
endfunction()

# tessaly_windows_binary(target DEF file.def) — plain undecorated exports
function(tessaly_def_exports target deffile)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU")
    target_link_options(${target} PRIVATE -Wl,--kill-at)
  endif()
  target_sources(${target} PRIVATE ${deffile})
endfunction()

# tessaly_declared_cases(out source fixture): the names of the fixture's cases
# in source, in order, so that the entries ctest runs one by one cannot leave
# a case out. Editing the source configures again.
function(tessaly_declared_cases out source fixture)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(STRINGS ${source} declared REGEX "^TEST(_F)?\\(${fixture}, [A-Za-z0-9_]+\\)")
  set(cases)
  foreach(line ${declared})
    string(REGEX REPLACE "^TEST(_F)?\\(${fixture}, ([A-Za-z0-9_]+)\\).*" "\\2" case "${line}")
    list(APPEND cases ${case})
  endforeach()
  if(NOT cases)
    message(FATAL_ERROR "${source} declares no case of ${fixture}")
  endif()
  set(${out} ${cases} PARENT_SCOPE)
endfunction()
