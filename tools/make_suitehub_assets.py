#!/usr/bin/python3
"""Draws suitehub's pictures, icons, link cursor and start sound.

The launcher's five backgrounds (its own and one per tool category), the
about box's background, the icons of its tiles and buttons, the link cursor
of its hot-spots and the start sound go into assets/dist (the program
folder); the program's own icon, which the build puts into suitehub.exe,
goes beside the manifest. Everything is drawn here from shapes and text, so
the program folder holds only our own work; the output is committed and a
build needs no image tools. Run it again after changing a drawing:
tools/make_suitehub_assets.py
"""
import math
import os
import struct
import wave

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "assets", "dist")
MANIFEST = os.path.join(HERE, "..", "assets", "manifest")
NAVY, BLUE, SKY = (0x1B, 0x3A, 0x6B), (0x1E, 0x7B, 0xC8), (0xCF, 0xE3, 0xF7)
GREEN, ORANGE, RED, TEAL = (0x2E, 0x9E, 0x48), (0xF0, 0x8A, 0x1C), (0xD0, 0x30, 0x30), (0x1A, 0x9C, 0xA8)
WHITE, INK, GREY = (255, 255, 255), (0x20, 0x28, 0x38), (0x66, 0x70, 0x80)

# The window is 650 x 504 pixels. Its tiles lie in the white column on the
# left; the hot-spots of rows 1 to 4 lie at x 328, y 144, 232, 312, 392,
# 313 x 57 pixels each, over the boxes that the category pictures draw.
WIDTH, HEIGHT, BAR = 650, 504, 104
COLUMN = 312
ROWS_Y = [144, 232, 312, 392]
SPOT_X, SPOT_W, SPOT_H = 328, 313, 57

# The launch table: per category, the tool of each row (None: no hot-spot).
CATEGORIES = [
    ("Cleaning Tools", GREEN, [
        None,
        ("Disk Cleaner", "Finds junk files on your drives and removes them"),
        ("Registry Cleaner", "Finds registry entries that point to missing files"),
        ("Internet Traces Cleaner", "Clears browser history, cache and cookies"),
    ]),
    ("Tuning Tools", BLUE, [
        ("Start-up Manager", "Chooses the programs that start with Windows"),
        ("Process Viewer", "Shows the running programs and ends a chosen one"),
        ("Uninstaller", "Removes programs that you no longer use"),
        ("Memory Optimiser", "Frees memory and shows the processor load"),
    ]),
    ("Tweaking Tools", ORANGE, [
        ("Network Booster", "Tunes network and system settings for speed"),
        ("Windows Tweaker", "Sets Windows policies with a tick"),
        ("System Information", "Shows hardware, system and network facts"),
        None,
    ]),
    ("Privacy Tools", RED, [
        None,
        ("Privacy Cleaner", "Clears lists of recently used files and other traces"),
        ("File Shredder", "Overwrites files so that nobody can bring them back"),
        None,
    ]),
]


def font(size, bold=False):
    path = "/usr/share/fonts/truetype/dejavu/%s" % ("DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf")
    return ImageFont.truetype(path, size) if os.path.exists(path) else ImageFont.load_default()


def mix(a, b, t):
    return tuple(int(round(a[k] + (b[k] - a[k]) * t)) for k in range(3))


def gradient(w, h, first, last, horizontal=False):
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    steps = w if horizontal else h
    for i in range(steps):
        c = mix(first, last, i / max(1, steps - 1))
        d.line([(i, 0), (i, h)] if horizontal else [(0, i), (w, i)], fill=c)
    return img


def save(img, *parts, folder=ROOT, **options):
    path = os.path.join(folder, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, **options)


