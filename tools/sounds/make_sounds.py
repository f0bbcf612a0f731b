#!/usr/bin/env python3
"""Makes every sound of the game into content/sounds/, with catalogue.json.

    python3 tools/sounds/make_sounds.py            make all sounds
    python3 tools/sounds/make_sounds.py --only item_drop.wav curtain.wav
    python3 tools/sounds/make_sounds.py --check    remake into a scratch folder and
                                                   compare with the committed files
    python3 tools/sounds/make_sounds.py --report   print level and brightness figures

Only the Python standard library and espeak-ng are needed. Each sound has its
own random generator seeded from its file name, so a rerun gives the same bytes.
"""

import argparse
import json
import math
import os
import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import dsp  # noqa: E402
import recipes_booth  # noqa: E402,F401
import recipes_town  # noqa: E402,F401
import recipes_weapons  # noqa: E402,F401
from registry import ordered  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_OUT = os.path.join(ROOT, "content", "sounds")
ONE_SHOT_LIMIT = 4.0  # seconds
LOOP_LIMIT = 12.0


def finish(s, x):
    """Level and edges of a made sound."""
    if not x:
        raise ValueError(s.file + ": the recipe made no samples")
    if s.loop:
        # A loop is already folded onto itself; filtering or fading it now would
        # put a seam back. It only gets its level.
        return dsp.mul(x, s.peak / dsp.peak(x))
    x = dsp.remove_dc(x, 25.0)
    x = dsp.trim_silence(x, threshold=2e-3 * dsp.peak(x), keep=0.02)
    x = dsp.fade(x, 0.001, 0.012)
    return dsp.normalize(x, s.peak)


def make_one(file):
    """Make one sound; returns (file, PCM bytes or None, error text or None)."""
    s = next(e for e in ordered() if e.file == file)
    try:
        x = finish(s, s.make(dsp.rng_for(s.file)))
    except Exception as e:  # reported with the others at the end of the run
        return file, None, "%s: %s" % (type(e).__name__, e)
    seconds = len(x) / dsp.RATE
    limit = LOOP_LIMIT if s.loop else ONE_SHOT_LIMIT
    if seconds > limit:
        return file, None, "%.2f s long, over its %.0f s limit" % (seconds, limit)
    return file, dsp.to_pcm16(x), None


def catalogue_entry(s):
    e = {"file": s.file, "for": s.purpose}
    if s.field is not None:
        e["field"] = s.field
    if s.component is not None:
        e["component"] = s.component
        e["member"] = s.member
    if s.source is not None:
        e["source"] = s.source
    if s.resource is not None:
        e["resource"] = s.resource
    if s.loop:
        e["loop"] = True
    e.update(s.extra)
    return e


