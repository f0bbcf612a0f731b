"""Building blocks shared by the recipes: knocks, clicks, paper, creaks, whooshes,
coins, bells, engines and shots. Each takes the sound's own random generator."""

import math

from dsp import (RATE, TAU, add, band, bandpass, crackle, env_perc, env_points, fade, glide,
                 highpass, impulse_train, lowpass, modes, mul, n, osc, pink, place,
                 smooth_random, strike, svf, white)

# Mode ratios (frequency ratio, decay factor, amplitude) of struck materials.
WOOD = [(1.0, 1.0, 1.0), (2.31, 0.55, 0.55), (3.92, 0.35, 0.35), (6.1, 0.2, 0.2)]
METAL = [(1.0, 1.0, 1.0), (1.59, 0.9, 0.8), (2.14, 0.8, 0.7), (2.65, 0.7, 0.55),
         (3.16, 0.6, 0.5), (4.1, 0.5, 0.35), (5.3, 0.4, 0.25)]
BAR = [(1.0, 1.0, 1.0), (2.76, 0.6, 0.6), (5.40, 0.35, 0.35), (8.93, 0.2, 0.2)]
COIN = [(1.0, 1.0, 1.0), (2.25, 0.75, 0.7), (3.71, 0.5, 0.45), (5.2, 0.35, 0.3)]
GLASS = [(1.0, 1.0, 1.0), (2.32, 0.6, 0.5), (4.25, 0.45, 0.3), (6.63, 0.3, 0.15)]
BELL = [(0.5, 1.6, 0.45), (1.0, 1.0, 1.0), (1.19, 0.9, 0.6), (1.5, 0.7, 0.45),
        (2.0, 0.6, 0.4), (2.52, 0.45, 0.3), (3.01, 0.35, 0.2)]


def struck(rng, f0, t60, ratios, hardness=0.002, bright=6000, length=None, spread=0.0):
    """An object struck once: a short burst exciting the material's modes."""
    exc = strike(rng, hardness, colour=bright)
    parts = []
    for r, d, a in ratios:
        jitter = 1.0 + spread * (rng.random() - 0.5)
        parts.append((f0 * r * jitter, t60 * d, a))
    count = length if length is not None else n(t60 * 1.2) + len(exc)
    return modes(exc, parts, count)


def knock(rng, f0=180.0, t60=0.12, hardness=0.002, click=0.3, bright=4000):
    """A knock on wood: the plank's modes plus the contact click."""
    body = struck(rng, f0, t60, WOOD, hardness, bright, spread=0.08)
    tick = mul(band(white(rng, n(0.006)), 1500, bright), env_perc(n(0.006), 0.0002, 0.005))
    return add(body, mul(tick, click))


def clank(rng, f0=300.0, t60=0.5, hardness=0.001, ratios=METAL, bright=9000, spread=0.05):
    """Sheet metal or a steel part struck."""
    return struck(rng, f0, t60, ratios, hardness, bright, spread=spread)


def tick(rng, f0=3000.0, t60=0.02, body=0.0, body_f=400.0):
    """A small plastic or metal click: a latch, a switch, a trigger."""
    c = struck(rng, f0, t60, [(1.0, 1.0, 1.0), (1.7, 0.7, 0.6), (2.9, 0.5, 0.4)],
               hardness=0.0006, bright=10000, spread=0.1)
    if body:
        c = add(c, mul(struck(rng, body_f, t60 * 3, WOOD, 0.001, 3000), body))
    return c


def thump(rng, f0=70.0, seconds=0.25, noise_cut=400.0, noise=0.6):
    """A soft heavy impact: a body, a bag, a mattress, a door slab."""
    c = n(seconds)
    tone = mul(osc(glide(f0 * 1.8, f0, c), c), env_perc(c, 0.002, seconds * 0.7))
    nz = mul(lowpass(white(rng, c), noise_cut, 0.8), env_perc(c, 0.001, seconds * 0.35))
    return add(tone, mul(nz, noise))


