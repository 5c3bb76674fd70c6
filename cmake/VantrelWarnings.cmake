# vantrel_warnings(<target>): the project's warning set, for our own code only. Warnings stop the build
# only with -DVANTREL_WERROR=ON, as the CI stages configure it: a compiler newer than ours, or a false
# warning from inside a standard library at some optimisation level, must not break a user's build.
option(VANTREL_WERROR "Treat the project's warnings as errors (the CI stages turn this on)" OFF)

function(vantrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
  if(VANTREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC's flow analysis sees through its sanitizers' instrumentation poorly and warns of values that
  # may be uninitialised inside std::optional and std::unique_ptr; clang's sanitizer build and the
  # plain GCC build keep the warning.
  if(VANTREL_SANITIZERS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()
