#!/usr/bin/python3
"""Draws diskscrub's pictures and its loading animation into assets/dist.

Everything is drawn here from shapes and text, so the program folder holds
only our own work; the output is committed and a build needs no image tools.
The pictures are 8-bit BMP and ICO files, which the system's own picture
loader reads. The program's own icon, which the build puts into the exe,
goes beside the manifest. Run it again after changing a drawing:
tools/make_diskscrub_assets.py
"""
import math
import os

from PIL import Image, ImageDraw

from make_regscrub_assets import font, gradient
from make_suitehub_assets import MANIFEST
from make_suitehub_assets import icon as smooth_icon

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "dist")
GRAPHICS = os.path.join(ROOT, "Graphics", "diskscrub")
NAVY, BLUE, SKY, ORANGE, GREEN = (0x1E, 0x3A, 0x6B), (0x2F, 0x6F, 0xC0), (0xD9, 0xE9, 0xF7), (0xFF, 0x80, 0x00), (0x2E, 0x9E, 0x4A)


def save_bmp(img, name):
    os.makedirs(GRAPHICS, exist_ok=True)
    img.convert("RGB").quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).save(
        os.path.join(GRAPHICS, name))


def save_ico(img, name):
    os.makedirs(GRAPHICS, exist_ok=True)
    img.save(os.path.join(GRAPHICS, name), sizes=[(32, 32)])


