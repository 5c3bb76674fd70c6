include(CheckCXXSourceCompiles)

# vantrel_wide_kernel(<target> <source> <macro> <flag> <cpu-feature>): adds <source> to <target>,
# built with <flag>, and defines <macro> as 1 for <target>, when the compiler accepts a vector kernel
# with <flag> and __builtin_cpu_supports("<cpu-feature>"); otherwise defines <macro> as 0. The answer
# is cached, so -D<macro>=0 leaves the kernel out as a compiler without <flag> would.
#
# MinGW GCC does not realign the stack for 32- and 64-byte vectors (GCC bug 54412), so an aligned
# vector spill there can fault. The assembler turns every aligned vector move into an unaligned one
# instead, and where it cannot, the kernel is left out.
function(vantrel_wide_kernel target source macro flag feature)
  set(options ${flag})
  if(MINGW)
    list(APPEND options -Wa,-muse-unaligned-vector-move)
  endif()
  list(JOIN options " " CMAKE_REQUIRED_FLAGS)
  check_cxx_source_compiles("
    typedef unsigned long long Word __attribute__((vector_size(64)));
    int main(int argc, char**) {
      Word w = {};
      w += (unsigned long long)argc;
      w ^= w >> 3;
      __builtin_cpu_init();
      return __builtin_cpu_supports(\"${feature}\") ? (int)w[0] : 0;
    }" ${macro})
  if(${macro})
    target_sources(${target} PRIVATE ${source})
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "${options}")
    target_compile_definitions(${target} PRIVATE ${macro}=1)
  else()
    target_compile_definitions(${target} PRIVATE ${macro}=0)
  endif()
endfunction()
