# What `cmake --install` puts under the prefix: the library and its header, a CMake package
# (find_package(VantrelCodec CONFIG) gives VantrelCodec::VantrelCodec), a pkg-config file
# (vantrel-codec.pc) and the vantrel-codec tool. For Windows also the MinGW import library and the
# .def file from which MSVC users make their own import library.
include(CMakePackageConfigHelpers)

set(VANTREL_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VantrelCodec)

target_include_directories(VantrelCodec PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS VantrelCodec EXPORT VantrelCodecTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/VantrelCodec.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS vantrel-codec RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/lib/interface/VantrelCodec.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

install(EXPORT VantrelCodecTargets NAMESPACE VantrelCodec:: DESTINATION ${VANTREL_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VantrelCodecConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VantrelCodecConfig.cmake INSTALL_DESTINATION ${VANTREL_PACKAGE_DIR})
# One major version keeps the cipher-text format and the five exports.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantrelCodecConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VantrelCodecConfig.cmake ${PROJECT_BINARY_DIR}/VantrelCodecConfigVersion.cmake
  DESTINATION ${VANTREL_PACKAGE_DIR})

# The .pc file names its prefix relative to its own folder, so that it stays right when the install
# prefix is given only at install time (cmake --install --prefix) or the tree is moved.
function(vantrel_pc_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "\${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()
file(RELATIVE_PATH VANTREL_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VANTREL_PC_TO_PREFIX "${VANTREL_PC_TO_PREFIX}")
vantrel_pc_path(VANTREL_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
vantrel_pc_path(VANTREL_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/vantrel-codec.pc.in ${PROJECT_BINARY_DIR}/vantrel-codec.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vantrel-codec.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
include(VantrelPythonInstall)
