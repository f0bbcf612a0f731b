"""Sounds of the border booth: the desk, the papers, the stamps, the comparison
bar, the computer, the loudspeaker, the curtain and the citizens' voices."""

import math

from dsp import *  # noqa: F401,F403
from kit import *  # noqa: F401,F403
from registry import register, sound
from speech import loudspeaker, say, through_window

# --- things on the desk ---------------------------------------------------


@sound("shift_summary.wav", "the day's figures come up once the officer has left the desk",
       component="ShiftSummaryPanel", member="summarySound")
def shift_summary(rng):
    # A ledger shut on the desk, then two soft notes going up: the day is done.
    out = silence(1.1)
    place(out, mul(knock(rng, 160.0, 0.12, hardness=0.002, click=0.4), 0.7), 0.0)
    place(out, mul(rustle(rng, 0.12, 300.0, 1500.0, 5000.0, 10.0), 0.25), 0.01)
    place(out, mul(chime(659.3, 0.7), 0.32), 0.18)
    place(out, mul(chime(880.0, 0.8), 0.3), 0.36)
    return out


@sound("item_drop.wav", "a small thing (stamp, key, coin bag) dropped onto the desk", field="drop")
def item_drop(rng):
    out = knock(rng, 210.0, 0.14, hardness=0.0015, click=0.5)
    place(out, knock(rng, 230.0, 0.08, hardness=0.001, click=0.3), 0.085, 0.35)
    place(out, knock(rng, 240.0, 0.05, hardness=0.001, click=0.2), 0.135, 0.12)
    return add(out, mul(struck(rng, 1350.0, 0.09, METAL, 0.0007), 0.12))


@sound("item_take.wav", "a desk item picked up into the hand", field="take")
def item_take(rng):
    out = mul(scrape(rng, 0.07, 900.0, 3500.0, 90.0), 0.5)
    place(out, tick(rng, 2200.0, 0.02, 0.5, 300.0), 0.055, 0.5)
    place(out, mul(rustle(rng, 0.18, 250.0, 1200.0, 5000.0, 14.0), 0.35), 0.05)
    return out


def stamp_press(rng, f0, weight, squelch_f):
    out = knock(rng, f0, 0.16, hardness=0.003, click=0.25, bright=2500.0)
    out = add(out, mul(thump(rng, f0 * 0.5, 0.2, 500.0, 0.7), weight))
    c = n(0.06)
    sq = mul(bandpass(white(rng, c), squelch_f, 2.0), env_perc(c, 0.004, 0.05))
    place(out, sq, 0.012, 0.35)
    # the rubber lifting off the paper, and the sheet settling
    place(out, mul(rustle(rng, 0.12, 300.0, 1500.0, 6000.0, 16.0), 0.2), 0.1)
    return out


@sound("stamp_approved.wav", "the approval stamp pressed onto a passport", field="stamp2")
def stamp_approved(rng):
    out = stamp_press(rng, 190.0, 0.6, 900.0)
    place(out, mul(tick(rng, 3400.0, 0.012), 0.25), 0.0)
    return out


@sound("stamp_denied.wav", "the denial stamp slammed onto a passport", field="stamp")
def stamp_denied(rng):
    out = stamp_press(rng, 120.0, 1.1, 600.0)
    # things on the desk jump at the slam
    rattle = mul(band(crackle(rng, n(0.12), 180.0), 1500.0, 6000.0), env_perc(n(0.12), 0.002, 0.1))
    place(out, rattle, 0.02, 0.5)
    place(out, knock(rng, 135.0, 0.1, 0.003, 0.2, 2000.0), 0.11, 0.3)
    return out


# --- papers -------------------------------------------------------------


@sound("papers_drop.wav", "a citizen lays his papers on the desk, or a gift drops there",
       field="dropPassport")
def papers_drop(rng):
    out = flap(rng, 0.16, 300.0, 0.6)
    place(out, flap(rng, 0.12, 420.0, 0.4), 0.07, 0.7)
    place(out, mul(rustle(rng, 0.3, 600.0, 1500.0, 6500.0, 8.0), 0.45), 0.03)
    place(out, mul(knock(rng, 160.0, 0.07, 0.004, 0.1, 1500.0), 0.4), 0.075)
    return out


