# vantrel_warnings(<target>): the project's warning set, for our own code only. Warnings stop the build
# only with -DVANTREL_WERROR=ON, as the CI stages configure it: a compiler newer than ours, or a false
# warning from inside a standard library at some optimisation level, must not break a user's build.
option(VANTREL_WERROR "Treat the project's warnings as errors (the CI stages turn this on)" OFF)

function(vantrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
  if(VANTREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
