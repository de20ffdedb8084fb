#!/usr/bin/env python3
# Writes the zip fixtures of the unzip tests (run from this folder).
import zipfile


def write(name, entries):
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as archive:
        for entry_name, when, data in entries:
            info = zipfile.ZipInfo(entry_name, date_time=when)
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data)


OLD = (2021, 3, 4, 5, 6, 8)
NEW = (2023, 7, 8, 9, 10, 12)

write("one.zip", [("notes.txt", OLD, b"first edition\n")])
write("one-newer.zip", [("notes.txt", NEW, b"second edition\n")])
write("two.zip", [("a.txt", OLD, b"a"), ("b.txt", OLD, b"b")])
write("tree.zip", [
    ("fonts/", OLD, b""),
    ("fonts/Sans.txt", OLD, b"sans"),
    ("fonts/serif/Serif.txt", OLD, b"serif"),
    ("readme.txt", OLD, b"read me"),
])
write("tree-newer.zip", [
    ("fonts/", NEW, b""),
    ("fonts/Sans.txt", NEW, b"sans 2"),
    ("fonts/serif/Serif.txt", OLD, b"serif"),
    ("readme.txt", OLD, b"read me"),
])
write("escape.zip", [("ok.txt", OLD, b"fine"), ("../escape.txt", OLD, b"outside")])
write("deep-escape.zip", [("fonts/../../escape.txt", OLD, b"outside")])
write("large.zip", [("zeros.bin", OLD, bytes(200 * 1024))])
with open("not-a-zip.zip", "wb") as damaged:
    damaged.write(b"not a zip")