def logo_bar(img):
    """The bar across the top: the suite's name and a row of soft rings."""
    bar = gradient(WIDTH, BAR, NAVY, BLUE, horizontal=True)
    rings = ImageDraw.Draw(bar)
    for i in range(9):
        r = 30 + i * 14
        rings.ellipse([250 - r, 52 - r, 250 + r, 52 + r], outline=mix(NAVY, BLUE, 0.35 + i * 0.05), width=1)
    img.paste(bar, (0, 0))
    d = ImageDraw.Draw(img)
    d.text((20, 22), "Zentravio", font=font(15, True), fill=SKY)
    d.text((20, 40), "PC Brizel", font=font(30, True), fill=WHITE)
    d.text((22, 78), "care for your computer", font=font(11), fill=SKY)
    d.line([(0, BAR), (WIDTH, BAR)], fill=NAVY, width=2)


def background(title=None, colour=None, rows=None):
    img = Image.new("RGB", (WIDTH, HEIGHT), WHITE)
    logo_bar(img)
    d = ImageDraw.Draw(img)
    # The white column of the tiles, set off by a thin rule.
    d.line([(COLUMN, BAR + 8), (COLUMN, HEIGHT - 12)], fill=(0xDD, 0xE3, 0xEA), width=1)
    right = (COLUMN + 1, BAR + 2)
    img.paste(gradient(WIDTH - right[0], HEIGHT - right[1], (0xF4, 0xF8, 0xFC), WHITE), right)
    d = ImageDraw.Draw(img)
    if title is None:
        d.text((SPOT_X, 150), "Welcome", font=font(24, True), fill=NAVY)
        lines = ["Choose a group of tools on the left.",
                 "Its tools then show here: click one",
                 "to start it.",
                 "",
                 "Minimise the window to keep the",
                 "tools at hand in the notification area."]
        for i, text in enumerate(lines):
            d.text((SPOT_X, 196 + i * 22), text, font=font(13), fill=GREY)
    else:
        d.text((SPOT_X, 112), title, font=font(17, True), fill=colour)
        d.line([(SPOT_X, 136), (SPOT_X + SPOT_W, 136)], fill=colour, width=2)
        for y, tool in zip(ROWS_Y, rows):
            if tool is None:
                continue
            name, about = tool
            box = [SPOT_X, y, SPOT_X + SPOT_W - 1, y + SPOT_H - 1]
            d.rounded_rectangle(box, radius=6, fill=WHITE, outline=mix(colour, WHITE, 0.25), width=2)
            d.rectangle([SPOT_X + 2, y + 6, SPOT_X + 7, y + SPOT_H - 7], fill=colour)
            d.text((SPOT_X + 18, y + 9), name, font=font(15, True), fill=INK)
            d.text((SPOT_X + 18, y + 34), about, font=font(10), fill=GREY)
            # An arrow at the right says: click to start.
            ax, ay = SPOT_X + SPOT_W - 16, y + 17
            d.polygon([(ax, ay - 7), (ax + 9, ay), (ax, ay + 7)], fill=colour)
    return img


def launcher_backgrounds():
    save(background(), "Launcher", "launcher.png", optimize=True)
    for number, (title, colour, rows) in enumerate(CATEGORIES, start=1):
        save(background(title, colour, rows), "Launcher", "category%d.png" % number, optimize=True)


def about_background():
    # 5250 x 4065 twips.
    img = Image.new("RGB", (350, 271), WHITE)
    img.paste(gradient(350, 40, NAVY, BLUE, horizontal=True), (0, 0))
    d = ImageDraw.Draw(img)
    d.text((12, 10), "Zentravio PC Brizel", font=font(16, True), fill=WHITE)
    d.line([(12, 198), (338, 198)], fill=(0xDD, 0xE3, 0xEA), width=1)
    d.rectangle([0, 0, 349, 270], outline=NAVY, width=1)
    save(img, "Launcher", "about.png", optimize=True)


def icon(size, draw_fn):
    """Drawn at four times the size, then scaled down smoothly."""
    big = Image.new("RGBA", (size * 4, size * 4), (0, 0, 0, 0))
    draw_fn(ImageDraw.Draw(big), size * 4)
    return big.resize((size, size), Image.LANCZOS)


