#!/usr/bin/python3
"""Writes the picture corpus of the decoder tests into tests/suitehub/corpus.

Every picture is written by this script (PNG, BMP, ICO and CUR by hand, so
that each colour type, bit depth, row order and interlace method occurs;
GIF through Pillow). For each one ImageMagick, a decoder independent of
ours, writes the reference pixels: <name>.rgba holds straight RGBA, top row
first, and corpus.txt lists "<file> <width> <height>". The script checks
that ImageMagick's pixels are the ones it meant to encode, so a reference
is never a decoder's mistake. Run it again after changing it and commit
its output: the build needs no image tools.
"""
import io
import os
import random
import struct
import subprocess
import sys
import zlib

from PIL import Image

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "suitehub", "corpus")
rng = random.Random(20261217)
manifest = []


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def reference(name, frame=0, expect=None, size=None):
    """Lets ImageMagick decode `name` and keeps its pixels as the reference."""
    path = os.path.join(OUT, name)
    w, h = subprocess.check_output(
        ["identify", "-format", "%w %h\n", f"{path}[{frame}]"], text=True).split()[:2]
    w, h = int(w), int(h)
    rgba = subprocess.check_output(["convert", f"{path}[{frame}]", "+repage", "-depth", "8", "rgba:-"])
    assert len(rgba) == w * h * 4, name
    if size:
        assert (w, h) == size, (name, w, h, size)
    if expect is not None:
        if not same_visible(rgba, expect):
            sys.exit(f"ImageMagick reads {name} differently from what was written")
    write(name + ".rgba", rgba)
    manifest.append(f"{name} {w} {h}")


def same_visible(a, b):
    """Equal pixels, where the colour of a fully transparent pixel does not count."""
    if len(a) != len(b):
        return False
    for i in range(0, len(a), 4):
        if a[i + 3] != b[i + 3] or (a[i + 3] and a[i:i + 3] != b[i:i + 3]):
            return False
    return True


