#!/usr/bin/python3
"""Draws startmgr's pictures into assets/dist: the window's skin and the
picture of an entry whose program has no icon of its own.

Everything is drawn here from shapes and text; the output is committed.
Run it again after changing a drawing: tools/make_startmgr_assets.py
"""
import math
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


def menu_icons():
    """The pictures of the File and Edit menus, 16 x 16 on a transparent ground."""
    def canvas():
        img = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
        return img, ImageDraw.Draw(img)

    def save(img, name):
        img.resize((16, 16), Image.LANCZOS).save(os.path.join(ROOT, "startmgr_%s.png" % name), optimize=True)

    blue, green, red, gold = (0x2E, 0x5E, 0x8E, 255), (0x1E, 0x9E, 0x3A, 255), (0xD8, 0x1E, 0x1E, 255), \
        (0xF0, 0xC8, 0x1E, 255)
    img, d = canvas()  # Show: a window
    d.rectangle([4, 8, 59, 55], fill=(255, 255, 255, 255), outline=blue, width=5)
    d.rectangle([4, 8, 59, 22], fill=blue)
    save(img, "show")
    img, d = canvas()  # Setting: a cog
    for i in range(8):
        a = i * math.pi / 4
        d.line([(32, 32), (32 + 28 * math.cos(a), 32 + 28 * math.sin(a))], fill=(0x60, 0x60, 0x70, 255), width=10)
    d.ellipse([12, 12, 52, 52], fill=(0x80, 0x80, 0x90, 255))
    d.ellipse([24, 24, 40, 40], fill=(0, 0, 0, 0))
    save(img, "setting")
    img, d = canvas()  # Exit: a door with an arrow
    d.rectangle([8, 4, 36, 60], fill=(0x8B, 0x5A, 0x2B, 255))
    d.polygon([(34, 24), (50, 24), (50, 14), (62, 32), (50, 50), (50, 40), (34, 40)], fill=red)
    save(img, "exit")
    img, d = canvas()  # Create: a plus
    d.rectangle([26, 6, 38, 58], fill=green)
    d.rectangle([6, 26, 58, 38], fill=green)
    save(img, "create")
    img, d = canvas()  # Delete: a cross
    d.line([(10, 10), (54, 54)], fill=red, width=12)
    d.line([(54, 10), (10, 54)], fill=red, width=12)
    save(img, "delete")
    img, d = canvas()  # Modify: a pencil
    d.polygon([(8, 56), (12, 42), (46, 8), (56, 18), (22, 52)], fill=gold, outline=(0x9A, 0x6A, 0x00, 255))
    d.polygon([(8, 56), (12, 42), (22, 52)], fill=(0x40, 0x40, 0x40, 255))
    save(img, "modify")


if __name__ == "__main__":
    skin()
    entry_icon()
    menu_icons()
