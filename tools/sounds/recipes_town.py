"""Sounds of the town and the house: doors, drawers, the bed, medicine, coins and
the games, the bus and the car, footsteps, the ambience, the letters and the
menus' own sounds and music."""

import math

from dsp import *  # noqa: F401,F403
from kit import *  # noqa: F401,F403
from registry import register, sound

# --- doors and drawers -----------------------------------------------------------


def latch(rng, f0=2100.0, level=0.6):
    out = mul(tick(rng, f0, 0.03, 0.6, 500.0), level)
    place(out, mul(tick(rng, f0 * 1.3, 0.02), level * 0.6), 0.045)
    return out


@sound("wood_door_open.wav", "a wooden door of the house opened", field="wood_doorOpen")
def wood_door_open(rng):
    out = latch(rng, 1900.0, 0.7)
    place(out, creak(rng, 0.85, 45.0, 140.0, (560.0, 1230.0, 2050.0, 2900.0), 0.05),
          0.12, 0.8)
    place(out, mul(swish(rng, 0.6, 300.0, 700.0, 0.7), 0.25), 0.2)
    return comb_reverb(out, room=0.4, damp=0.5, wet=0.2, tail=0.25)


@sound("wood_door_close.wav", "a wooden door of the house closed", field="wood_doorClose")
def wood_door_close(rng):
    out = mul(creak(rng, 0.25, 120.0, 80.0, (600.0, 1300.0, 2200.0), 0.04), 0.4)
    slam = add(knock(rng, 105.0, 0.25, 0.004, 0.4, 2500.0), mul(thump(rng, 60.0, 0.3), 0.8))
    place(out, slam, 0.22)
    place(out, latch(rng, 2200.0, 0.5), 0.24)
    return comb_reverb(out, room=0.45, damp=0.5, wet=0.25, tail=0.3)


def shop_bell(rng, strikes, seconds, level=1.0):
    out = [0.0] * n(seconds)
    t = 0.0
    for i in range(strikes):
        f = 2650.0 if i % 2 == 0 else 3180.0
        place(out, bell(rng, f, 0.7, 0.0006), t, level * (0.9 ** i))
        t += 0.06 + 0.05 * rng.random() + 0.02 * i
    return out


@sound("gas_station_door_open.wav", "the gas station's glass door pushed open, its bell rings",
       field="gasDoorOpen")
def gas_station_door_open(rng):
    out = mul(clank(rng, 520.0, 0.12, ratios=BAR), 0.4)
    place(out, mul(swish(rng, 0.5, 500.0, 1400.0, 0.8), 0.35), 0.05)
    place(out, mul(struck(rng, 1400.0, 0.25, GLASS, 0.001), 0.25), 0.02)
    place(out, shop_bell(rng, 7, 1.2, 0.6), 0.12)
    return out


@sound("gas_station_door_close.wav", "the gas station's glass door falls shut",
       field="gasDoorClose")
def gas_station_door_close(rng):
    out = mul(swish(rng, 0.3, 1200.0, 400.0, 0.8), 0.3)
    hit = add(mul(thump(rng, 80.0, 0.2), 0.8), mul(struck(rng, 1100.0, 0.35, GLASS, 0.0015), 0.5))
    place(out, hit, 0.25)
    place(out, shop_bell(rng, 3, 0.8, 0.35), 0.27)
    return out


@sound("metal_door_open.wav", "a heavy metal door opened", field="metalDoorOpen")
def metal_door_open(rng):
    out = mul(clank(rng, 260.0, 0.2, hardness=0.002), 0.7)
    place(out, latch(rng, 1500.0, 0.6), 0.06)
    squeal = creak(rng, 1.1, 180.0, 420.0, (820.0, 1640.0, 2470.0), 0.12, 0.2,
                   [(0.0, 0.0), (0.1, 0.6), (0.6, 1.0), (1.1, 0.0)])
    place(out, mul(squeal, 0.6), 0.2)
    place(out, mul(lowpass(brown(rng, n(1.2)), 200.0), 0.25), 0.15)
    return comb_reverb(out, room=0.6, damp=0.4, wet=0.25, tail=0.35)


@sound("metal_door_close.wav", "a heavy metal door slammed shut", field="metalDoorClose")
def metal_door_close(rng):
    out = mul(creak(rng, 0.3, 300.0, 200.0, (800.0, 1600.0), 0.1), 0.3)
    slam = add(mul(clank(rng, 95.0, 0.9, hardness=0.004), 1.0), mul(thump(rng, 55.0, 0.4), 1.2))
    place(out, slam, 0.28)
    place(out, latch(rng, 1400.0, 0.7), 0.3)
    return comb_reverb(out, room=0.75, damp=0.35, wet=0.3, tail=0.6)


