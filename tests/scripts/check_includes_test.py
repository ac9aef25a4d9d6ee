"""The include check on small trees: what it lets through and what it refuses."""

import pathlib
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parents[2] / "scripts"
sys.dont_write_bytecode = True  # nothing left beside the script
sys.path.insert(0, str(SCRIPTS))
import check_includes  # noqa: E402  (found through the path just set)

README = """# A program

## Architecture

### The order of the rooms

```
apps/                 the mains
tools/ views/         the programs
model/                the values
base/                 the lowest
```

## Layout
"""


def tree(files, readme=README):
    """A repository of `files` (path: text) and the README, in a temporary folder."""
    folder = tempfile.TemporaryDirectory()
    root = pathlib.Path(folder.name)
    (root / "README.md").write_text(readme, encoding="utf-8")
    for path, text in files.items():
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text(text, encoding="utf-8")
    return folder


class CheckIncludes(unittest.TestCase):
    def faults(self, files, readme=README):
        with tree(files, readme) as root:
            return check_includes.check(root)

    def test_includes_along_the_order_pass(self):
        files = {
            "src/base/a.h": "#pragma once\n#include <string>\n",
            "src/base/a.cpp": '#include "base/a.h"\n',
            "src/model/m.h": '#include "base/a.h"\n',
            "src/tools/t.cpp": '#include "model/m.h"\n#include "base/a.h"\n',
            "src/views/v.cpp": '#include "model/m.h"\n',
            "apps/main.cpp": '#include "tools/t.h"\n#include "views/v.h"\n#include "base/a.h"\n',
        }
        self.assertEqual(self.faults(files), [])

    def test_includes_against_the_order_fail(self):
        cases = [
            ("upward", "src/base/a.h", '#include "model/m.h"', "base/ includes model/ above it"),
            ("to the top", "src/model/m.cpp", '#include "tools/t.h"', "model/ includes tools/ above it"),
            ("sideways", "src/tools/t.cpp", '#include "views/v.h"', "tools/ includes views/ beside it"),
            ("into the mains", "src/tools/t.cpp", '  # include "apps/x.h"', "tools/ includes apps/ above it"),
            ("no room", "src/model/m.cpp", '#include "m.h"', "name the header by its room"),
            ("round about", "src/base/a.cpp", '#include "base/../model/m.h"', "name the header by its room"),
            ("unknown room", "src/model/m.cpp", '#include "other/o.h"', "other/ is no room of the order"),
        ]
        for name, path, line, said in cases:
            with self.subTest(name):
                faults = self.faults({path: "// a file\n" + line + "\n", "src/base/b.h": "#pragma once\n"})
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(f"{path}:2:", faults[0])
                self.assertIn(said, faults[0])

    def test_a_folder_outside_the_order_fails(self):
        faults = self.faults({"src/base/a.h": "", "src/extra/e.h": '#include "base/a.h"\n'})
        self.assertEqual(faults, ["src/extra/ has no place in the order of the rooms in README.md"])

    def test_a_readme_without_its_order_fails(self):
        for name, readme in [
            ("no part", "# A program\n"),
            ("no block", "### The order of the rooms\n\nsome words\n## Next\n"),
            ("a line without a room", "### The order of the rooms\n```\nbase/ ok\nno room here\n```\n"),
            ("a room twice", "### The order of the rooms\n```\nbase/\nbase/\n```\n"),
        ]:
            with self.subTest(name):
                faults = self.faults({"src/base/a.h": ""}, readme)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn("README.md", faults[0])


if __name__ == "__main__":
    unittest.main()