@sound("passport_take.wav", "a passport booklet taken off the desk", field="takePassport")
def passport_take(rng):
    out = mul(scrape(rng, 0.12, 1200.0, 5000.0, 120.0, 0.3), 0.45)
    c = n(0.05)
    snap = mul(bandpass(white(rng, c), 700.0, 1.3), env_perc(c, 0.002, 0.04))
    place(out, snap, 0.11, 0.9)
    place(out, mul(rustle(rng, 0.15, 350.0, 2000.0, 6000.0, 12.0), 0.3), 0.1)
    return out


@sound("document_drop.wav", "a document put down on the desk from the hand",
       field="documanDrop")
def document_drop(rng):
    out = flap(rng, 0.14, 380.0, 0.9)
    place(out, mul(rustle(rng, 0.14, 500.0, 2200.0, 7000.0, 10.0), 0.3), 0.01)
    return out


@sound("document_give.wav", "a document slid across the counter to the citizen",
       field="documanGive")
def document_give(rng):
    out = mul(scrape(rng, 0.38, 1500.0, 6000.0, 30.0, 0.25), 0.5)
    out = mul(out, env_points([(0.0, 0.2), (0.1, 1.0), (0.38, 0.3)], len(out)))
    place(out, mul(swish(rng, 0.25, 2500.0, 900.0, 1.5), 0.5), 0.12)
    place(out, mul(rustle(rng, 0.2, 400.0, 2000.0, 6000.0, 9.0), 0.3), 0.25)
    return out


@sound("document_keep.wav", "a document kept back on the officer's pile", field="documanKeep")
def document_keep(rng):
    out = mul(rustle(rng, 0.22, 700.0, 1800.0, 6500.0, 12.0), 0.5)
    place(out, flap(rng, 0.08, 500.0, 0.5), 0.14, 0.6)
    place(out, flap(rng, 0.07, 560.0, 0.4), 0.26, 0.4)
    return out


@sound("document_take.wav", "a document snatched up into the hand", field="documanTake")
def document_take(rng):
    out = mul(swish(rng, 0.12, 1200.0, 4200.0, 1.4), 0.6)
    c = n(0.03)
    place(out, mul(band(white(rng, c), 2000.0, 7000.0), env_perc(c, 0.0005, 0.025)), 0.1, 0.9)
    place(out, mul(rustle(rng, 0.12, 600.0, 2500.0, 7500.0, 15.0), 0.35), 0.11)
    return out


# --- field marking and comparison ----------------------------------------


@sound("field_mark_button.wav", "a field button of a document's marking view",
       field="objCheckerButton")
def field_mark_button(rng):
    out = chime(1480.0, 0.09, ((1, 1.0), (2, 0.2)), attack=0.002)
    return add(out, mul(tick(rng, 4200.0, 0.01), 0.3))


@sound("compare_start.wav", "the comparison bar opens and scans the two marked fields",
       field="dataComporision")
def compare_start(rng):
    out = []
    for i, f in enumerate((660.0, 880.0, 1175.0)):
        place(out, chime(f, 0.08, ((1, 1.0), (3, 0.15)), 0.002), 0.07 * i, 0.6)
    c = n(0.35)
    sweep = svf(white(rng, c), glide(800.0, 5000.0, c), 4.0, "bp")
    place(out, mul(sweep, env_points([(0, 0), (0.2, 1.0), (0.35, 0)], c)), 0.0, 0.25)
    return out


@sound("compare_matched.wav", "the comparison says the two fields match", field="dataMatched")
def compare_matched(rng):
    out = chime(1047.0, 0.4)
    place(out, chime(1568.0, 0.5), 0.1, 0.9)
    place(out, chime(2093.0, 0.3, ((1, 1.0),)), 0.2, 0.25)
    return out


@sound("compare_mismatch.wav", "the comparison says the two fields differ", field="dataMissed")
def compare_mismatch(rng):
    out = []
    for i, f in enumerate((330.0, 247.0)):
        c = n(0.16)
        buzz = lowpass(bl_osc(f, c, "square"), 1800.0)
        place(out, mul(buzz, env_points([(0, 0), (0.01, 1), (0.12, 0.8), (0.16, 0)], c)),
              0.18 * i, 0.6)
    return out


@sound("compare_irrelevant.wav", "the comparison says the two fields are of different kinds",
       field="dataIrrelevant")