@sound("drawer_open.wav", "a drawer pulled open", field="drawerOpen")
def drawer_open(rng):
    out = creak(rng, 0.35, 35.0, 60.0, (300.0, 700.0, 1500.0, 2600.0), 0.03, 0.2)
    out = add(mul(out, 0.7), mul(scrape(rng, 0.35, 400.0, 3000.0, 45.0), 0.4))
    place(out, knock(rng, 170.0, 0.1, 0.003, 0.3), 0.34, 0.6)
    rattle = mul(band(crackle(rng, n(0.1), 150.0), 2000.0, 6000.0), env_perc(n(0.1), 0.001, 0.09))
    place(out, rattle, 0.35, 0.4)
    return out


@sound("drawer_close.wav", "a drawer pushed shut", field="drawerClose")
def drawer_close(rng):
    out = creak(rng, 0.22, 60.0, 40.0, (320.0, 760.0, 1600.0), 0.03, 0.2)
    out = add(mul(out, 0.6), mul(scrape(rng, 0.22, 400.0, 2500.0, 50.0), 0.4))
    place(out, add(knock(rng, 140.0, 0.15, 0.004, 0.3), mul(thump(rng, 75.0, 0.15), 0.6)), 0.21)
    return out


# --- house ----------------------------------------------------------------------------


@sound("purchase.wav", "the officer buys medicine or gas: the till rings", field="buyMedicine")
def purchase(rng):
    out = mul(ratchet(rng, 0.12, 4, 1800.0), 0.4)
    place(out, add(knock(rng, 240.0, 0.1, 0.002, 0.4), mul(clank(rng, 700.0, 0.15), 0.3)), 0.14)
    place(out, bell(rng, 2350.0, 0.9, 0.0007), 0.18, 0.8)
    place(out, mul(coin_clink(rng, 3100.0, 0.3), 0.35), 0.45)
    return out


@sound("medicine_drink.wav", "medicine given or drunk: the cap, gulps and a breath",
       field="drinkPotion")
def medicine_drink(rng):
    c = n(0.05)
    pop = add(mul(osc(glide(700.0, 380.0, c), c), env_perc(c, 0.001, 0.04)),
              mul(band(white(rng, c), 1000.0, 5000.0), env_perc(c, 0.0005, 0.02)))
    out = mul(pop, 0.7)
    t = 0.3
    for i in range(3):
        g = n(0.09)
        gulp = mul(osc(glide(240.0, 520.0, g), g), env_perc(g, 0.004, 0.08))
        place(out, gulp, t, 0.8)
        for _ in range(3):
            b = n(0.025)
            f = 700.0 + 700.0 * rng.random()
            place(out, mul(osc(glide(f, f * 1.6, b), b), env_perc(b, 0.001, 0.02)),
                  t + 0.02 + 0.06 * rng.random(), 0.25)
        t += 0.26 + 0.04 * rng.random()
    c = n(0.45)
    breath = mul(band(white(rng, c), 500.0, 2500.0), env_points([(0, 0), (0.05, 1), (0.45, 0)], c))
    place(out, breath, t + 0.05, 0.3)
    return out


@sound("bed_enter.wav", "the officer lies down: bed springs and sheets", field="enterbed")
def bed_enter(rng):
    out = mul(rustle(rng, 0.6, 220.0, 500.0, 3000.0, 6.0, 0.2, 0.35), 0.5)
    drop = thump(rng, 55.0, 0.35, 300.0, 0.8)
    springs = modes(drop, [(96.0, 0.5, 0.5), (151.0, 0.4, 0.35), (233.0, 0.3, 0.25),
                           (410.0, 0.25, 0.15)], n(0.7))
    place(out, add(drop, mul(springs, 0.6)), 0.15)
    place(out, mul(creak(rng, 0.4, 70.0, 40.0, (450.0, 980.0, 1700.0), 0.05), 0.35), 0.2)
    place(out, mul(rustle(rng, 0.5, 150.0, 400.0, 2500.0, 5.0, 0.2, 0.3), 0.4), 0.5)
    return out


