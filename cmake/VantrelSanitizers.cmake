# Instrumented builds, for the sanitizer and fuzz stages. Both settings apply to every target, the
# library included, so that a fault is caught where it happens rather than where a test notices it.
#
#   -DVANTREL_SANITIZERS=address,undefined   (or thread): any list that -fsanitize= takes
#   -DVANTREL_FUZZ=ON                         clang only: libFuzzer's coverage on every target, and
#                                             each fuzz target also built as a libFuzzer binary
set(VANTREL_SANITIZERS "" CACHE STRING "Sanitizers for every target, as -fsanitize= lists them")
option(VANTREL_FUZZ "Build libFuzzer binaries of the fuzz targets (clang only)" OFF)

if(VANTREL_SANITIZERS)
  # Any report ends the run: a test must not pass after a sanitizer has spoken. The standard library's
  # own checks catch the indexing past size() within capacity that ASan cannot see.
  add_compile_options(-fsanitize=${VANTREL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer
                      -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${VANTREL_SANITIZERS})
  # A C host of the instrumented C++ library needs the C++ half of the sanitizer runtime too (clang's
  # check of calls through function pointers reports there), and the C++ library that half uses,
  # both of which a C link leaves out.
  if(CMAKE_C_COMPILER_ID STREQUAL "Clang")
    add_link_options($<$<LINK_LANGUAGE:C>:-fsanitize-link-c++-runtime>)
    string(APPEND CMAKE_C_STANDARD_LIBRARIES " -lstdc++")
  endif()
endif()

if(VANTREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VANTREL_FUZZ needs clang's libFuzzer; configure with CMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# An instrumented shared library refers to its sanitizer runtime, which the executable carries, so
# such a build cannot insist that the library resolves every symbol itself.
if(VANTREL_SANITIZERS OR VANTREL_FUZZ)
  set(VANTREL_INSTRUMENTED ON)
else()
  set(VANTREL_INSTRUMENTED OFF)
endif()
