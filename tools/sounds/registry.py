"""The list of every sound the game plays, filled by the recipe modules.

Each entry knows its file name, what it is for, where the game uses it, and the
function that makes it. The game scene's sound catalogue has 72 clip fields;
CATALOGUE_FIELDS lists them in the catalogue's order, and the generator checks
that each is filled by exactly one sound.
"""

import re
import dataclasses
from dataclasses import dataclass
from typing import Callable, Optional

CATALOGUE_FIELDS = [
    "drop", "take", "stamp2", "objCheckerButton", "dataComporision", "dataIrrelevant",
    "dropPassport", "takePassport", "dataMatched", "dataMissed", "sniperShot", "locked",
    "lockerClose", "lockerOpen", "lockOpen", "smallBoxOpen", "sniperTake", "smallBoxClose",
    "gunRifleDry", "gunReload", "pcOn", "pcClose", "click", "micStart", "voice_next",
    "voice_no", "voice_Okay", "voice_PrepareYourDocuments", "voice_Talk1", "voice_Talk2",
    "voice_Talk3", "voice_Talk4", "error1", "error2", "boot", "pcShutdown", "metalLocked",
    "horn", "wood_doorOpen", "wood_doorClose", "buyMedicine", "drinkPotion", "enterbed",
    "yawn", "gasDoorOpen", "gasDoorClose", "metalDoorClose", "metalDoorOpen", "drawerOpen",
    "drawerClose", "coindrop", "gamblingClick", "takecoin", "throwCoin", "winCoinSfx",
    "lever", "finishHorse", "truckSfx", "curtain", "alarm", "map", "newspaper", "sitChair",
    "getUpChair", "signature", "documanDrop", "documanGive", "documanKeep", "documanTake",
    "talk", "switchWet", "stamp",
]

FILE_NAME = re.compile(r"^[a-z0-9]+(_[a-z0-9]+)*\.wav$")


@dataclass
class Sound:
    file: str
    purpose: str
    make: Callable
    field: Optional[str] = None  # catalogue clip field it fills
    loop: bool = False
    component: Optional[str] = None  # another component's clip field or clip list
    member: Optional[str] = None
    source: Optional[str] = None  # named audio source of the weapon hands
    resource: Optional[str] = None  # resource path of the shell's sound player
    peak: float = 0.89  # level the sound is normalised to
    extra: dict = dataclasses.field(default_factory=dict)


SOUNDS = []


def register(file, purpose, make, **kw):
    if not FILE_NAME.match(file):
        raise ValueError("bad sound file name: " + file)
    if any(s.file == file for s in SOUNDS):
        raise ValueError("sound registered twice: " + file)
    f = kw.get("field")
    if f is not None and f not in CATALOGUE_FIELDS:
        raise ValueError("unknown catalogue field: " + f)
    SOUNDS.append(Sound(file=file, purpose=purpose, make=make, **kw))


def sound(file, purpose, **kw):
    """Decorator form of register for one-off recipes."""

    def deco(fn):
        register(file, purpose, fn, **kw)
        return fn

    return deco


def ordered():
    """Catalogue fields first, in the catalogue's order, then the rest as registered."""
    by_field = {}
    for s in SOUNDS:
        if s.field is not None:
            if s.field in by_field:
                raise ValueError("field filled twice: " + s.field)
            by_field[s.field] = s
    missing = [f for f in CATALOGUE_FIELDS if f not in by_field]
    if missing:
        raise ValueError("catalogue fields without a sound: " + ", ".join(missing))
    rest = [s for s in SOUNDS if s.field is None]
    return [by_field[f] for f in CATALOGUE_FIELDS] + rest
