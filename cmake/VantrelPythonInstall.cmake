# The vantrel_codec Python package, installed where the platform's Python looks for packages under the
# prefix, with a generated module _installed.py that holds the library's path relative to the package,
# so that the installed package loads the installed library with no environment variable, wherever the
# prefix is (also one given only at install time, or a moved tree).
if(WIN32)
  set(vantrel_python_default Lib/site-packages)
elseif(EXISTS /etc/debian_version)
  # Where Debian's own Python packages go, one folder for every Python 3 version, which Debian's Python
  # reads under /usr. It depends on neither the prefix nor the python3 that CMake would find first (a
  # pyenv or a virtual environment), so the .deb, the tarball and an install with --prefix agree. Under
  # /usr/local, Debian's Python reads only lib/python3.X/dist-packages: such an install sets the variable.
  set(vantrel_python_default lib/python3/dist-packages)
else()
  find_package(Python3 COMPONENTS Interpreter QUIET)
  if(Python3_FOUND)
    set(vantrel_python_default lib/python${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}/site-packages)
  else()
    set(vantrel_python_default lib/python3/site-packages)
  endif()
endif()
set(vantrel_python_doc
    "Where cmake --install puts the vantrel_codec Python package (relative to the prefix, or absolute); empty for nowhere")
# A value left at its default follows a change of the default (a build folder configured before this
# rule, or another Python found); a value set by hand stays.
if(DEFINED VANTREL_PYTHON_INSTALL_DIR AND DEFINED VANTREL_PYTHON_INSTALL_DIR_DEFAULT
   AND VANTREL_PYTHON_INSTALL_DIR STREQUAL VANTREL_PYTHON_INSTALL_DIR_DEFAULT)
  set_property(CACHE VANTREL_PYTHON_INSTALL_DIR PROPERTY VALUE "${vantrel_python_default}")
endif()
set(VANTREL_PYTHON_INSTALL_DIR "${vantrel_python_default}" CACHE STRING "${vantrel_python_doc}")
set(VANTREL_PYTHON_INSTALL_DIR_DEFAULT "${vantrel_python_default}" CACHE INTERNAL "")

if(VANTREL_PYTHON_INSTALL_DIR)
  if(WIN32)
    set(vantrel_library_dir ${CMAKE_INSTALL_BINDIR})
    set(vantrel_library_file $<TARGET_FILE_NAME:VantrelCodec>)
  else()
    set(vantrel_library_dir ${CMAKE_INSTALL_LIBDIR})
    # The versioned name, which the runtime package holds; the bare .so is for linking.
    set(vantrel_library_file $<TARGET_SONAME_FILE_NAME:VantrelCodec>)
  endif()
  if(IS_ABSOLUTE "${vantrel_library_dir}")
    set(vantrel_library_path "${vantrel_library_dir}/${vantrel_library_file}")
  elseif(IS_ABSOLUTE "${VANTREL_PYTHON_INSTALL_DIR}")
    # The package's place no longer moves with the prefix, so the library's is fixed at configure time.
    set(vantrel_library_path "${CMAKE_INSTALL_PREFIX}/${vantrel_library_dir}/${vantrel_library_file}")
  else()
    file(RELATIVE_PATH vantrel_library_path /prefix/${VANTREL_PYTHON_INSTALL_DIR}/vantrel_codec
         /prefix/${vantrel_library_dir}/${vantrel_library_file})
  endif()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/python/_installed.py CONTENT
"# Written by cmake --install: where the library went, relative to this package's folder.
LIBRARY = \"${vantrel_library_path}\"
")
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/bindings/python/vantrel_codec DESTINATION ${VANTREL_PYTHON_INSTALL_DIR}
          PATTERN __pycache__ EXCLUDE)
  install(FILES ${PROJECT_BINARY_DIR}/python/_installed.py DESTINATION ${VANTREL_PYTHON_INSTALL_DIR}/vantrel_codec)
endif()
