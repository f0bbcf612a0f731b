"""Sounds of the booth's gun locker and rifle, the alarm, and the first-person
weapons: shots, reloads, empty clicks, the knife, the grenade, the injector and
what the shots hit."""

from dsp import *  # noqa: F401,F403
from kit import *  # noqa: F401,F403
from registry import register, sound

# --- the gun locker in the booth ------------------------------------------------------------


def rounds_rattle(rng, seconds, density=250.0):
    """Loose cartridges shaken in a tin."""
    out = [0.0] * n(seconds)
    t = 0.0
    while t < seconds * 0.85:
        place(out, clank(rng, 2200.0 + 1800.0 * rng.random(), 0.05, 0.0005, BAR, spread=0.2),
              t, 0.2 + 0.3 * rng.random())
        t += rng.expovariate(density / 4.0)
    return out


@sound("ammo_box_locked.wav", "the bullet box tried without permission: it shakes but stays shut",
       field="locked")
def ammo_box_locked(rng):
    out = []
    for i in range(3):
        place(out, clank(rng, 620.0, 0.12, 0.002, spread=0.1), 0.12 * i, 0.7)
        place(out, tick(rng, 1800.0, 0.03, 0.4, 400.0), 0.12 * i + 0.01, 0.5)
    place(out, rounds_rattle(rng, 0.45), 0.0, 0.5)
    return out


@sound("ammo_box_open.wav", "the bullet box opened", field="smallBoxOpen")
def ammo_box_open(rng):
    out = mul(tick(rng, 2000.0, 0.03, 0.5, 500.0), 0.8)
    place(out, mul(tick(rng, 2300.0, 0.03, 0.5, 500.0), 0.7), 0.08)
    place(out, mul(creak(rng, 0.25, 250.0, 500.0, (1200.0, 2500.0), 0.08), 0.3), 0.15)
    place(out, mul(clank(rng, 540.0, 0.2, 0.002), 0.3), 0.4)
    place(out, rounds_rattle(rng, 0.2), 0.42, 0.35)
    return out


@sound("ammo_box_close.wav", "the bullet box shut", field="smallBoxClose")
def ammo_box_close(rng):
    out = mul(swish(rng, 0.1, 600.0, 1500.0, 1.0), 0.2)
    place(out, add(clank(rng, 480.0, 0.3, 0.002), mul(thump(rng, 110.0, 0.1), 0.5)), 0.09)
    place(out, mul(tick(rng, 2100.0, 0.03, 0.4, 500.0), 0.7), 0.2)
    return out


@sound("locker_open.wav", "the gun locker's door swings open", field="lockerOpen")
def locker_open(rng):
    out = mul(creak(rng, 0.6, 350.0, 650.0, (1050.0, 2150.0, 3300.0), 0.09, 0.25), 0.5)
    wobble = am(clank(rng, 150.0, 0.6, 0.003, spread=0.05), 7.0, 0.6)
    place(out, mul(wobble, 0.5), 0.1)
    return out


@sound("locker_close.wav", "the gun locker's door shut", field="lockerClose")
def locker_close(rng):
    out = mul(swish(rng, 0.18, 500.0, 1200.0), 0.2)
    slam = add(clank(rng, 140.0, 0.7, 0.003), mul(thump(rng, 70.0, 0.25), 0.8))
    place(out, slam, 0.16)
    place(out, mul(tick(rng, 1700.0, 0.04, 0.6, 400.0), 0.6), 0.18)
    place(out, mul(rounds_rattle(rng, 0.2, 150.0), 0.25), 0.2)
    return comb_reverb(out, room=0.3, damp=0.5, wet=0.15, tail=0.2)


