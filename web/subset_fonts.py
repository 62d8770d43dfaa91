#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can write: every text of the language tables, the
printable ASCII range (numbers, scores, the texts in code) and any other character of the game's
sources. The Latin-and-Japanese faces keep those they have; the fallback faces only those the first
lack. Layout tables stay whole, so a text lays out as with the full faces.

usage: subset_fonts.py OUT_DIR --text FILE... --faces PRIMARY FALLBACK [PRIMARY FALLBACK ...]
"""
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)


def characters(paths):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in paths:
        with open(path, encoding='utf-8') as f:
            text = f.read()
        if path.endswith('.json'):
            for s in strings(json.loads(text)):
                chars.update(s)
        else:
            chars.update(c for c in text if ord(c) > 0x7F)
    return {c for c in chars if c.isprintable() or c == ' '}


def cut(source, out, chars):
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.drop_tables = []
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in sorted(chars)])
    subsetter.subset(font)
    font.save(out)


def main(argv):
    if '--text' not in argv or '--faces' not in argv:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir = argv[1]
    texts = argv[argv.index('--text') + 1:argv.index('--faces')]
    faces = argv[argv.index('--faces') + 1:]
    if not texts or not faces or len(faces) % 2 != 0:
        print(__doc__, file=sys.stderr)
        return 2
    chars = characters(texts)
    os.makedirs(out_dir, exist_ok=True)
    for primary, fallback in zip(faces[0::2], faces[1::2]):
        have = {chr(c) for c in TTFont(primary).getBestCmap()}
        rest = chars - have
        cut(primary, os.path.join(out_dir, os.path.basename(primary)), chars & have)
        cut(fallback, os.path.join(out_dir, os.path.basename(fallback)), rest)
        print('%s: %d characters; %s: %d (%s)' % (os.path.basename(primary), len(chars & have),
              os.path.basename(fallback), len(rest), ''.join(sorted(rest))), file=sys.stderr)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
