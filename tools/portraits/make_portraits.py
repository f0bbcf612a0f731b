#!/usr/bin/env python3
"""Draws every face of the game into a small portrait.

Reads content/rules/looks.json (written by tools/days/make_days.py), dresses
the sitter of the "Portrait" scene in each look through a console script,
lets the game draw it offscreen (its headless `screenshot`), and keeps the
middle of each picture, scaled down, as content/portraits/NAME.png, with a
material content/materials/portraits/NAME.json that passports and wanted
notices show. Run from the repository root once the game is built:

    tools/portraits/make_portraits.py [--binary build/release/dodududur]
"""

import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "days"))
from make_days import body_children, obj_name  # noqa: E402

PARTS = ["Body", "Neck", "Head", "Hair", "HairBack", "Hat", "Peak", "Brim", "Beard", "Moustache",
         "GlassL", "GlassR", "Bridge", "EyeL", "EyeR"]
OUT_W, OUT_H = 128, 160


def sitter_parts(lk):
    """The parts of a citizen of this look, as the days place them."""
    h = lk["height"]
    parts = {"Body": dict(shape="capsule", position=[0, 0.9 * h, 0], scale=[0.5, 0.45 * h, 0.35], color=lk["coat"]),
             "Head": dict(shape="sphere", position=[0, 1.62 * h, 0], scale=[0.26, 0.3, 0.26], color=lk["skin"])}
    for p in body_children(lk):
        parts[p["name"]] = dict(shape=p["components"][0]["shape"], position=p["position"], scale=p["scale"],
                                color=p["components"][0]["color"])
    return parts


def script(looks, folder):
    lines = ["load Portrait", "frames 2"]
    for name, lk in looks.items():
        parts = sitter_parts(lk)
        for part in PARTS:
            target = "Sitter/" + part
            if part in parts:
                p = parts[part]
                lines += ['set %s:MeshRenderer.shape %s' % (target, p["shape"]),
                          'set %s:MeshRenderer.color "%s"' % (target, p["color"]),
                          "set %s:Transform.localPosition %s" % (target, json.dumps(p["position"]).replace(" ", "")),
                          "set %s:Transform.localScale %s" % (target, json.dumps(p["scale"]).replace(" ", ""))]
            else:
                lines.append("set %s:Transform.localScale [0,0,0]" % target)
        lines.append("set Camera:Transform.localPosition [0,%.3f,-1.15]" % (1.52 * lk["height"]))
        lines += ["frames 2", "screenshot %s" % os.path.join(folder, obj_name(name) + ".png")]
    lines.append("quit")
    return "\n".join(lines) + "\n"


def read_png(path):
    """RGB(A) 8-bit pixels of a PNG, as rows of bytes and the channel count."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h, ch = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("%s: only 8-bit RGB or RGBA pictures" % path)
            ch = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * ch
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(ch, stride):
                line[i] = (line[i] + line[i - ch]) & 255
        elif f == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif f == 3:
            for i in range(stride):
                left = line[i - ch] if i >= ch else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - ch] if i >= ch else 0
                b = prev[i]
                c = prev[i - ch] if i >= ch else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return w, h, ch, rows


def write_png(path, w, h, rgb):
    raw = b"".join(b"\x00" + bytes(rgb[y * w * 3:(y + 1) * w * 3]) for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def portrait(src, dst):
    """The middle of the picture, 4:5, box-filtered down to the portrait size."""
    w, h, ch, rows = read_png(src)
    crop_h = h
    crop_w = crop_h * OUT_W // OUT_H
    x0 = (w - crop_w) // 2
    out = bytearray(OUT_W * OUT_H * 3)
    for oy in range(OUT_H):
        y0, y1 = oy * crop_h // OUT_H, (oy + 1) * crop_h // OUT_H
        for ox in range(OUT_W):
            xa, xb = x0 + ox * crop_w // OUT_W, x0 + (ox + 1) * crop_w // OUT_W
            acc = [0, 0, 0]
            n = 0
            for y in range(y0, y1, 2):
                row = rows[y]
                for x in range(xa, xb, 2):
                    i = x * ch
                    acc[0] += row[i]
                    acc[1] += row[i + 1]
                    acc[2] += row[i + 2]
                    n += 1
            o = (oy * OUT_W + ox) * 3
            out[o:o + 3] = bytes(v // max(n, 1) for v in acc)
    write_png(dst, OUT_W, OUT_H, out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default = os.path.join(ROOT, "build/release/dodududur")
    if not os.path.exists(default):
        default = os.path.join(ROOT, "build/test/dodududur")
    ap.add_argument("--binary", default=default)
    ap.add_argument("--only", nargs="*", help="draw only these names")
    args = ap.parse_args()
    with open(os.path.join(ROOT, "content/rules/looks.json"), encoding="utf-8") as f:
        looks = json.load(f)["looks"]
    if args.only:
        looks = {k: v for k, v in looks.items() if obj_name(k) in args.only}
    out_dir = os.path.join(ROOT, "content/portraits")
    mat_dir = os.path.join(ROOT, "content/materials/portraits")
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(mat_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "portraits.txt"), "w") as f:
            f.write(script(looks, tmp))
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        r = subprocess.run([args.binary, "--headless", "--store", os.path.join(tmp, "store.db"), "--script",
                            os.path.join(tmp, "portraits.txt")], env=env, capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit("the game failed drawing the portraits:\n" + r.stderr[-2000:])
        for name in looks:
            n = obj_name(name)
            portrait(os.path.join(tmp, n + ".png"), os.path.join(out_dir, n + ".png"))
            with open(os.path.join(mat_dir, n + ".json"), "w") as f:
                json.dump({"texture": "portraits/%s.png" % n, "unlit": True}, f)
                f.write("\n")
    print("%d portraits in %s" % (len(looks), os.path.relpath(out_dir, ROOT)))


if __name__ == "__main__":
    main()
