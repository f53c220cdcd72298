#!/usr/bin/env python3
"""Draws the playback dialog's small images (kept in playback/skin/button).

Run it again only to change them:
    scripts/make-playback-skin.py
"""
import importlib.util
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
spec = importlib.util.spec_from_file_location(
    "skin", os.path.join(ROOT, "scripts", "make-skin-and-sounds.py"))
skin = importlib.util.module_from_spec(spec)
spec.loader.exec_module(skin)

CLEAR = (0, 0, 0, 0)
LIGHT = (0xD0, 0xD6, 0xDC, 0xFF)
GREY = (0x6A, 0x74, 0x80, 0xFF)


def legend(colour, filled):
    def pixel(x, y):
        edge = x in (0, 13) or y in (0, 13)
        if edge:
            return colour if filled else GREY
        return colour if filled and 2 <= x <= 11 and 2 <= y <= 11 else CLEAR
    return pixel


def triangle(pointing_down, w=23, h=20):
    def pixel(x, y):
        row = (y - 6) if pointing_down else (13 - y)
        if 0 <= row <= 7 and abs(x - 11) <= 7 - row:
            return LIGHT
        return CLEAR
    return pixel


def cross(w=23, h=20, colour=LIGHT):
    def pixel(x, y):
        cx, cy = x - w // 2, y - h // 2
        if abs(cx) <= 6 and abs(cy) <= 6 and (abs(cx - cy) <= 1 or abs(cx + cy) <= 1):
            return colour
        return CLEAR
    return pixel


def flag(x, y):
    if 4 <= x <= 5 and 3 <= y <= 19:
        return LIGHT
    if 6 <= x <= 17 and 3 <= y <= 10:
        return (0x2E, 0x9C, 0xDB, 0xFF)
    return CLEAR


def disk(x, y):
    if 3 <= x <= 18 and 3 <= y <= 18:
        if 6 <= x <= 15 and 4 <= y <= 8:
            return LIGHT
        return (0x2E, 0x9C, 0xDB, 0xFF)
    return CLEAR


def film(x, y):
    if 2 <= x <= 19 and 5 <= y <= 16:
        if (y in (6, 15)) and x % 3 == 0:
            return CLEAR
        return (0x1E, 0xD2, 0xA8, 0xFF)
    return CLEAR


def main():
    out = os.path.join(ROOT, "playback", "skin", "button")
    os.makedirs(out, exist_ok=True)
    images = {
        "recordSignUnCheck.png": (14, 14, legend((0x1E, 0xD2, 0xA8, 0xFF), True)),
        "alarmMotionCheck.png": (14, 14, legend((0xE6, 0x0A, 0x12, 0xFF), True)),
        "unalarmMotionCheck.png": (14, 14, legend((0xE6, 0x0A, 0x12, 0xFF), False)),
        "alarmSensorCheck.png": (14, 14, legend((0x1A, 0x27, 0xD7, 0xFF), True)),
        "unalarmSensorCheck.png": (14, 14, legend((0x1A, 0x27, 0xD7, 0xFF), False)),
        "down.png": (23, 20, triangle(True)),
        "up.png": (23, 20, triangle(False)),
        "close.png": (23, 20, cross()),
        "flag.png": (22, 22, flag),
        "backup.png": (22, 22, disk),
        "h264ToAVI_OK.png": (22, 22, film),
        "h264ToAVI_Cancel.png": (22, 22, cross(22, 22, (0xE6, 0x0A, 0x12, 0xFF))),
    }
    for name, (w, h, pixel) in images.items():
        skin.write_png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
