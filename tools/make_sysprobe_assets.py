#!/usr/bin/python3
"""Draws the skin of sysprobe, the system information program, into assets/dist.

The skin is drawn here from shapes and text, so the program folder holds only
our own work; the output is committed and a build needs no image tools.
Run it again after changing the drawing: tools/make_sysprobe_assets.py
"""
import os

from PIL import Image, ImageDraw

from make_privacy_assets import font, vertical

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "dist")
NAVY, STEEL, PANEL = (0x1A, 0x2E, 0x4A), (0x3C, 0x6E, 0x9E), (0xEC, 0xF0, 0xF4)
ACCENT = (0x7F, 0xD1, 0x6A)


def chip(d, x, y, size):
    """A processor chip with pins: the program's mark."""
    pin = max(2, size // 10)
    for i in range(4):
        offset = size * (i + 1) // 5
        d.rectangle([x + offset - pin // 2, y - pin * 2, x + offset + pin // 2, y + size + pin * 2], fill=ACCENT)
        d.rectangle([x - pin * 2, y + offset - pin // 2, x + size + pin * 2, y + offset + pin // 2], fill=ACCENT)
    d.rectangle([x, y, x + size, y + size], fill=(0x22, 0x33, 0x44), outline=(255, 255, 255), width=2)
    d.rectangle([x + size // 3, y + size // 3, x + size * 2 // 3, y + size * 2 // 3], outline=ACCENT, width=2)


def main():
    # The window is 9735 x 7425 twips (649 x 495 px); its tabs begin at
    # 1200 twips (80 px) from the top.
    width, height, band = 649, 495, 72
    img = Image.new("RGB", (width, height), PANEL)
    d = ImageDraw.Draw(img)
    vertical(d, (0, 0, width, band), STEEL, NAVY)
    chip(d, 22, 16, 38)
    d.text((82, 12), "System Information", font=font(24, True), fill=(255, 255, 255))
    d.text((84, 46), "Your computer's hardware, Windows, drives and processes", font=font(12),
           fill=(0xD0, 0xE0, 0xF0))
    d.line([(0, band), (width, band)], fill=ACCENT, width=2)
    d.rectangle([0, 0, width - 1, height - 1], outline=NAVY)
    path = os.path.join(ROOT, "sys_skin.png")
    img.save(path, optimize=True)


if __name__ == "__main__":
    main()