@sound("yawn.wav", "the officer yawns when the day ends", field="yawn")
def yawn(rng):
    seconds = 1.7
    c = n(seconds)
    f0 = env_points([(0.0, 150.0), (0.35, 210.0), (0.8, 235.0), (1.3, 165.0), (1.7, 120.0)], c)
    f1 = env_points([(0.0, 500.0), (0.4, 850.0), (1.0, 780.0), (1.45, 450.0), (1.7, 380.0)], c)
    f2 = env_points([(0.0, 1500.0), (0.4, 1250.0), (1.0, 1150.0), (1.45, 850.0), (1.7, 800.0)],
                    c)
    f3 = [2500.0] * c
    out = formant_voice(rng, seconds, f0, [(f1, 5.0, 1.0), (f2, 6.0, 0.5), (f3, 8.0, 0.2)],
                        breath=0.35)
    out = mul(out, env_points([(0.0, 0.0), (0.25, 0.5), (0.6, 1.0), (1.2, 0.8), (1.7, 0.0)], c))
    inhale = mul(band(white(rng, n(0.35)), 700.0, 2500.0),
                 env_points([(0, 0), (0.2, 1), (0.35, 0)], n(0.35)))
    return lowpass(add(mul(inhale, 0.06), out), 3500.0)


def snore_loop(rng):
    cycle = 3.4
    out = []
    for k in range(3):  # one breath to warm the filters up, one to keep, one for the fold
        t0 = k * cycle
        c = n(1.3)
        f0 = env_points([(0.0, 34.0), (0.6, 42.0), (1.3, 30.0)], c)
        buzz = impulse_train(rng, c, f0, jitter=0.2, amp_jitter=0.4)
        buzz = add(lowpass(buzz, 900.0), mul(white(rng, c), 0.08))
        snore = add(bandpass(buzz, 380.0, 2.0), mul(bandpass(buzz, 900.0, 3.0), 0.4))
        snore = mul(snore, env_points([(0, 0), (0.35, 1.0), (1.0, 0.9), (1.3, 0.0)], c))
        place(out, snore, t0 + 0.1, 1.0)
        e = n(1.4)
        exhale = mul(band(white(rng, e), 300.0, 1800.0),
                     env_points([(0, 0), (0.15, 0.6), (1.4, 0.0)], e))
        place(out, exhale, t0 + 1.55, 0.35)
    out = pad_to(out, cycle * 3)
    # the bedroom's own faint air, so the pause between breaths is not dead
    out = add(out, mul(lowpass(pink(rng, len(out)), 1200.0), 0.02))
    # keep the middle breath plus the crossfade: filter warm-up lies in the first
    mid = out[n(cycle) - n(0.25): n(cycle * 2)]
    return make_loop(mid, 0.25)


register("snoring_loop.wav", "the officer snores while he sleeps (loops)", snore_loop,
         loop=True, component="SleepPanel", member="snoringObject")


def ambient_loop(rng):
    seconds = 4.6
    c = n(seconds)
    gust = smooth_random(rng, c, 0.6, 0.3, 1.0)
    wind = svf(pink(rng, c), [250.0 + 700.0 * g for g in gust], 0.9, "bp")
    wind = mul(wind, gust)
    far = mul(lowpass(brown(rng, c), 160.0), 0.5)
    out = add(mul(wind, 0.9), far)
    for _ in range(9):
        t = (seconds - 1.0) * rng.random()
        f = 2600.0 + 1500.0 * rng.random()
        for j in range(2 + int(3 * rng.random())):
            b = n(0.07)
            chirp = mul(osc(glide(f, f * 1.35, b), b), env_perc(b, 0.01, 0.06))
            place(out, chirp, t + 0.09 * j, 0.05 + 0.05 * rng.random())
    return make_loop(pad_to(out, seconds), 0.6)


register("ambient_outdoor_loop.wav", "the town's outdoor ambience: wind, far traffic, birds "
         "(loops)", ambient_loop, loop=True, component="HouseSoundManager",
         member="ambientSource")


# --- money and the games ------------------------------------------------------------


@sound("coin_drop.wav", "a coin falls onto the table and spins down", field="coindrop")
def coin_drop(rng):
    out = []
    t, gap, level = 0.0, 0.17, 1.0
    for _ in range(5):
        place(out, coin_clink(rng, 2700.0, 0.3), t, level)
        place(out, mul(knock(rng, 320.0, 0.03, 0.001, 0.2), 0.2 * level), t)
        t += gap
        gap *= 0.62
        level *= 0.72
    k = 0.0
    rate = 9.0
    while k < 0.5:
        place(out, coin_clink(rng, 2750.0, 0.06), t + k, 0.22 * (1.0 - k * 1.4))
        k += 1.0 / rate
        rate *= 1.16
    return out


