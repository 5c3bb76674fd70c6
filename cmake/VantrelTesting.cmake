# GoogleTest: Debian's packaged build on the host; built from Debian's sources when cross-compiling,
# since the packaged libraries are for the host only.
if(CMAKE_CROSSCOMPILING)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Newer GoogleTest sources define these aliases themselves.
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
    add_library(GTest::gtest ALIAS gtest)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
find_package(Threads REQUIRED)

# vantrel_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>]): one GoogleTest
# executable. Natively ctest lists its tests one by one, each carrying the labels (for `ctest -L` /
# `-LE`); in a cross build it is one ctest test, run through CMAKE_CROSSCOMPILING_EMULATOR, because
# starting an emulator per test case is slow.
function(vantrel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/lib)
  vantrel_warnings(${name})
  # Tests index with plain ints freely; the library itself keeps clang's sign-conversion check.
  target_compile_options(${name} PRIVATE -Wno-sign-conversion)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
    # A hung emulator should fail the run, not stall it.
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    if(ARG_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
  else()
    set(properties)
    if(ARG_LABELS)
      set(properties PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${properties})
  endif()
endfunction()
