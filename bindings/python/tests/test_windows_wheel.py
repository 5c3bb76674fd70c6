"""make_windows_wheel.py over a stand-in DLL, in a scratch copy of what the wheel build reads from the
checkout: the wheel must be a valid zip whose tag, RECORD and METADATA pip accepts for 64-bit Windows,
holding the DLL as given; a file that is not a 64-bit x86 DLL must give no wheel. Needs Debian's
python3-pip, python3-setuptools and python3-wheel."""
import base64
import csv
import email.parser
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
PYTHON_DIR = ROOT / "bindings" / "python"
VERSION = re.search(r"project\(VantrelCodec\s+VERSION\s+([0-9.]+)", (ROOT / "CMakeLists.txt").read_text()).group(1)
WHEEL_NAME = f"vantrel_codec-{VERSION}-py3-none-win_amd64.whl"
DIST_INFO = f"vantrel_codec-{VERSION}.dist-info"
MODULES = sorted(p.name for p in (PYTHON_DIR / "vantrel_codec").glob("*.py"))


def stand_in_dll(machine=0x8664):
    """As much of a PE file as the wheel build reads (the MZ header's pointer to the PE signature and
    the machine after it), then a body by which the copy in the wheel is recognised."""
    head = bytearray(0x80)
    head[:2] = b"MZ"
    struct.pack_into("<I", head, 0x3C, len(head))
    return bytes(head) + b"PE\0\0" + struct.pack("<H", machine) + bytes(18) + b"stand-in body"


def record_hash(data):
    return "sha256=" + base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()


class WindowsWheelTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = Path(tempfile.mkdtemp(prefix="vantrel-wheel-"))
        cls.checkout = cls.scratch / "checkout"
        python_copy = cls.checkout / "bindings" / "python"
        python_copy.mkdir(parents=True)
        for name in ("CMakeLists.txt", "LICENSE"):
            shutil.copy(ROOT / name, cls.checkout / name)
        for name in ("pyproject.toml", "setup.py", "make_windows_wheel.py"):
            shutil.copy(PYTHON_DIR / name, python_copy / name)
        shutil.copytree(PYTHON_DIR / "vantrel_codec", python_copy / "vantrel_codec",
                        ignore=shutil.ignore_patterns("__pycache__"))
        cls.dll = stand_in_dll()
        cls.wheel_dir = cls.scratch / "dist"
        cls.result = cls.make(cls.dll, cls.wheel_dir)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    @classmethod
    def make(cls, content, wheel_dir):
        dll = Path(tempfile.mkdtemp(dir=cls.scratch)) / "VantrelCodec.dll"
        dll.write_bytes(content)
        env = {k: v for k, v in os.environ.items() if not k.startswith("VANTREL_WHEEL_")}
        return subprocess.run([sys.executable, str(cls.checkout / "bindings/python/make_windows_wheel.py"),
                               str(dll), "-w", str(wheel_dir)], capture_output=True, text=True, env=env,
                              timeout=120)

    def wheel(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        self.assertEqual(sorted(p.name for p in self.wheel_dir.iterdir()), [WHEEL_NAME])
        self.assertEqual(self.result.stdout.strip(), str(self.wheel_dir / WHEEL_NAME))
        return zipfile.ZipFile(self.wheel_dir / WHEEL_NAME)

    def test_holds_the_dll_and_the_modules(self):
        with self.wheel() as wheel:
            self.assertIsNone(wheel.testzip())
            names = wheel.namelist()
            package = sorted(n for n in names if n.startswith("vantrel_codec/"))
            self.assertEqual(package, sorted(["vantrel_codec/VantrelCodec.dll"] +
                                             [f"vantrel_codec/{m}" for m in MODULES]))
            self.assertEqual(wheel.read("vantrel_codec/VantrelCodec.dll"), self.dll)
            for module in MODULES:
                self.assertEqual(wheel.read(f"vantrel_codec/{module}"),
                                 (PYTHON_DIR / "vantrel_codec" / module).read_bytes(), module)
            self.assertEqual(wheel.read(f"{DIST_INFO}/LICENSE"), (ROOT / "LICENSE").read_bytes())

    def test_tag_and_metadata(self):
        with self.wheel() as wheel:
            fields = email.parser.BytesParser().parsebytes(wheel.read(f"{DIST_INFO}/WHEEL"))
            metadata = email.parser.BytesParser().parsebytes(wheel.read(f"{DIST_INFO}/METADATA"))
        self.assertEqual(fields.get_all("Tag"), ["py3-none-win_amd64"])
        self.assertEqual(fields["Root-Is-Purelib"], "false")
        self.assertEqual((metadata["Name"], metadata["Version"]), ("vantrel-codec", VERSION))

    def test_record_lists_every_file_with_its_hash(self):
        with self.wheel() as wheel:
            rows = list(csv.reader(wheel.read(f"{DIST_INFO}/RECORD").decode().splitlines()))
            listed = {path: (digest, size) for path, digest, size in rows}
            self.assertEqual(len(listed), len(rows), "a file listed twice")
            self.assertEqual(sorted(listed), sorted(wheel.namelist()))
            self.assertEqual(listed.pop(f"{DIST_INFO}/RECORD"), ("", ""))
            for path, (digest, size) in listed.items():
                data = wheel.read(path)
                self.assertEqual((digest, size), (record_hash(data), str(len(data))), path)

    def test_pip_takes_it_for_windows_only(self):
        wheel = str(self.wheel_dir / WHEEL_NAME)
        target = self.scratch / "windows-site-packages"
        pip = [sys.executable, "-m", "pip", "install", "--quiet", "--no-index", "--no-deps", "--target"]
        for_windows = subprocess.run(pip + [str(target), "--platform", "win_amd64", "--only-binary=:all:", wheel],
                                     capture_output=True, text=True, timeout=120)
        self.assertEqual(for_windows.returncode, 0, for_windows.stderr)
        self.assertEqual((target / "vantrel_codec" / "VantrelCodec.dll").read_bytes(), self.dll)
        here = subprocess.run(pip + [str(self.scratch / "here"), wheel], capture_output=True, text=True, timeout=120)
        self.assertNotEqual(here.returncode, 0)
        self.assertIn("is not a supported wheel on this platform", here.stderr)

    def test_what_is_not_a_64_bit_dll_gives_no_wheel(self):
        cases = [
            (stand_in_dll(machine=0x14C), "neither a 64-bit x86 Windows DLL", "a 32-bit DLL"),
            (b"not a library", "neither a 64-bit x86 Windows DLL", "no executable at all"),
            (b"\x7fELF\x02\x01\x01" + bytes(57), "not one py3-none-win_amd64 wheel", "a Linux library"),
        ]
        for content, message, why in cases:
            with self.subTest(why):
                wheel_dir = self.scratch / f"refused-{why}"
                result = self.make(content, wheel_dir)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stdout + result.stderr)
                self.assertEqual(list(wheel_dir.glob("*.whl")) if wheel_dir.exists() else [], [])


if __name__ == "__main__":
    unittest.main()