def rustle(rng, seconds, density=500.0, lo=1800.0, hi=7000.0, gestures=6.0, floor=0.1,
           hiss=0.15):
    """Paper or cloth handled: crackles in bursts, over a soft hiss."""
    c = n(seconds)
    crk = band(crackle(rng, c, density, 0.05, 1.0, 3.0), lo, hi)
    hs = mul(band(white(rng, c), lo * 0.6, hi), hiss * 0.5)
    env = smooth_random(rng, c, gestures, floor, 1.0)
    return fade(mul(add(crk, hs), env), min(0.015, seconds / 4), min(0.03, seconds / 4))


def flap(rng, seconds=0.12, f=350.0, slap=0.5):
    """A sheet of paper slapped down: a puff of air and a papery slap."""
    c = n(seconds)
    puff = mul(bandpass(white(rng, c), f, 0.9), env_perc(c, 0.004, seconds * 0.6))
    s = mul(band(white(rng, n(0.015)), 1200, 5000), env_perc(n(0.015), 0.0005, 0.012))
    out = mul(puff, 1.2)
    return place(out, s, 0.002, slap)


def swish(rng, seconds, f_from=600.0, f_to=3000.0, q=1.2, shape=None):
    """Air moved fast: a whoosh sweeping between two centre frequencies."""
    c = n(seconds)
    sweep = glide(f_from, f_to, c)
    body = svf(white(rng, c), sweep, q, "bp")
    if shape is None:
        shape = [(0.0, 0.0), (seconds * 0.55, 1.0), (seconds, 0.0)]
    return mul(body, env_points(shape, c))


def creak(rng, seconds, rate_from=60.0, rate_to=160.0, res=(520.0, 1150.0, 1900.0, 2700.0),
          t60=0.06, wander=0.3, shape=None):
    """Stick-slip friction of a hinge or a plank: a train of slips at a wandering
    rate, each ringing the wood (or metal) it happens in."""
    c = n(seconds)
    base = glide(rate_from, rate_to, c)
    wob = smooth_random(rng, c, 7.0, 1.0 - wander, 1.0 + wander)
    rate = [b * w for b, w in zip(base, wob)]
    slips = impulse_train(rng, c, rate, jitter=0.15, amp_jitter=0.5)
    ring = modes(slips, [(f, t60, 1.0 / (1 + i)) for i, f in enumerate(res)], c)
    if shape is None:
        shape = [(0.0, 0.0), (0.05, 1.0), (seconds * 0.8, 0.8), (seconds, 0.0)]
    return mul(ring, env_points(shape, c))


def scrape(rng, seconds, lo=300.0, hi=2500.0, judder=40.0, amount=0.6):
    """Something dragged: noise rubbed through a band, shaken by the surface."""
    c = n(seconds)
    nz = band(white(rng, c), lo, hi)
    jd = osc(judder, c, "triangle")
    mod = [1.0 - amount * 0.5 + amount * 0.5 * v for v in jd]
    shape = env_points([(0.0, 0.0), (0.03, 1.0), (seconds * 0.8, 0.9), (seconds, 0.0)], c)
    return mul(mul(nz, mod), shape)


def coin_clink(rng, f0=2600.0, t60=0.35, hardness=0.0005):
    return struck(rng, f0, t60, COIN, hardness, bright=10000, spread=0.06)


def bell(rng, f0, t60=1.2, hardness=0.001):
    return struck(rng, f0, t60, BELL, hardness, bright=8000, spread=0.01)


def coin_shower(rng, seconds, count, f_lo=2200.0, f_hi=3600.0):
    """Coins poured onto a pile: many clinks, bunched at first."""
    out = [0.0] * n(seconds)
    for i in range(count):
        t = (seconds * 0.8) * (rng.random() ** 1.6)
        f = f_lo + (f_hi - f_lo) * rng.random()
        place(out, coin_clink(rng, f, 0.15 + 0.25 * rng.random()), t, 0.4 + 0.6 * rng.random())
    return out


def engine(rng, seconds, firing, cylinders_res=(85.0, 170.0, 340.0, 720.0), rough=0.25,
           rumble=0.4):
    """Piston engine: firing pulses (Hz, number or per-sample list) ringing the
    exhaust, over an airy rumble that follows the revs."""
    c = n(seconds)
    pulses = impulse_train(rng, c, firing, jitter=0.06, amp_jitter=rough)
    pulses = lowpass(pulses, 2500)
    exhaust = modes(pulses, [(f, 0.05 + 0.02 * i, 1.0 / (1 + i)) for i, f in
                             enumerate(cylinders_res)], c)
    noise = lowpass(pink(rng, c), 500)
    return add(exhaust, mul(noise, rumble))


