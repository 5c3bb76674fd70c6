# vantrel_warnings(<target>): the project's warning set, as errors, for our own code only.
function(vantrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror)
endfunction()
