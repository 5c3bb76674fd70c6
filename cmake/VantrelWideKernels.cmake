include(CheckCXXSourceCompiles)

# vantrel_wide_kernel(<target> <source> <macro> <flags> <cpu-features>): adds <source> to <target>,
# built with <flags> (one flag, or a ;-list), and defines <macro> as 1 for <target>, when the compiler
# accepts a vector kernel with <flags> and __builtin_cpu_supports() for each of <cpu-features> (one
# feature, or a ;-list); otherwise defines <macro> as 0. The answer is cached, so -D<macro>=0 leaves
# the kernel out as a compiler without <flags> would.
#
# The source is built as an OBJECT library of its own with <target>'s include directories, definitions
# and options, so that vantrel_check_wide_kernel_objects() can find its object file: every object
# built here must define no weak function, since the linker could keep its instance from this object
# for callers built for a plainer CPU.
#
# MinGW GCC does not realign the stack for 32- and 64-byte vectors (GCC bug 54412), so an aligned
# vector spill there can fault. The assembler turns every aligned vector move into an unaligned one
# instead, and where it cannot, the kernel is left out.
function(vantrel_wide_kernel target source macro flags features)
  set(options ${flags})
  if(MINGW)
    list(APPEND options -Wa,-muse-unaligned-vector-move)
  endif()
  list(JOIN options " " CMAKE_REQUIRED_FLAGS)
  set(cpu_test "1")
  foreach(feature IN LISTS features)
    string(APPEND cpu_test " && __builtin_cpu_supports(\"${feature}\")")
  endforeach()
  check_cxx_source_compiles("
    typedef unsigned long long Word __attribute__((vector_size(64)));
    int main(int argc, char**) {
      Word w = {};
      w += (unsigned long long)argc;
      w ^= w >> 3;
      __builtin_cpu_init();
      return (${cpu_test}) ? (int)w[0] : 0;
    }" ${macro})
  if(${macro})
    string(MAKE_C_IDENTIFIER "${target}_${source}" objects)
    add_library(${objects} OBJECT ${source})
    target_compile_options(${objects} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS> ${options})
    target_compile_definitions(${objects} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    target_include_directories(${objects} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${objects}>)
    target_compile_definitions(${target} PRIVATE ${macro}=1)
    set_property(GLOBAL APPEND PROPERTY VANTREL_WIDE_KERNEL_OBJECTS ${objects})
  else()
    target_compile_definitions(${target} PRIVATE ${macro}=0)
  endif()
endfunction()

# vantrel_check_wide_kernel_objects(<objdump>): a ctest test, wide_kernel_objects, that fails naming
# every weak function defined in an object that vantrel_wide_kernel() built. Call it after every
# vantrel_wide_kernel().
function(vantrel_check_wide_kernel_objects objdump)
  get_property(libraries GLOBAL PROPERTY VANTREL_WIDE_KERNEL_OBJECTS)
  set(objects)
  foreach(library IN LISTS libraries)
    list(APPEND objects $<TARGET_OBJECTS:${library}>)
  endforeach()
  add_test(NAME wide_kernel_objects
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/linkage/check-wide-kernel-objects.sh ${objdump} ${objects})
endfunction()
