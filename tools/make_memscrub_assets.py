#!/usr/bin/python3
"""Draws memscrub's and proclist's window skins and program icons.

Each skin is the whole window of its program: the title bar with the
program's name, the panel under the controls and a status line. The skins go
into assets/dist (the program folder); the icons, which the build puts into
the exes, go beside the manifest. Everything is drawn here from shapes and
text; the output is committed and a build needs no image tools. Run it again
after changing a drawing: tools/make_memscrub_assets.py
"""
import os

from PIL import Image, ImageDraw

# The suite's drawing helpers and colours, shared with the launcher's script.
from make_suitehub_assets import BLUE, GREEN, INK, MANIFEST, NAVY, SKY, TEAL, WHITE, font, gradient, icon, mix, save

# The panel colour that the windows give their frames and labels (0xF7EFE6
# as the programs write it, blue in the high byte).
PANEL = (0xE6, 0xEF, 0xF7)


def skin(width, height, bar, title, subtitle, accent, panel_box, status):
    """A window skin: a gradient title bar, a light body with a framed panel."""
    img = gradient(width, height, PANEL, mix(PANEL, SKY, 0.8))
    # The rings are drawn on the title bar alone, so that they end at its
    # lower edge instead of running on over the light body.
    band = gradient(width, bar, NAVY, accent, horizontal=True)
    rings = ImageDraw.Draw(band)
    for i in range(6):
        r = 22 + i * 12
        rings.ellipse([width - 190 - r, bar // 2 - r, width - 190 + r, bar // 2 + r], outline=mix(NAVY, accent, 0.5 + i * 0.08))
    img.paste(band, (0, 0))
    d = ImageDraw.Draw(img)
    d.text((20, 12), "Zentravio PC Brizel", font=font(12, True), fill=SKY)
    d.text((20, 30), title, font=font(24, True), fill=WHITE)
    d.text((22, bar - 18), subtitle, font=font(11), fill=SKY)
    x1, y1, x2, y2 = panel_box
    d.rectangle([x1 - 1, y1 - 1, x2 + 1, y2 + 1], outline=mix(NAVY, SKY, 0.5))
    d.rectangle([x1, y1, x2, y2], fill=PANEL)
    d.text((x1, height - 24), status, font=font(10), fill=mix(INK, PANEL, 0.35))
    d.rectangle([0, 0, width - 1, height - 1], outline=NAVY)
    return img


def memory_icon(d, s):
    """A memory module: a green board with black chips and gold contacts."""
    d.rounded_rectangle([s * 0.04, s * 0.22, s * 0.96, s * 0.74], radius=s * 0.05, fill=GREEN, outline=NAVY, width=int(s * 0.03))
    for i in range(4):
        x = s * (0.1 + i * 0.215)
        d.rectangle([x, s * 0.3, x + s * 0.16, s * 0.56], fill=INK)
    for i in range(9):
        x = s * (0.09 + i * 0.095)
        d.rectangle([x, s * 0.62, x + s * 0.05, s * 0.72], fill=(0xE8, 0xB8, 0x30))


def process_icon(d, s):
    """A window with a list of rows and a gear-like disc."""
    d.rounded_rectangle([s * 0.04, s * 0.08, s * 0.96, s * 0.92], radius=s * 0.08, fill=WHITE, outline=NAVY, width=int(s * 0.04))
    d.rectangle([s * 0.04, s * 0.08, s * 0.96, s * 0.26], fill=BLUE)
    for i in range(4):
        y = s * (0.34 + i * 0.14)
        d.rectangle([s * 0.14, y, s * 0.22, y + s * 0.08], fill=TEAL)
        d.rectangle([s * 0.28, y, s * 0.84, y + s * 0.08], fill=mix(INK, WHITE, 0.5))


def program_icon(name, draw_fn):
    save(icon(64, draw_fn), name, folder=MANIFEST, sizes=[(16, 16), (32, 32), (48, 48)])


if __name__ == "__main__":
    # memscrub: 651 x 502 pixels; the tab pages' panel lies under the tab
    # headers at 16, 112.
    save(skin(651, 502, 82, "Memvane", "Memory Optimizer and CPU Monitor", GREEN, (16, 112, 633, 416),
              "Frees physical memory for the programs you use"), "memscrub.png", optimize=True)
    program_icon("memscrub.ico", memory_icon)
    # proclist: 649 x 503 pixels; the list's frame lies at 16, 84.
    save(skin(649, 503, 74, "Laufende Prozesse", "Process Viewer", TEAL, (14, 82, 634, 446),
              "Right-click a process to refresh the list or to end it"), "proclist.png", optimize=True)
    program_icon("proclist.ico", process_icon)
