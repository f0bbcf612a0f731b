"""Small signal toolkit for the sound generator.

Signals are plain Python lists of floats at RATE samples per second, nominally
in -1..1. Everything here is deterministic: randomness always comes from a
random.Random that the caller seeded, never from the global generator.
"""

import math
import random
import struct
import wave

RATE = 22050
TAU = 2.0 * math.pi


def n(seconds):
    """Sample count of a duration."""
    return max(0, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * n(seconds)


# --- sources -------------------------------------------------------------


def white(rng, count):
    g = rng.random
    return [2.0 * g() - 1.0 for _ in range(count)]


def pink(rng, count):
    """Pink-ish noise (Paul Kellet's economy filter over white noise)."""
    b0 = b1 = b2 = 0.0
    out = [0.0] * count
    g = rng.random
    for i in range(count):
        w = 2.0 * g() - 1.0
        b0 = 0.99765 * b0 + w * 0.0990460
        b1 = 0.96300 * b1 + w * 0.2965164
        b2 = 0.57000 * b2 + w * 1.0526913
        out[i] = (b0 + b1 + b2 + w * 0.1848) * 0.22
    return out


def brown(rng, count):
    """Brown noise: integrated white noise with a leak so it stays centred."""
    y = 0.0
    out = [0.0] * count
    g = rng.random
    for i in range(count):
        y = 0.995 * y + (2.0 * g() - 1.0) * 0.1
        out[i] = y * 3.0
    return out


def _per_sample(value, count):
    if isinstance(value, (int, float)):
        return None
    if len(value) < count:
        raise ValueError("control signal shorter than the sound")
    return value


def osc(freq, count, shape="sine", phase=0.0, pulse_width=0.5):
    """Oscillator; freq is a number or a per-sample list of Hz."""
    fl = _per_sample(freq, count)
    out = [0.0] * count
    ph = phase
    inc = 0.0 if fl is not None else freq / RATE
    for i in range(count):
        if fl is not None:
            inc = fl[i] / RATE
        if shape == "sine":
            v = math.sin(TAU * ph)
        elif shape == "saw":
            v = 2.0 * ph - 1.0
        elif shape == "square":
            v = 1.0 if ph < pulse_width else -1.0
        elif shape == "triangle":
            v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        else:
            raise ValueError("unknown shape " + shape)
        out[i] = v
        ph += inc
        ph -= math.floor(ph)
    return out


def bl_osc(freq, count, shape="saw", harmonics=None, phase=0.0):
    """Band-limited saw, square or triangle by adding partials up to the top of
    the band, for tones whose plain-waveform aliasing would whistle."""
    fl = _per_sample(freq, count)
    if fl is None:
        return _table_osc(freq, count, shape, harmonics, phase)
    out = [0.0] * count
    ph = phase
    for i in range(count):
        f = fl[i]
        k_max = int(RATE * 0.45 / max(f, 1.0))
        if harmonics is not None:
            k_max = min(k_max, harmonics)
        out[i] = _partial_sum(shape, k_max, TAU * ph)
        ph += f / RATE
        ph -= math.floor(ph)
    return out


def _partial_sum(shape, k_max, a):
    s = 0.0
    step = 1 if shape == "saw" else 2
    for k in range(1, k_max + 1, step):
        if shape == "triangle":
            s += (1.0 if (k // 2) % 2 == 0 else -1.0) * math.sin(k * a) / (k * k)
        else:
            s += math.sin(k * a) / k
    return s * (0.55 if shape == "saw" else 0.8 if shape == "triangle" else 1.1)


def _table_osc(freq, count, shape, harmonics, phase):
    """A steady band-limited tone read from one precomputed cycle."""
    size = 4096
    k_max = int(RATE * 0.45 / max(freq, 1.0))
    if harmonics is not None:
        k_max = min(k_max, harmonics)
    table = [_partial_sum(shape, k_max, TAU * i / size) for i in range(size)]
    table.append(table[0])
    out = [0.0] * count
    pos = (phase % 1.0) * size
    inc = freq * size / RATE
    for i in range(count):
        j = int(pos)
        f = pos - j
        out[i] = table[j] * (1.0 - f) + table[j + 1] * f
        pos += inc
        if pos >= size:
            pos -= size
    return out


def bl_saw(freq, count, harmonics=None, phase=0.0):
    return bl_osc(freq, count, "saw", harmonics, phase)


def glide(f0, f1, count, curve="exp"):
    """Per-sample frequency moving from f0 to f1."""
    if count <= 1:
        return [f0] * count
    out = [0.0] * count
    for i in range(count):
        t = i / (count - 1)
        if curve == "exp":
            out[i] = f0 * (f1 / f0) ** t
        else:
            out[i] = f0 + (f1 - f0) * t
    return out


def smooth_random(rng, count, rate_hz, lo=0.0, hi=1.0):
    """A slowly wandering control signal: random points joined by cosine curves."""
    step = max(1, int(RATE / rate_hz))
    pts = [lo + (hi - lo) * rng.random() for _ in range(count // step + 3)]
    out = [0.0] * count
    for i in range(count):
        k, r = divmod(i, step)
        t = r / step
        w = 0.5 - 0.5 * math.cos(math.pi * t)
        out[i] = pts[k] * (1.0 - w) + pts[k + 1] * w
    return out


# --- envelopes -----------------------------------------------------------


def env_points(points, count):
    """Piecewise-linear envelope through (seconds, level) points."""
    out = [0.0] * count
    pts = sorted(points)
    j = 0
    for i in range(count):
        t = i / RATE
        while j + 1 < len(pts) and pts[j + 1][0] <= t:
            j += 1
        if j + 1 >= len(pts):
            out[i] = pts[-1][1]
            continue
        t0, v0 = pts[j]
        t1, v1 = pts[j + 1]
        if t < t0:
            out[i] = v0
        else:
            out[i] = v0 + (v1 - v0) * (t - t0) / (t1 - t0)
    return out


def env_perc(count, attack, decay, curve=1.0):
    """Fast attack and exponential decay; decay is the time to fall by 60 dB."""
    a = max(1, n(attack))
    k = math.log(1000.0) / max(decay * RATE, 1.0)
    out = [0.0] * count
    for i in range(count):
        if i < a:
            out[i] = (i / a) ** curve
        else:
            out[i] = math.exp(-k * (i - a))
    return out


def env_adsr(count, attack, decay, sustain, release):
    r = n(release)
    hold_end = max(0, count - r)
    pts = [(0.0, 0.0), (attack, 1.0), (attack + decay, sustain)]
    out = env_points(pts, count)
    for i in range(hold_end, count):
        out[i] *= max(0.0, (count - i) / max(r, 1))
    return out


# --- arithmetic ----------------------------------------------------------


def mul(a, b):
    if isinstance(b, (int, float)):
        return [x * b for x in a]
    return [x * y for x, y in zip(a, b)]


def add(a, b):
    m = max(len(a), len(b))
    out = [0.0] * m
    for i, x in enumerate(a):
        out[i] = x
    for i, x in enumerate(b):
        out[i] += x
    return out


def place(dst, src, at_seconds, gain=1.0):
    """Mix src into dst starting at a time; dst grows when needed."""
    start = n(at_seconds)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, x in enumerate(src):
        dst[start + i] += x * gain
    return dst


def pad_to(x, seconds):
    c = n(seconds)
    if len(x) < c:
        return x + [0.0] * (c - len(x))
    return x[:c]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def rms(x):
    if not x:
        return 0.0
    return math.sqrt(sum(v * v for v in x) / len(x))


def normalize(x, target=0.89):
    p = peak(x)
    if p == 0.0:
        raise ValueError("cannot normalise a silent sound")
    return mul(x, target / p)


def fade(x, fade_in=0.0, fade_out=0.0):
    out = list(x)
    a = min(n(fade_in), len(out))
    b = min(n(fade_out), len(out))
    for i in range(a):
        out[i] *= math.sin(0.5 * math.pi * i / a)
    for i in range(b):
        out[len(out) - 1 - i] *= math.sin(0.5 * math.pi * i / b)
    return out


def trim_silence(x, threshold=1e-4, keep=0.01):
    """Drop the inaudible tail (reverbs leave long near-zero ends)."""
    end = len(x)
    while end > 0 and abs(x[end - 1]) < threshold:
        end -= 1
    end = min(len(x), end + n(keep))
    return x[:end]


def remove_dc(x, cutoff=20.0):
    return highpass(x, cutoff, 0.707)


# --- filters -------------------------------------------------------------


def svf(x, cutoff, q=0.707, mode="lp"):
    """Zero-delay state-variable filter; cutoff may be a per-sample list.

    mode is "lp", "bp" (unity gain at the centre), "hp" or "notch".
    """
    count = len(x)
    cl = _per_sample(cutoff, count)
    out = [0.0] * count
    ic1 = ic2 = 0.0
    k = 1.0 / q
    nyq = RATE * 0.49

    def coeffs(fc):
        g = math.tan(math.pi * min(max(fc, 5.0), nyq) / RATE)
        a1 = 1.0 / (1.0 + g * (g + k))
        return g, a1, g * a1, g * g * a1

    g, a1, a2, a3 = coeffs(cutoff if cl is None else cl[0])
    last_fc = None
    for i in range(count):
        if cl is not None:
            fc = cl[i]
            if fc != last_fc:
                g, a1, a2, a3 = coeffs(fc)
                last_fc = fc
        v0 = x[i]
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "lp":
            out[i] = v2
        elif mode == "bp":
            out[i] = k * v1
        elif mode == "hp":
            out[i] = v0 - k * v1 - v2
        else:
            out[i] = v0 - k * v1
    return out


def lowpass(x, cutoff, q=0.707):
    return svf(x, cutoff, q, "lp")


def highpass(x, cutoff, q=0.707):
    return svf(x, cutoff, q, "hp")


def bandpass(x, centre, q=1.0):
    return svf(x, centre, q, "bp")


def band(x, lo, hi):
    """Band between two corner frequencies (two second-order sections)."""
    return lowpass(highpass(x, lo), hi)


def onepole(x, cutoff):
    a = math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = (1.0 - a) * v + a * y
        out[i] = y
    return out


def peaking(x, centre, gain_db, q=1.0):
    """RBJ peaking equaliser: boosts or cuts one region, leaves the rest."""
    A = 10.0 ** (gain_db / 40.0)
    w0 = TAU * centre / RATE
    alpha = math.sin(w0) / (2.0 * q)
    cw = math.cos(w0)
    b0, b1, b2 = 1 + alpha * A, -2 * cw, 1 - alpha * A
    a0, a1, a2 = 1 + alpha / A, -2 * cw, 1 - alpha / A
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


# --- physical-ish models -------------------------------------------------


def modes(excitation, partials, length=None):
    """Bank of decaying resonators driven by an excitation.

    partials: (frequency Hz, time to fall 60 dB in s, amplitude). Models struck
    wood, metal, glass and coins: the excitation is the strike, the modes are the
    object's ringing.
    """
    count = length if length is not None else len(excitation)
    out = [0.0] * count
    nyq = RATE * 0.48
    for f, t60, amp in partials:
        if f >= nyq or f <= 0:
            continue
        r = math.exp(-math.log(1000.0) / (t60 * RATE))
        w = TAU * f / RATE
        c1 = 2.0 * r * math.cos(w)
        c2 = -r * r
        g = amp * math.sin(w)
        y1 = y2 = 0.0
        ne = len(excitation)
        for i in range(count):
            e = excitation[i] if i < ne else 0.0
            y = c1 * y1 + c2 * y2 + g * e
            y2, y1 = y1, y
            out[i] += y
            if i > ne and abs(y) < 1e-7 and abs(y2) < 1e-7:
                break
    return out


def strike(rng, seconds=0.003, colour=None):
    """Short excitation burst for a hit: a click of noise shaped by a half sine."""
    c = max(2, n(seconds))
    burst = [(2.0 * rng.random() - 1.0) * math.sin(math.pi * i / c) for i in range(c)]
    if colour is not None:
        burst = lowpass(burst, colour)
    return burst


def impulse_train(rng, count, rate, jitter=0.0, amp_jitter=0.0):
    """Clicks at a rate (Hz, number or per-sample list), with timing jitter."""
    rl = _per_sample(rate, count)
    out = [0.0] * count
    acc = 0.0
    for i in range(count):
        r = rl[i] if rl is not None else rate
        acc += r / RATE
        if acc >= 1.0:
            acc -= 1.0 + jitter * (rng.random() - 0.5)
            out[i] = 1.0 - amp_jitter * rng.random()
    return out


def crackle(rng, count, density, lo=0.3, hi=1.0, skew=1.0):
    """Sparse random clicks; density is the expected clicks per second. A skew
    above 1 makes most clicks soft and a few loud, as crumpled paper does."""
    p = density / RATE
    out = [0.0] * count
    for i in range(count):
        if rng.random() < p:
            a = lo + (hi - lo) * rng.random() ** skew
            out[i] = a if rng.random() < 0.5 else -a
    return out


def comb_reverb(x, room=0.5, damp=0.4, wet=0.3, tail=1.0):
    """Small Schroeder reverb (four damped combs, two allpasses)."""
    base = [1116, 1188, 1277, 1356]
    delays = [int(d * RATE / 44100 * (0.6 + 0.8 * room)) for d in base]
    fb = 0.70 + 0.28 * room
    total = len(x) + n(tail)
    src = x + [0.0] * (total - len(x))
    acc = [0.0] * total
    for d in delays:
        buf = [0.0] * d
        idx = 0
        lp = 0.0
        for i in range(total):
            yv = buf[idx]
            lp = yv * (1.0 - damp) + lp * damp
            buf[idx] = src[i] + lp * fb
            idx += 1
            if idx == d:
                idx = 0
            acc[i] += yv
    for d in (int(556 * RATE / 44100), int(441 * RATE / 44100)):
        buf = [0.0] * d
        idx = 0
        for i in range(total):
            bv = buf[idx]
            v = acc[i]
            out = -v + bv
            buf[idx] = v + bv * 0.5
            idx += 1
            if idx == d:
                idx = 0
            acc[i] = out
    dry = 1.0 - wet
    out = [src[i] * dry + acc[i] * wet * 0.25 for i in range(total)]
    # the tail is cut where the caller asked: let it die away instead of stopping
    return fade(out, 0.0, tail * 0.4) if tail > 0 else out


def echoes(x, taps, tail=0.0):
    """Discrete reflections: (delay s, gain, lowpass Hz or None)."""
    out = list(x) + [0.0] * n(tail)
    for delay, g, lp in taps:
        src = lowpass(x, lp) if lp else x
        place(out, src, delay, g)
    return out


def soft_clip(x, drive=1.0):
    t = math.tanh(drive)
    return [math.tanh(drive * v) / t for v in x]


def resample(x, ratio):
    """Read x faster (ratio > 1, higher and shorter) or slower by linear interpolation."""
    out = []
    pos = 0.0
    last = len(x) - 1
    while pos < last:
        i = int(pos)
        f = pos - i
        out.append(x[i] * (1.0 - f) + x[i + 1] * f)
        pos += ratio
    return out


def make_loop(x, crossfade):
    """Fold the end of x onto its start so the result repeats without a seam.

    The result is len(x) - crossfade long; its last sample leads straight into
    its first, and across the fold the two parts are mixed with equal power.
    """
    c = n(crossfade)
    if c * 2 >= len(x):
        raise ValueError("crossfade too long for the loop")
    length = len(x) - c
    out = x[c : c + length]
    for i in range(c):
        a = (i + 0.5) / c
        j = length - c + i
        out[j] = x[c + j] * math.cos(0.5 * math.pi * a) + x[i] * math.sin(0.5 * math.pi * a)
    return out


# --- files ---------------------------------------------------------------


def to_pcm16(x):
    frames = bytearray()
    pack = struct.Struct("<h").pack
    for v in x:
        s = int(round(v * 32767.0))
        if s > 32767:
            s = 32767
        elif s < -32767:
            s = -32767
        frames += pack(s)
    return bytes(frames)


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_pcm16(x))


def read_wav(path):
    """Mono 16-bit reader (for espeak-ng's output and the checks)."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError(path + ": expected mono 16-bit PCM")
        rate = w.getframerate()
        data = w.readframes(w.getnframes())
    count = len(data) // 2
    vals = struct.unpack("<%dh" % count, data[: count * 2])
    return rate, [v / 32768.0 for v in vals]


def rng_for(name):
    """One generator per sound, seeded from its name, so sounds are independent
    of each other and of the order they are made in."""
    import zlib

    return random.Random(zlib.crc32(name.encode("utf-8")) ^ 0x5EED)