@sound("locker_unlock.wav", "the gun key turned in the locker's lock", field="lockOpen")
def locker_unlock(rng):
    out = mul(scrape(rng, 0.2, 2500.0, 8000.0, 260.0, 0.8), 0.45)
    place(out, mul(tick(rng, 3000.0, 0.02), 0.5), 0.2)
    place(out, add(tick(rng, 1500.0, 0.04, 0.6, 450.0), mul(clank(rng, 900.0, 0.08, 0.001), 0.3)),
          0.38, 0.9)
    return out


@sound("locker_rattle.wav", "the locked gun locker tugged without the key", field="metalLocked")
def locker_rattle(rng):
    out = []
    for i in range(4):
        t = 0.09 * i + 0.015 * rng.random()
        place(out, clank(rng, 180.0, 0.18, 0.002, spread=0.08), t, 0.6)
        place(out, tick(rng, 1600.0, 0.03, 0.5, 350.0), t + 0.004, 0.6)
    return out


@sound("sniper_take.wav", "the scoped rifle taken from the locker", field="sniperTake")
def sniper_take(rng):
    out = mul(rustle(rng, 0.45, 250.0, 400.0, 3000.0, 8.0, 0.2, 0.4), 0.5)
    for t in (0.1, 0.17, 0.31):
        place(out, clank(rng, 2600.0 + 500 * rng.random(), 0.15, 0.0008, BAR), t, 0.25)
    place(out, add(clank(rng, 620.0, 0.12, 0.002), mul(thump(rng, 90.0, 0.12), 0.5)), 0.4, 0.6)
    return out


@sound("sniper_dry_fire.wav", "the rifle's trigger pulled with no bullet", field="gunRifleDry")
def sniper_dry_fire(rng):
    out = add(tick(rng, 2400.0, 0.03, 0.5, 700.0), mul(clank(rng, 1700.0, 0.12, 0.0006, BAR), 0.3))
    place(out, mul(tick(rng, 3200.0, 0.015), 0.3), 0.03)
    return out


def bolt(rng, f0, level, slide=0.0):
    out = []
    if slide:
        place(out, mul(scrape(rng, slide, 1500.0, 6000.0, 300.0, 0.4), 0.3), 0.0)
    place(out, add(tick(rng, f0, 0.03, 0.5, 600.0), mul(clank(rng, f0 * 0.4, 0.1, 0.001), 0.35)),
          slide, level)
    return out


@sound("sniper_load_bullet.wav", "a bullet loaded into the scoped rifle, bolt worked",
       field="gunReload")
def sniper_load_bullet(rng):
    out = bolt(rng, 2200.0, 0.7)
    place(out, bolt(rng, 1900.0, 0.9, 0.12), 0.14)
    place(out, mul(clank(rng, 3300.0, 0.12, 0.0006, BAR), 0.35), 0.45)
    place(out, bolt(rng, 1700.0, 1.0, 0.1), 0.6)
    place(out, bolt(rng, 2500.0, 0.6), 0.86)
    return out


@sound("sniper_shot.wav", "the scoped rifle fired from the booth, echoing over the border",
       field="sniperShot")
def sniper_shot(rng):
    out = gunshot(rng, crack=1.0, crack_decay=0.035, body_cut=2200.0, body=0.9, boom_f=55.0,
                  boom=1.0, boom_decay=0.35, tail=2.4, tail_cut=700.0, tail_level=0.4,
                  reflections=((0.28, 0.3, 1500.0), (0.61, 0.2, 1000.0), (1.05, 0.12, 700.0)),
                  length=3.0)
    return soft_clip(out, 1.3)


@sound("alarm.wav", "the alarm when a runaway breaks out and the armoury opens", field="alarm")
def alarm(rng):
    seconds = 2.4
    c = n(seconds)
    sweep = env_points([(0.0, 520.0), (0.6, 920.0), (1.2, 520.0), (1.8, 920.0), (2.4, 560.0)],
                       c)
    siren = add(bl_osc(sweep, c, "square"), mul(osc([s * 2 for s in sweep], c), 0.3))
    siren = peaking(band(siren, 300.0, 3000.0), 1200.0, 4.0, 1.0)
    siren = mul(siren, env_points([(0, 0), (0.08, 1), (2.2, 1), (2.4, 0)], c))
    return echoes(siren, [(0.21, 0.3, 1500.0), (0.47, 0.15, 1000.0)], tail=0.2)


