#!/usr/bin/env python3
"""Checks every include of src/ and apps/ against the order of the rooms.

The order is the one the README writes in its architecture part, under the
heading "### The order of the rooms": a fenced block, highest room first, one
level a line, each room named as its folder ("shell/") and followed by what
it holds. A room includes its own headers and those of the rooms on the
levels below it, never one beside it or above it. Every folder of src/ must
have its place in the order.

Usage: scripts/check_includes.py [REPOSITORY]   (default: the one it is in)
Prints each include against the order and exits with 1 when there is one.
"""

import pathlib
import re
import sys

ORDER_HEADING = "### The order of the rooms"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROOM_NAME = re.compile(r"^([a-z][a-z0-9_]*)/$")


def read_order(readme_text):
    """The level of each room, 0 for the lowest, from the README's block."""
    lines = readme_text.splitlines()
    try:
        start = lines.index(ORDER_HEADING)
    except ValueError:
        raise ValueError(f'the README has no "{ORDER_HEADING}" part') from None
    block = None
    for line in lines[start + 1 :]:
        if line.startswith("#"):
            break
        if line.startswith("```"):
            if block is not None:
                break
            block = []
        elif block is not None:
            block.append(line)
    if not block:
        raise ValueError(f'"{ORDER_HEADING}" holds no fenced block of rooms')
    levels = []
    for line in block:
        rooms = []
        for word in line.split():
            match = ROOM_NAME.match(word)
            if not match:
                break
            rooms.append(match.group(1))
        if not rooms:
            raise ValueError(f"a line of the order names no room: {line!r}")
        levels.append(rooms)
    order = {}
    for level, rooms in enumerate(reversed(levels)):
        for room in rooms:
            if room in order:
                raise ValueError(f"{room}/ stands twice in the order")
            order[room] = level
    return order


def room_files(repository):
    """Each C++ file of src/ and apps/ with the room it belongs to."""
    for path in sorted((repository / "src").glob("*/**/*")):
        if path.suffix in (".cpp", ".h") and path.is_file():
            yield path, path.relative_to(repository / "src").parts[0]
    for path in sorted((repository / "apps").glob("**/*")):
        if path.suffix in (".cpp", ".h") and path.is_file():
            yield path, "apps"


def check(repository):
    """Every fault against the order, as lines to print."""
    repository = pathlib.Path(repository)
    readme = repository / "README.md"
    try:
        order = read_order(readme.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        return [f"{readme}: {error}"]
    faults = []
    src = repository / "src"
    if src.is_dir():
        for folder in sorted(p.name for p in src.iterdir() if p.is_dir()):
            if folder not in order:
                faults.append(f"src/{folder}/ has no place in the order of the rooms in README.md")
    for path, room in room_files(repository):
        if room not in order:
            continue  # said above, once for the folder
        shown = path.relative_to(repository)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            target = header.split("/")[0] if "/" in header else None
            where = f"{shown}:{number}: {header}"
            if target is None or ".." in header.split("/") or "." in header.split("/"):
                faults.append(f"{where}: name the header by its room, as room/file.h")
            elif target not in order:
                faults.append(f"{where}: {target}/ is no room of the order")
            elif target == room:
                continue
            elif order[target] == order[room]:
                faults.append(f"{where}: {room}/ includes {target}/ beside it")
            elif order[target] > order[room]:
                faults.append(f"{where}: {room}/ includes {target}/ above it")
    return faults


def main(argv):
    repository = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    faults = check(repository)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} include(s) against the order of the rooms (README.md)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
