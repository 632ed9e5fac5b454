#!/usr/bin/env python3
"""Writes the browser page's text faces, cut down to the characters the game can draw.

    subset_fonts.py OUT_DIR SOURCE_DIR FACE...

Each FACE is a face file of the system (a .ttf, or a .ttc collection whose first face is
taken); its cut-down copy goes to OUT_DIR under the same file name, so that the game opens it
exactly as it opens the system's face (a collection stays a collection of that one face). The
characters kept are printable ASCII and Latin-1, and every character of the game's assets and
sources (translations, level files, labels written in code).
"""
import logging
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

TEXT_SUFFIXES = {".json", ".cpp", ".h"}
TEXT_FOLDERS = ("assets", "src", "engine")


def characters(source_dir):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    chars |= set("\u2018\u2019\u201C\u201D\u2022\u2026\u2013\u2014\uFFFD")
    for folder in TEXT_FOLDERS:
        for path in sorted((source_dir / folder).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars |= set(path.read_text(encoding="utf-8"))
    return {ord(c) for c in chars if c.isprintable()}


def cut(face_path, out_path, unicodes):
    collection = face_path.suffix.lower() == ".ttc"
    font = TTFont(face_path, fontNumber=0 if collection else -1, lazy=False)
    options = subset.Options()
    options.notdef_outline = True  # an unknown character still shows as a box, not as nothing
    # TrueType hints keep small text as crisp as the system's face draws it; the CFF hints of
    # the Japanese face are a fifth of its size for little.
    options.hinting = "glyf" in font
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    if collection:
        out = TTCollection()
        out.fonts = [font]
        out.save(out_path)
    else:
        font.save(out_path)


def main(argv):
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # "table X dropped" notes
    if len(argv) < 4:
        print(__doc__.strip().splitlines()[1].strip(), file=sys.stderr)
        return 2
    out_dir, source_dir = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    out_dir.mkdir(parents=True, exist_ok=True)
    unicodes = characters(source_dir)
    for face in argv[3:]:
        face_path = pathlib.Path(face)
        if not face_path.is_file():
            print(f"subset_fonts: no face file {face_path}", file=sys.stderr)
            return 1
        cut(face_path, out_dir / face_path.name, unicodes)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
