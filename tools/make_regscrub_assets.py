#!/usr/bin/python3
"""Draws regscrub's pictures, animations and click sound into assets/dist.

Everything is drawn here from shapes and text, so the program folder holds
only our own work; the output is committed and a build needs no image tools.
Run it again after changing a drawing: tools/make_regscrub_assets.py
"""
import math
import os
import struct
import wave

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "dist")
GRAPHICS = os.path.join(ROOT, "Graphics")
NAVY, BLUE, SKY = (0x2D, 0x58, 0x99), (0x13, 0x84, 0xB5), (0xCF, 0xE3, 0xF7)
RED, ORANGE, GREEN, YELLOW = (0xD8, 0x1E, 0x1E), (0xFF, 0x80, 0x00), (0x1E, 0x9E, 0x3A), (0xF0, 0xC8, 0x1E)


def font(size, bold=False):
    names = ["DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"]
    for folder in ["/usr/share/fonts/truetype/dejavu"]:
        for n in names:
            p = os.path.join(folder, n)
            if os.path.exists(p):
                return ImageFont.truetype(p, size)
    return ImageFont.load_default()


def gradient(w, h, top, bottom, horizontal=False):
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    steps = w if horizontal else h
    for i in range(steps):
        t = i / max(1, steps - 1)
        c = tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3))
        if horizontal:
            d.line([(i, 0), (i, h)], fill=c)
        else:
            d.line([(0, i), (w, i)], fill=c)
    return img