@sound("coin_take.wav", "the coin-tossing man picks a coin up", field="takecoin")
def coin_take(rng):
    out = mul(scrape(rng, 0.1, 2000.0, 7000.0, 150.0), 0.35)
    place(out, coin_clink(rng, 2900.0, 0.25), 0.1, 0.8)
    place(out, coin_clink(rng, 3400.0, 0.2), 0.16, 0.5)
    return out


@sound("coin_throw.wav", "the coin-tossing man flicks a coin into the air", field="throwCoin")
def coin_throw(rng):
    ring = coin_clink(rng, 2500.0, 0.9, 0.0004)
    out = am(ring, 17.0, 0.7)
    place(out, mul(swish(rng, 0.25, 800.0, 2500.0, 1.5), 0.3), 0.02)
    return out


@sound("coins_win.wav", "money won or earned: coins pour in with a bright ring",
       field="winCoinSfx")
def coins_win(rng):
    out = coin_shower(rng, 1.1, 16)
    place(out, bell(rng, 1760.0, 1.0, 0.0007), 0.03, 0.6)
    place(out, bell(rng, 2637.0, 0.8, 0.0007), 0.12, 0.45)
    return out


@sound("game_button_click.wav", "a button of the games' and bus panels, and of the menus",
       field="gamblingClick")
def game_button_click(rng):
    return add(knock(rng, 880.0, 0.05, 0.0008, 0.3, 6000.0), mul(tick(rng, 3500.0, 0.01), 0.2))


@sound("race_lever.wav", "the bookmaker pulls the start lever of the horse race", field="lever")
def race_lever(rng):
    out = mul(ratchet(rng, 0.4, 7, 2300.0, 1.3), 0.7)
    place(out, add(clank(rng, 180.0, 0.35, 0.003), mul(thump(rng, 70.0, 0.2), 0.6)), 0.42)
    c = n(0.4)
    spring = mul(osc(glide(90.0, 70.0, c), c, "triangle"), env_perc(c, 0.005, 0.35))
    place(out, mul(am(spring, 11.0, 0.5), 0.3), 0.43)
    return out


@sound("race_finish_bell.wav", "the bell at the end of the horse race", field="finishHorse")
def race_finish_bell(rng):
    out = []
    for i in range(4):
        place(out, bell(rng, 1180.0, 1.0, 0.0009), 0.28 * i, 1.0 - 0.1 * i)
    return fade(out, 0.0, 0.3)


def gallop_loop(rng):
    seconds = 3.3
    out = [0.0] * n(seconds + 0.5)
    for horse in range(4):
        stride = 0.42 + 0.04 * rng.random()
        t = 0.05 + 0.1 * rng.random()
        while t < seconds:
            for j, off in enumerate((0.0, 0.07, 0.16, 0.22)):
                hoof = add(thump(rng, 75.0 + 10 * rng.random(), 0.12, 700.0, 0.9),
                           mul(band(crackle(rng, n(0.05), 600.0), 800.0, 3000.0), 0.4))
                place(out, hoof, t + off, (0.5 + 0.5 * rng.random()) * (0.7 if j % 2 else 1.0))
            t += stride
    c = len(out)
    crowd = svf(pink(rng, c), smooth_random(rng, c, 3.0, 500.0, 1300.0), 1.5, "bp")
    out = add(out, mul(crowd, mul(smooth_random(rng, c, 1.0, 0.5, 1.0), 0.9)))
    return make_loop(out[: n(seconds)], 0.4)


register("horse_race_loop.wav", "horses galloping and the crowd while the race runs (loops)",
         gallop_loop, loop=True, component="HorseRacing", member="mySource")


# --- travel -------------------------------------------------------------------------


@sound("bus_travel.wav", "the bus lets off its brakes and drives away with the officer",
       field="truckSfx")
def bus_travel(rng):
    seconds = 3.3
    c = n(seconds)
    air = mul(band(white(rng, n(0.45)), 2000.0, 8000.0), env_points(
        [(0, 0), (0.02, 1.0), (0.45, 0.0)], n(0.45)))
    firing = env_points([(0.0, 22.0), (0.4, 24.0), (1.4, 52.0), (1.6, 36.0), (3.3, 58.0)], c)
    eng = engine(rng, seconds, firing, (70.0, 140.0, 290.0, 600.0), 0.3, 0.6)
    out = mul(eng, env_points([(0, 0.6), (0.4, 0.7), (1.4, 1.0), (1.6, 0.8), (2.6, 1.0),
                               (3.3, 0.0)], c))
    return place(out, air, 0.0, 0.45)


