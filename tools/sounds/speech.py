"""Spoken sounds: espeak-ng says the line, then we make it sound like the booth's
loudspeaker, or like a citizen talking through the window glass."""

import os
import shutil
import subprocess
import tempfile

from dsp import (RATE, add, band, comb_reverb, echoes, fade, highpass, lowpass, mul, n,
                 peaking, pink, place, read_wav, resample, soft_clip, trim_silence)

ESPEAK = "espeak-ng"


def have_espeak():
    return shutil.which(ESPEAK) is not None


def say(text, voice="en+m3", speed=150, pitch=50, gap=0):
    """Speak a line into a signal at the generator's rate."""
    if not have_espeak():
        raise RuntimeError("espeak-ng is not installed; run scripts/install-deps --tools")
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "line.wav")
        cmd = [ESPEAK, "-v", voice, "-s", str(speed), "-p", str(pitch), "-g", str(gap),
               "-w", path, text]
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        # espeak-ng reports some bad options on stderr and still exits with 0
        if done.returncode != 0 or not os.path.exists(path):
            raise RuntimeError("espeak-ng failed for %r: %s" % (text, done.stderr.strip()))
        rate, x = read_wav(path)
    if rate != RATE:
        x = resample(x, rate / RATE)
    # espeak-ng pads both ends with silence; keep only a breath of it.
    start = 0
    while start < len(x) and abs(x[start]) < 0.003:
        start += 1
    x = x[max(0, start - n(0.01)):]
    return trim_silence(x, threshold=0.003, keep=0.02)


def loudspeaker(rng, x, drive=2.2, hiss=0.012):
    """The booth's horn speaker: narrow band, a honky cone resonance, a little
    break-up when driven, a faint hiss, and the slap of the square outside."""
    y = band(x, 380.0, 3300.0)
    y = peaking(y, 1700.0, 6.0, 1.4)
    y = peaking(y, 900.0, -3.0, 1.0)
    y = soft_clip(mul(y, 1.0 / max(1e-6, max(abs(v) for v in y))), drive)
    y = fade(band(y, 300.0, 3800.0), 0.004, 0.02)
    y = echoes(y, [(0.085, 0.28, 2500.0), (0.19, 0.14, 1800.0), (0.33, 0.06, 1400.0)],
               tail=0.35)
    if hiss:
        # the amplifier's hiss, under the whole line, rising and falling with it
        bed = fade(mul(band(pink(rng, len(y)), 800.0, 5000.0), hiss), 0.03, 0.15)
        y = add(y, bed)
    return y


def through_window(x, room=0.25):
    """A citizen's voice heard through the booth window: a little dulled, a
    little boxy, in a small space."""
    y = highpass(lowpass(x, 3600.0), 140.0)
    y = peaking(y, 450.0, 3.0, 1.2)
    y = comb_reverb(y, room=room, damp=0.5, wet=0.18, tail=0.15)
    return fade(trim_silence(y, 2e-4), 0.003, 0.04)


__all__ = ["say", "loudspeaker", "through_window", "have_espeak", "place"]
