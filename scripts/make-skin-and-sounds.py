#!/usr/bin/env python3
"""Draws the default skin's small images and the alarm tones.

The files it writes are kept in the repository; run it again only to change them:
    scripts/make-skin-and-sounds.py
"""
import math
import os
import struct
import wave
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a)"""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


ACCENT = (0x2E, 0x9C, 0xDB, 0xFF)
BORDER = (0x6A, 0x74, 0x80, 0xFF)
FILL = (0x1B, 0x1F, 0x24, 0xFF)
CLEAR = (0, 0, 0, 0)
LIGHT = (0xD0, 0xD6, 0xDC, 0xFF)


def box(checked):
    def pixel(x, y):
        if x in (0, 13) or y in (0, 13):
            return BORDER
        if checked and 3 <= x <= 10 and 3 <= y <= 10:
            return ACCENT
        return FILL
    return pixel


def radio(checked):
    """A ring of BORDER around FILL, with an ACCENT dot when checked; edges antialiased
    by sampling each pixel 4 x 4 times."""
    centre = 6.5

    def coverage(x, y, inside):
        hits = 0
        for i in range(4):
            for j in range(4):
                dx = x + (i + 0.5) / 4 - 0.5 - centre
                dy = y + (j + 0.5) / 4 - 0.5 - centre
                hits += inside(math.hypot(dx, dy))
        return hits / 16

    def blend(under, over, alpha):
        return tuple(round(u * (1 - alpha) + o * alpha) for u, o in zip(under, over))

    def pixel(x, y):
        outer = coverage(x, y, lambda d: d <= 7.0)
        if outer == 0:
            return CLEAR
        colour = BORDER
        colour = blend(colour, FILL, coverage(x, y, lambda d: d <= 5.5))
        if checked:
            colour = blend(colour, ACCENT, coverage(x, y, lambda d: d <= 3.5))
        return colour[:3] + (round(255 * outer),)
    return pixel


def arrow(pointing_down):
    def pixel(x, y):
        row = y if pointing_down else 5 - y
        return LIGHT if abs(x - 4.5) <= 5 - row - 0.5 else CLEAR
    return pixel


def tone(path, frequencies, seconds=0.6, rate=8000):
    frames = bytearray()
    count = int(seconds * rate)
    for i in range(count):
        t = i / rate
        f = frequencies[int(t / seconds * len(frequencies)) % len(frequencies)]
        envelope = min(1.0, i / 200, (count - i) / 200)
        sample = int(128 + 90 * envelope * math.sin(2 * math.pi * f * t))
        frames.append(max(0, min(255, sample)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    skin = os.path.join(ROOT, "skin", "default")
    os.makedirs(skin, exist_ok=True)
    write_png(os.path.join(skin, "checkbox_on.png"), 14, 14, box(True))
    write_png(os.path.join(skin, "checkbox_off.png"), 14, 14, box(False))
    write_png(os.path.join(skin, "radio_on.png"), 14, 14, radio(True))
    write_png(os.path.join(skin, "radio_off.png"), 14, 14, radio(False))
    write_png(os.path.join(skin, "arrow_down.png"), 10, 6, arrow(True))
    write_png(os.path.join(skin, "arrow_up.png"), 10, 6, arrow(False))

    sounds = os.path.join(ROOT, "sound", "en_us")
    os.makedirs(sounds, exist_ok=True)
    tones = {
        "loss.wav": [440, 330],
        "io.wav": [660, 880],
        "motion.wav": [880, 0, 880],
        "analyse.wav": [520, 620, 720],
        "blind.wav": [300, 0, 300],
        "diskfull.wav": [1000, 800, 600],
        "diskerror.wav": [1200, 0, 1200, 0],
    }
    for name, frequencies in tones.items():
        tone(os.path.join(sounds, name), frequencies)


if __name__ == "__main__":
    main()