def car_engine(rng, seconds, firing):
    return engine(rng, seconds, firing, (95.0, 190.0, 380.0, 820.0), 0.2, 0.35)


def starter(rng, seconds):
    """The starter motor cranking: a whine that labours at each compression."""
    c = n(seconds)
    chug = [0.55 + 0.45 * math.sin(TAU * 6.5 * i / RATE) for i in range(c)]
    whine = bl_osc([230.0 * (0.85 + 0.15 * v) for v in chug], c, "saw", 12)
    whine = band(whine, 300.0, 2500.0)
    thumps = modes(impulse_train(rng, c, 6.5, 0.05), [(80.0, 0.1, 1.0), (160.0, 0.08, 0.5)], c)
    return add(mul(mul(whine, chug), 0.5), mul(thumps, 0.03))


@sound("car_engine_start.wav", "the car's engine cranks and catches", component="EnterCarScript",
       member="carStart")
def car_engine_start(rng):
    out = starter(rng, 1.0)
    c = n(1.6)
    firing = env_points([(0.0, 20.0), (0.25, 55.0), (0.7, 32.0), (1.6, 28.0)], c)
    eng = mul(car_engine(rng, 1.6, firing), env_points([(0, 0.3), (0.2, 1.0), (0.8, 0.7),
                                                         (1.6, 0.6)], c))
    place(out, eng, 0.9)
    return fade(out, 0.0, 0.25)


@sound("car_engine_fail.wav", "the car's engine cranks, coughs and does not start",
       component="EnterCarScript", member="carFail")
def car_engine_fail(rng):
    out = starter(rng, 1.5)
    for t in (0.55, 1.1):
        place(out, mul(car_engine(rng, 0.12, 30.0), env_perc(n(0.12), 0.005, 0.1)), t, 0.7)
    place(out, mul(tick(rng, 1200.0, 0.04, 0.6, 300.0), 0.5), 1.5)
    return fade(out, 0.0, 0.08)


@sound("car_engine_stop.wav", "the car's engine switched off, shuddering to rest",
       component="EnterCarScript", member="carStop")
def car_engine_stop(rng):
    c = n(1.2)
    firing = env_points([(0.0, 28.0), (0.6, 14.0), (1.0, 6.0), (1.2, 4.0)], c)
    out = mul(car_engine(rng, 1.2, firing), env_points([(0, 1.0), (0.7, 0.8), (1.2, 0.0)], c))
    place(out, mul(thump(rng, 45.0, 0.3), 0.5), 0.95)
    place(out, mul(tick(rng, 1700.0, 0.03, 0.5, 300.0), 0.4), 0.0)
    return out


@sound("car_key_back.wav", "the car key turned back", component="EnterCarScript",
       member="carKey")
def car_key_back(rng):
    out = mul(tick(rng, 2400.0, 0.025, 0.4, 600.0), 0.8)
    place(out, mul(tick(rng, 1900.0, 0.02, 0.3, 500.0), 0.6), 0.09)
    place(out, mul(clank(rng, 3300.0, 0.2, ratios=BAR), 0.15), 0.1)
    return out


@sound("car_key_insert.wav", "the car key slid into the ignition", component="EnterCarScript",
       member="carKey1")
def car_key_insert(rng):
    out = mul(scrape(rng, 0.18, 2000.0, 7000.0, 210.0, 0.8), 0.5)
    place(out, mul(tick(rng, 2800.0, 0.02, 0.4, 700.0), 0.8), 0.18)
    place(out, mul(clank(rng, 3700.0, 0.3, ratios=BAR), 0.2), 0.05)
    return out


@sound("car_door_open.wav", "the car door opened", component="EnterCarScript", member="openDoor")
def car_door_open(rng):
    out = mul(tick(rng, 1300.0, 0.05, 0.8, 250.0), 0.7)
    place(out, mul(clank(rng, 420.0, 0.15, hardness=0.002), 0.35), 0.06)
    place(out, mul(creak(rng, 0.3, 200.0, 120.0, (700.0, 1500.0), 0.05), 0.2), 0.1)
    place(out, mul(swish(rng, 0.3, 300.0, 900.0, 0.8), 0.2), 0.12)
    return out


@sound("car_door_close.wav", "the car door shut", component="EnterCarScript",
       member="closeDoor")
def car_door_close(rng):
    out = add(mul(thump(rng, 62.0, 0.35, 500.0, 0.9), 1.0), mul(clank(rng, 310.0, 0.2, 0.003), 0.4))
    place(out, mul(tick(rng, 1500.0, 0.04, 0.5, 300.0), 0.5), 0.012)
    return comb_reverb(out, room=0.2, damp=0.6, wet=0.15, tail=0.15)