def pattern(w, h, alpha=True):
    """Straight RGBA test pixels: gradients, a few transparent and half-transparent spots."""
    px = []
    for y in range(h):
        for x in range(w):
            r, g, b = (x * 255 // max(w - 1, 1)), (y * 255 // max(h - 1, 1)), rng.randrange(256)
            a = 255
            if alpha:
                a = [255, 0, 128, 200, 255, 17][(x + 2 * y) % 6]
            px.append((r, g, b, a))
    return px


def rgba_bytes(px):
    out = bytearray()
    for r, g, b, a in px:
        out += bytes((r, g, b, a))
    return out


# ---------------------------------------------------------------- PNG
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


ADAM7 = [(0, 0, 8, 8), (0, 4, 8, 8), (4, 0, 8, 4), (0, 2, 4, 4), (2, 0, 4, 2), (0, 1, 2, 2), (1, 0, 2, 1)]


def filter_row(kind, row, prev, dist):
    out = bytearray()
    for i, x in enumerate(row):
        a = row[i - dist] if i >= dist else 0
        b = prev[i] if prev else 0
        c = prev[i - dist] if prev and i >= dist else 0
        if kind == 0:
            p = 0
        elif kind == 1:
            p = a
        elif kind == 2:
            p = b
        elif kind == 3:
            p = (a + b) // 2
        else:
            pp = a + b - c
            pa, pb, pc = abs(pp - a), abs(pp - b), abs(pp - c)
            p = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
        out.append((x - p) & 255)
    return out


def pack_samples(samples, depth):
    if depth == 8:
        return bytearray(samples)
    if depth == 16:
        out = bytearray()
        for s in samples:
            out += struct.pack(">H", s)
        return out
    out, acc, n = bytearray(), 0, 0
    for s in samples:
        acc = (acc << depth) | s
        n += depth
        if n == 8:
            out.append(acc)
            acc = n = 0
    if n:
        out.append(acc << (8 - n))
    return out


def png(w, h, ctype, depth, samples_of, interlace, extra_chunks=b"", level=6):
    """samples_of(x, y) gives the pixel's samples at `depth`."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    dist = max(1, channels * depth // 8)
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    raw, kind = bytearray(), 0
    for fr, fc, rs, cs in passes:
        prev = None
        for y in range(fr, h, rs):
            row = pack_samples([s for x in range(fc, w, cs) for s in samples_of(x, y)], depth)
            if not row:
                continue
            raw.append(kind)
            raw += filter_row(kind, row, prev, dist)
            prev = row
            kind = (kind + 1) % 5
    ihdr = struct.pack(">IIBBBBB", w, h, depth, ctype, 0, 0, 1 if interlace else 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra_chunks +
            chunk(b"IDAT", zlib.compress(bytes(raw), level)) + chunk(b"IEND", b""))


def make_pngs():
    level = 0
    for interlace in (False, True):
        for ctype, depths in ((0, (1, 2, 4, 8, 16)), (2, (8, 16)), (3, (1, 2, 4, 8)), (4, (8, 16)), (6, (8, 16))):
            for depth in depths:
                for trns in ((False, True) if ctype in (0, 2, 3) else (False,)):
                    level = (level + 1) % 10
                    w, h = 13, 11
                    maxv = (1 << depth) - 1
                    scale = 257 if depth == 16 else 1   # 16-bit samples whose two bytes agree
                    expect = bytearray()
                    extra = b""
                    grid = {}
                    if ctype == 0:
                        for y in range(h):
                            for x in range(w):
                                v = (x + y * w) % (maxv + 1) if depth < 8 else rng.randrange(256)
                                grid[x, y] = (v * scale,)
                        key = grid[3, 2][0]
                        if trns:
                            extra = chunk(b"tRNS", struct.pack(">H", key))
                        for y in range(h):
                            for x in range(w):
                                s = grid[x, y][0]
                                lvl = s // 257 if depth == 16 else s * 255 // maxv
                                expect += bytes((lvl, lvl, lvl, 0 if trns and s == key else 255))
                    elif ctype == 2:
                        for y in range(h):
                            for x in range(w):
                                grid[x, y] = tuple(rng.randrange(256) * scale for _ in range(3))
                        grid[5, 5] = grid[1, 1]
                        key = grid[1, 1]
                        if trns:
                            extra = chunk(b"tRNS", struct.pack(">HHH", *key))
                        for y in range(h):
                            for x in range(w):
                                c = [s // scale for s in grid[x, y]]
                                expect += bytes(c + [0 if trns and grid[x, y] == key else 255])
                    elif ctype == 3:
                        n = 1 << depth
                        pal = [tuple(rng.randrange(256) for _ in range(3)) for _ in range(n)]
                        alphas = [rng.choice((0, 255, 90, 180)) for _ in range(max(1, n // 2))]
                        extra = chunk(b"PLTE", b"".join(bytes(c) for c in pal))
                        if trns:
                            extra += chunk(b"tRNS", bytes(alphas))
                        for y in range(h):
                            for x in range(w):
                                i = (x * 7 + y * 3) % n
                                grid[x, y] = (i,)
                                a = alphas[i] if trns and i < len(alphas) else 255
                                expect += bytes(pal[i]) + bytes((a,))
                    else:
                        chans = 2 if ctype == 4 else 4
                        for (r, g, b, a), i in zip(pattern(w, h), range(w * h)):
                            x, y = i % w, i // w
                            grid[x, y] = ((r * scale, a * scale) if chans == 2 else
                                          (r * scale, g * scale, b * scale, a * scale))
                            expect += bytes((r, r, r, a) if chans == 2 else (r, g, b, a))
                    name = f"png_c{ctype}_d{depth}{'_trns' if trns else ''}{'_i' if interlace else ''}.png"
                    write(name, png(w, h, ctype, depth, lambda x, y: grid[x, y], interlace, extra, level))
                    reference(name, expect=expect)
    # Interlaced pictures of height 1 and 3, with passes that hold nothing.
    for w, h in ((5, 1), (4, 3)):
        px = pattern(w, h)
        name = f"png_c6_d8_i_{w}x{h}.png"
        write(name, png(w, h, 6, 8, lambda x, y: px[y * w + x], True))
        reference(name, expect=rgba_bytes(px))


# ---------------------------------------------------------------- DIB (BMP, ICO, CUR)
def dib_rows(px, w, h, bpp, palette=None):
    """Bottom-up rows of the pixels at `bpp`, each padded to 4 bytes."""
    rows = []
    for y in range(h):
        row = bytearray()
        if bpp <= 8:
            row = pack_samples([palette.index(px[y * w + x][:3]) for x in range(w)], bpp)
        else:
            for x in range(w):
                r, g, b, a = px[y * w + x]
                if bpp == 16:
                    v = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)
                    row += struct.pack("<H", v)
                elif bpp == 24:
                    row += bytes((b, g, r))
                else:
                    row += bytes((b, g, r, a))
        row += b"\0" * (-len(row) % 4)
        rows.append(bytes(row))
    return rows[::-1]


def info_header(w, h, bpp, ncolours, compression=0, size=40):
    return struct.pack("<IiiHHIIiiII", size, w, h, 1, bpp, compression, 0, 2835, 2835, ncolours, 0)


def palette_pixels(w, h, bpp):
    n = 1 << bpp
    pal = []
    while len(pal) < n:
        c = (rng.randrange(256), rng.randrange(256), rng.randrange(256))
        if c not in pal:
            pal.append(c)
    px = [pal[(x * 5 + y * 3) % n] + (255,) for y in range(h) for x in range(w)]
    return pal, px


def make_bmps():
    for bpp in (1, 4, 8, 16, 24, 32):
        for top_down in (False, True):
            w, h = 11, 7
            pal = None
            if bpp <= 8:
                pal, px = palette_pixels(w, h, bpp)
            elif bpp == 16:
                px = [(rng.choice((0, 255)), rng.choice((0, 255)), rng.choice((0, 255)), 255) for _ in range(w * h)]
            elif bpp == 24:
                px = [p[:3] + (255,) for p in pattern(w, h, False)]
            else:
                px = pattern(w, h)
            rows = dib_rows(px, w, h, bpp, pal)
            if top_down:
                rows = rows[::-1]
            pal_bytes = b"".join(bytes((b, g, r, 0)) for r, g, b in pal) if pal else b""
            header = info_header(w, -h if top_down else h, bpp, len(pal) if pal else 0)
            if bpp == 32:
                # A V5 header, so that ImageMagick honours the alpha channel.
                header = struct.pack("<IiiHHIIiiIIIIII", 124, w, -h if top_down else h, 1, 32, 3, 0, 2835, 2835, 0, 0,
                                     0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000) + b"\0" * 68
            offset = 14 + len(header) + len(pal_bytes)
            data = b"".join(rows)
            name = f"bmp_{bpp}{'_topdown' if top_down else ''}.bmp"
            write(name, b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + pal_bytes + data)
            reference(name, expect=rgba_bytes(px))


def icon_entry_bitmap(w, h, bpp, with_mask_holes=True):
    """One icon image in bitmap form, with the straight RGBA it should decode to."""
    pal = None
    if bpp <= 8:
        pal, px = palette_pixels(w, h, bpp)
    elif bpp == 24:
        px = [p[:3] + (255,) for p in pattern(w, h, False)]
    else:
        px = pattern(w, h)
    mask = [bpp != 32 and with_mask_holes and (x + y) % 5 == 0 for y in range(h) for x in range(w)]
    rows = dib_rows(px, w, h, bpp, pal)
    mask_rows = []
    for y in range(h):
        mask_rows.append(bytes(pack_samples([1 if mask[y * w + x] else 0 for x in range(w)], 1)).ljust(
            (w + 31) // 32 * 4, b"\0"))
    pal_bytes = b"".join(bytes((b, g, r, 0)) for r, g, b in pal) if pal else b""
    image = info_header(w, 2 * h, bpp, 0) + pal_bytes + b"".join(rows) + b"".join(mask_rows[::-1])
    expect = bytearray()
    for p, m in zip(px, mask):
        expect += bytes((0, 0, 0, 0)) if m else bytes(p)
    return image, expect


def icon_file(kind, images):
    """images: list of (width, height, bpp, bytes)."""
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for w, h, bpp, data in images:
        planes_or_x, bits_or_y = (1, bpp) if kind == 1 else (2, 3)
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, planes_or_x, bits_or_y, len(data), offset)
        offset += len(data)
        body += data
    return out + body


def make_icons():
    for kind, ext in ((1, "ico"), (2, "cur")):
        for bpp in (1, 4, 8, 24, 32):
            image, expect = icon_entry_bitmap(16 if bpp < 32 else 20, 16, bpp)
            name = f"{ext}_{bpp}.{ext}"
            write(name, icon_file(kind, [(16 if bpp < 32 else 20, 16, bpp, image)]))
            reference(name, expect=expect)
    # An icon and a cursor whose entry is a PNG.
    px = pattern(24, 24)
    pngdata = png(24, 24, 6, 8, lambda x, y: px[y * 24 + x], False)
    for kind, ext in ((1, "ico"), (2, "cur")):
        write(f"{ext}_png.{ext}", icon_file(kind, [(24, 24, 32, pngdata)]))
        reference(f"{ext}_png.{ext}", expect=rgba_bytes(px))
    # Several sizes: the reader picks by the wanted size (the tests say which).
    images = []
    for size in (16, 32, 48):
        image, _ = icon_entry_bitmap(size, size, 32)
        images.append((size, size, 32, image))
    write("ico_sizes.ico", icon_file(1, images))


# ---------------------------------------------------------------- GIF
def gif_frames(w, h, count):
    frames = []
    for i in range(count):
        im = Image.new("P", (w, h), 0)
        im.putpalette([c for k in range(256) for c in ((k * 37) % 256, (k * 91) % 256, (k * 53) % 256)])
        for y in range(h):
            for x in range(w):
                im.putpixel((x, y), (x + y * 2 + i * 5) % 16 if (x // 3 + y // 3 + i) % 3 else 1)
        frames.append(im)
    return frames


def make_gifs():
    frames = gif_frames(10, 10, 1)
    frames[0].save(os.path.join(OUT, "gif_plain.gif"))
    reference("gif_plain.gif", size=(10, 10))
    frames = gif_frames(40, 20, 1)
    frames[0].save(os.path.join(OUT, "gif_interlaced.gif"), interlace=True)
    reference("gif_interlaced.gif", size=(40, 20))
    frames[0].save(os.path.join(OUT, "gif_transparent.gif"), transparency=1, interlace=False)
    reference("gif_transparent.gif", size=(40, 20))
    # Animations written by hand, so that later frames are small rectangles
    # at offsets, with transparent pixels, under each disposal method.
    for disposal in (0, 1, 2, 3):
        name = f"gif_anim_dispose{disposal}.gif"
        write(name, animated_gif(disposal))
        reference(name, size=(16, 12))
        coalesced(name, 16, 12, 3)


def lzw_plain(indexes, min_code):
    """GIF LZW data that never grows its code: a clear code every few pixels."""
    clear = 1 << min_code
    width = min_code + 1
    acc, n, out = 0, 0, bytearray()

    def put(code):
        nonlocal acc, n
        acc |= code << n
        n += width
        while n >= 8:
            out.append(acc & 255)
            acc >>= 8
            n -= 8
    for i, v in enumerate(indexes):
        if i % (clear - 2) == 0:
            put(clear)
        put(v)
    put(clear + 1)
    if n:
        out.append(acc & 255)
    blocks = bytearray((min_code,))
    for i in range(0, len(out), 255):
        blocks += bytes((len(out[i:i + 255]),)) + out[i:i + 255]
    return bytes(blocks + b"\0")


def animated_gif(disposal):
    palette = [((k * 53) % 256, (k * 97) % 256, (k * 31) % 256) for k in range(16)]
    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", 16, 12, 0x80 | 0x03, 0, 0))
    out += b"".join(bytes(c) for c in palette)
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    frames = [(0, 0, 16, 12), (3, 2, 6, 5), (8, 5, 7, 6)]
    for i, (left, top, w, h) in enumerate(frames):
        indexes = [0 if (x + y + i) % 4 == 0 and i else (x * 3 + y * 5 + i * 7) % 15 + 1
                   for y in range(h) for x in range(w)]
        out += b"\x21\xf9\x04" + bytes((disposal << 2 | 1,)) + struct.pack("<H", 5 + 2 * i) + b"\x00\x00"
        out += b"\x2c" + struct.pack("<HHHHB", left, top, w, h, 0)
        out += lzw_plain(indexes, 4)
    return bytes(out + b"\x3b")


def coalesced(name, w, h, count):
    """The frames as a player shows them, from ImageMagick's -coalesce."""
    rgba = subprocess.check_output(["convert", os.path.join(OUT, name), "-coalesce", "-depth", "8", "rgba:-"])
    assert len(rgba) == w * h * 4 * count, name
    write(name + ".frames", rgba)


def make_inflate_seeds():
    """Seeds of the inflater's fuzz target: two bytes of output size, then a zlib stream."""
    seeds = os.path.join(os.path.dirname(OUT), "..", "..", "fuzz", "seeds", "inflate")
    os.makedirs(seeds, exist_ok=True)
    for f in os.listdir(seeds):
        os.remove(os.path.join(seeds, f))
    text = b"".join(rng.choice([b"alpha ", b"bitmap ", b"inflate ", b"\0\0\0\0"]) for _ in range(400))
    for level in (0, 1, 6, 9):
        for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_HUFFMAN_ONLY, zlib.Z_FIXED):
            c = zlib.compressobj(level, zlib.DEFLATED, 15, 9, strategy)
            data = c.compress(text) + c.flush()
            with open(os.path.join(seeds, f"l{level}_s{strategy}.z"), "wb") as f:
                f.write(struct.pack(">H", len(text)) + data)


def main():
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        os.remove(os.path.join(OUT, f))
    make_pngs()
    make_bmps()
    make_icons()
    make_gifs()
    make_inflate_seeds()
    write("corpus.txt", ("\n".join(manifest) + "\n").encode())


if __name__ == "__main__":
    main()
