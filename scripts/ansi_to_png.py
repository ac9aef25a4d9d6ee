#!/usr/bin/env python3
"""Draws a terminal screen captured with its colours (tmux capture-pane -e -p)
as a PNG: the text in DejaVu Sans Mono, each cell in its colours, with the
16 colours of a PC text screen.

    ansi_to_png.py SCREEN.ansi OUT.png [COLUMNS ROWS]
"""
import re
import sys

import cairo

# The PC text screen's colours, in the order of the terminal's colour numbers
# (0 black, 1 red, 2 green, 3 brown, 4 blue, 5 magenta, 6 cyan, 7 grey, then
# the bright ones).
PALETTE = [
    (0x00, 0x00, 0x00), (0xAA, 0x00, 0x00), (0x00, 0xAA, 0x00), (0xAA, 0x55, 0x00),
    (0x00, 0x00, 0xAA), (0xAA, 0x00, 0xAA), (0x00, 0xAA, 0xAA), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0xFF, 0x55, 0x55), (0x55, 0xFF, 0x55), (0xFF, 0xFF, 0x55),
    (0x55, 0x55, 0xFF), (0xFF, 0x55, 0xFF), (0x55, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
DEFAULT_FG, DEFAULT_BG = 7, 0
FONT_SIZE = 16
SEQUENCE = re.compile(r"\x1b\[([0-9;]*)m|\x1b[()][0-9A-Za-z]|\x1b.|[\x00-\x1f]")


def apply_sgr(params, state):
    codes = [int(p) if p else 0 for p in params.split(";")] if params else [0]
    i = 0
    while i < len(codes):
        code = codes[i]
        if code == 0:
            state.update(fg=DEFAULT_FG, bg=DEFAULT_BG, bold=False, reverse=False)
        elif code == 1:
            state["bold"] = True
        elif code == 22:
            state["bold"] = False
        elif code == 7:
            state["reverse"] = True
        elif code == 27:
            state["reverse"] = False
        elif 30 <= code <= 37:
            state["fg"] = code - 30
        elif 90 <= code <= 97:
            state["fg"] = code - 90 + 8
        elif code == 39:
            state["fg"] = DEFAULT_FG
        elif 40 <= code <= 47:
            state["bg"] = code - 40
        elif 100 <= code <= 107:
            state["bg"] = code - 100 + 8
        elif code == 49:
            state["bg"] = DEFAULT_BG
        elif code in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            state["fg" if code == 38 else "bg"] = codes[i + 2] % 16
            i += 2
        i += 1


def parse(text, columns, rows):
    """The screen as rows of (character, foreground, background) cells."""
    state = dict(fg=DEFAULT_FG, bg=DEFAULT_BG, bold=False, reverse=False)
    screen = []
    for line in text.split("\n")[:rows]:
        cells = []
        position = 0
        for match in SEQUENCE.finditer(line + "\x00"):
            for ch in line[position:match.start()]:
                fg, bg = state["fg"], state["bg"]
                if state["bold"] and fg < 8:
                    fg += 8
                if state["reverse"]:
                    fg, bg = bg, fg
                cells.append((ch, fg, bg))
            if match.group(1) is not None:
                apply_sgr(match.group(1), state)
            position = match.end()
        screen.append(cells[:columns])
    while len(screen) < rows:
        screen.append([])
    return screen


def draw(screen, columns, rows, out):
    probe = cairo.Context(cairo.ImageSurface(cairo.FORMAT_RGB24, 1, 1))
    probe.select_font_face("DejaVu Sans Mono")
    probe.set_font_size(FONT_SIZE)
    ascent, descent = probe.font_extents()[:2]
    width = round(probe.text_extents("M").x_advance)
    height = round(ascent + descent)
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width * columns, height * rows)
    context = cairo.Context(surface)
    context.select_font_face("DejaVu Sans Mono")
    context.set_font_size(FONT_SIZE)
    context.set_source_rgb(*[c / 255 for c in PALETTE[DEFAULT_BG]])
    context.paint()
    for row, cells in enumerate(screen):
        for column, (ch, fg, bg) in enumerate(cells):
            context.set_source_rgb(*[c / 255 for c in PALETTE[bg]])
            context.rectangle(column * width, row * height, width, height)
            context.fill()
            if ch != " ":
                context.set_source_rgb(*[c / 255 for c in PALETTE[fg]])
                context.move_to(column * width, row * height + ascent)
                context.show_text(ch)
    surface.write_to_png(out)


def main():
    if len(sys.argv) not in (3, 5):
        sys.exit(__doc__)
    columns, rows = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) == 5 else (80, 25)
    with open(sys.argv[1], encoding="utf-8") as source:
        screen = parse(source.read(), columns, rows)
    draw(screen, columns, rows, sys.argv[2])


if __name__ == "__main__":
    main()
