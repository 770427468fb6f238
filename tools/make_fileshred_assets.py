#!/usr/bin/python3
"""Draws fileshred's window picture.

The wizard's background (650 x 504 pixels, the window's size) goes into
assets/dist/Graphics: a navy title band with a shredder drawn from shapes,
a light panel where the wizard's pages lie, and a bar under it for the
Back, Next and Exit buttons. The output is committed, so a build needs no
image tools. Run it again after changing the drawing:
tools/make_fileshred_assets.py
"""
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "dist", "Graphics", "fileshred.png")
NAVY, BLUE, SKY = (0x1B, 0x3A, 0x6B), (0x1E, 0x7B, 0xC8), (0xEE, 0xF4, 0xFB)
WHITE, LINE, BAR, RED = (255, 255, 255), (0xB8, 0xC8, 0xDC), (0xDD, 0xE6, 0xF0), (0xD0, 0x30, 0x30)

# Window 650 x 504; the pages lie at 16, 88 (617 x 353 pixels).
WIDTH, HEIGHT, BAND = 650, 504, 80
PAGE = (16, 88, 16 + 617, 88 + 353)


def blend(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def shredder(d, x, y):
    """A sheet of paper going into a shredder, coming out in strips."""
    d.rectangle([x + 10, y, x + 38, y + 22], fill=WHITE, outline=LINE)
    for k in range(4):
        d.line([x + 14, y + 5 + k * 4, x + 34, y + 5 + k * 4], fill=LINE)
    d.rounded_rectangle([x, y + 20, x + 48, y + 38], radius=4, fill=(0x2A, 0x2F, 0x3A), outline=(0x10, 0x12, 0x18))
    d.rectangle([x + 6, y + 27, x + 42, y + 30], fill=(0x0A, 0x0A, 0x0A))
    d.ellipse([x + 38, y + 23, x + 44, y + 29], fill=RED)
    for k in range(6):
        sx = x + 8 + k * 6
        d.rectangle([sx, y + 38, sx + 3, y + 52 + (k % 3) * 3], fill=WHITE, outline=LINE)


def main():
    img = Image.new("RGB", (WIDTH, HEIGHT), WHITE)
    d = ImageDraw.Draw(img)
    for y in range(BAND):
        d.line([0, y, WIDTH, y], fill=blend(NAVY, BLUE, y / BAND))
    d.line([0, BAND, WIDTH, BAND], fill=(0x0F, 0x25, 0x48))
    shredder(d, 22, 8)
    d.rectangle([0, BAND + 1, WIDTH, HEIGHT], fill=SKY)
    d.rounded_rectangle(PAGE, radius=6, fill=WHITE, outline=LINE)
    d.rectangle([0, 450, WIDTH, HEIGHT], fill=BAR)
    d.line([0, 450, WIDTH, 450], fill=LINE)
    d.rectangle([0, 0, WIDTH - 1, HEIGHT - 1], outline=NAVY)
    img.save(OUT, optimize=True)


if __name__ == "__main__":
    main()