def magnifier(d, s):
    d.rounded_rectangle([s * 0.06, s * 0.1, s * 0.94, s * 0.78], radius=s * 0.08, fill=(0x4A, 0x5A, 0x70))
    d.rectangle([s * 0.12, s * 0.16, s * 0.88, s * 0.7], fill=SKY)
    d.rectangle([s * 0.36, s * 0.78, s * 0.64, s * 0.86], fill=(0x4A, 0x5A, 0x70))
    d.rectangle([s * 0.22, s * 0.86, s * 0.78, s * 0.92], fill=(0x4A, 0x5A, 0x70))
    d.ellipse([s * 0.36, s * 0.24, s * 0.7, s * 0.58], outline=NAVY, width=int(s * 0.06))
    d.line([(s * 0.64, s * 0.52), (s * 0.82, s * 0.68)], fill=NAVY, width=int(s * 0.09))


def control_panel(d, s):
    d.rounded_rectangle([s * 0.08, s * 0.08, s * 0.92, s * 0.92], radius=s * 0.12, fill=BLUE)
    for i, level in enumerate([0.35, 0.65, 0.45]):
        x = s * (0.28 + i * 0.22)
        d.line([(x, s * 0.2), (x, s * 0.8)], fill=WHITE, width=int(s * 0.04))
        y = s * (0.2 + 0.6 * level)
        d.rounded_rectangle([x - s * 0.08, y - s * 0.05, x + s * 0.08, y + s * 0.05], radius=s * 0.03, fill=ORANGE)


def reload_arrows(d, s):
    w = int(s * 0.12)
    d.arc([s * 0.12, s * 0.12, s * 0.88, s * 0.88], 200, 340, fill=ORANGE, width=w)
    d.arc([s * 0.12, s * 0.12, s * 0.88, s * 0.88], 20, 160, fill=ORANGE, width=w)
    d.polygon([(s * 0.78, s * 0.12), (s * 0.96, s * 0.36), (s * 0.68, s * 0.38)], fill=ORANGE)
    d.polygon([(s * 0.22, s * 0.88), (s * 0.04, s * 0.64), (s * 0.32, s * 0.62)], fill=ORANGE)
    d.ellipse([s * 0.4, s * 0.4, s * 0.6, s * 0.6], fill=NAVY)


def shield(d, s):
    d.polygon([(s * 0.5, s * 0.04), (s * 0.9, s * 0.18), (s * 0.84, s * 0.6), (s * 0.5, s * 0.96),
               (s * 0.16, s * 0.6), (s * 0.1, s * 0.18)], fill=RED)
    d.polygon([(s * 0.5, s * 0.14), (s * 0.8, s * 0.25), (s * 0.75, s * 0.58), (s * 0.5, s * 0.85)],
              fill=(0xE8, 0x60, 0x60))
    d.rounded_rectangle([s * 0.36, s * 0.42, s * 0.64, s * 0.68], radius=s * 0.03, fill=WHITE)
    d.arc([s * 0.4, s * 0.28, s * 0.6, s * 0.5], 180, 360, fill=WHITE, width=int(s * 0.05))


def language(d, s):
    d.ellipse([s * 0.08, s * 0.08, s * 0.92, s * 0.92], fill=TEAL)
    d.ellipse([s * 0.3, s * 0.08, s * 0.7, s * 0.92], outline=WHITE, width=int(s * 0.05))
    d.line([(s * 0.08, s * 0.5), (s * 0.92, s * 0.5)], fill=WHITE, width=int(s * 0.05))
    d.line([(s * 0.5, s * 0.08), (s * 0.5, s * 0.92)], fill=WHITE, width=int(s * 0.05))


def help_book(d, s):
    d.rounded_rectangle([s * 0.14, s * 0.06, s * 0.86, s * 0.94], radius=s * 0.06, fill=GREEN)
    d.rectangle([s * 0.2, s * 0.1, s * 0.8, s * 0.88], fill=(0xF6, 0xF6, 0xF0))
    d.text((s * 0.5, s * 0.5), "?", font=font(int(s * 0.62), True), fill=GREEN, anchor="mm")


def info(d, s):
    d.ellipse([s * 0.06, s * 0.06, s * 0.94, s * 0.94], fill=BLUE)
    d.ellipse([s * 0.44, s * 0.2, s * 0.56, s * 0.32], fill=WHITE)
    d.rounded_rectangle([s * 0.43, s * 0.38, s * 0.57, s * 0.8], radius=s * 0.03, fill=WHITE)