def save(img, *parts):
    path = os.path.join(ROOT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def ball(size, colour):
    """A shaded round bullet on a transparent ground."""
    img = Image.new("RGBA", (size * 4, size * 4), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([0, 0, size * 4 - 1, size * 4 - 1], fill=colour + (255,))
    hl = tuple(min(255, c + 110) for c in colour)
    d.ellipse([size, size // 2 + 1, size * 2 + 2, size * 2], fill=hl + (255,))
    return img.resize((size, size), Image.LANCZOS)


def banner():
    img = gradient(1280, 66, NAVY, BLUE, horizontal=True)
    d = ImageDraw.Draw(img)
    for i in range(12):
        d.ellipse([900 + i * 30, -40 + i * 4, 1020 + i * 30, 80 + i * 4], outline=(255, 255, 255, ), width=1)
    d.text((20, 10), "regscrub", font=font(30, True), fill=(255, 255, 255))
    d.text((200, 24), "registry scan and repair", font=font(15), fill=SKY)
    save(img, "Graphics", "banner.png")
    save(gradient(64, 25, (0x3C, 0x3C, 0x3C), (0x10, 0x10, 0x10)), "Graphics", "bottombar.png")


def bullets():
    for name, colour in [("blue", (0x40, 0x60, 0xD0)), ("nile", (0x20, 0xB0, 0xD8)), ("red", RED), ("green", GREEN)]:
        save(ball(10, colour), "Graphics", "bullet_%s.png" % name)
    save(ball(16, BLUE), "Graphics", "report_bullet.png")
    save(ball(16, (0x52, 0x8B, 0xEB)), "Graphics", "main_bullet.png")


def risk_pictures():
    for name, colour, letter, ink in [("low", GREEN, "L", (255, 255, 255)), ("medium", ORANGE, "M", (0, 0, 0x80)),
                                      ("high", RED, "H", (255, 255, 255))]:
        # Found-errors rows hold two lines of text beside the bar.
        bar = Image.new("RGB", (32, 28), (255, 255, 255))
        bar.paste(gradient(28, 22, tuple(min(255, c + 60) for c in colour), colour), (2, 3))
        ImageDraw.Draw(bar).rectangle([2, 3, 29, 24], outline=(0x60, 0x60, 0x60))
        save(bar, "Graphics", "risk_bar_%s.png" % name)
        box = Image.new("RGB", (23, 16), (255, 255, 255))
        d = ImageDraw.Draw(box)
        d.rounded_rectangle([3, 0, 19, 15], radius=3, fill=colour)
        d.text((11, 8), letter, font=font(11, True), fill=ink, anchor="mm")
        save(box, "Graphics", "risk_box_%s.png" % name)
        legend = gradient(40, 15, tuple(min(255, c + 60) for c in colour), colour)
        save(legend, "Graphics", "legend_%s.png" % name)


def animation(frames, name, duration):
    frames[0].save(os.path.join(GRAPHICS, name), save_all=True, append_images=frames[1:], duration=duration, loop=0)


def scan_gif():
    """A magnifying glass sweeping over a registry tree."""
    frames = []
    for i in range(12):
        img = Image.new("RGB", (49, 25), (255, 255, 255))
        d = ImageDraw.Draw(img)
        for row in range(3):
            d.line([(4, 5 + row * 7), (44, 5 + row * 7)], fill=(0xC0, 0xC8, 0xD8))
        x = 8 + int(16 * (1 + math.sin(i * math.pi / 6)))
        d.ellipse([x - 7, 3, x + 7, 17], outline=NAVY, width=2)
        d.line([(x + 5, 15), (x + 10, 21)], fill=NAVY, width=3)
        frames.append(img)
    animation(frames, "scan.gif", 80)


def loading_gif():
    """Twelve spokes turning, under a disk picture."""
    frames = []
    for i in range(12):
        img = Image.new("RGB", (89, 121), (255, 255, 255))
        d = ImageDraw.Draw(img)
        d.rounded_rectangle([14, 6, 74, 56], radius=6, fill=SKY, outline=NAVY, width=2)
        d.rectangle([30, 6, 58, 22], fill=(255, 255, 255), outline=NAVY)
        for k in range(12):
            a = (k / 12) * 2 * math.pi
            shade = 230 - int(200 * (((k - i) % 12) / 11))
            c = (shade, shade, 255)
            d.line([(44 + 10 * math.cos(a), 90 + 10 * math.sin(a)), (44 + 22 * math.cos(a), 90 + 22 * math.sin(a))],
                   fill=c, width=4)
        frames.append(img)
    animation(frames, "loading.gif", 90)


def icon(draw_fn, name):
    img = Image.new("RGBA", (96, 96), (0, 0, 0, 0))
    draw_fn(ImageDraw.Draw(img))
    save(img.resize((24, 24), Image.LANCZOS), name)


def main_icons():
    def globe(d):
        d.ellipse([6, 6, 90, 90], fill=BLUE, outline=NAVY, width=5)
        d.arc([28, 6, 68, 90], 0, 360, fill=(255, 255, 255), width=4)
        d.line([(6, 48), (90, 48)], fill=(255, 255, 255), width=4)

    def help_(d):
        d.ellipse([6, 6, 90, 90], fill=GREEN)
        d.text((48, 50), "?", font=font(64, True), fill=(255, 255, 255), anchor="mm")

    def magnifier(colour):
        def f(d):
            d.ellipse([8, 8, 64, 64], outline=colour, width=10)
            d.line([(58, 58), (88, 88)], fill=colour, width=14)
        return f

    def restore(d):
        d.arc([10, 10, 86, 86], 40, 320, fill=ORANGE, width=12)
        d.polygon([(66, 4), (90, 30), (60, 36)], fill=ORANGE)

    def about(d):
        d.ellipse([6, 6, 90, 90], fill=NAVY)
        d.text((48, 50), "i", font=font(64, True), fill=(255, 255, 255), anchor="mm")

    def ignore(d):
        d.ellipse([8, 8, 88, 88], outline=RED, width=10)
        d.line([(22, 74), (74, 22)], fill=RED, width=10)

    icon(globe, "ln.png")
    icon(help_, "hl.png")
    icon(magnifier(NAVY), "sc.png")
    icon(magnifier(BLUE), "qs.png")
    icon(restore, "re.png")
    icon(about, "ab.png")
    icon(ignore, "ig.png")


def main_frame():
    # 11700 x 9075 twips at 15 a pixel.
    img = Image.new("RGB", (780, 605), (255, 255, 255))
    img.paste(gradient(780, 90, NAVY, BLUE, horizontal=True), (0, 0))
    d = ImageDraw.Draw(img)
    d.text((24, 18), "regscrub", font=font(34, True), fill=(255, 255, 255))
    d.text((26, 62), "keeps your registry clean", font=font(13), fill=SKY)
    img.paste(gradient(780, 30, (0x3C, 0x3C, 0x3C), (0x10, 0x10, 0x10)), (0, 575))
    d.rectangle([0, 0, 779, 604], outline=NAVY, width=2)
    save(img, "Graphics", "mainframe.png")


def splash_and_about():
    img = gradient(400, 300, (0xC0, 0x10, 0x10), (0x60, 0x00, 0x00))
    d = ImageDraw.Draw(img)
    for r in range(40, 400, 40):
        d.ellipse([300 - r, 120 - r, 300 + r, 120 + r], outline=(0xD0, 0x30, 0x30), width=1)
    d.text((30, 90), "regscrub", font=font(52, True), fill=(255, 255, 255))
    d.text((34, 160), "Zentravio maintenance suite", font=font(16), fill=(0xFF, 0xD0, 0xD0))
    d.text((34, 200), "loading...", font=font(12), fill=(0xFF, 0xD0, 0xD0))
    save(img, "Graphics", "splash.png")
    about = Image.new("RGB", (350, 270), (255, 255, 255))
    about.paste(gradient(350, 36, NAVY, BLUE, horizontal=True), (0, 0))
    ImageDraw.Draw(about).text((12, 8), "About regscrub", font=font(15, True), fill=(255, 255, 255))
    ImageDraw.Draw(about).rectangle([0, 0, 349, 269], outline=NAVY, width=2)
    save(about, "Graphics", "about.png")
    big = Image.new("RGBA", (192, 192), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    d.rounded_rectangle([8, 8, 184, 184], radius=30, fill=BLUE)
    d.ellipse([40, 40, 130, 130], outline=(255, 255, 255), width=16)
    d.line([(118, 118), (168, 168)], fill=(255, 255, 255), width=22)
    save(big.resize((48, 48), Image.LANCZOS), "Graphics", "about_icon.png")


def click_wav():
    rate = 22050
    path = os.path.join(ROOT, "Sounds", "Click.wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        n = int(rate * 0.03)
        samples = (int(12000 * math.exp(-i / (n / 5)) * math.sin(2 * math.pi * 1800 * i / rate)) for i in range(n))
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples))


if __name__ == "__main__":
    os.makedirs(GRAPHICS, exist_ok=True)
    banner()
    bullets()
    risk_pictures()
    scan_gif()
    loading_gif()
    main_icons()
    main_frame()
    splash_and_about()
    click_wav()
