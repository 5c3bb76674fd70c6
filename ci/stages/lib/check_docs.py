"""Runs the examples of the project's Markdown documents as a reader would, so that they stay true.

Usage: check_docs.py SOURCE BUILD FILE.md...

SOURCE is the checkout and BUILD a Release build of it (the folder of 10-linux.sh). Each document gets
a scratch copy of the checkout in which `build/` stands for BUILD, with BUILD's bin/ on PATH, and its
fenced blocks are taken in order:

  ```sh         run with bash (set -e, pipefail), from the checkout's root. Exported variables and the
                folder a block ends in carry over to the next block of the same document. A command
                whose line ends in `# -> TEXT` must print TEXT (its output's final line end aside).
  ```python     run with Debian's /usr/bin/python3, from the same folder and environment.
  <!-- file: NAME -->     before a block of any language: written to NAME in the scratch checkout,
                for a later sh block of the document to compile or run, as the reader would.
  <!-- output -->         before a text block: the whole standard output of the runnable block
                before it, line by line.
  <!-- not run: REASON --> before a block that cannot run here (Windows only, installs onto the
                machine, runs the whole CI); the reason is required.

Any other block fails the check, as does a file block that no later sh block names. The documents'
fuzz table (the table after `<!-- fuzz targets -->`) must name exactly the targets of
tests/fuzz/*_fuzzer.cpp, and every relative link must lead to a file of the checkout.
"""
import dataclasses
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

PYTHON = "/usr/bin/python3"
BLOCK_SECONDS = 100  # the stage as a whole should stay well under two minutes

FENCE = re.compile(r"^(```+|~~~+)\s*([^\s`]*)\s*$")
MARKER = re.compile(r"^<!--\s*(not run|file|output|fuzz targets)\s*(?::\s*(.*?))?\s*-->\s*$")
# An expected output at the end of a shell line: whitespace, then "# -> ".
EXPECTED = re.compile(r"\s#\s->(?:\s(.*))?$")
LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
# Endings after which a shell command goes on in the next line.
CONTINUED = ("\\", "|", "&&", "||")

# Settings of the machine that a reader of a fresh clone does not have, and that would make an
# example pass here that fails there.
DROPPED_VARIABLES = ("PYTHONPATH", "LD_LIBRARY_PATH", "PKG_CONFIG_PATH", "CMAKE_PREFIX_PATH")


@dataclasses.dataclass
class Block:
    doc: Path
    line: int  # of the opening fence, 1-based
    language: str
    text: str
    marker: str = ""  # "not run", "file", "output" or ""
    argument: str = ""

    def where(self):
        return f"{self.doc}:{self.line}"


class DocError(Exception):
    """A document that does not hold: its location and what is wrong."""


def closes(line, fence):
    """True when `line` closes a block opened by `fence`: the same character, at least as many."""
    bare = line.strip()
    return len(bare) >= len(fence) and set(bare) == {fence[0]}


def parse_blocks(doc, text):
    """The fenced blocks of a Markdown text, each with the marker comment just above it (blank lines
    may stand between)."""
    blocks, lines = [], text.splitlines()
    i = 0
    while i < len(lines):
        opening = FENCE.match(lines[i])
        if not opening:
            i += 1
            continue
        fence, language = opening.group(1), opening.group(2)
        body, j = [], i + 1
        while j < len(lines) and not closes(lines[j], fence):
            body.append(lines[j])
            j += 1
        if j == len(lines):
            raise DocError(f"{doc}:{i + 1}: a fenced block that never closes")
        block = Block(doc, i + 1, language, "\n".join(body) + "\n")
        k = i - 1
        while k >= 0 and not lines[k].strip():
            k -= 1
        marker = MARKER.match(lines[k].strip()) if k >= 0 else None
        if marker and marker.group(1) != "fuzz targets":
            block.marker, block.argument = marker.group(1), (marker.group(2) or "")
        blocks.append(block)
        i = j + 1
    return blocks