@sound("car_handbrake_pull.wav", "the car's handbrake pulled up", component="EnterCarScript",
       member="handbrake")
def car_handbrake_pull(rng):
    out = mul(ratchet(rng, 0.45, 8, 2600.0, 0.9), 0.8)
    place(out, mul(clank(rng, 600.0, 0.1, 0.002), 0.3), 0.46)
    return out


@sound("car_handbrake_release.wav", "the car's handbrake released", component="EnterCarScript",
       member="handbrakeRelease")
def car_handbrake_release(rng):
    out = mul(tick(rng, 3000.0, 0.02, 0.3, 700.0), 0.6)
    place(out, mul(scrape(rng, 0.18, 800.0, 3000.0, 60.0), 0.4), 0.05)
    place(out, add(clank(rng, 300.0, 0.2, 0.003), mul(thump(rng, 80.0, 0.15), 0.5)), 0.22, 0.8)
    return out


def car_idle_loop(rng):
    seconds = 2.6
    c = n(seconds)
    firing = [28.0 * v for v in smooth_random(rng, c, 1.5, 0.97, 1.03)]
    return make_loop(car_engine(rng, seconds, firing), 0.3)


register("car_engine_loop.wav", "the car's running engine (loops; pitched up with speed)",
         car_idle_loop, loop=True, component="EnterCarScript", member="lowTruckStartSFX")

# --- footsteps -----------------------------------------------------------------------


def step(surface, variant):
    def make(rng):
        rng.random()
        # heel, then the ball of the foot a moment later
        roll = 0.055 + 0.03 * rng.random()
        out = []
        for part, level in ((0, 1.0), (1, 0.55 + 0.2 * rng.random())):
            t = 0.0 if part == 0 else roll
            place(out, footfall(rng, surface, part), t, level)
        return out

    return make


def footfall(rng, surface, part):
    r = rng.random
    if surface == "grass":
        c = n(0.16)
        crunch = band(crackle(rng, c, 2500.0 + 1500.0 * r()), 1800.0, 6500.0)
        swish_ = band(white(rng, c), 700.0, 4000.0)
        env = env_perc(c, 0.012, 0.12)
        return add(mul(mul(crunch, env), 0.8), mul(mul(swish_, env), 0.25 + 0.2 * r()))
    if surface == "dirt":
        c = n(0.14)
        grit = band(crackle(rng, c, 1800.0), 700.0, 3500.0)
        env = env_perc(c, 0.006, 0.1)
        return add(mul(mul(grit, env), 0.7), mul(thump(rng, 90.0 + 20 * r(), 0.1, 500.0), 0.6))
    if surface == "wood":
        body = knock(rng, 120.0 + 30.0 * r(), 0.13, 0.004, 0.25, 2500.0)
        out = add(body, mul(thump(rng, 80.0, 0.12, 400.0), 0.5))
        if part == 1 and r() < 0.6:
            place(out, mul(creak(rng, 0.12, 70.0, 120.0, (500.0, 1100.0), 0.03), 0.3), 0.02)
        return out
    if surface == "asphalt":
        c = n(0.08)
        tap = mul(band(white(rng, c), 900.0, 4500.0), env_perc(c, 0.001, 0.05))
        grit = mul(band(crackle(rng, n(0.1), 900.0), 2500.0, 7000.0), env_perc(n(0.1), 0.003, 0.08))
        return add(add(tap, mul(grit, 0.5)), mul(thump(rng, 110.0, 0.06, 800.0), 0.3))
    if surface == "concrete":
        c = n(0.06)
        tap = mul(band(white(rng, c), 1200.0, 6000.0), env_perc(c, 0.0006, 0.04))
        heel = knock(rng, 400.0 + 80 * r(), 0.04, 0.0008, 0.6, 7000.0)
        return comb_reverb(add(tap, mul(heel, 0.5)), room=0.3, damp=0.3, wet=0.3, tail=0.15)
    if surface == "metal":
        ring = clank(rng, 330.0 + 60.0 * r(), 0.25, hardness=0.0015, bright=6000.0, spread=0.1)
        return add(mul(ring, 0.8), mul(thump(rng, 90.0, 0.1, 600.0), 0.5))
    raise ValueError("unknown surface " + surface)


