"""Builds the vantrel_codec wheel with the VantrelCodec library inside the package, where the package
finds it with no setting. From the checkout's root:

    /usr/bin/python3 -m pip wheel --no-deps --no-build-isolation -w dist bindings/python/

The library is a Release build of this checkout's library target alone, which CMake makes in
build-wheel/<platform>/cmake; setuptools' own work goes to build-wheel/<platform> too, so the source
tree stays clean and the folders of two platforms never mix. Two environment variables change that:
VANTREL_WHEEL_BUILD_DIR puts the platform folders elsewhere (CI keeps them under build-ci/), and
VANTREL_WHEEL_LIBRARY names a library built already, which is taken in place of a CMake build
(make_windows_wheel.py passes the MinGW build's VantrelCodec.dll so). The wheel is tagged
py3-none-<platform>, since ctypes loads the library into any Python 3 but the library is one platform's.
It needs the checkout around it (CMakeLists.txt, LICENSE): there is no source distribution.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import sysconfig
from pathlib import Path

from setuptools import Distribution, setup
from setuptools.command.build_py import build_py

try:
    from setuptools.command.bdist_wheel import bdist_wheel
except ImportError:  # setuptools before 70.1 takes it from the wheel package
    from wheel.bdist_wheel import bdist_wheel

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
PREBUILT_VARIABLE = "VANTREL_WHEEL_LIBRARY"
BUILD_DIR_VARIABLE = "VANTREL_WHEEL_BUILD_DIR"
# The names that vantrel_codec/__init__.py tries first next to itself.
NAME_IN_PACKAGE = {"windows": "VantrelCodec.dll", "unix": "libVantrelCodec.so"}
PE_MACHINE_X86_64 = 0x8664


def project_version():
    """The version that the checkout's CMakeLists.txt gives the project, so the wheel and the other
    packages of one checkout carry the same."""
    cmake_lists = ROOT / "CMakeLists.txt"
    if not cmake_lists.is_file():
        sys.exit(f"setup.py: no {cmake_lists}: the wheel is built inside a checkout of VantrelCodec")
    found = re.search(r"project\(VantrelCodec\s+VERSION\s+([0-9.]+)", cmake_lists.read_text())
    if not found:
        sys.exit(f"setup.py: {cmake_lists} gives the project no version")
    return found.group(1)


def library_kind(path):
    """'windows' for a 64-bit x86 Windows DLL, 'unix' for an ELF shared object; exits for anything else,
    such as a 32-bit DLL, which a win_amd64 wheel must not carry."""
    with open(path, "rb") as f:
        head = f.read(4096)
    if head.startswith(b"\x7fELF"):
        return "unix"
    if head.startswith(b"MZ") and len(head) >= 0x40:
        pe = struct.unpack_from("<I", head, 0x3C)[0]
        if head[pe:pe + 4] == b"PE\0\0" and struct.unpack_from("<H", head, pe + 4)[0] == PE_MACHINE_X86_64:
            return "windows"
    sys.exit(f"setup.py: {path} is neither a 64-bit x86 Windows DLL nor an ELF shared library")


def host_platform():
    """The wheel platform tag of the Python that runs the build (linux_x86_64, win_amd64, ...)."""
    return sysconfig.get_platform().replace("-", "_").replace(".", "_")


def absolute_setting(variable):
    """The path in an environment variable, or None; a relative one would be taken from pip's folder for
    the build (bindings/python), not the caller's, so it is refused."""
    value = os.environ.get(variable)
    if value and not os.path.isabs(value):
        sys.exit(f"setup.py: {variable} must be an absolute path, not {value}")
    return value or None


PREBUILT = absolute_setting(PREBUILT_VARIABLE)
if PREBUILT:
    KIND = library_kind(PREBUILT)
    PLATFORM = "win_amd64" if KIND == "windows" else host_platform()
else:
    KIND = "windows" if sys.platform == "win32" else "unix"
    PLATFORM = host_platform()
BUILD_BASE = Path(absolute_setting(BUILD_DIR_VARIABLE) or ROOT / "build-wheel") / PLATFORM


def cmake_library():
    """Builds the library target in Release under BUILD_BASE and returns the path of the built file."""
    build = BUILD_BASE / "cmake"
    cache = build / "CMakeCache.txt"
    # CMake refuses a cache made for another source folder, as in a copied or moved checkout.
    if cache.is_file() and f"CMAKE_HOME_DIRECTORY:INTERNAL={ROOT}\n" not in cache.read_text():
        shutil.rmtree(build)
    configure = ["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                 "-DVANTREL_BUILD_TESTS=OFF", "-DVANTREL_BUILD_EXAMPLES=OFF",
                 "-DVANTREL_BUILD_BITSLICE_BENCH=OFF", "-DVANTREL_BUILD_BENCH=OFF"]
    if not cache.is_file() and "CMAKE_GENERATOR" not in os.environ and shutil.which("ninja"):
        configure += ["-G", "Ninja"]
    subprocess.run(configure, check=True)
    subprocess.run(["cmake", "--build", str(build), "--target", "VantrelCodec", "--config", "Release"], check=True)
    if KIND == "windows":
        return build / "bin" / NAME_IN_PACKAGE["windows"]
    # The real file behind the links, which a wheel cannot hold.
    return (build / "lib" / NAME_IN_PACKAGE["unix"]).resolve()


class BuildWithLibrary(build_py):
    """Lays out the package afresh with the library beside its modules."""

    def run(self):
        package = Path(self.build_lib) / "vantrel_codec"
        # setuptools only adds to the folder of an earlier build: a module removed since would stay in the wheel.
        shutil.rmtree(package, ignore_errors=True)
        super().run()
        shutil.copy(PREBUILT or cmake_library(), package / NAME_IN_PACKAGE[KIND])


class NativeDistribution(Distribution):
    """A distribution whose files are one platform's: the wheel installs them among the platform's
    packages (platlib) and is not taken for a pure Python one."""

    def has_ext_modules(self):
        return True


class PlatformWheel(bdist_wheel):
    """A wheel for one platform and any Python 3."""

    def get_tag(self):
        platform = self.plat_name if self.plat_name_supplied else PLATFORM
        return "py3", "none", platform.lower().replace("-", "_").replace(".", "_")


BUILD_BASE.mkdir(parents=True, exist_ok=True)
setup(
    version=project_version(),
    distclass=NativeDistribution,
    cmdclass={"build_py": BuildWithLibrary, "bdist_wheel": PlatformWheel},
    options={"build": {"build_base": str(BUILD_BASE)}, "egg_info": {"egg_base": str(BUILD_BASE)}},
)
