#!/usr/bin/python3
"""Writes the "Quire Test" family: four styles (Book, Book Oblique, Demi, Demi
Oblique), each as OpenType CFF, as a binary Type 1 (.pfb) and as a text Type 1
(.t1), in the folders a Debian system keeps them in. The Type 1 files say
"Book" where the OpenType files say weight 400, so fontconfig ranks the Type 1
face first for that style, as it does for the URW fonts. The glyphs are plain
boxes and bars of our own; run with Debian's python3-fontforge."""
import os, sys
import fontforge, psMat

HERE = os.path.dirname(os.path.abspath(__file__))
LETTERS = "Birthdayest"

def box(pen, x0, y0, x1, y1):
    pen.moveTo((x0, y0)); pen.lineTo((x1, y0)); pen.lineTo((x1, y1)); pen.lineTo((x0, y1)); pen.closePath()

def make(style, weight, oblique):
    f = fontforge.font()
    f.encoding = "UnicodeBmp"
    f.em = 1000
    f.familyname = "Quire Test"
    f.fontname = "QuireTest-" + style.replace(" ", "")
    f.fullname = "Quire Test " + style
    f.weight = "Demi" if weight > 400 else "Book"
    f.os2_weight = weight
    f.copyright = "Made for Stitchwork's tests; no rights reserved."
    f.version = "1.0"
    f.appendSFNTName("English (US)", "SubFamily", style)
    f.appendSFNTName("English (US)", "UniqueID", "QuireTest-" + style.replace(" ", ""))
    f.appendSFNTName("English (US)", "Fullname", "Quire Test " + style)
    if oblique:
        f.italicangle = -12
        f.os2_stylemap = 0x01
    stroke = 140 if weight > 400 else 80
    f.createChar(-1, ".notdef").width = 500
    f.createChar(32, "space").width = 300
    for i, ch in enumerate(LETTERS):
        if ord(ch) in f:
            continue
        g = f.createChar(ord(ch), fontforge.nameFromUnicode(ord(ch)))
        pen = g.glyphPen()
        height = 700 if ch.isupper() or ch in "bdht" else 480
        box(pen, 50, 0, 50 + stroke, height)               # the stem
        box(pen, 50, 0, 420, stroke)                        # the foot
        box(pen, 50, height - stroke, 300 + 10 * i, height)  # the top, a little longer each letter
        pen = None
        g.removeOverlap()
        g.correctDirection()
        if oblique:
            g.transform(psMat.skew(0.21))
        g.width = 480
    base = "QuireTest-" + style.replace(" ", "")
    out = {"opentype/" + base + ".otf": None, "X11/Type1/" + base + ".pfb": None, "type1/" + base + ".pfa": None}
    for rel in out:
        path = os.path.join(HERE, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        f.generate(path)
    # Debian names its text Type 1 files .t1.
    pfa = os.path.join(HERE, "type1", base + ".pfa")
    os.replace(pfa, pfa[:-4] + ".t1")
    for leftover in ("X11/Type1/" + base + ".afm", "type1/" + base + ".afm"):
        p = os.path.join(HERE, leftover)
        if os.path.exists(p):
            os.remove(p)

for style, weight, oblique in [("Book", 400, False), ("Book Oblique", 400, True), ("Demi", 600, False),
                               ("Demi Oblique", 600, True)]:
    make(style, weight, oblique)