STEP_SETS = [
    ("grass", "WalkingMotor", "footstepSounds", "the walking officer on grass"),
    ("dirt", "WalkingMotor", "footstepSounds", "the walking officer on dirt paths"),
    ("wood", "WalkingMotor", "footstepSounds", "the walking officer on wooden floors"),
    ("asphalt", "WalkingMotor", "footstepSounds", "the walking officer on the road"),
    ("concrete", "ImmigrantFootsteps", "myFootstepsClips",
     "a citizen walking on the concrete of the border crossing"),
    ("metal", "ImmigrantFootsteps", "myFootstepsClips",
     "a citizen crossing the steel floor plates by the booth"),
]

for _surface, _component, _member, _purpose in STEP_SETS:
    for _v in range(1, 5):
        register("footstep_%s_%d.wav" % (_surface, _v), "footstep: " + _purpose,
                 step(_surface, _v), component=_component, member=_member,
                 extra={"surface": _surface})


@sound("jump.wav", "the walking officer jumps", component="WalkingMotor", member="jumpSound")
def jump(rng):
    # the shoes pushing off the ground, and the coat flapping
    c = n(0.07)
    scuff = mul(band(crackle(rng, c, 1500.0), 700.0, 3500.0), env_perc(c, 0.004, 0.06))
    out = add(mul(scuff, 0.8), mul(thump(rng, 85.0, 0.1, 400.0, 0.4), 0.5))
    place(out, mul(lowpass(rustle(rng, 0.22, 200.0, 400.0, 2500.0, 10.0, 0.3, 0.3), 2000.0),
                   0.5), 0.03)
    place(out, mul(swish(rng, 0.2, 250.0, 700.0, 1.0), 0.25), 0.04)
    return out


@sound("land.wav", "the walking officer lands after a jump", component="WalkingMotor",
       member="landSound")
def land(rng):
    out = thump(rng, 60.0, 0.25, 600.0, 0.9)
    place(out, mul(band(crackle(rng, n(0.15), 1500.0), 900.0, 5000.0), 0.4), 0.005)
    place(out, mul(rustle(rng, 0.2, 250.0, 500.0, 3000.0, 10.0), 0.3), 0.02)
    return out


# --- letters, newspaper, map, endings ----------------------------------------------------


@sound("paper_rustle.wav", "the newspaper or a letter opened, folded or put away",
       field="newspaper")
def paper_rustle(rng):
    out = rustle(rng, 0.9, 700.0, 1200.0, 6500.0, 5.0, 0.15, 0.2)
    place(out, flap(rng, 0.18, 260.0, 0.3), 0.1, 0.8)
    place(out, flap(rng, 0.16, 320.0, 0.3), 0.55, 0.6)
    return out


@sound("map_unfold.wav", "the town map opened or closed", field="map")
def map_unfold(rng):
    out = mul(rustle(rng, 0.5, 500.0, 900.0, 5500.0, 9.0, 0.1, 0.2), 0.8)
    place(out, flap(rng, 0.2, 200.0, 0.2), 0.18, 1.0)
    return out


@sound("pen_signature.wav", "the officer signs the letter", field="signature")
def pen_signature(rng):
    seconds = 0.9
    c = n(seconds)
    strokes = smooth_random(rng, c, 22.0, 0.0, 1.0)
    strokes = [max(0.0, s - 0.25) / 0.75 for s in strokes]
    scratch = band(white(rng, c), 2500.0, 8000.0)
    scratch = add(scratch, mul(band(crackle(rng, c, 900.0), 3000.0, 8000.0), 0.5))
    out = mul(mul(scratch, strokes), env_points([(0, 0), (0.03, 1), (0.8, 1), (0.9, 0)], c))
    place(out, mul(tick(rng, 2500.0, 0.01, 0.5, 600.0), 0.6), 0.9)
    return out


@sound("ending_slide.wav", "each picture of an ending slides in", field="switchWet")
def ending_slide(rng):
    c = n(0.35)
    whirr = mul(bl_osc(glide(160.0, 220.0, c), c, "saw", 14), env_points([(0, 0), (0.05, 1),
                                                                    (0.3, 1), (0.35, 0)], c))
    out = mul(band(whirr, 200.0, 2500.0), 0.25)
    place(out, add(clank(rng, 900.0, 0.08, 0.001, BAR), mul(knock(rng, 300.0, 0.06), 0.6)), 0.3)
    place(out, mul(swish(rng, 0.3, 2000.0, 600.0, 1.0), 0.4), 0.32)
    place(out, add(clank(rng, 700.0, 0.1, 0.001, BAR), mul(knock(rng, 250.0, 0.08), 0.7)), 0.58)
    return out


# --- the menus -----------------------------------------------------------------------------


