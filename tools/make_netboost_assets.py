#!/usr/bin/python3
"""Draws netboost's pictures into assets/dist: the window's skin with its
white panel, and the small "recommended" picture beside the connection list.

Everything is drawn here from shapes and text; the output is committed.
Run it again after changing a drawing: tools/make_netboost_assets.py
"""
import math
import os

from PIL import Image, ImageDraw

from make_regscrub_assets import ROOT, font, gradient

W, H = 651, 504                      # 9765 x 7560 twips
PANEL = (16, 96, 16 + 625, 96 + 329)  # 240,1440; 9375 x 4935 twips


def skin():
    img = gradient(W, H, (0x12, 0x3D, 0x6B), (0x08, 0x1A, 0x30))
    d = ImageDraw.Draw(img)
    band = gradient(W, 84, (0x1F, 0x6F, 0xB8), (0x12, 0x3D, 0x6B))
    img.paste(band, (0, 0))
    # A speedometer: the needle well into the fast side.
    cx, cy, r = 46, 56, 34
    d.pieslice([cx - r, cy - r, cx + r, cy + r], 180, 360, fill=(0x0B, 0x24, 0x40), outline=(255, 255, 255))
    for i in range(7):
        a = math.pi + i * math.pi / 6
        d.line([(cx + (r - 8) * math.cos(a), cy + (r - 8) * math.sin(a)),
                (cx + (r - 2) * math.cos(a), cy + (r - 2) * math.sin(a))], fill=(255, 255, 255), width=2)
    a = math.pi * 1.78
    d.line([(cx, cy), (cx + (r - 6) * math.cos(a), cy + (r - 6) * math.sin(a))], fill=(0xF0, 0x50, 0x28), width=3)
    d.text((92, 12), "netboost", font=font(28, True), fill=(255, 255, 255))
    d.text((94, 50), "network and system speed settings", font=font(13), fill=(0xCF, 0xE3, 0xF7))
    # The white panel that carries the check boxes.
    d.rectangle([PANEL[0] - 2, PANEL[1] - 2, PANEL[2] + 1, PANEL[3] + 1], fill=(0x8A, 0xB4, 0xDC))
    d.rectangle(PANEL, fill=(255, 255, 255))
    img.save(os.path.join(ROOT, "netboost.png"), optimize=True)


def recommended():
    """A golden star on a transparent ground, 16 x 16."""
    img = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 30 if i % 2 == 0 else 13
        points.append((32 + r * math.cos(a), 33 + r * math.sin(a)))
    d.polygon(points, fill=(0xF0, 0xB4, 0x1E, 255), outline=(0x9A, 0x6A, 0x00, 255))
    img.resize((16, 16), Image.LANCZOS).save(os.path.join(ROOT, "netboost_rec.png"), optimize=True)


if __name__ == "__main__":
    skin()
    recommended()