def compare_irrelevant(rng):
    out = []
    for i in range(2):
        c = n(0.14)
        t = mul(bl_osc(glide(560.0, 520.0, c), c, "triangle"), env_perc(c, 0.003, 0.13))
        place(out, t, 0.15 * i, 0.7)
    return out


# --- the computer ----------------------------------------------------------


def fan(rng, seconds, spin_from, spin_to):
    """A cooling fan: blade tone and air noise that follow its speed."""
    c = n(seconds)
    speed = glide(max(spin_from, 1.0), max(spin_to, 1.0), c)
    blade = mul(osc([s * 7.0 for s in speed], c, "triangle"), 0.15)
    air = svf(white(rng, c), [200.0 + s * 9.0 for s in speed], 0.7, "lp")
    level = [min(1.0, s / 120.0) for s in speed]
    return mul(add(blade, mul(air, 0.5)), level)


@sound("computer_boot.wav", "the booth computer powers up: switch, fans, drive and the start chime",
       field="boot")
def computer_boot(rng):
    out = mul(tick(rng, 1800.0, 0.04, 0.8, 250.0), 0.8)
    place(out, mul(fan(rng, 3.1, 1.0, 120.0), 0.35), 0.05)
    for _ in range(14):
        place(out, mul(tick(rng, 3800.0 + 800 * rng.random(), 0.006), 0.15),
              0.3 + 1.0 * rng.random())
    for i, f in enumerate((330.0, 415.3, 493.9, 740.0)):
        place(out, chime(f, 1.7 - 0.2 * i, ((1, 1.0), (2, 0.3), (3, 0.1))), 1.4 + 0.11 * i, 0.45)
    return fade(out, 0.0, 0.4)


@sound("computer_shutdown.wav", "the booth computer turns off: falling chime, fans wind down",
       field="pcShutdown")
def computer_shutdown(rng):
    out = []
    for i, f in enumerate((740.0, 554.4, 370.0)):
        place(out, chime(f, 0.7, ((1, 1.0), (2, 0.25))), 0.13 * i, 0.5)
    place(out, mul(fan(rng, 1.8, 120.0, 2.0), 0.35), 0.0)
    place(out, mul(tick(rng, 1600.0, 0.05, 0.8, 220.0), 0.8), 1.75)
    return out


@sound("computer_screen_on.wav", "the officer leans into the computer view", field="pcOn")
def computer_screen_on(rng):
    out = mul(swish(rng, 0.22, 400.0, 3000.0, 2.0), 0.5)
    place(out, chime(880.0, 0.15, ((1, 1.0), (2, 0.2))), 0.15, 0.6)
    place(out, mul(crackle(rng, n(0.2), 120.0), 0.15), 0.0)
    return out


@sound("computer_view_close.wav", "the officer leaves the computer view", field="pcClose")
def computer_view_close(rng):
    out = mul(swish(rng, 0.22, 3000.0, 500.0, 2.0), 0.5)
    c = n(0.16)
    place(out, mul(osc(glide(880.0, 440.0, c), c), env_perc(c, 0.003, 0.15)), 0.02, 0.5)
    return out


@sound("computer_click.wav", "a button on the computer's screen, and the papers' restart",
       field="click")
def computer_click(rng):
    out = tick(rng, 2600.0, 0.018, 0.4, 450.0)
    place(out, mul(tick(rng, 3100.0, 0.012, 0.3, 500.0), 0.6), 0.075)
    return out


def hum_loop(rng):
    c = n(2.3)
    mains = [0.0] * c
    for k, a in ((1, 1.0), (2, 0.5), (3, 0.35), (5, 0.12), (7, 0.06)):
        mains = add(mains, mul(osc(50.0 * k, c, phase=0.1 * k), a))
    wob = smooth_random(rng, c, 2.0, 0.9, 1.0)
    blade = mul(osc([142.0 * w for w in wob], c, "triangle"), 0.18)
    air = mul(lowpass(pink(rng, c), 900.0), 0.6)
    drive = mul(band(crackle(rng, c, 14.0), 2500.0, 7000.0), 0.25)
    return make_loop(add(add(mul(mains, 0.22), blade), add(air, drive)), 0.3)


register("computer_hum_loop.wav", "the computer's steady running hum while it is on (loops)",
         hum_loop, loop=True, component="Computer", member="_audio")

