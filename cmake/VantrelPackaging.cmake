# Release packages of what `cmake --install` puts under the prefix, with the README and the license:
#   Linux build folder:  cpack -G DEB   vantrel-codec_<version>_amd64.deb (installs under /usr)
#                        cpack -G TGZ   vantrel-codec-<version>-linux-x86_64.tar.gz
#   MinGW build folder:  cpack -G ZIP   vantrel-codec-<version>-win64.zip
# The .deb's dependencies come from dpkg-shlibdeps (package dpkg-dev).
set(VANTREL_PACKAGE_MAINTAINER "The VantrelCodec developers <maintainers@vantrel-codec.invalid>"
    CACHE STRING "The Maintainer field of the .deb")

# A zip is unpacked and read on the spot, so its README and license sit at its top; the Unix packages
# keep them where their platform looks for documentation.
if(WIN32)
  set(VANTREL_DOC_DIR .)
else()
  set(VANTREL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantrel-codec)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${VANTREL_DOC_DIR})

set(CPACK_PACKAGE_NAME vantrel-codec)
set(CPACK_PACKAGE_VENDOR "The VantrelCodec developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Library and tool that turn texts into armoured cipher text and back")
set(CPACK_PACKAGE_DESCRIPTION "VantrelCodec reads and writes an existing cipher-text format byte for
byte: a DES-structured block cipher under a built-in key, armoured as Base64
with two-byte symbols. It is a compatibility codec, not modern encryption.
The package holds the shared library, its header, the CMake and pkg-config
packages, and the vantrel-codec command-line tool.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "${VANTREL_PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
else()
  set(CPACK_GENERATOR "DEB;TGZ")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