def button_icons():
    # Tiles: 48 pixels in a 67-pixel-high tile; buttons: 20 in a 41-pixel one,
    # which leaves room for the caption in the middle.
    for name, draw_fn in [("Search Computer.png", magnifier), ("Control Panel.png", control_panel),
                          ("reload_256x256.png", reload_arrows), ("1.png", shield)]:
        save(icon(48, draw_fn), name, optimize=True)
    for name, draw_fn in [("package_games_sports.png", language), ("xfce-man.png", help_book),
                          ("emblem-info.png", info)]:
        save(icon(20, draw_fn), name, optimize=True)


def program_icon():
    def draw(d, s):
        d.rounded_rectangle([s * 0.04, s * 0.04, s * 0.96, s * 0.96], radius=s * 0.2, fill=NAVY)
        for i, colour in enumerate([GREEN, BLUE, ORANGE, RED]):
            x, y = s * (0.16 + (i % 2) * 0.38), s * (0.16 + (i // 2) * 0.38)
            d.rounded_rectangle([x, y, x + s * 0.3, y + s * 0.3], radius=s * 0.06, fill=colour)
    big = icon(64, draw)
    save(big, "suitehub.ico", folder=MANIFEST, sizes=[(16, 16), (32, 32), (48, 48)])


def link_cursor():
    """A pointing hand, 32 x 32, its hot spot at the finger tip, written as a
    CUR file (an icon file of type 2 whose entry carries the hot spot)."""
    s = 32
    img = Image.new("RGBA", (s * 4, s * 4), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    k = 4
    outline, fill = (0, 0, 0, 255), (255, 255, 255, 255)
    d.rounded_rectangle([8 * k, 1 * k, 12 * k, 17 * k], radius=2 * k, fill=fill, outline=outline, width=k)
    for x in (12, 16, 20):
        d.rounded_rectangle([x * k, 9 * k, (x + 4) * k, 19 * k], radius=2 * k, fill=fill, outline=outline, width=k)
    d.rounded_rectangle([6 * k, 14 * k, 24 * k, 28 * k], radius=4 * k, fill=fill, outline=outline, width=k)
    d.rectangle([9 * k, 14 * k, 23 * k, 18 * k], fill=fill)
    d.polygon([(3 * k, 13 * k), (8 * k, 15 * k), (9 * k, 22 * k), (5 * k, 18 * k)], fill=fill, outline=outline)
    hand = img.resize((s, s), Image.LANCZOS)
    # Hard edges: a cursor is drawn with a mask, without soft shadows.
    pixels = hand.load()
    for y in range(s):
        for x in range(s):
            r, g, b, a = pixels[x, y]
            pixels[x, y] = (r, g, b, 255 if a >= 128 else 0)
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(s)):
        row_mask = 0
        for x in range(s):
            r, g, b, a = pixels[x, y]
            xor += bytes((b, g, r, a))
            row_mask = (row_mask << 1) | (0 if a else 1)
        mask += row_mask.to_bytes(4, "big")
    header = struct.pack("<IiiHHIIiiII", 40, s, s * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    hot_x, hot_y = 10, 1
    data = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", s, s, 0, 0, hot_x, hot_y, len(image), 22) + image
    path = os.path.join(ROOT, "Launcher", "link.cur")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def start_sound():
    """Two soft rising notes, a quarter of a second in all."""
    rate = 22050
    path = os.path.join(ROOT, "Sounds", "FormLoad.wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    samples = []
    for freq, length in [(660, 0.09), (990, 0.16)]:
        n = int(rate * length)
        for i in range(n):
            envelope = min(1.0, i / (rate * 0.005)) * math.exp(-i / (n / 3))
            samples.append(int(9000 * envelope * math.sin(2 * math.pi * freq * i / rate)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", v) for v in samples))


if __name__ == "__main__":
    launcher_backgrounds()
    about_background()
    button_icons()
    program_icon()
    link_cursor()
    start_sound()