# --- the weapon hands -----------------------------------------------------------------------

SHOTS = [
    # file, hands source, purpose, gunshot() settings
    ("pistol_shot.wav", "PistolShoot", "the pistol fired",
     dict(crack=0.9, crack_decay=0.025, body_cut=2500.0, body=0.8, boom_f=95.0, boom=0.5,
          boom_decay=0.12, tail=0.7, tail_cut=1400.0, tail_level=0.3,
          reflections=((0.07, 0.25, 2500.0), (0.15, 0.12, 1800.0)), length=1.0)),
    ("rifle_shot.wav", "RifleShoot", "the assault rifle fired (also its last round)",
     dict(crack=1.0, crack_decay=0.03, body_cut=2000.0, body=0.9, boom_f=75.0, boom=0.7,
          boom_decay=0.18, tail=0.9, tail_cut=1100.0, tail_level=0.35,
          reflections=((0.09, 0.25, 2000.0), (0.2, 0.12, 1400.0)), length=1.2)),
    ("shotgun_shot.wav", "ShotgunShoot", "the shotgun fired",
     dict(crack=0.7, crack_decay=0.05, body_cut=1300.0, body=1.0, boom_f=50.0, boom=1.0,
          boom_decay=0.3, tail=1.2, tail_cut=800.0, tail_level=0.45,
          reflections=((0.1, 0.3, 1500.0), (0.24, 0.15, 1000.0)), length=1.5)),
]

for _file, _source, _purpose, _kw in SHOTS:
    register(_file, _purpose, (lambda kw: lambda rng: soft_clip(gunshot(rng, **kw), 1.2))(_kw),
             source=_source)


def silenced(rng, thump_f, action_f, length):
    c = n(0.12)
    puff = mul(band(white(rng, c), 300.0, 2200.0), env_perc(c, 0.001, 0.08))
    out = add(mul(puff, 0.9), mul(thump(rng, thump_f, 0.12, 700.0, 0.5), 0.8))
    place(out, add(tick(rng, action_f, 0.03, 0.5, 700.0), mul(clank(rng, action_f * 0.5, 0.08), 0.3)),
          0.03, 0.7)
    place(out, mul(lowpass(pink(rng, n(length)), 900.0), env_perc(n(length), 0.01, length * 0.8)),
          0.02, 0.15)
    return out


for _file, _source, _purpose, _tf, _af, _len in (
        ("pistol_shot_silenced.wav", "PistolShootSilence", "the pistol fired with a silencer",
         120.0, 2600.0, 0.3),
        ("rifle_shot_silenced.wav", "RifleShootSilence", "the rifle fired with a silencer",
         95.0, 2100.0, 0.4),
        ("shotgun_shot_silenced.wav", "ShotgunShootSilence", "the shotgun fired with a silencer",
         70.0, 1600.0, 0.55)):
    register(_file, _purpose, (lambda a, b, c: lambda rng: silenced(rng, a, b, c))(_tf, _af, _len),
             source=_source)


@sound("weapon_empty_click.wav", "a firearm's trigger pulled on an empty magazine")
def weapon_empty_click(rng):
    return add(tick(rng, 3400.0, 0.02, 0.3, 900.0), mul(tick(rng, 4100.0, 0.01), 0.4))