def classify(blocks):
    """Checks every block's marker against its kind before anything runs; returns the output blocks
    by the index of the block whose output they give."""
    outputs, last_runnable = {}, None
    for index, block in enumerate(blocks):
        if block.marker == "not run":
            if not block.argument:
                raise DocError(f"{block.where()}: 'not run' needs a reason: <!-- not run: why -->")
        elif block.marker == "file":
            name = block.argument
            if not name or name.startswith("/") or ".." in Path(name).parts:
                raise DocError(f"{block.where()}: a file block needs a relative name inside the checkout")
            if not any(b.language == "sh" and not b.marker and name in b.text for b in blocks[index + 1:]):
                raise DocError(f"{block.where()}: no sh block after it uses the file {name}")
        elif block.marker == "output":
            if block.language not in ("", "text"):
                raise DocError(f"{block.where()}: an output block is a text block, not {block.language}")
            if last_runnable is None:
                raise DocError(f"{block.where()}: an output block with no sh or python block before it")
            if last_runnable in outputs:
                raise DocError(f"{block.where()}: a second output block for {blocks[last_runnable].where()}")
            outputs[last_runnable] = block
        elif block.language == "sh":
            last_runnable = index
        elif block.language == "python":
            if any(EXPECTED.search(line) for line in block.text.splitlines()):
                raise DocError(f"{block.where()}: '# ->' is for sh lines; give a python block's output "
                               "in an output block after it")
            last_runnable = index
        else:
            raise DocError(f"{block.where()}: cannot run a '{block.language or 'plain'}' block: mark it "
                           "<!-- file: NAME --> for a later sh block to use, <!-- output --> after a "
                           "runnable block, or <!-- not run: why -->")
    return outputs


def shell_script(text, captures):
    """The block as a script in which each line that ends in `# -> TEXT` (with the lines that it
    continues) has its output kept in a file of `captures`, then shown, ending in a line end. Returns
    the script and, for each such command, its file, the expected text and its line within the block."""
    lines, expectations, out = text.splitlines(), [], []
    start = 0
    for i, line in enumerate(lines):
        if line.rstrip().endswith(CONTINUED):
            continue
        command = lines[start:i + 1]
        expected = EXPECTED.search(line)
        if expected:
            capture = captures / f"expected-{len(expectations)}"
            command[-1] = line[:expected.start()]
            kept = shlex.quote(str(capture))
            out.append("{ " + "\n".join(command) + f"\n}} >{kept}")
            # Shown as a terminal shows it: the next command's output starts on a line of its own.
            out.append(f'cat {kept}; [ ! -s {kept} ] || [ -z "$(tail -c1 {kept})" ] || echo')
            expectations.append((capture, (expected.group(1) or "").rstrip(), start + 1))
        else:
            out.extend(command)
        start = i + 1
    out.extend(lines[start:])
    return "\n".join(out) + "\n", expectations


class Session:
    """One document's run: a scratch checkout, the folder and environment that blocks leave behind."""

    def __init__(self, source, build, scratch):
        self.checkout = scratch / "checkout"
        self.state = scratch / "state"
        self.state.mkdir()
        skipped = shutil.ignore_patterns(".git", "__pycache__")

        def ignore(folder, names):
            top = Path(folder) == source
            return {n for n in names if top and (n == "build" or n.startswith("build-"))} | skipped(folder, names)

        shutil.copytree(source, self.checkout, ignore=ignore, symlinks=True)
        # build/ holds a link to each entry of the real build, so that what a reader's commands write
        # into their build folder (packages, CPack's work) lands here and the real build stays as it was.
        shadow = self.checkout / "build"
        shadow.mkdir()
        for entry in build.iterdir():
            (shadow / entry.name).symlink_to(entry)
        (scratch / "tmp").mkdir()
        self.cwd = self.checkout
        self.env = {k: v for k, v in os.environ.items()
                    if k not in DROPPED_VARIABLES and not k.startswith("VANTREL_")}
        self.env.update(PATH=f"{shadow}/bin:{os.environ.get('PATH', '/usr/bin:/bin')}",
                        TMPDIR=str(scratch / "tmp"), PYTHONDONTWRITEBYTECODE="1")

    def run(self, block):
        """Runs a runnable block; returns its standard output, or raises DocError."""
        if block.language == "python":
            # From standard input, as `python3 -` would take it: the current folder is on sys.path.
            return self._process([PYTHON, "-"], block, stdin=block.text)
        script, expectations = shell_script(block.text, self.state)
        keep = (f"trap 'status=$?; env -0 >{shlex.quote(str(self.state / 'env'))}; "
                f"pwd >{shlex.quote(str(self.state / 'cwd'))}; exit $status' EXIT\n")
        stdout = self._process(["bash", "-c", keep + "set -eo pipefail\n" + script], block)
        self.cwd = Path((self.state / "cwd").read_text().strip())
        variables = (self.state / "env").read_bytes().decode(errors="surrogateescape").split("\0")
        self.env = dict(v.split("=", 1) for v in variables if "=" in v)
        for shell_own in ("_", "SHLVL", "PWD", "OLDPWD"):
            self.env.pop(shell_own, None)
        for capture, expected, line in expectations:
            actual = capture.read_text(errors="replace")
            if actual.endswith("\n"):
                actual = actual[:-1]
            if actual != expected:
                raise DocError(f"{block.doc}:{block.line + line}: the command printed\n{indent(actual)}\n"
                               f"  where the document says\n{indent(expected)}")
        return stdout

    def write(self, block):
        target = self.checkout / block.argument
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(block.text)

    def _process(self, command, block, stdin=""):
        # A session of its own, so that a block that hangs is stopped with everything it started (a
        # server, worker processes), which would otherwise hold its output open. Cipher texts in code
        # page 936 are not UTF-8: they are shown with replacement characters.
        process = subprocess.Popen(command, cwd=self.cwd, env=self.env, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   errors="replace", start_new_session=True)
        try:
            stdout, stderr = process.communicate(stdin, timeout=BLOCK_SECONDS)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.communicate()
            raise DocError(f"{block.where()}: still running after {BLOCK_SECONDS} s\n{indent(block.text)}")
        if process.returncode != 0:
            raise DocError(f"{block.where()}: failed with status {process.returncode}\n{indent(block.text)}\n"
                           f"  standard output:\n{indent(stdout)}\n"
                           f"  standard error:\n{indent(stderr)}")
        return stdout