# --- loudspeaker and penalty ----------------------------------------------


@sound("mic_click.wav", "the booth loudspeaker keyed on before an announcement",
       field="micStart")
def mic_click(rng):
    c = n(0.06)
    pop = mul(osc(glide(140.0, 45.0, c), c), env_perc(c, 0.001, 0.05))
    out = mul(pop, 0.9)
    place(out, mul(crackle(rng, n(0.15), 300.0), 0.35), 0.005)
    bed = mul(band(pink(rng, n(0.55)), 400.0, 3500.0), 0.05)
    bed = add(bed, mul(osc(100.0, n(0.55)), 0.04))
    place(out, mul(bed, env_points([(0, 0), (0.03, 1), (0.45, 1), (0.55, 0)], len(bed))), 0.02)
    return loudspeaker(rng, out, drive=1.4, hiss=0.0)


ANNOUNCEMENTS = [
    ("voice_next.wav", "voice_next", "Next!", "the loudspeaker calls the next citizen", 145, 42),
    ("voice_prepare_your_documents.wav", "voice_PrepareYourDocuments",
     "Prepare your documents.", "the loudspeaker asks the citizen for his documents", 140, 40),
    ("voice_no.wav", "voice_no", "No.", "the loudspeaker says no", 130, 38),
    ("voice_okay.wav", "voice_Okay", "Okay.", "the loudspeaker says okay", 140, 44),
    ("voice_talk_1.wav", "voice_Talk1", "Step forward to the window.",
     "loudspeaker line: step forward", 145, 40),
    ("voice_talk_2.wav", "voice_Talk2", "Wait behind the yellow line.",
     "loudspeaker line: wait behind the line", 140, 38),
    ("voice_talk_3.wav", "voice_Talk3", "Papers in your hand, please.",
     "loudspeaker line: papers in hand", 150, 45),
    ("voice_talk_4.wav", "voice_Talk4", "Glory to Dodududur.",
     "loudspeaker line: the border salute", 135, 36),
]


def announcement(text, speed, pitch):
    def make(rng):
        voice = say(text, "en+m3", speed=speed, pitch=pitch)
        return loudspeaker(rng, voice)

    return make


for _file, _field, _text, _purpose, _speed, _pitch in ANNOUNCEMENTS:
    register(_file, _purpose + ' ("' + _text + '")', announcement(_text, _speed, _pitch),
             field=_field, extra={"text": _text})


def buzzer(rng, f, seconds, gate_rate=0.0):
    c = n(seconds)
    b = bl_osc(f, c, "square")
    b = add(b, mul(bl_osc(f * 3.01, c, "saw"), 0.3))
    b = peaking(lowpass(b, 2600.0), 800.0, 6.0, 2.0)
    env = env_points([(0, 0), (0.008, 1), (seconds - 0.02, 0.9), (seconds, 0)], c)
    if gate_rate:
        env = mul(env, [0.6 + 0.4 * v for v in pulse(0.5, seconds, gate_rate)])
    return soft_clip(mul(b, env), 1.8)


@sound("penalty_buzz_1.wav", "penalty: a harsh double buzz for a wrong ruling", field="error1")
def penalty_buzz_1(rng):
    out = mul(buzzer(rng, 150.0, 0.28), 0.8)
    place(out, mul(buzzer(rng, 150.0, 0.42), 0.8), 0.36)
    return out


@sound("penalty_buzz_2.wav", "penalty: a falling two-tone warning for a wrong ruling",
       field="error2")
def penalty_buzz_2(rng):
    out = mul(buzzer(rng, 392.0, 0.3, 30.0), 0.7)
    place(out, mul(buzzer(rng, 262.0, 0.55, 30.0), 0.7), 0.32)
    return out


@sound("day_end_horn.wav", "the border's horn telling the day's queue is over", field="horn")
def day_end_horn(rng):
    c = n(2.6)
    vib = [1.0 + 0.004 * math.sin(TAU * 5.2 * i / RATE) for i in range(c)]
    bend = env_points([(0.0, 0.94), (0.25, 1.0), (2.1, 1.0), (2.6, 0.97)], c)
    out = [0.0] * c
    for f, a in ((174.6, 1.0), (220.0, 0.8), (87.3, 0.5)):
        out = add(out, mul(bl_saw([f * v * b for v, b in zip(vib, bend)], c, 30), a))
    out = peaking(lowpass(out, 1500.0, 0.9), 520.0, 5.0, 1.5)
    out = mul(out, env_points([(0, 0), (0.35, 1.0), (2.0, 0.95), (2.6, 0.0)], c))
    out = comb_reverb(out, room=0.9, damp=0.5, wet=0.45, tail=0.6)
    return echoes(out, [(0.42, 0.25, 900.0)], tail=0.0)