def disk(d, x, y, s, colour):
    """A hard disk seen from above."""
    d.rounded_rectangle([x, y, x + s, y + s * 0.7], radius=s // 8, fill=colour, outline=(40, 40, 40))
    d.ellipse([x + s * 0.2, y + s * 0.1, x + s * 0.7, y + s * 0.6], fill=(220, 220, 220), outline=(90, 90, 90))
    d.ellipse([x + s * 0.4, y + s * 0.3, x + s * 0.5, y + s * 0.4], fill=(90, 90, 90))
    d.rectangle([x + s * 0.78, y + s * 0.5, x + s * 0.9, y + s * 0.58], fill=GREEN)


def splash():
    img = gradient(400, 300, NAVY, BLUE)
    d = ImageDraw.Draw(img)
    for i in range(7):
        d.arc([230 - i * 22, 40 - i * 22, 430 + i * 22, 240 + i * 22], 100, 260, fill=(90, 140, 210), width=2)
    disk(d, 40, 50, 90, (0xB0, 0xB8, 0xC8))
    d.text((150, 62), "Disk Brizel", font=font(34, True), fill=(255, 255, 255))
    d.text((152, 108), "finds and removes junk files", font=font(14), fill=SKY)
    d.rectangle([0, 176, 400, 180], fill=ORANGE)
    d.text((12, 270), "Zentravio PC maintenance suite", font=font(11), fill=SKY)
    save_bmp(img, "splash.bmp")


def banner():
    img = gradient(640, 56, NAVY, BLUE, horizontal=True)
    d = ImageDraw.Draw(img)
    disk(d, 12, 10, 40, (0xB0, 0xB8, 0xC8))
    d.text((64, 8), "Disk Brizel", font=font(24, True), fill=(255, 255, 255))
    d.text((250, 18), "junk file cleaner", font=font(13), fill=SKY)
    save_bmp(img, "banner.bmp")


def side():
    img = gradient(152, 506, BLUE, NAVY)
    d = ImageDraw.Draw(img)
    for i in range(9):
        d.ellipse([-60 + i * 4, 300 + i * 18, 200 - i * 4, 560 - i * 6], outline=(80, 130, 200), width=1)
    disk(d, 26, 60, 100, (0xB0, 0xB8, 0xC8))
    d.text((18, 200), "Disk", font=font(26, True), fill=(255, 255, 255))
    d.text((18, 232), "Brizel", font=font(26, True), fill=(255, 255, 255))
    save_bmp(img, "side.bmp")


def icon(draw):
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    draw(ImageDraw.Draw(img))
    return img


def icons():
    save_ico(icon(lambda d: disk(d, 2, 6, 28, (0xB0, 0xB8, 0xC8))), "drive.ico")
    save_ico(icon(lambda d: disk(d, 2, 6, 28, (0x60, 0x90, 0xD0))), "program.ico")
    save_ico(icon(lambda d: (d.ellipse([2, 2, 29, 29], fill=BLUE),
                             d.text((11, 4), "?", font=font(20, True), fill=(255, 255, 255)))), "help.ico")
    save_ico(icon(lambda d: (d.ellipse([2, 2, 29, 29], fill=GREEN),
                             d.text((13, 4), "i", font=font(20, True), fill=(255, 255, 255)))), "about.ico")

    def magnifier(colour):
        return lambda d: (d.ellipse([3, 3, 21, 21], outline=colour, width=4), d.line([18, 18, 29, 29], fill=colour, width=5))
    save_ico(icon(magnifier(NAVY)), "full.ico")
    save_ico(icon(lambda d: (magnifier(ORANGE)(d), d.polygon([(22, 2), (30, 2), (24, 12)], fill=ORANGE))), "fast.ico")
    save_ico(icon(lambda d: (d.rectangle([2, 8, 29, 27], fill=(0xF0, 0xC8, 0x40), outline=(120, 90, 0)),
                             d.rectangle([2, 4, 13, 9], fill=(0xF0, 0xC8, 0x40), outline=(120, 90, 0)))), "custom.ico")
    save_ico(icon(lambda d: (d.polygon([(16, 2), (29, 8), (26, 22), (16, 30), (6, 22), (3, 8)], fill=GREEN),
                             d.line([9, 16, 14, 22, 23, 10], fill=(255, 255, 255), width=3))), "privacy.ico")
    save_ico(icon(lambda d: (d.ellipse([6, 6, 26, 26], outline=(90, 90, 90), width=6),
                             d.ellipse([12, 12, 20, 20], fill=(200, 200, 200)))), "tweak.ico")


def program_icon():
    """A hard disk with a broom sweeping across it, for the title and task bars."""
    def draw(d, s):
        d.rounded_rectangle([s * 0.04, s * 0.3, s * 0.84, s * 0.9], radius=s * 0.08, fill=(0xB0, 0xB8, 0xC8),
                            outline=NAVY, width=int(s * 0.04))
        d.ellipse([s * 0.14, s * 0.38, s * 0.56, s * 0.82], fill=(0xE4, 0xE8, 0xEE), outline=(90, 90, 90),
                  width=int(s * 0.02))
        d.ellipse([s * 0.3, s * 0.55, s * 0.4, s * 0.65], fill=(90, 90, 90))
        d.rectangle([s * 0.66, s * 0.74, s * 0.78, s * 0.8], fill=GREEN)
        # The broom: a handle from the top right down to a fan of bristles.
        d.line([s * 0.95, s * 0.04, s * 0.62, s * 0.5], fill=(0x8B, 0x5A, 0x2B), width=int(s * 0.07))
        d.polygon([(s * 0.56, s * 0.42), (s * 0.72, s * 0.55), (s * 0.56, s * 0.78), (s * 0.36, s * 0.62)],
                  fill=ORANGE, outline=(0x9A, 0x4A, 0x00))
    smooth_icon(64, draw).save(os.path.join(MANIFEST, "diskscrub.ico"), sizes=[(16, 16), (32, 32), (48, 48)])


def loading():
    """Twelve frames of a turning ring of dots on white."""
    frames = []
    for f in range(12):
        img = Image.new("RGB", (64, 64), (255, 255, 255))
        d = ImageDraw.Draw(img)
        for k in range(12):
            a = math.radians(k * 30 - 90)
            age = (f - k) % 12
            shade = min(235, 40 + age * 18)
            c = (shade, min(235, 80 + age * 14), 235) if age < 11 else (235, 235, 235)
            x, y = 32 + 22 * math.cos(a), 32 + 22 * math.sin(a)
            r = 5 if age == 0 else 4
            d.ellipse([x - r, y - r, x + r, y + r], fill=c)
        frames.append(img.convert("P", palette=Image.Palette.ADAPTIVE, colors=64))
    frames[0].save(os.path.join(ROOT, "loading.gif"), save_all=True, append_images=frames[1:], duration=80,
                   loop=0, disposal=1, optimize=False)


if __name__ == "__main__":
    splash()
    banner()
    side()
    icons()
    program_icon()
    loading()
