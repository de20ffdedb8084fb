#!/usr/bin/env python3
"""Writes the small PNG fixtures of the codec tests. GRID is the 5 x 3 picture
(ARGB, unpremultiplied) that the tests expect back from palette.png and
rgba16_adam7.png; grey1.png is a 1-bit checkerboard (white where x + y is
even); grey_alpha.png has grey 60 * x and alpha 15 + 120 * y."""
import struct, zlib, os

GRID = [
    [0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000],
    [0x80FF0000, 0x00000000, 0x40102030, 0xFF808080, 0xC0FFFF00],
    [0xFF00FFFF, 0xFFFF00FF, 0x01FFFFFF, 0x7F7F7F7F, 0xFF123456],
]
W, H = 5, 3

def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

def png(color_type, depth, rows_for, interlace=0, extra=b''):
    """rows_for(xs, ys) gives the packed rows (without filter bytes) of the sub-image."""
    ihdr = struct.pack('>IIBBBBB', W, H, depth, color_type, 0, 0, interlace)
    passes = [([*range(W)], [*range(H)])] if not interlace else [
        (list(range(x0, W, dx)), list(range(y0, H, dy)))
        for x0, y0, dx, dy in [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]]
    raw = b''
    for xs, ys in passes:
        if xs and ys:
            raw += b''.join(b'\x00' + row for row in rows_for(xs, ys))
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + extra + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')

def pack_bits(values, depth):
    out, acc, n = bytearray(), 0, 0
    for v in values:
        acc = (acc << depth) | v; n += depth
        if n == 8: out.append(acc); acc, n = 0, 0
    if n: out.append(acc << (8 - n))
    return bytes(out)

def argb(c): return (c >> 16) & 255, (c >> 8) & 255, c & 255, c >> 24

here = os.path.dirname(os.path.abspath(__file__))
def write(name, data): open(os.path.join(here, name), 'wb').write(data)

colors = [c for row in GRID for c in row]
plte = b''.join(bytes(argb(c)[:3]) for c in colors)
trns = bytes(argb(c)[3] for c in colors)
write('palette.png', png(3, 4, lambda xs, ys: [pack_bits([y * W + x for x in xs], 4) for y in ys],
                         extra=chunk(b'PLTE', plte) + chunk(b'tRNS', trns)))
write('rgba16_adam7.png', png(6, 16, lambda xs, ys: [b''.join(struct.pack('>4H', *(v * 257 for v in argb(GRID[y][x]))) for x in xs) for y in ys], interlace=1))
write('grey1.png', png(0, 1, lambda xs, ys: [pack_bits([int((x + y) % 2 == 0) for x in xs], 1) for y in ys]))
write('grey_alpha.png', png(4, 8, lambda xs, ys: [b''.join(bytes([60 * x, 15 + 120 * y]) for x in xs) for y in ys]))

# tall-grey-1x8000000.png: one column of 8 million grey pixels (128), a few
# kilobytes of file that decode row by row for seconds.
TALL = 8000000
write('tall-grey-1x8000000.png', b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 1, TALL, 8, 0, 0, 0, 0)) +
      chunk(b'IDAT', zlib.compress(b'\x00\x80' * TALL, 9)) + chunk(b'IEND', b''))
