"""Makes the win_amd64 wheel of vantrel_codec from the VantrelCodec.dll of a MinGW build, on Linux:

    /usr/bin/python3 bindings/python/make_windows_wheel.py build-win/bin/VantrelCodec.dll -w dist

pip builds it through setup.py, as it builds the Linux wheel, with the DLL in place of a CMake build, so
both wheels carry the same metadata and modules. setup.py refuses a file that is not a 64-bit x86 DLL;
this script refuses any wheel that does not come out tagged for 64-bit Windows. Prints the wheel's path.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
TAG = "py3-none-win_amd64"


def main(argv):
    parser = argparse.ArgumentParser(description="Make the win_amd64 wheel of vantrel_codec from a built DLL.")
    parser.add_argument("dll", type=Path, help="VantrelCodec.dll of the MinGW build (its bin/ folder)")
    parser.add_argument("-w", "--wheel-dir", type=Path, default=Path("dist"), help="where the wheel goes")
    parser.add_argument("--build-dir", type=Path,
                        help="the build folder for setup.py (default: build-wheel/ at the checkout's root)")
    args = parser.parse_args(argv)
    if not args.dll.is_file():
        parser.error(f"no file {args.dll}")

    env = dict(os.environ, VANTREL_WHEEL_LIBRARY=str(args.dll.resolve()))
    if args.build_dir:
        env["VANTREL_WHEEL_BUILD_DIR"] = str(args.build_dir.resolve())
    with tempfile.TemporaryDirectory() as out:
        # The wheel first goes to a folder of its own, so that no earlier wheel in the target is taken for it.
        built = subprocess.run([sys.executable, "-m", "pip", "wheel", "--quiet", "--no-deps", "--no-build-isolation",
                                "--no-index", "--wheel-dir", out, str(HERE)], env=env)
        if built.returncode != 0:
            return built.returncode
        wheels = list(Path(out).glob("*.whl"))
        if len(wheels) != 1 or not wheels[0].name.endswith(f"-{TAG}.whl"):
            print(f"make_windows_wheel: {args.dll} gave {[w.name for w in wheels]}, not one {TAG} wheel",
                  file=sys.stderr)
            return 1
        args.wheel_dir.mkdir(parents=True, exist_ok=True)
        wheel = args.wheel_dir / wheels[0].name
        shutil.move(str(wheels[0]), wheel)
    print(wheel)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