def indent(text):
    return "\n".join("    " + line for line in text.rstrip("\n").splitlines()) or "    (nothing)"


def compare_output(block, output_block, actual):
    want = [line.rstrip() for line in output_block.text.rstrip("\n").splitlines()]
    have = [line.rstrip() for line in actual.rstrip("\n").splitlines()]
    if want != have:
        raise DocError(f"{output_block.where()}: the block at line {block.line} printed\n{indent(actual)}\n"
                       f"  where the document says\n{indent(output_block.text)}")


def check_document(doc, source, build):
    """Runs one document's blocks; returns how many ran and how many were marked not run."""
    blocks = parse_blocks(doc, doc.read_text())
    outputs = classify(blocks)
    ran = skipped = 0
    with tempfile.TemporaryDirectory(prefix="vantrel-docs-") as scratch:
        session = Session(source, build, Path(scratch))
        for index, block in enumerate(blocks):
            if block.marker == "not run":
                skipped += 1
            elif block.marker == "file":
                session.write(block)
            elif block.marker != "output":
                actual = session.run(block)
                if index in outputs:
                    compare_output(block, outputs[index], actual)
                ran += 1
    return ran, skipped


def check_fuzz_table(docs, source):
    """The table after `<!-- fuzz targets -->` names exactly the fuzz targets in tests/fuzz/."""
    targets = {p.name[:-len("_fuzzer.cpp")] for p in (source / "tests/fuzz").glob("*_fuzzer.cpp")}
    tables = []
    for doc in docs:
        lines = doc.read_text().splitlines()
        for i, line in enumerate(lines):
            marker = MARKER.match(line.strip())
            if not marker or marker.group(1) != "fuzz targets":
                continue
            rows = []
            for row in lines[i + 1:]:
                if not row.strip() and not rows:
                    continue
                if not row.startswith("|"):
                    break
                rows.append(row)
            names = {r.split("|")[1].strip().strip("`") for r in rows[2:]}
            tables.append((f"{doc}:{i + 1}", names))
    if len(tables) != 1:
        raise DocError(f"expected one fuzz table (after <!-- fuzz targets -->), found {len(tables)}")
    where, names = tables[0]
    if names != targets:
        problems = [f"missing {', '.join(sorted(targets - names))}" if targets - names else "",
                    f"no such target {', '.join(sorted(names - targets))}" if names - targets else ""]
        raise DocError(f"{where}: the fuzz table does not match tests/fuzz/*_fuzzer.cpp: "
                       + "; ".join(p for p in problems if p))


def check_links(doc, source):
    fence = None
    for number, line in enumerate(doc.read_text().splitlines(), 1):
        if fence:
            if closes(line, fence):
                fence = None
            continue
        opening = FENCE.match(line)
        if opening:
            fence = opening.group(1)
            continue
        for target in LINK.findall(line):
            if re.match(r"^[a-z]+:", target) or target.startswith("#"):
                continue
            path = (doc.parent / target.split("#")[0]).resolve()
            if not path.exists() or source.resolve() not in (path, *path.parents):
                raise DocError(f"{doc}:{number}: the link {target} leads to no file of the checkout")


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    source, build = Path(argv[1]).resolve(), Path(argv[2]).resolve()
    docs = [Path(d) for d in argv[3:]]
    failures = []
    try:
        check_fuzz_table(docs, source)
    except DocError as error:
        failures.append(str(error))
    for doc in docs:
        try:
            check_links(doc, source)
            ran, skipped = check_document(doc, source, build)
            print(f"docs: {doc}: {ran} blocks ran, {skipped} marked not run")
        except DocError as error:
            failures.append(str(error))
    for failure in failures:
        print(f"docs: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