@sound("rifle_reload.wav", "the rifle's magazine changed and the bolt charged")
def rifle_reload(rng):
    out = bolt(rng, 1800.0, 0.7)
    place(out, mul(scrape(rng, 0.15, 800.0, 4000.0, 120.0), 0.3), 0.05)
    place(out, mul(clank(rng, 700.0, 0.1, 0.002), 0.3), 0.22)
    place(out, mul(scrape(rng, 0.12, 800.0, 4000.0, 100.0), 0.3), 0.55)
    place(out, add(bolt(rng, 1500.0, 1.0), mul(thump(rng, 120.0, 0.08), 0.4)), 0.68)
    place(out, bolt(rng, 2100.0, 0.7, 0.1), 0.95)
    place(out, bolt(rng, 1900.0, 1.0), 1.2)
    return out


@sound("pistol_reload.wav", "the pistol's magazine changed and the slide let go")
def pistol_reload(rng):
    out = bolt(rng, 2600.0, 0.6)
    place(out, mul(clank(rng, 900.0, 0.08, 0.0015), 0.3), 0.12)
    place(out, mul(scrape(rng, 0.08, 1000.0, 5000.0, 150.0), 0.3), 0.45)
    place(out, bolt(rng, 2000.0, 0.9), 0.53)
    place(out, bolt(rng, 2400.0, 1.0, 0.05), 0.8)
    return out


@sound("shotgun_shell_insert.wav", "one shell pushed into the shotgun's tube")
def shotgun_shell_insert(rng):
    out = mul(scrape(rng, 0.06, 700.0, 3500.0, 200.0), 0.4)
    place(out, add(tick(rng, 1300.0, 0.03, 0.7, 250.0), mul(clank(rng, 800.0, 0.06), 0.3)), 0.05)
    return out


@sound("shotgun_pump.wav", "the shotgun's slide pumped back and forth")
def shotgun_pump(rng):
    out = mul(scrape(rng, 0.1, 500.0, 3000.0, 80.0), 0.4)
    place(out, add(clank(rng, 600.0, 0.1, 0.002), tick(rng, 1500.0, 0.03, 0.5, 300.0)), 0.09)
    place(out, mul(scrape(rng, 0.09, 500.0, 3000.0, 90.0), 0.4), 0.2)
    place(out, add(clank(rng, 520.0, 0.12, 0.002), tick(rng, 1300.0, 0.03, 0.6, 300.0)), 0.29)
    return out


@sound("weapon_draw.wav", "a weapon brought up into the hands")
def weapon_draw(rng):
    out = mul(rustle(rng, 0.3, 200.0, 400.0, 2500.0, 8.0, 0.2, 0.4), 0.6)
    place(out, mul(scrape(rng, 0.15, 1500.0, 6000.0, 200.0), 0.3), 0.08)
    place(out, mul(clank(rng, 1300.0, 0.12, 0.001, BAR), 0.4), 0.22)
    return out


@sound("weapon_mode_switch.wav", "the rifle's fire selector flipped")
def weapon_mode_switch(rng):
    out = tick(rng, 2800.0, 0.02, 0.3, 800.0)
    place(out, mul(tick(rng, 2500.0, 0.02, 0.3, 800.0), 0.8), 0.07)
    return out


@sound("flashlight_click.wav", "the weapon's flashlight switched on or off")
def flashlight_click(rng):
    return add(tick(rng, 1900.0, 0.02, 0.5, 350.0), mul(tick(rng, 4500.0, 0.008), 0.3))


@sound("item_pickup.wav", "an item picked up from the world")
def item_pickup(rng):
    out = mul(rustle(rng, 0.2, 300.0, 500.0, 4000.0, 10.0, 0.2, 0.3), 0.5)
    place(out, mul(clank(rng, 1600.0, 0.15, 0.001, BAR), 0.35), 0.1)
    place(out, chime(1320.0, 0.2, ((1, 1.0), (2, 0.2))), 0.14, 0.2)
    return out


# --- knife -----------------------------------------------------------------------------------


@sound("knife_swing.wav", "the knife slashed through the air")
def knife_swing(rng):
    return swish(rng, 0.28, 900.0, 3800.0, 2.0,
                 [(0.0, 0.0), (0.12, 1.0), (0.28, 0.0)])


