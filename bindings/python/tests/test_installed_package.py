"""The vantrel_codec package as `cmake --install` lays it out under a prefix, imported by Debian's
Python from there with no VANTREL_CODEC_LIBRARY: it must load the library installed beside it.

Needs VANTREL_CMAKE (the cmake program), VANTREL_BUILD_DIR (a build of everything that installs) and
VANTREL_PYTHON_INSTALL_DIR (the package folder under the prefix)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CMAKE = os.environ["VANTREL_CMAKE"]
BUILD = os.environ["VANTREL_BUILD_DIR"]
PACKAGE_DIR = os.environ["VANTREL_PYTHON_INSTALL_DIR"]
LIBRARY_VARIABLE = "VANTREL_CODEC_LIBRARY"

# Prints where the package and the library it loaded are, and a round trip through both batch calls.
PROBE = """
import vantrel_codec
lib = vantrel_codec._library()
ciphers = vantrel_codec.encrypt_many(["some text", "caf\\u00e9"])
print(vantrel_codec.__file__)
print(lib._name)
print(vantrel_codec.decrypt_many(ciphers, "mole52KWD") == ["some text".encode(), "caf\\u00e9".encode()])
"""


class InstalledPackageTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="vantrel-install-")
        self.addCleanup(shutil.rmtree, self.root)
        self.prefix = os.path.join(self.root, "prefix")
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", self.prefix], check=True,
                       capture_output=True, timeout=120)

    def python(self, prefix, library_variable=None):
        env = {k: v for k, v in os.environ.items() if k not in (LIBRARY_VARIABLE, "PYTHONPATH")}
        if library_variable is not None:
            env[LIBRARY_VARIABLE] = library_variable
        env["PYTHONPATH"] = os.path.join(prefix, PACKAGE_DIR)
        # Run from the scratch folder, so that no package of the source tree can be found instead.
        return subprocess.run(["/usr/bin/python3", "-c", PROBE], cwd=self.root, env=env,
                              capture_output=True, text=True, timeout=60)

    def assert_runs_from(self, prefix):
        result = self.python(prefix)
        self.assertEqual(result.returncode, 0, result.stderr)
        package, library, round_trip = result.stdout.split("\n")[:3]
        prefix = os.path.realpath(prefix) + os.sep
        self.assertTrue(os.path.realpath(package).startswith(prefix), package)
        self.assertTrue(os.path.realpath(library).startswith(prefix), library)
        self.assertEqual(round_trip, "True")

    def test_finds_the_installed_library_without_the_variable(self):
        self.assert_runs_from(self.prefix)

    def test_a_moved_tree_finds_its_own_library(self):
        moved = os.path.join(self.root, "elsewhere", "prefix")
        shutil.move(self.prefix, moved)
        self.assert_runs_from(moved)

    def test_the_variable_still_wins(self):
        missing = os.path.join(self.root, "nowhere", "libVantrelCodec.so")
        result = self.python(self.prefix, library_variable=missing)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(f"{LIBRARY_VARIABLE}={missing}", result.stderr)


if __name__ == "__main__":
    unittest.main()
