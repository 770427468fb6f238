#!/usr/bin/python3
"""Draws the pictures of privscrub, webscrub and tweaker into assets/dist.

The skins are drawn here from shapes and text, so the program folder holds
only our own work; the output is committed and a build needs no image tools.
Run it again after changing a drawing: tools/make_privacy_assets.py
"""
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "dist")
NAVY, TEAL, PANEL = (0x1F, 0x3A, 0x5F), (0x2E, 0x7D, 0x8C), (0xE8, 0xEF, 0xF7)
SIDE_TOP, SIDE_BOTTOM = (0x3B, 0x55, 0x78), (0x1B, 0x2B, 0x40)


def font(size, bold=False):
    path = "/usr/share/fonts/truetype/dejavu/" + ("DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf")
    return ImageFont.truetype(path, size) if os.path.exists(path) else ImageFont.load_default()


def vertical(d, box, top, bottom):
    x0, y0, x1, y1 = box
    for y in range(y0, y1):
        t = (y - y0) / max(1, y1 - y0 - 1)
        d.line([(x0, y), (x1 - 1, y)], fill=tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)))


def shield(d, x, y, size, colour):
    """A shield with a tick: the privacy programs' mark."""
    w, h = size, int(size * 1.2)
    d.polygon([(x, y), (x + w, y), (x + w, y + h * 0.55), (x + w / 2, y + h), (x, y + h * 0.55)], fill=colour)
    d.line([(x + w * 0.25, y + h * 0.45), (x + w * 0.45, y + h * 0.65), (x + w * 0.78, y + h * 0.25)],
           fill=(255, 255, 255), width=max(2, size // 8))


def skin(width, height, side, band, title, subtitle):
    img = Image.new("RGB", (width, height), PANEL)
    d = ImageDraw.Draw(img)
    vertical(d, (0, 0, width, band), TEAL, NAVY)
    if side:
        vertical(d, (0, band, side, height), SIDE_TOP, SIDE_BOTTOM)
    shield(d, 18, 14, 44, (0xF0, 0xC8, 0x1E))
    d.text((78, 16), title, font=font(24, True), fill=(255, 255, 255))
    d.text((80, 50), subtitle, font=font(12), fill=(0xCF, 0xE3, 0xF7))
    d.line([(0, band), (width, band)], fill=(0xF0, 0xC8, 0x1E), width=2)
    d.rectangle([0, 0, width - 1, height - 1], outline=NAVY)
    return img


def save(img, name):
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def main():
    # privscrub: 9750 x 7575 twips; pages from 2520 twips (168 px) right of
    # a side panel of 2280 twips.
    save(skin(650, 505, 152, 88, "Privacy Brizel", "Removes the traces of programs, Windows and browsers"),
         "prv_skin.png")
    # webscrub: 9690 x 7575 twips; its page area begins at 2040 twips.
    save(skin(646, 505, 128, 80, "Browser Cleaner", "Removes what the browsers leave behind"), "web_skin.png")
    # tweaker: 9750 x 7575 twips; its tabbed pages span the window.
    save(skin(650, 505, 0, 88, "Tweaker", "Windows and Internet Explorer restrictions"), "twk_skin.png")
    about = Image.new("RGB", (375, 40))
    d = ImageDraw.Draw(about)
    vertical(d, (0, 0, 375, 40), TEAL, NAVY)
    shield(d, 10, 6, 22, (0xF0, 0xC8, 0x1E))
    d.text((42, 10), "Zentravio Privacy", font=font(15, True), fill=(255, 255, 255))
    save(about, "prv_about.png")
    # The band at the foot of the about box, with the product's name again.
    foot = Image.new("RGB", (375, 22))
    d = ImageDraw.Draw(foot)
    vertical(d, (0, 0, 375, 22), NAVY, TEAL)
    d.line([(0, 0), (375, 0)], fill=(0xF0, 0xC8, 0x1E), width=1)
    d.text((10, 4), "Zentravio Privacy", font=font(11, True), fill=(255, 255, 255))
    save(foot, "prv_about_foot.png")


if __name__ == "__main__":
    main()