def knife_hit(variant):
    def make(rng):
        c = n(0.14)
        flesh = mul(bandpass(white(rng, c), 260.0 + 60.0 * variant, 1.2), env_perc(c, 0.003, 0.1))
        out = add(mul(flesh, 1.0), mul(thump(rng, 70.0 + 8.0 * variant, 0.14, 500.0), 0.7))
        if variant % 2 == 0:
            place(out, mul(scrape(rng, 0.1, 2000.0, 7000.0, 180.0 + 30 * variant), 0.25), 0.01)
        else:
            place(out, mul(clank(rng, 2300.0 + 200.0 * variant, 0.1, 0.0008, BAR), 0.15), 0.0)
        sq = n(0.08)
        squelch = svf(white(rng, sq), glide(600.0 + 80.0 * variant, 1600.0, sq), 3.0, "bp")
        place(out, mul(squelch, env_perc(sq, 0.005, 0.07)), 0.02, 0.3)
        return out

    return make


for _v in range(6):
    register("knife_hit_%d.wav" % _v, "the knife hits something", knife_hit(_v),
             source="KnifeHit%d" % _v)

# --- grenade ------------------------------------------------------------------------------------


@sound("grenade_pin.wav", "the grenade's pin pulled and its lever sprung")
def grenade_pin(rng):
    out = mul(scrape(rng, 0.1, 2000.0, 7000.0, 300.0), 0.35)
    place(out, clank(rng, 3100.0, 0.3, 0.0005, BAR), 0.1, 0.5)
    place(out, add(tick(rng, 1900.0, 0.04, 0.5, 400.0), mul(clank(rng, 1400.0, 0.2, 0.001, BAR), 0.4)),
          0.3, 0.7)
    return out


@sound("grenade_throw.wav", "a grenade thrown")
def grenade_throw(rng):
    out = swish(rng, 0.4, 300.0, 1500.0, 1.0, [(0.0, 0.0), (0.2, 1.0), (0.4, 0.0)])
    place(out, mul(rustle(rng, 0.3, 200.0, 400.0, 2500.0, 9.0, 0.3, 0.4), 0.4), 0.0)
    return out


@sound("grenade_bounce.wav", "a thrown grenade bouncing on the ground", component="Grenade",
       member="landingSource")
def grenade_bounce(rng):
    out = add(clank(rng, 520.0, 0.15, 0.002, spread=0.1), mul(thump(rng, 100.0, 0.1, 700.0), 0.8))
    place(out, mul(band(crackle(rng, n(0.1), 900.0), 1000.0, 5000.0), 0.3), 0.0)
    return out


@sound("grenade_explosion.wav", "a grenade explodes")
def grenade_explosion(rng):
    out = gunshot(rng, crack=0.8, crack_decay=0.06, body_cut=900.0, body=1.0, boom_f=38.0,
                  boom=1.2, boom_decay=0.7, tail=2.6, tail_cut=500.0, tail_level=0.7,
                  reflections=((0.2, 0.3, 900.0), (0.5, 0.2, 600.0)), length=3.2)
    debris = [0.0] * n(2.0)
    for _ in range(28):
        t = 0.3 + 1.4 * rng.random() ** 1.5
        place(debris, knock(rng, 200.0 + 900.0 * rng.random(), 0.05, 0.002, 0.5), t,
              0.1 + 0.15 * rng.random())
    place(out, debris, 0.0, 1.0)
    return soft_clip(out, 1.6)


# --- injector ------------------------------------------------------------------------------------


@sound("injector_start.wav", "the injector's cap off and the dose going in",
       component="InjectorController", member="StartSFX")