def gunshot(rng, crack=1.0, crack_decay=0.03, body_cut=1800.0, body=0.8, boom_f=70.0,
            boom=0.8, boom_decay=0.25, tail=1.0, tail_cut=900.0, tail_level=0.35,
            reflections=(), length=None):
    """A shot: the supersonic crack, the muzzle blast, a low boom and the tail of
    the blast rolling around the surroundings."""
    total = length if length is not None else tail + 0.3
    c = n(total)
    out = [0.0] * c
    cr = n(0.08)
    crack_sig = mul(highpass(white(rng, cr), 900), env_perc(cr, 0.0003, crack_decay))
    place(out, crack_sig, 0.0, crack)
    bl = n(0.35)
    blast = mul(lowpass(white(rng, bl), body_cut, 0.9), env_perc(bl, 0.0008, 0.12))
    place(out, blast, 0.0, body)
    bm = n(boom_decay * 1.5)
    boom_sig = mul(osc(glide(boom_f * 2.2, boom_f, bm), bm), env_perc(bm, 0.002, boom_decay))
    place(out, boom_sig, 0.0, boom)
    tl = n(tail)
    roll = smooth_random(rng, tl, 12.0, 0.5, 1.0)
    tail_sig = mul(mul(lowpass(pink(rng, tl), tail_cut), env_perc(tl, 0.03, tail * 0.9)), roll)
    place(out, tail_sig, 0.01, tail_level)
    dry = list(out)
    for delay, gain, cut in reflections:
        # the wall sends back the first moments of the blast, dulled
        src = fade(lowpass(dry[: n(0.4)], cut), 0.0, 0.25)
        place(out, src, delay, gain)
    return out[:c]


def formant_voice(rng, seconds, f0, formants, breath=0.2, jitter=0.02):
    """Source-filter voice: glottal pulses and breath through moving formants.

    f0 is a per-sample pitch list; formants is a list of (per-sample centre list,
    q, gain)."""
    c = n(seconds)
    wob = smooth_random(rng, c, 9.0, 1.0 - jitter, 1.0 + jitter)
    pitch = [a * b for a, b in zip(f0, wob)]
    src = lowpass(impulse_train(rng, c, pitch, jitter=0.02), 2500)
    src = add(mul(src, 3.0), mul(white(rng, c), breath))
    out = [0.0] * c
    for centre, q, g in formants:
        out = add(out, mul(svf(src, centre, q, "bp"), g))
    return out


def tone(freq, seconds, shape="sine", attack=0.005, decay=None, level=1.0):
    c = n(seconds)
    env = env_perc(c, attack, decay if decay is not None else seconds)
    return mul(osc(freq, c, shape), mul(env, level))


def chime(f, seconds, harmonics=((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05)), attack=0.004):
    """A soft electronic chime: a few partials with their own decays."""
    c = n(seconds)
    out = [0.0] * c
    for k, a in harmonics:
        if f * k > RATE * 0.45:
            continue
        out = add(out, mul(osc(f * k, c), mul(env_perc(c, attack, seconds / (0.6 + k * 0.4)), a)))
    return out


def ratchet(rng, seconds, clicks, f0=2800.0, accelerate=1.0):
    """A pawl running over teeth: evenly (or accelerating) spaced clicks."""
    out = [0.0] * n(seconds + 0.05)
    for i in range(clicks):
        t = seconds * (i / max(clicks - 1, 1)) ** accelerate
        place(out, tick(rng, f0 * (0.95 + 0.1 * rng.random()), 0.015, 0.3, 600.0), t,
              0.7 + 0.3 * rng.random())
    return out


def pulse(width, seconds, rate):
    """A square gate of a rate and duty (used for buzzers)."""
    c = n(seconds)
    return [1.0 if (i * rate / RATE) % 1.0 < width else 0.0 for i in range(c)]


def am(x, rate, depth):
    c = len(x)
    return [v * (1.0 - depth + depth * (0.5 + 0.5 * math.sin(TAU * rate * i / RATE)))
            for i, v in enumerate(x)]