def write_catalogue(out_dir, sounds):
    doc = {
        "about": "Every sound the game plays. Made by tools/sounds/make_sounds.py; "
                 "edit the recipes there, not this file.",
        "sampleRate": dsp.RATE,
        "sounds": [catalogue_entry(s) for s in sounds],
    }
    with open(os.path.join(out_dir, "catalogue.json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")


def write_pcm(path, pcm):
    import wave

    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(dsp.RATE)
        w.writeframes(pcm)


def build(out_dir, only=None, jobs=None):
    sounds = ordered()
    names = [s.file for s in sounds]
    if only:
        unknown = [o for o in only if o not in names]
        if unknown:
            raise SystemExit("unknown sounds: " + ", ".join(unknown))
        names = [x for x in names if x in only]
    os.makedirs(out_dir, exist_ok=True)
    started = time.time()
    errors = []
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        for file, pcm, err in pool.map(make_one, names):
            if err is not None:
                errors.append(file + ": " + err)
                continue
            write_pcm(os.path.join(out_dir, file), pcm)
    if errors:
        # Nothing else is touched: the catalogue keeps describing what is there.
        raise SystemExit("could not make %d sounds:\n  " % len(errors) + "\n  ".join(errors))
    if not only:
        keep = set(s.file for s in sounds) | {"catalogue.json"}
        for f in os.listdir(out_dir):
            if f.endswith(".wav") and f not in keep:
                os.remove(os.path.join(out_dir, f))
        write_catalogue(out_dir, sounds)
    total = sum(os.path.getsize(os.path.join(out_dir, f)) for f in os.listdir(out_dir))
    print("made %d sounds in %.1f s; folder holds %.2f MB" %
          (len(names), time.time() - started, total / 1e6))


def check(out_dir, jobs=None):
    with tempfile.TemporaryDirectory() as tmp:
        build(tmp, jobs=jobs)
        bad = []
        for f in sorted(os.listdir(tmp)):
            a = os.path.join(tmp, f)
            b = os.path.join(out_dir, f)
            if not os.path.exists(b):
                bad.append(f + " (missing)")
            else:
                with open(a, "rb") as fa, open(b, "rb") as fb:
                    if fa.read() != fb.read():
                        bad.append(f)
    if bad:
        print("differs from a fresh run: " + ", ".join(bad))
        return 1
    print("every file matches a fresh run")
    return 0


def fft(re, im):
    """In-place iterative radix-2 FFT (lengths that are powers of two)."""
    size = len(re)
    j = 0
    for i in range(1, size):
        bit = size >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            re[i], re[j] = re[j], re[i]
            im[i], im[j] = im[j], im[i]
    length = 2
    while length <= size:
        ang = -2.0 * math.pi / length
        wr, wi = math.cos(ang), math.sin(ang)
        for start in range(0, size, length):
            cr, ci = 1.0, 0.0
            half = length // 2
            for k in range(half):
                a, b = start + k, start + k + half
                tr = re[b] * cr - im[b] * ci
                ti = re[b] * ci + im[b] * cr
                re[b], im[b] = re[a] - tr, im[a] - ti
                re[a] += tr
                im[a] += ti
                cr, ci = cr * wr - ci * wi, cr * wi + ci * wr
        length <<= 1


def features(x):
    """Peak and RMS in dBFS, and the spectral centroid in Hz over short frames."""
    pk = dsp.peak(x)
    r = dsp.rms(x)
    size = 512
    hann = [0.5 - 0.5 * math.cos(2.0 * math.pi * i / size) for i in range(size)]
    num = den = 0.0
    frames = max(1, len(x) // size)
    step = max(1, frames // 32)
    for fi in range(0, frames, step):
        frame = x[fi * size: fi * size + size]
        if len(frame) < size:
            break
        re = [v * w for v, w in zip(frame, hann)]
        im = [0.0] * size
        fft(re, im)
        for k in range(1, size // 2):
            mag = math.hypot(re[k], im[k])
            num += mag * k * dsp.RATE / size
            den += mag
    db = lambda v: 20.0 * math.log10(max(v, 1e-9))  # noqa: E731
    return db(pk), db(r), (num / den if den else 0.0)


def report(out_dir):
    with open(os.path.join(out_dir, "catalogue.json"), encoding="utf-8") as f:
        cat = json.load(f)
    rows = []
    for e in cat["sounds"]:
        _, x = dsp.read_wav(os.path.join(out_dir, e["file"]))
        pk, r, cen = features(x)
        rows.append((e["file"], len(x) / dsp.RATE, pk, r, cen))
        print("%-38s %5.2f s  peak %6.1f dB  rms %6.1f dB  centroid %6.0f Hz" % rows[-1])
    # the two sounds that look most alike, by length, loudness and brightness
    best = None
    for i in range(len(rows)):
        for j in range(i + 1, len(rows)):
            a, b = rows[i], rows[j]
            d = (abs(math.log(a[1] / b[1])) + abs(a[3] - b[3]) / 6.0 +
                 abs(math.log(max(a[4], 1) / max(b[4], 1))))
            if best is None or d < best[0]:
                best = (d, a[0], b[0])
    if best:
        print("closest pair: %s and %s (distance %.3f)" % (best[1], best[2], best[0]))


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--out", default=DEFAULT_OUT, help="folder to write (default content/sounds)")
    p.add_argument("--only", nargs="+", metavar="FILE", help="make only these files")
    p.add_argument("--check", action="store_true", help="compare a fresh run with --out")
    p.add_argument("--report", action="store_true", help="print figures of the files in --out")
    p.add_argument("--jobs", type=int, default=None, help="worker processes")
    a = p.parse_args()
    if a.check:
        return check(a.out, a.jobs)
    if a.report:
        report(a.out)
        return 0
    build(a.out, a.only, a.jobs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