@sound("ui_button.wav", "a button of the menus and the reward panels", resource="Sounds/Button",
       component="MenuManager", member="clipButton")
def ui_button(rng):
    c = n(0.09)
    pop = mul(osc(glide(520.0, 1150.0, c), c), env_perc(c, 0.002, 0.08))
    return add(pop, mul(osc(glide(1040.0, 2300.0, c), c), mul(env_perc(c, 0.001, 0.04), 0.2)))


@sound("ui_lost.wav", "the lost panel: the game is over", resource="Sounds/Lost")
def ui_lost(rng):
    out = []
    notes = [(196.0, 0.0, 0.4), (185.0, 0.42, 0.4), (174.6, 0.84, 0.4), (164.8, 1.26, 1.0)]
    for f, t, d in notes:
        c = n(d)
        vib = [f * (1.0 + 0.012 * math.sin(TAU * 6.0 * i / RATE) * min(1.0, i / n(0.3)))
               for i in range(c)]
        body = bl_saw(vib, c, 25)
        wah = svf(body, env_points([(0, 400.0), (0.12, 1600.0), (d, 700.0)], c), 2.5, "lp")
        place(out, mul(wah, env_points([(0, 0), (0.03, 1.0), (d - 0.08, 0.8), (d, 0.0)], c)), t)
    return comb_reverb(out, room=0.5, damp=0.4, wet=0.2, tail=0.4)


def music_loop(rng):
    """A slow, gloomy tune in A minor for the start screen: bass, a pad, a melody
    and soft drums, four bars that run into each other."""
    bpm = 96.0
    beat = 60.0 / bpm
    bar = beat * 4
    length = bar * 4
    chords = [(110.0, (220.0, 261.6, 329.6)), (87.3, (174.6, 220.0, 261.6)),
              (98.0, (196.0, 246.9, 293.7)), (82.4, (164.8, 207.7, 246.9))]
    melody = [(659.3, 0, 1.5), (587.3, 1.5, 0.5), (523.3, 2, 2), (440.0, 4, 1.5), (523.3, 5.5, 0.5),
              (587.3, 6, 2), (493.9, 8, 1), (523.3, 9, 1), (587.3, 10, 2), (659.3, 12, 1.5),
              (622.3, 13.5, 0.5), (493.9, 14, 2)]
    out = [0.0] * n(length * 2 + 2.0)
    for rep in range(2):  # played twice, so the second pass carries the first one's tails
        t0 = rep * length
        for b, (root, triad) in enumerate(chords):
            tb = t0 + b * bar
            for k in range(4):
                c = n(beat * 0.95)
                note = lowpass(bl_osc(root if k % 2 == 0 else root * 1.5, c, "saw", 16), 600.0)
                place(out, mul(note, env_perc(c, 0.005, beat * 0.9)), tb + k * beat, 0.35)
            c = n(bar)
            pad = [0.0] * c
            for f in triad:
                for det in (0.996, 1.004):
                    pad = add(pad, bl_osc(f * det, c, "saw", 12, phase=rng.random()))
            pad = lowpass(pad, 1200.0)
            pad = mul(pad, env_points([(0, 0), (0.4, 1.0), (bar - 0.4, 0.9), (bar, 0.0)], c))
            place(out, pad, tb, 0.06)
            for k in (0, 2):
                kc = n(0.3)
                kick = mul(osc(glide(120.0, 45.0, kc), kc), env_perc(kc, 0.002, 0.25))
                place(out, kick, tb + k * beat, 0.5)
            for k in range(8):
                hc = n(0.06)
                hat = mul(highpass(white(rng, hc), 6000.0), env_perc(hc, 0.001, 0.05))
                place(out, hat, tb + k * beat * 0.5, 0.12 if k % 2 else 0.06)
        for f, start, dur in melody:
            c = n(dur * beat)
            vib = [f * (1.0 + 0.005 * math.sin(TAU * 5.0 * i / RATE)) for i in range(c)]
            tone_ = add(osc(vib, c, "triangle"), mul(osc([v * 2 for v in vib], c), 0.2))
            env = env_points([(0, 0), (0.02, 1.0), (dur * beat * 0.7, 0.7),
                              (dur * beat, 0.0)], c)
            place(out, mul(tone_, env), t0 + start * beat, 0.3)
    wet = comb_reverb(out, room=0.7, damp=0.5, wet=0.3, tail=0.0)
    return wet[n(length): n(length * 2)]


register("music_loop.wav", "the background music the start scene starts (loops)", music_loop,
         loop=True, resource="Sounds/Music")