# --- the booth ---------------------------------------------------------------


@sound("curtain.wav", "the booth window's curtain drawn along its rail", field="curtain")
def curtain(rng):
    out = swish(rng, 0.9, 500.0, 2200.0, 0.8,
                [(0.0, 0.0), (0.15, 0.8), (0.5, 1.0), (0.8, 0.5), (0.9, 0.0)])
    cloth = rustle(rng, 0.9, 250.0, 900.0, 4000.0, 9.0, 0.2, 0.3)
    out = lowpass(add(mul(out, 0.7), mul(cloth, 0.5)), 4500.0)
    for i in range(11):
        t = 0.05 + 0.065 * i + 0.02 * rng.random()
        place(out, mul(clank(rng, 2400.0 + 600 * rng.random(), 0.06, ratios=BAR), 0.2), t)
    return out


@sound("chair_sit.wav", "the officer sits down on the booth chair", field="sitChair")
def chair_sit(rng):
    out = mul(rustle(rng, 0.3, 200.0, 600.0, 3500.0, 8.0, 0.2, 0.3), 0.4)
    place(out, mul(thump(rng, 65.0, 0.3, 350.0, 0.9), 0.9), 0.12)
    place(out, mul(creak(rng, 0.35, 90.0, 45.0, (480.0, 1040.0, 1750.0), 0.05), 0.5), 0.16)
    return out


@sound("chair_get_up.wav", "the officer gets up and pushes the chair back", field="getUpChair")
def chair_get_up(rng):
    out = mul(creak(rng, 0.25, 50.0, 110.0, (450.0, 980.0, 1650.0), 0.04), 0.5)
    legs = creak(rng, 0.4, 70.0, 90.0, (260.0, 610.0, 1320.0, 2300.0), 0.03, 0.15)
    place(out, legs, 0.18, 0.9)
    place(out, mul(rustle(rng, 0.3, 180.0, 600.0, 3000.0, 7.0), 0.3), 0.05)
    return out


@sound("officer_thought.wav", "the soft murmur when the officer thinks a line aloud",
       field="talk")
def officer_thought(rng):
    c = n(0.5)
    f0 = env_points([(0.0, 118.0), (0.18, 124.0), (0.5, 96.0)], c)
    nasal = [[250.0] * c, [1100.0] * c, [2300.0] * c]
    out = formant_voice(rng, 0.5, f0, [(nasal[0], 3.0, 1.0), (nasal[1], 4.0, 0.15),
                                       (nasal[2], 5.0, 0.05)], breath=0.15)
    out = lowpass(out, 1600.0)
    return mul(out, env_points([(0, 0), (0.05, 1.0), (0.3, 0.8), (0.5, 0.0)], c))


# --- the citizens -------------------------------------------------------------

# Mumbled lines in several voices and tongues: the citizens come from all over,
# and the player should hear that someone speaks, not what.
MUMBLES = [
    ("bara mudu?", "en+m1", 170, 40),
    ("oi, nema taka", "pl+m4", 175, 55),
    ("bene varo", "it+f2", 180, 65),
    ("ha, kolu mirra", "hu+m6", 165, 30),
    ("yana peli!", "ro+f4", 175, 72),
    ("uh, dasko veno", "cs+m2", 160, 35),
    ("mira, tali", "es+f1", 185, 60),
    ("gorda lisse", "nl+m7", 160, 45),
]


def mumble(text, voice, speed, pitch):
    def make(rng):
        return through_window(say(text, voice, speed=speed, pitch=pitch, gap=1))

    return make


for _i, (_text, _voice, _speed, _pitch) in enumerate(MUMBLES, start=1):
    register("citizen_voice_%d.wav" % _i, "a citizen's short voice sound while he speaks",
             mumble(_text, _voice, _speed, _pitch), component="ImmigrantManager",
             member="voices")
