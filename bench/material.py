#!/usr/bin/env python3
"""Writes what the full-size databases are trained on.

    bench/material.py <hanzi-writer-data archive> <word list> <output folder>
"""
import json
import pathlib
import random
import re
import sys
import tarfile

# The medians lie in a square of this side, whose top is at y = 900; their y points up.
SIDE = 1024
TOP = 900


def common_hanzi():
    """The 3,755 characters of the first level of GB 2312."""
    codes = (bytes([row, cell]) for row in range(0xB0, 0xD8) for cell in range(0xA1, 0xFF))
    return {code.decode("gb2312") for code in codes if code <= b"\xd7\xf9"}


def glyph_lines(archive):
    wanted = common_hanzi()
    glyphs = {}
    with tarfile.open(archive, encoding="utf-8") as files:
        for member in files:
            character = pathlib.PurePosixPath(member.name).stem
            if character in wanted:
                glyphs[character] = json.load(files.extractfile(member))["medians"]

    yield f"<em>\t0,0 {SIDE},{SIDE}"
    for character, strokes in sorted(glyphs.items()):
        yield character + "\t" + ";".join(
            " ".join(f"{max(round(x), 0)},{max(round(TOP - y), 0)}" for x, y in stroke)
            for stroke in strokes)


def shuffled_words(path):
    words = [word for word in path.read_text("utf-8").split() if re.fullmatch("[a-z]+", word)]
    random.Random(1).shuffle(words)
    return words


def main(archive, word_list, folder):
    def write(name, lines):
        (folder / name).write_text("".join(line + "\n" for line in lines), "utf-8")

    write("hanzi.ink", glyph_lines(archive))
    words = shuffled_words(word_list)
    write("long_list.txt", words[:20000])
    write("short_list.txt", words[:200])


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*map(pathlib.Path, sys.argv[1:]))
