#!/usr/bin/env python3
"""Writes cubic.cff: a bare CFF font (1000 units per em) with .notdef and one
glyph (id 1) drawn with lines and one cubic, for tests of cubic outlines."""
import struct, sys

def num(v):  # Type 2 charstring integer
    if -107 <= v <= 107: return bytes([v + 139])
    if 108 <= v <= 1131: v -= 108; return bytes([v // 256 + 247, v % 256])
    if -1131 <= v <= -108: v = -v - 108; return bytes([v // 256 + 251, v % 256])
    return b'\x1c' + struct.pack('>h', v)

def dict_int(v): return b'\x1d' + struct.pack('>i', v)  # fixed size for offsets

def index(items):
    if not items: return b'\x00\x00'
    offs, o = [], 1
    for it in items: offs.append(o); o += len(it)
    offs.append(o)
    return struct.pack('>HB', len(items), 4) + b''.join(struct.pack('>I', x) for x in offs) + b''.join(items)

# Glyph 1: move to (100, 0), line right 500, line up 400, cubic back to (100, 400), close.
glyph = (num(100) + num(0) + b'\x15' + num(500) + num(0) + b'\x05' + num(0) + num(400) + b'\x05'
         + num(-100) + num(200) + num(-300) + num(0) + num(-100) + num(-200) + b'\x08' + b'\x0e')
charstrings = index([b'\x0e', glyph])
private = dict_int(600) + b'\x14' + dict_int(0) + b'\x15'  # defaultWidthX, nominalWidthX

header = bytes([1, 0, 4, 1])
names = index([b'CubicTest'])
def top(cs_off, priv_off):
    return dict_int(cs_off) + b'\x11' + dict_int(len(private)) + dict_int(priv_off) + b'\x12'
top_len = len(index([top(0, 0)]))
cs_off = len(header) + len(names) + top_len + 2 + 2  # + empty String and Global Subr INDEXes
priv_off = cs_off + len(charstrings)
data = header + names + index([top(cs_off, priv_off)]) + b'\x00\x00' + b'\x00\x00' + charstrings + private
open(sys.argv[1] if len(sys.argv) > 1 else 'cubic.cff', 'wb').write(data)
