#!/usr/bin/python3
"""Draws startmgr's pictures into assets/dist: the window's skin and the
picture of an entry whose program has no icon of its own.

Everything is drawn here from shapes and text; the output is committed.
Run it again after changing a drawing: tools/make_startmgr_assets.py
"""
import os

from PIL import Image, ImageDraw

from make_regscrub_assets import ROOT, font, gradient

W, H = 650, 504          # 9750 x 7560 twips
MENU_X = 517             # the pointer crossing this column opens the File menu
INK, DEEP, MID = (0x1E, 0x3A, 0x5A), (0x10, 0x22, 0x38), (0x2E, 0x5E, 0x8E)


def skin():
    img = gradient(W, H, MID, DEEP)
    d = ImageDraw.Draw(img)
    top = gradient(W, 70, (0x3A, 0x78, 0xB0), INK, horizontal=False)
    img.paste(top, (0, 0))
    # A rocket-like arrow: programs that start with Windows.
    d.polygon([(22, 48), (38, 14), (54, 48), (38, 40)], fill=(0xF0, 0xC8, 0x1E))
    d.text((66, 10), "Startvane", font=font(26, True), fill=(255, 255, 255))
    d.text((68, 44), "programs that start with Windows", font=font(12), fill=(0xCF, 0xE3, 0xF7))
    # The menu mark: the File menu opens when the pointer crosses it.
    d.rounded_rectangle([MENU_X - 24, 34, MENU_X + 24, 58], radius=6, fill=(0x10, 0x22, 0x38),
                        outline=(0xCF, 0xE3, 0xF7))
    d.text((MENU_X - 17, 38), "Menu", font=font(11, True), fill=(255, 255, 255))
    d.line([(MENU_X, 59), (MENU_X, 66)], fill=(0xCF, 0xE3, 0xF7))
    # Frames behind the list and the buttons.
    d.rectangle([6, 74, W - 7, 104], outline=(0x5A, 0x8A, 0xBA))
    d.rectangle([6, 108, W - 7, 472], outline=(0x5A, 0x8A, 0xBA))
    d.rectangle([6, 472, W - 7, H - 4], outline=(0x5A, 0x8A, 0xBA))
    img.save(os.path.join(ROOT, "startmgr.png"), optimize=True)


def entry_icon():
    """A program window on a transparent ground, 16 x 16."""
    img = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([4, 8, 59, 55], fill=(255, 255, 255, 255), outline=(0x2E, 0x5E, 0x8E, 255), width=4)
    d.rectangle([4, 8, 59, 20], fill=(0x2E, 0x5E, 0x8E, 255))
    d.polygon([(22, 28), (22, 48), (42, 38)], fill=(0x1E, 0x9E, 0x3A, 255))
    img.resize((16, 16), Image.LANCZOS).save(os.path.join(ROOT, "startmgr_entry.png"), optimize=True)


if __name__ == "__main__":
    skin()
    entry_icon()
