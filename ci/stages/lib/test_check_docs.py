"""The documents' checker on small documents of its own, against a stand-in checkout and build: a
checker that passed a wrong example, or a block it cannot run, would let the documents drift again.

    /usr/bin/python3 -m unittest -v test_check_docs     (from ci/stages/lib/)
"""
import os
import tempfile
import textwrap
import time
import unittest
from pathlib import Path

import check_docs

FENCE = "```"


def doc(text):
    """Markdown with ''' standing for a fence, so that the cases read plainly here."""
    return textwrap.dedent(text).replace("'''", FENCE)


class CheckerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        top = Path(self.folder.name)
        self.source, self.build = top / "source", top / "build"
        (self.source / "tests/fuzz").mkdir(parents=True)
        (self.source / "README.md").write_text("")
        (self.build / "bin").mkdir(parents=True)
        tool = self.build / "bin/stand-in-tool"
        tool.write_text("#!/bin/sh\necho from the build\n")
        tool.chmod(0o755)

    def tearDown(self):
        self.folder.cleanup()

    def check(self, text):
        path = self.source / "docs/case.md"
        path.parent.mkdir(exist_ok=True)
        path.write_text(doc(text))
        check_docs.check_links(path, self.source)
        return check_docs.check_document(path, self.source, self.build)

    def fails(self, text, message):
        with self.assertRaises(check_docs.DocError) as caught:
            self.check(text)
        self.assertIn(message, str(caught.exception))

    def test_documents_that_hold(self):
        cases = {
            "an expected output per line, continued lines included": """
                '''sh
                echo some text   # -> some text
                printf '%s-%s' \\
                  a b   # -> a-b
                printf 'one\\ntwo\\n' |
                  tail -n 1   # -> two
                printf ''   # ->
                '''
                """,
            "exported variables and the folder carry over to the next block": """
                '''sh
                export GREETING=hello
                mkdir -p work && cd work
                '''
                '''sh
                echo "$GREETING from $(basename "$PWD")"   # -> hello from work
                '''
                """,
            "the build's bin/ is on PATH and build/ stands for the build": """
                '''sh
                stand-in-tool   # -> from the build
                build/bin/stand-in-tool   # -> from the build
                '''
                """,
            "a file block is written for the sh block that runs it": """
                <!-- file: hello.py -->
                '''python
                print("hello")
                '''
                '''sh
                /usr/bin/python3 hello.py   # -> hello
                '''
                """,
            "a python block runs on Debian's Python with the exported environment": """
                '''sh
                export SEEN=yes
                '''
                '''python
                import os, sys
                print(sys.executable, os.environ["SEEN"])
                '''
                <!-- output -->
                '''text
                /usr/bin/python3 yes
                '''
                """,
            "an output block gives the whole block's output, each checked command's on lines of its own": """
                '''sh
                echo one
                printf two   # -> two
                echo three
                '''

                <!-- output -->

                '''text
                one
                two
                three
                '''
                """,
            "blocks marked not run with a reason, and a link to a file": """
                See [the readme](../README.md).

                <!-- not run: would install onto the machine -->
                '''sh
                exit 1
                '''
                <!-- not run: Windows only -->
                '''csharp
                not even code
                '''
                """,
        }
        for name, text in cases.items():
            with self.subTest(name):
                self.check(text)

    def test_documents_that_fail(self):
        cases = {
            "a wrong expected output": ("'''sh\necho some text   # -> other text\n'''\n", "where the document says"),
            "a failing command part way": ("'''sh\nfalse\necho after\n'''\n", "failed with status 1"),
            "a failing command early in a pipe": ("'''sh\nfalse | cat\n'''\n", "failed with status 1"),
            "a block in no runnable language": ("'''c\nint main(void) { return 0; }\n'''\n", "cannot run a 'c' block"),
            "a block with no language": ("'''\nsomething\n'''\n", "cannot run a 'plain' block"),
            "not run without a reason": ("<!-- not run -->\n'''sh\nexit 1\n'''\n", "needs a reason"),
            "a file block that nothing uses": ("<!-- file: app.c -->\n'''c\nint main(void) { return 0; }\n'''\n",
                                               "no sh block after it uses the file app.c"),
            "a file outside the checkout": ("<!-- file: ../app.c -->\n'''c\n'''\n'''sh\ncat ../app.c\n'''\n",
                                            "a relative name inside the checkout"),
            "an output block that differs": ("'''sh\necho one\n'''\n<!-- output -->\n'''text\ntwo\n'''\n",
                                             "where the document says"),
            "an output block with nothing before it": ("<!-- output -->\n'''text\none\n'''\n", "no sh or python block"),
            "an expected output in a python block": ("'''python\nprint(1)   # -> 1\n'''\n", "'# ->' is for sh lines"),
            "a python block that raises": ("'''python\nimport no_such_module\n'''\n", "ModuleNotFoundError"),
            "a link to a missing file": ("See [the manual](tool.md).\n", "leads to no file"),
            "a fence that never closes": ("'''sh\necho open\n", "never closes"),
        }
        for name, (text, message) in cases.items():
            with self.subTest(name):
                self.fails(text, message)

    def test_a_block_that_hangs_is_stopped_with_what_it_started(self):
        saved, check_docs.BLOCK_SECONDS = check_docs.BLOCK_SECONDS, 1
        try:
            start = time.monotonic()
            # The background job holds the block's output open after bash itself is gone.
            self.fails("'''sh\n(sleep 60; echo late) &\nsleep 60\n'''\n", "still running after 1 s")
            self.assertLess(time.monotonic() - start, 30)
        finally:
            check_docs.BLOCK_SECONDS = saved

    def test_the_build_folder_is_left_as_it_was(self):
        self.check("'''sh\ntouch build/made-by-a-reader\nls build/made-by-a-reader\n'''\n")
        self.assertFalse((self.build / "made-by-a-reader").exists())

    def test_settings_of_this_machine_do_not_reach_the_examples(self):
        saved = dict(os.environ)
        os.environ.update(PYTHONPATH="/somewhere", VANTREL_KEY="mole52KWD", LD_LIBRARY_PATH="/elsewhere")
        try:
            self.check("'''sh\necho \"[$PYTHONPATH][$VANTREL_KEY][$LD_LIBRARY_PATH]\"   # -> [][][]\n'''\n")
        finally:
            os.environ.clear()
            os.environ.update(saved)

    def test_the_fuzz_table_names_exactly_the_targets(self):
        for name in ("decrypt", "roundtrip"):
            (self.source / f"tests/fuzz/{name}_fuzzer.cpp").write_text("")
        table = "<!-- fuzz targets -->\n\n| target | property |\n|---|---|\n{rows}\nAfter the table.\n"
        cases = {
            "every target": ("| `decrypt` | a |\n| `roundtrip` | b |", None),
            "a target left out": ("| `decrypt` | a |", "missing roundtrip"),
            "a target that is gone": ("| `decrypt` | a |\n| `roundtrip` | b |\n| `armour` | c |",
                                      "no such target armour"),
        }
        for name, (rows, message) in cases.items():
            with self.subTest(name):
                path = self.source / "reliability.md"
                path.write_text(table.format(rows=rows))
                if message is None:
                    check_docs.check_fuzz_table([path], self.source)
                else:
                    with self.assertRaises(check_docs.DocError) as caught:
                        check_docs.check_fuzz_table([path], self.source)
                    self.assertIn(message, str(caught.exception))
        with self.subTest("no fuzz table at all"):
            path.write_text("No table here.\n")
            with self.assertRaises(check_docs.DocError):
                check_docs.check_fuzz_table([path], self.source)


if __name__ == "__main__":
    unittest.main()