def injector_start(rng):
    out = add(tick(rng, 2000.0, 0.03, 0.5, 400.0), mul(clank(rng, 1800.0, 0.1, 0.001, BAR), 0.3))
    c = n(0.8)
    hiss = mul(band(white(rng, c), 3000.0, 9000.0), env_points([(0, 0), (0.05, 1.0), (0.6, 0.7),
                                                               (0.8, 0.0)], c))
    place(out, mul(hiss, 0.5), 0.12)
    place(out, mul(osc(glide(300.0, 420.0, c), c, "triangle"), mul(env_perc(c, 0.05, 0.7), 0.1)),
          0.12)
    return out


@sound("injector_end.wav", "the injector pulled out and put away", component="InjectorController",
       member="EndSFX")
def injector_end(rng):
    c = n(0.25)
    out = mul(band(white(rng, c), 2000.0, 7000.0), env_perc(c, 0.003, 0.2))
    out = mul(out, 0.4)
    place(out, add(tick(rng, 1500.0, 0.04, 0.6, 350.0), mul(clank(rng, 1200.0, 0.1, 0.001), 0.3)),
          0.18)
    place(out, mul(rustle(rng, 0.25, 200.0, 400.0, 2500.0, 9.0), 0.3), 0.25)
    return out


# --- what the shots hit ---------------------------------------------------------------------------


@sound("shell_casing.wav", "a spent shell case tinkling onto the floor")
def shell_casing(rng):
    out = []
    t, level = 0.0, 1.0
    for _ in range(4):
        place(out, clank(rng, 3600.0 + 500 * rng.random(), 0.2, 0.0004, BAR, spread=0.05), t,
              level)
        t += 0.06 + 0.08 * rng.random()
        level *= 0.6
    return out


def debris(variant):
    def make(rng):
        out = []
        for i in range(3 + variant):
            f = (140.0, 230.0, 330.0)[variant] * (0.8 + 0.4 * rng.random())
            place(out, knock(rng, f, 0.09, 0.003, 0.4, 3000.0), 0.07 * i + 0.04 * rng.random(),
                  1.0 / (1 + i))
        place(out, mul(band(crackle(rng, n(0.3), 500.0), 800.0, 5000.0), 0.2), 0.02)
        return out

    return make


for _v in range(3):
    register("debris_impact_%d.wav" % (_v + 1), "a broken part of a structure hits the ground",
             debris(_v), component="SoundOnCollision", member="Clips")


@sound("bullet_ricochet.wav", "a bullet glances off stone or metal")
def bullet_ricochet(rng):
    out = mul(band(white(rng, n(0.03)), 1500.0, 7000.0), env_perc(n(0.03), 0.0005, 0.02))
    c = n(0.5)
    zing = mul(osc(glide(3200.0, 1500.0, c), c), env_perc(c, 0.003, 0.45))
    place(out, mul(zing, 0.5), 0.01)
    return out


@sound("target_hit.wav", "a steel target of the shooting range hit")
def target_hit(rng):
    return add(clank(rng, 560.0, 0.8, 0.001, spread=0.04), mul(thump(rng, 120.0, 0.08), 0.4))


def target_motor_loop(rng):
    seconds = 2.0
    c = n(seconds)
    wob = smooth_random(rng, c, 3.0, 0.98, 1.02)
    whine = add(bl_osc([220.0 * w for w in wob], c, "saw"),
                mul(osc([440.0 * w for w in wob], c), 0.3))
    whine = band(whine, 200.0, 2500.0)
    rail = mul(lowpass(pink(rng, c), 400.0), smooth_random(rng, c, 8.0, 0.5, 1.0))
    clicks = modes(impulse_train(rng, c, 11.0, 0.1, 0.5), [(900.0, 0.03, 1.0), (1900.0, 0.02, 0.5)],
                   c)
    return make_loop(add(add(mul(whine, 0.3), rail), mul(clicks, 0.1)), 0.25)


register("range_target_motor_loop.wav", "the shooting-range target's motor on its rail (loops; "
         "pitched with speed)", target_motor_loop, loop=True, component="FireRangeTarget",
         member="LoopSound")
