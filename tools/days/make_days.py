#!/usr/bin/env python3
"""Writes the six working days of the game as templates.

The citizens of each day (their looks, documents, correct verdicts, reasons
and lines) are written here once, compactly; this tool turns them into
content/templates/days/dayN.json, one template per day whose children are
instances of the desk's citizen template, and content/rules/looks.json with
every face the game draws (citizens, the photos in their passports and the
wanted notices). Run it from the repository root after changing a citizen:

    tools/days/make_days.py

With --check it writes nothing: it makes every file in memory, names each
one that differs from the file in the repository (or is missing there) and
exits with 1 when any does, 0 when all agree. The content tests run it so.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from texts import COUNTRY_CH, GENDER_CH, LANGS, LINES, REASONS  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HOME = "Dodududur"
PREFIX = {"Dodududur": "DD", "Krosnenyev": "KR", "Stavronzka": "ST", "Soshi": "SO", "Yeleshi": "YE"}

SKINS = ["#F1C9A5", "#D9A98A", "#C08A65", "#9C6B4A", "#7A4E33", "#E8B896", "#B77D5B", "#5E3B28"]
HAIRS = ["#1E1A17", "#4A3222", "#8A5A2B", "#C9A25E", "#8C8C8C", "#E3DED5", "#6B2E1E", "#2E2A3A"]
COATS = ["#445A7A", "#6B4F3A", "#2F4F3E", "#7A2E2E", "#55585E", "#8A7A4A", "#3A3550", "#A0643C",
         "#2C3E50", "#5D6D3A", "#7E5A7A", "#9A9A8A"]
HATS = ["none", "cap", "tophat", "none", "beanie", "none", "fedora"]
FACES = ["none", "beard", "none", "moustache", "none"]
HEIGHTS = [1.0, 0.94, 1.06, 0.97, 1.03, 0.91, 1.09]
COLOURS = ["#F2D16B", "#9DB4FF", "#E07A5F", "#8FD694", "#F4A6C6", "#B8A1FF", "#7FD1D1", "#FFB86B"]


def look(i, gender):
    """The i-th look of the game: each citizen and wanted face gets its own."""
    hat = HATS[(i * 3) % len(HATS)]
    face = FACES[(i * 2 + 1) % len(FACES)] if gender == "M" else "none"
    return {
        "skin": SKINS[(i * 5) % len(SKINS)],
        "hair": HAIRS[(i * 3 + 1) % len(HAIRS)],
        "coat": COATS[(i * 7) % len(COATS)],
        "hat": hat,
        "face": face,
        "glasses": (i * 7) % 5 == 2,
        "height": HEIGHTS[(i * 4) % len(HEIGHTS)] * (0.95 if gender == "F" else 1.0),
        "longHair": gender == "F",
    }


def C(name, gender, country, number, exp, access, reason, lines, **kw):
    c = dict(name=name, gender=gender, country=country, number=number, exp=exp, access=access,
             reason=reason, lines=lines)
    c.update(kw)
    return c


def entry(exp, purpose="Visit", **kw):
    return dict(kind="entry", exp=exp, purpose=purpose, **kw)


# ---------------------------------------------------------------------------
# The days. Dates are written day.month.year; day 1 is 14.03.1983.
DAYS = {
    1: [
        C("Anton Melnik", "M", "Dodududur", "DD-10234", "02.09.1985", True, "ok", ["morning", "home"]),
        C("Lidia Sorokina", "F", "Krosnenyev", "KR-55817", "11.01.1984", True, "ok", ["hello", "sister"]),
        C("Emre Kaya", "M", "Soshi", "SO-30491", "09.03.1983", False, "expired_passport",
          ["papers", "renew"]),
        C("Marta Vinter", "F", "Stavronzka", "ST-71120", "30.06.1986", False, "photo",
          ["papers", "oldphoto"], photo=False),
        C("Grigor Tal", "M", "Krosnenyev", "", "", False, "spy", ["gen1", "gen2", "gen3", "gen4"],
          spy="racistgeneral"),
        C("Pavel Dunaev", "M", "Dodududur", "DD-20871", "14.02.1984", True, "ok", ["queue", "cold"]),
        C("Hassan Berat", "M", "Yeleshi", "YE-66302", "21.10.1985", True, "ok", ["transit", "hurry"]),
        C("Irina Lodz", "F", "Dodududur", "DD-48815", "13.03.1983", False, "expired_passport",
          ["renew", "family"]),
        C("Vera Kolos", "F", "Dodududur", "DD-33410", "05.05.1987", True, "ok", ["apples1", "apples2"],
          farmer=True),
    ],
    2: [
        C("Ruslan Kirov", "M", "Krosnenyev", "KR-40918", "01.12.1985", True, "ok", ["morning", "sister"],
          docs=[entry("20.03.1983")]),
        C("Ayla Demir", "F", "Soshi", "SO-22750", "18.08.1984", False, "entry_name", ["papers", "allright"],
          docs=[entry("25.03.1983", name="Ayla Denir")]),
        C("Tomas Hruby", "M", "Stavronzka", "ST-90412", "07.07.1986", False, "entry_number", ["hello", "job"],
          docs=[entry("01.04.1983", "Work", number="ST-90413")]),
        C("Oleg Varga", "M", "Krosnenyev", "KR-17733", "22.04.1985", False, "wanted", ["shaking", "hurry"],
          docs=[entry("30.03.1983")]),
        C("Jana Mlynar", "F", "Dodududur", "DD-51290", "03.03.1988", True, "ok", ["home", "news"]),
        C("Kemal Aslan", "M", "Yeleshi", "YE-84061", "12.06.1984", False, "no_entry", ["transit", "promise"]),
        C("Viktor Lenz", "M", "Krosnenyev", "KR-62209", "10.10.1986", False, "entry_expired",
          ["spy_cam1", "spy_cam2"], docs=[entry("14.03.1983")], spyman=True),
        C("Sabine Moreau", "F", "Stavronzka", "ST-00519", "30.11.1987", True, "diplomat_ok",
          ["embassy", "hurry"], docs=[dict(kind="diplomat", exp="31.12.1983")]),
        C("Petr Holub", "M", "Soshi", "SO-71846", "19.09.1985", True, "ok", ["market", "cold"],
          docs=[entry("22.03.1983", "Trade")]),
    ],
    3: [
        C("Goran Petric", "M", "Krosnenyev", "KR-30057", "15.05.1986", True, "ok", ["morning", "job"],
          docs=[entry("30.04.1983", "Work"), dict(kind="work", job="Mechanic", validity="31.12.1983")]),
        C("Elif Sahin", "F", "Soshi", "SO-48821", "02.02.1985", False, "bad_purpose", ["market", "promise"],
          docs=[entry("28.03.1983", "Trade")]),
        C("Milan Rudenko", "M", "Stavronzka", "ST-12874", "11.11.1984", False, "no_work", ["job", "queue"],
          docs=[entry("10.04.1983", "Work")]),
        C("Olga Bardina", "F", "Yeleshi", "YE-20345", "06.08.1985", True, "ok", ["sister", "cold"],
          docs=[entry("23.03.1983")]),
        C("Boris Kalin", "M", "Dodududur", "DD-66710", "09.12.1986", False, "wanted", ["lookaway", "hurry"]),
        C("Anders Holm", "M", "Stavronzka", "ST-55023", "19.04.1987", False, "work_name",
          ["spy_eng1", "spy_eng2"],
          docs=[entry("30.06.1983", "Work"), dict(kind="work", job="Engineer", validity="30.06.1983",
                                                   name="Andres Holm")], spyman=True),
        C("Nikola Beran", "M", "Dodududur", "DD-70033", "27.01.1986", True, "ok", ["home", "news"]),
        C("Sofia Lind", "F", "Krosnenyev", "KR-81562", "14.09.1985", False, "bad_purpose", ["study", "allright"],
          docs=[entry("30.09.1983", "Study")]),
        C("Yusuf Ozer", "M", "Soshi", "SO-60215", "03.07.1986", False, "work_expired", ["job", "renew"],
          docs=[entry("20.04.1983", "Work"), dict(kind="work", job="Builder", validity="15.03.1983")]),
    ],
    4: [
        C("Bogdan Tolstov", "M", "Krosnenyev", "KR-99120", "08.08.1987", False, "no_vacc",
          ["fat1", "fat2", "fat3", "fat4", "fat5", "fat6", "fat7"], docs=[entry("31.03.1983")], fatman=True),
        C("Alina Kovacs", "F", "Yeleshi", "YE-31408", "17.02.1986", True, "ok", ["mask", "injection"],
          docs=[entry("24.03.1983", "Transit"), dict(kind="vacc", exp="01.01.1984")]),
        C("Dario Conti", "M", "Krosnenyev", "KR-27016", "29.05.1985", False, "vacc_expired",
          ["injection", "renew"], docs=[entry("27.03.1983"), dict(kind="vacc", exp="16.03.1983")]),
        C("Hana Novotna", "F", "Stavronzka", "ST-43390", "12.12.1985", True, "ok", ["sister", "news"],
          docs=[entry("26.03.1983")]),
        C("Rafael Duro", "M", "Soshi", "SO-10977", "04.04.1986", False, "wanted", ["shaking", "transit"],
          docs=[entry("21.03.1983", "Transit")]),
        C("Marek Zielin", "M", "Yeleshi", "YE-50881", "23.10.1984", False, "vacc_name", ["job", "injection"],
          docs=[entry("30.05.1983", "Work"), dict(kind="work", job="Welder", validity="30.11.1983"),
                dict(kind="vacc", exp="01.02.1984", name="Marek Zielen")]),
        C("Lucia Ferro", "F", "Dodududur", "DD-12098", "16.06.1987", True, "ok", ["home", "mask"]),
        C("Igor Mazur", "M", "Krosnenyev", "KR-64410", "01.03.1986", False, "photo", ["oldphoto", "allright"],
          docs=[entry("29.03.1983"), dict(kind="vacc", exp="15.09.1983")], photo=False),
        C("Timur Alev", "M", "Soshi", "SO-83307", "16.03.1983", False, "expired_passport", ["renew", "hurry"],
          docs=[entry("25.03.1983")]),
    ],
    5: [
        C("Feliks Grun", "M", "Stavronzka", "", "", False, "spy", ["med1", "med2", "med3", "med4"],
          spy="medic"),
        C("Zora Havel", "F", "Stavronzka", "ST-27741", "20.07.1986", False, "no_vacc", ["sister", "mask"],
          docs=[entry("28.03.1983")]),
        C("Karl Brandt", "M", "Stavronzka", "ST-38019", "05.11.1985", True, "ok", ["job", "injection"],
          docs=[entry("31.05.1983", "Work"), dict(kind="work", job="Miner", validity="31.10.1983"),
                dict(kind="vacc", exp="18.12.1983")]),
        C("Sergei Dolin", "M", "Krosnenyev", "KR-70461", "13.01.1987", False, "wanted", ["lookaway", "shaking"],
          docs=[entry("25.03.1983"), dict(kind="vacc", exp="01.06.1983")]),
        C("Leyla Yilmaz", "F", "Soshi", "SO-91204", "30.04.1986", True, "ok", ["family", "cold"],
          docs=[entry("27.03.1983")]),
        C("Henrik Saar", "M", "Yeleshi", "YE-13372", "09.09.1986", False, "entry_number",
          ["spy_post1", "spy_post2"],
          docs=[entry("22.03.1983", "Transit", number="YE-13373"), dict(kind="vacc", exp="01.08.1983")],
          spyman=True),
        C("Mila Jovan", "F", "Dodududur", "DD-88241", "11.02.1988", True, "ok", ["home", "news"]),
        C("Oskar Veld", "M", "Krosnenyev", "KR-52906", "21.06.1985", True, "ok", ["mask", "allright"],
          docs=[entry("26.03.1983"), dict(kind="vacc", exp="30.09.1983")]),
        C("Ana Pires", "F", "Stavronzka", "ST-60078", "02.10.1986", False, "vacc_expired", ["injection", "renew"],
          docs=[entry("23.03.1983", "Transit"), dict(kind="vacc", exp="17.03.1983")]),
    ],
    6: [
        C("Emin Rahimov", "M", "Yeleshi", "YE-40027", "14.08.1986", True, "ok", ["escape", "family"],
          docs=[entry("29.03.1983"), dict(kind="vacc", exp="01.12.1983"), dict(kind="additional")]),
        C("Darya Volk", "F", "Yeleshi", "YE-71195", "25.03.1985", False, "no_additional", ["escape", "hurry"],
          docs=[entry("28.03.1983"), dict(kind="vacc", exp="01.10.1983")]),
        C("Yakub Morr", "M", "Yeleshi", "YE-99310", "07.05.1986", False, "wanted", ["lookaway", "escape"],
          docs=[entry("30.03.1983"), dict(kind="vacc", exp="01.07.1983"), dict(kind="additional")]),
        C("Rasmus Berg", "M", "Stavronzka", "ST-84415", "18.11.1986", True, "ok", ["morning", "job"],
          docs=[entry("30.06.1983", "Work"), dict(kind="work", job="Carpenter", validity="31.12.1983"),
                dict(kind="vacc", exp="15.01.1984")]),
        C("Nina Petrenko", "F", "Dodududur", "DD-30552", "09.04.1987", True, "ok", ["home", "news"]),
        C("Saban Korkmaz", "M", "Yeleshi", "YE-25580", "12.02.1986", False, "additional_number",
          ["transit", "promise"],
          docs=[entry("24.03.1983", "Transit"), dict(kind="vacc", exp="01.09.1983"),
                dict(kind="additional", number="YE-25589")]),
        C("Irena Cerny", "F", "Krosnenyev", "KR-16734", "06.06.1986", False, "entry_name", ["sister", "allright"],
          docs=[entry("27.03.1983", name="Irena Cerna"), dict(kind="vacc", exp="01.11.1983")]),
        C("Ulrich Falk", "M", "Soshi", "SO-47720", "18.03.1983", False, "expired_passport",
          ["spy_eng1", "spy_cam2"], docs=[entry("26.03.1983")], spyman=True),
        C("Selin Arda", "F", "Soshi", "SO-36618", "27.07.1985", True, "ok", ["cold", "family"],
          docs=[entry("25.03.1983")]),
    ],
}

# Three wanted faces a day from day 2 on; "citizen" marks the one who comes.
WANTED = {
    2: [("Oleg Varga", "M", True), ("Stas Brenko", "M", False), ("Nadia Orel", "F", False)],
    3: [("Boris Kalin", "M", True), ("Luka Zoric", "M", False), ("Ines Varela", "F", False)],
    4: [("Rafael Duro", "M", True), ("Mira Kostic", "F", False), ("Gleb Sova", "M", False)],
    5: [("Sergei Dolin", "M", True), ("Katya Rus", "F", False), ("Emil Hartmann", "M", False)],
    6: [("Yakub Morr", "M", True), ("Teo Baran", "M", False), ("Lena Frost", "F", False)],
}


def obj_name(name):
    return name.replace(" ", "")


def prim(name, shape, pos, scale, color, rot=None):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "shape": shape, "color": color, "castShadows": False}]}
    if rot:
        o["rotation"] = rot
    return o


def r3(v):
    return [round(x, 4) for x in v]


def head_parts(lk, centre, size, front):
    """Hair, hat, beard and glasses around a head of the given centre and size
    (x, y, z radii as scale); front is +1 when the face looks down +z."""
    cx, cy, cz = centre
    sx, sy, sz = size
    parts = []
    hair_h = 0.45 if lk["longHair"] else 0.32
    parts.append(prim("Hair", "sphere", r3([cx, cy + sy * 0.22, cz - front * sz * 0.06]),
                      r3([sx * 1.06, sy * hair_h * 2 * 0.6, sz * 1.06]), lk["hair"]))
    if lk["longHair"]:
        parts.append(prim("HairBack", "box", r3([cx, cy - sy * 0.12, cz - front * sz * 0.32]),
                          r3([sx * 0.95, sy * 0.75, sz * 0.35]), lk["hair"]))
    hat = lk["hat"]
    if hat == "cap":
        parts.append(prim("Hat", "cylinder", r3([cx, cy + sy * 0.42, cz]), r3([sx * 1.1, sy * 0.1, sz * 1.1]),
                          "#2B3A55"))
        parts.append(prim("Peak", "box", r3([cx, cy + sy * 0.36, cz + front * sz * 0.6]),
                          r3([sx * 0.8, sy * 0.03, sz * 0.4]), "#2B3A55"))
    elif hat == "tophat":
        parts.append(prim("Hat", "cylinder", r3([cx, cy + sy * 0.75, cz]), r3([sx * 0.85, sy * 0.4, sz * 0.85]),
                          "#151515"))
        parts.append(prim("Brim", "cylinder", r3([cx, cy + sy * 0.4, cz]), r3([sx * 1.35, sy * 0.03, sz * 1.35]),
                          "#151515"))
    elif hat == "beanie":
        parts.append(prim("Hat", "sphere", r3([cx, cy + sy * 0.3, cz]), r3([sx * 1.1, sy * 0.7, sz * 1.1]),
                          "#8E2F2F"))
    elif hat == "fedora":
        parts.append(prim("Hat", "cylinder", r3([cx, cy + sy * 0.55, cz]), r3([sx * 0.95, sy * 0.22, sz * 0.95]),
                          "#5A4632"))
        parts.append(prim("Brim", "cylinder", r3([cx, cy + sy * 0.42, cz]), r3([sx * 1.45, sy * 0.03, sz * 1.45]),
                          "#5A4632"))
    if lk["face"] == "beard":
        parts.append(prim("Beard", "sphere", r3([cx, cy - sy * 0.3, cz + front * sz * 0.3]),
                          r3([sx * 0.8, sy * 0.45, sz * 0.5]), lk["hair"]))
    elif lk["face"] == "moustache":
        parts.append(prim("Moustache", "box", r3([cx, cy - sy * 0.12, cz + front * sz * 0.49]),
                          r3([sx * 0.45, sy * 0.07, sz * 0.06]), lk["hair"]))
    if lk["glasses"]:
        for side, x in (("L", -0.2), ("R", 0.2)):
            parts.append(prim("Glass" + side, "box", r3([cx + sx * x, cy + sy * 0.04, cz + front * sz * 0.5]),
                              r3([sx * 0.3, sy * 0.16, sz * 0.03]), "#101010"))
        parts.append(prim("Bridge", "box", r3([cx, cy + sy * 0.06, cz + front * sz * 0.5]),
                          r3([sx * 0.15, sy * 0.03, sz * 0.03]), "#101010"))
    # Eyes, so the face reads as a face from the desk.
    if not lk["glasses"]:
        for side, x in (("L", -0.18), ("R", 0.18)):
            parts.append(prim("Eye" + side, "sphere", r3([cx + sx * x, cy + sy * 0.05, cz + front * sz * 0.46]),
                              r3([sx * 0.1, sy * 0.08, sz * 0.06]), "#1A1A1A"))
    return parts


def body_children(lk):
    """The look on a citizen: the template's body and head are recoloured by
    "set"; these are the parts it doesn't have."""
    h = lk["height"]
    neck = prim("Neck", "cylinder", r3([0, 1.42 * h, 0]), r3([0.11, 0.1 * h, 0.11]), lk["skin"])
    return [neck] + head_parts(lk, [0, 1.62 * h, 0], [0.26, 0.3, 0.26], 1)


def group(name, children, pos=None):
    g = {"name": name, "children": children}
    if pos:
        g["position"] = pos
    return g


def line(text, colour):
    return "<color=%s>%s" % (colour, text)


def citizen_instance(day, idx, c, lk, photo_of):
    oname = obj_name(c["name"])
    path = "Day%d/%s" % (day, oname)
    colour = COLOURS[(day * 3 + idx) % len(COLOURS)]
    h = lk["height"]
    s = {":Immigrant.access": c["access"],
         "Body:MeshRenderer.color": lk["coat"],
         "Body:Transform.localScale": r3([0.5, 0.45 * h, 0.35]),
         "Body:Transform.localPosition": r3([0, 0.9 * h, 0]),
         "Head:MeshRenderer.color": lk["skin"],
         "Head:Transform.localPosition": r3([0, 1.62 * h, 0]),
         "Hand:MeshRenderer.color": lk["skin"]}
    for li, lang in enumerate(LANGS):
        for n, key in enumerate(c["lines"], start=1):
            s[":DialogAndReasonTranslator.%s%dTxt" % (lang, n)] = line(LINES[key][li], colour)
        s[":DialogAndReasonTranslator.%sReason" % lang] = REASONS[c["reason"]][li]
    children = []
    papers = []
    components = []
    if c.get("spy"):
        papers.append(path + "/Letter")
        components += [{"type": "Spy"}, {"type": "Quest", "questName": c["spy"]}]
    else:
        s.update({"Passport:Passport._name": c["name"], "Passport:Passport._namech": c["name"],
                  "Passport:Passport._gender": c["gender"], "Passport:Passport._genderch": GENDER_CH[c["gender"]],
                  "Passport:Passport._expDate": c["exp"], "Passport:Passport._country": c["country"],
                  "Passport:Passport._countrych": COUNTRY_CH[c["country"]],
                  "Passport:Passport._passportNumber": c["number"],
                  "Passport:Passport.photoIsYours": c.get("photo", True)})
        papers.append(path + "/Passport")
        # The passport's photo: the holder's face, or someone else's.
        s["Passport/Photo/Picture:MeshRenderer.material"] = "materials/portraits/%s.json" % obj_name(photo_of)
    for d in c.get("docs", []):
        k = d["kind"]
        nm = d.get("name", c["name"])
        num = d.get("number", c["number"])
        if k == "entry":
            s.update({"EntryPermit:EntryPermit._name": nm, "EntryPermit:EntryPermit._namech": nm,
                      "EntryPermit:EntryPermit._passportNumber": num,
                      "EntryPermit:EntryPermit._purpose": d["purpose"],
                      "EntryPermit:EntryPermit._purposech": PURPOSE_CH[d["purpose"]],
                      "EntryPermit:EntryPermit._expDate": d["exp"]})
            papers.append(path + "/EntryPermit")
        elif k == "work":
            s.update({"WorkPermit:WorkPermit._name": nm, "WorkPermit:WorkPermit._namech": nm,
                      "WorkPermit:WorkPermit._job": d["job"], "WorkPermit:WorkPermit._jobch": JOB_CH[d["job"]],
                      "WorkPermit:WorkPermit._validity": d["validity"],
                      "WorkPermit:WorkPermit._validitych": d["validity"]})
            papers.append(path + "/WorkPermit")
        elif k == "vacc":
            s.update({"Vaccination:CertificateVaccination._name": nm,
                      "Vaccination:CertificateVaccination._vaccination": d.get("vaccine", "Polivax-3"),
                      "Vaccination:CertificateVaccination._expDate": d["exp"]})
            papers.append(path + "/Vaccination")
        elif k == "diplomat":
            s.update({"DiplomatPermit:DiplomatPermit.photoIsYours": True,
                      "DiplomatPermit:DiplomatPermit._name": nm, "DiplomatPermit:DiplomatPermit._namech": nm,
                      "DiplomatPermit:DiplomatPermit._passportNumber": num,
                      "DiplomatPermit:DiplomatPermit._expDate": d["exp"],
                      "DiplomatPermit:DiplomatPermit._country": c["country"],
                      "DiplomatPermit:DiplomatPermit._countrych": COUNTRY_CH[c["country"]]})
            papers.append(path + "/DiplomatPermit")
        elif k == "additional":
            s.update({"AdditionalEntryPermit:AdditionalEntryPermit.photoIsYours": True,
                      "AdditionalEntryPermit:AdditionalEntryPermit._name": nm,
                      "AdditionalEntryPermit:AdditionalEntryPermit._namech": nm,
                      "AdditionalEntryPermit:AdditionalEntryPermit._passportNumber": num,
                      "AdditionalEntryPermit:AdditionalEntryPermit._country": c["country"],
                      "AdditionalEntryPermit:AdditionalEntryPermit._countrych": COUNTRY_CH[c["country"]]})
            papers.append(path + "/AdditionalEntryPermit")
    s[":Papers.spawnedPapers"] = papers
    if c.get("spyman"):
        components.append({"type": "SpyMan"})
    if c.get("fatman"):
        components.append({"type": "FatMan", "money": "Booth/Desk/Bribe"})
    if c.get("farmer"):
        components.append({"type": "AccessPrizesFarmer", "prizes": "Day%d/%sGift" % (day, oname)})
    inst = {"template": "templates/desk/citizen.json", "name": oname, "active": False,
            "position": [round(-1.3 - 0.45 * idx, 2), 0, round(3.3 + 0.5 * idx, 2)], "rotation": [0, 180, 0],
            "set": s}
    children.append(group("Look", body_children(lk)))
    if components:
        inst["components"] = components
    inst["children"] = children
    return inst


PURPOSE_CH = {"Visit": "探亲访友", "Work": "工作", "Transit": "过境", "Trade": "经商", "Study": "求学"}
JOB_CH = {"Mechanic": "机械师", "Engineer": "工程师", "Builder": "建筑工", "Welder": "焊工", "Miner": "矿工",
          "Carpenter": "木匠"}


def as_json(value):
    """The text of a JSON file as the content keeps them."""
    return json.dumps(value, ensure_ascii=False, indent=1) + "\n"


def queue_scene(names_by_day):
    """The game scene's queue holds the six days; its manager lists them."""
    path = os.path.join(ROOT, "content/scenes/main.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    queue = [o for o in scene["objects"] if o.get("name") == "Queue"][0]
    queue["children"] = [{"template": "templates/days/day%d.json" % d} for d in sorted(names_by_day)]
    booth = [o for o in scene["objects"] if o.get("name") == "Booth"][0]
    manager = [o for o in booth["children"] if o.get("name") == "Manager"][0]
    im = [c for c in manager["components"] if c["type"] == "ImmigrantManager"][0]
    for d, names in names_by_day.items():
        im["section%d_immigrants" % d] = ["Queue/Day%d/%s" % (d, n) for n in names]
    # The day's date on the desk's calendar and the computer, from the rules.
    with open(os.path.join(ROOT, "content/rules/days.json"), encoding="utf-8") as f:
        dates = [d["date"] for d in sorted(json.load(f)["days"], key=lambda d: d["day"])]
    desk = [o for o in booth["children"] if o.get("name") == "Desk"][0]
    calendar = [o for o in desk["children"] if o.get("name") == "Calendar"][0]
    [c for c in calendar["components"] if c["type"] == "DayDate"][0]["dates"] = dates
    canvas = [o for o in booth["children"] if o.get("name") == "Canvas"][0]
    canvas["children"] = [o for o in canvas["children"] if o.get("name") != "WantedPanel"]
    canvas["children"].append(wanted_panel())
    # The desk's "Wanted" button opens the board.
    button = [o for o in canvas["children"] if o.get("name") == "Wanted"][0]
    for c in button["components"]:
        if c["type"] == "Button":
            c["onClick"] = [{"target": "Booth/Canvas/WantedPanel", "component": "WantedPanel", "method": "Show"}]
    return as_json(scene)


# The board's title is a word of the game's table (content/words/words.json).
WANTED_TITLE = "desk.wanted.title"


def game_word(word_id, language="en"):
    """A text of the game's table of words."""
    with open(os.path.join(ROOT, "content/words/words.json"), encoding="utf-8") as f:
        return json.load(f)["words"][word_id][language]


def wanted_panel():
    """The wanted notices at the desk: three faces a day from day 2 on, in the
    order the panel shows them (faces 1 to 3 on day 2, 4 to 6 on day 3, ...)."""
    images = []
    for n in range(1, 19):
        day, i = 2 + (n - 1) // 3, (n - 1) % 3
        face = WANTED.get(day, [None] * 3)[i]
        img = {"name": "Image%d" % n, "active": False,
               "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                               "anchoredPosition": [-290 + 290 * i, -10], "sizeDelta": [208, 260]},
                              {"type": "Image", "color": "#FFFFFF"}]}
        if face:
            img["components"][1]["sprite"] = "portraits/%s.png" % obj_name(face[0])
            img["children"] = [{"name": "Name", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                 "anchoredPosition": [0, -6], "sizeDelta": [40, 36]},
                {"type": "Text", "text": face[0], "fontSize": 24, "alignment": "middleCenter"}]}]
        images.append(img)
    title = {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -12], "sizeDelta": [-40, 48]},
        {"type": "Text", "text": game_word(WANTED_TITLE), "fontSize": 34, "alignment": "middleCenter"},
        {"type": "OneTextConverterText", "str": "Booth/Canvas/WantedPanel/Title:Text", "word": WANTED_TITLE}]}
    close = {"name": "Close", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-10, -10], "sizeDelta": [48, 48]},
        {"type": "Image", "color": "#B3261E"},
        {"type": "Button", "onClick": [{"target": "Booth/Canvas/WantedPanel", "component": "WantedPanel",
                                        "method": "Close"}]}],
        "children": [{"name": "Text", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Text", "text": "X", "fontSize": 28, "alignment": "middleCenter", "raycastTarget": False}]}]}
    board = dict({"type": "WantedPanel", "immigrationManager": "Booth/Manager:ImmigrantManager"},
                 **{"image%d" % n: "Booth/Canvas/WantedPanel/Image%d" % n for n in range(1, 19)})
    return {"name": "WantedPanel", "active": False,
            "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                            "sizeDelta": [940, 420]}, {"type": "Image", "color": "#3A2E22EE"}, board],
            "children": [title] + images + [close]}


def doc_paths(c):
    """The documents besides the passport that a citizen lays on the desk."""
    kinds = {"entry": "EntryPermit", "work": "WorkPermit", "vacc": "Vaccination", "diplomat": "DiplomatPermit",
             "additional": "AdditionalEntryPermit"}
    return [kinds[d["kind"]] for d in c.get("docs", [])]


# Where the officer lays each document taken from the pile: apart on the desk's
# free front, clear of the stamps, the banknotes and the spot where a stamp
# put down lands (x and z from the desk top's centre).
DESK_SPOTS = [(0.05, -0.05), (0.34, -0.28), (0.62, -0.28), (0.05, -0.36)]
# The top of the pile the documents fall into under the window.
PILE = "lookat Booth/Desk/SpawnPoint 0 -0.17 0"
WAGES = {1: 18, 2: 24, 3: 28, 4: 30, 5: 32, 6: 35}
# A deal taken pays 5 grevne for each citizen of its country turned away.
DEAL_COUNTRY = {"racistgeneral": "Soshi", "medic": "Yeleshi"}


def hand_back(doc, citizen):
    """Drag one document from the desk to the citizen's face in the window."""
    return ["lookat " + doc, "hold drag", "frames 2", "lookat %s/Head" % citizen, "frames 2", "release drag",
            "frames 2"]


# The shift's summary panel, shown over the game by the panel manager.
SUMMARY = "UICanvas/ShiftSummaryPanel"


def day_script(day, right, money=15):
    """A console script that plays a day at the booth as a player does, through
    the desk's buttons only: sit down, read the day's rules on the computer,
    call each citizen, spread his papers, stamp the passport right (or each one
    wrongly), hand everything back through the window, shut the computer down
    and go home with the day's wage."""
    out = ["# Day %d, every citizen ruled %s. Written by tools/days/make_days.py." % (day, "rightly" if right else "wrongly"),
           "load Main", "set store english int 50", "set store money int %d" % money, "frames 2",
           "set Booth/Manager:ImmigrantManager.section %d" % day, "frames 1",
           # The officer walks up to the desk and sits down.
           "axis Vertical 1", "wait 1", "axis Vertical 0", "lookat Booth/Desk/Top", "frames 1",
           "press keye", "wait 3.2",
           "expect Booth/WorkDesk:WorkDeskManager.salary == %d" % WAGES[day],
           # The computer on, and the day's rules read.
           "lookat Booth/Computer", "press hand", "wait 25", "lookat Booth/Computer", "press hand", "frames 2",
           "click Booth/Computer/Desktop/Announcements", "frames 1",
           'expect Booth/Computer/Desktop/AnnouncementPanel/Day%d:Text.text == "%s"' % (day, game_word("computer.day%d" % day)),
           "click Booth/Computer/Desktop/AnnouncementPanel/Close",
           # What a diplomat permit must show, on its own page.
           "click Booth/Computer/Desktop/Diplomat", "frames 1",
           'expect Booth/Computer/Desktop/DiplomatsPanel/Body:Text.text == "%s"' % game_word("computer.diplomats.body"),
           "click Booth/Computer/Desktop/DiplomatsPanel/Close", "frames 1",
           "expect Booth/Computer/Desktop/DiplomatsPanel:GameObject.active == false",
           "press quit", "wait 1"]
    if day >= 2:
        # The wanted board: the day's three faces, yesterday's gone.
        first = (day - 2) * 3 + 1
        board = "Booth/Canvas/WantedPanel"
        out += ["click Booth/Canvas/Wanted", "frames 1", "expect %s:GameObject.active == true" % board]
        out += ["expect %s/Image%d:GameObject.active == true" % (board, n) for n in range(first, first + 3)]
        out += ["expect %s/Image%d:GameObject.active == false" % (board, first + 3 if day == 2 else first - 1),
                "click %s/Close" % board, "frames 1", "expect %s:GameObject.active == false" % board]
    cits = DAYS[day]
    mistakes = cut = 0
    deals = set()  # the messengers' deals taken today
    # A stamp put back on its stand is a new object at the scene's root.
    stand = {"Approved": "Booth/ApprovedStamp", "Denied": "Booth/DeniedStamp"}
    left = [obj_name(c["name"]) for c in cits]
    for c in cits:
        n = obj_name(c["name"])
        left.remove(n)
        path = "Queue/Day%d/%s" % (day, n)
        admit = c["access"] if right else not c["access"]
        if c.get("spy"):
            admit = False  # whatever he is handed, a messenger goes away refused
        out += ["", "# %s: %s" % (c["name"], "admit" if admit else "refuse"),
                # The queue holds only him (twice, so it never runs dry between the call and the refill).
                'set Booth/Manager:ImmigrantManager.section%d_immigrants ["%s","%s"]' % (day, path, path),
                "lookat Booth/Desk/NextButton", "frames 1", "press hand", "frames 2",
                "set Booth/Manager:ImmigrantManager.section%d_immigrants [%s]"
                % (day, ",".join('"Queue/Day%d/%s"' % (day, x) for x in left)),
                "expect Booth/Manager:ImmigrantManager.activeImmigrant == %s:Immigrant" % path,
                "wait 10", "expect %s:Immigrant.dropedDocuments == true" % path]
        if c.get("fatman"):
            # His money lands on the desk after his sixth line.
            out += ["expect Booth/Desk/Bribe:GameObject.active == false", "wait 6",
                    "expect Booth/Desk/Bribe:GameObject.active == true"]
        if c.get("spy"):
            out += hand_back("Letter", path)
            deals.add(c["spy"])
            out.append("expect store %s == 50" % c["spy"])
        else:
            docs = doc_paths(c)
            # Each document from the top of the pile into the hand and down on a spot of its own.
            for x, z in DESK_SPOTS[:1 + len(docs)]:
                out += [PILE, "frames 1", "press hand", "frames 2",
                        "lookat Booth/Desk/Top %g 0.05 %g" % (x, z), "frames 1", "press drop3", "wait 0.5"]
            # The other papers go back first; the passport last, once stamped.
            for doc in docs:
                out += hand_back(doc, path)
            stamp = "Approved" if admit else "Denied"
            out += ["lookat " + stand[stamp], "frames 1", "press hand", "wait 1.2",
                    'expect Booth/DeskCamera:PlayerDeskController.movingStampName == "%s"' % stamp.lower(),
                    "lookat Passport", "frames 1", "press stamp", "wait 1.5",
                    "expect Passport:Passport.%s == true" % stamp.lower(),
                    # Down by the hand, then both stamps back on their stands with the desk's button.
                    "press quit", "wait 1", "click Booth/Canvas/StampsBack", "frames 2"]
            out += hand_back("Passport", path)
            stand[stamp] = stamp + "Stamp"
            if not admit and any(DEAL_COUNTRY[d] == c["country"] for d in deals):
                money += 5
        out += ["expect %s:Papers.papersCount == 0" % path,
                "expect %s:Immigrant.myEnum == %s" % (path, "Access" if admit else "Reject"), "wait 3.5"]
        wrong = admit != c["access"]
        if wrong:
            mistakes += 1
            if mistakes % 4 == 0:
                cut += money - max(0, money - 5)
                money = max(0, money - 5)
                out.append('expect Booth/Canvas/PenaltyPanel/PenaltyText:Text.text == "-5 credit penalty was cut!"')
            else:
                out.append('expect Booth/Canvas/PenaltyPanel/DetailsText:Text.text == "%s"'
                           % REASONS[c["reason"]][0])
        out.append("expect Booth/Manager:ImmigrantManager.penalty == %d" % (mistakes % 4))
        out.append("expect store money == %d" % money)
        if c.get("farmer") and admit:
            out.append("expect %sGift:GameObject.active == true" % n)
    out += ["", "# The queue done: the computer shut down, and home with the day's wage.",
            "wait 1", "expect Booth/Manager:ImmigrantManager.dayEnd == true",
            "lookat Booth/Computer", "press hand", "frames 2",
            "click Booth/Computer/Desktop/StartButton", "click Booth/Computer/Desktop/StartMenu/ShutDown",
            "frames 1", "press quit", "wait 1",
            "expect Booth/Canvas/GoHome:GameObject.active == true", "press home", "wait 1.5",
            "expect Booth/PlayerMotor:GameObject.active == true",
            "expect store money == %d" % (money + WAGES[day]),
            "", "# Up from the desk: what the shift came to, then OK.",
            "expect %s:GameObject.active == true" % SUMMARY]
    for line, figure in (("Seen", len(DAYS[day])), ("Mistakes", mistakes), ("Cut", cut),
                         ("Wage", WAGES[day]), ("Money", money + WAGES[day])):
        word = {"Seen": "shift.seen", "Mistakes": "shift.mistakes", "Cut": "shift.cut",
                "Wage": "shift.wage", "Money": "shift.money"}[line]
        out.append('expect %s/Box/%s:Text.text == "%s"' % (SUMMARY, line, game_word(word).replace("%d", str(figure))))
    # OK takes the panel down (it is gone then) and the officer walks on.
    out += ["click %s/Box/Ok" % SUMMARY, "wait 0.5", "expect UICanvas:GameObject.active == true", ""]
    return "\n".join(out)


# The order in which a new game started with --seed 1 calls the first day's
# queue. The desktop script cannot choose whom the queue sends, so it follows
# this order; a change to how the queue draws shows as the first citizen it
# names not coming.
DESKTOP_DAY1_ORDER = ["LidiaSorokina", "EmreKaya", "AntonMelnik", "HassanBerat", "VeraKolos", "MartaVinter",
                      "GrigorTal", "IrinaLodz", "PavelDunaev"]


def click(path):
    """The pointer over a thing of the desk or an element on screen, then one left click."""
    return ["point " + path, "frames 1", "mouse down left", "frames 1", "mouse up left", "frames 2"]


def drag(path, onto):
    """The left button pressed on a thing, the pointer moved onto another, and let go there."""
    return ["point " + path, "frames 1", "mouse down left", "frames 1", "mouse move 0 -20", "frames 1",
            "point " + onto, "frames 2", "mouse up left", "frames 2"]


def guide_says(word_id):
    return 'expect Booth/GuideCanvas/Box/Step:Text.text == "%s"' % game_word(word_id)


# Where a held document is laid down: a free spot of the desk on a 1280x720
# screen, right of the held paper and clear of the banknotes.
DESKTOP_DESK_SPOT = "pointer 900 600"


def desktop_day1_script(order):
    """Day 1 of a new game as a newcomer plays it on a desktop: the menu's New
    Game, the walk to the desk on the keys, then only the pointer, the mouse
    buttons and the keys, with the first day's guide followed step by step."""
    out = ["# Day 1 of a new game, played with the mouse and the keys only. Written by tools/days/make_days.py.",
           "# Run with --seed 1 --size 1280x720 on a fresh store.",
           "wait 3.5", "click Canvas/NewGame", "wait 4.5",
           guide_says("guide.sit"),
           "key w down", "wait 1", "key w up", "mouse move 0 120", "frames 2", "key e", "wait 3.2",
           # The keys and the mouse, shown once at a new game's first sit-down.
           "expect UICanvas/ControlsPanel:GameObject.active == true",
           'expect UICanvas/ControlsPanel/Box/DeskTitle:Text.text == "%s"' % game_word("controls.desk.title")]
    out += click("UICanvas/ControlsPanel/Box/Ok") + ["wait 0.5", guide_says("guide.computer.click")]
    out += click("Booth/Computer") + ["wait 25"] + click("Booth/Computer") + ["wait 1.5"]
    out += click("Booth/Computer/Desktop/Announcements")
    out += ['expect Booth/Computer/Desktop/AnnouncementPanel/Day1:Text.text == "%s"' % game_word("computer.day1")]
    out += click("Booth/Computer/Desktop/AnnouncementPanel/Close") + ["key q", "wait 1", guide_says("guide.call.click")]
    stand = {"Approved": "Booth/ApprovedStamp", "Denied": "Booth/DeniedStamp"}
    by_name = {obj_name(c["name"]): c for c in DAYS[1]}
    for i, n in enumerate(order):
        c = by_name[n]
        path = "Queue/Day1/" + n
        first = i == 0
        out += ["", "# %s: %s" % (c["name"], "admit" if c["access"] else "refuse")]
        out += click("Booth/Desk/NextButton")
        out += ["expect Booth/Manager:ImmigrantManager.activeImmigrant == %s:Immigrant" % path, "wait 10",
                "expect %s:Immigrant.dropedDocuments == true" % path]
        if c.get("spy"):
            out += click("Letter") + drag("Booth/DeskCamera/TakeItemPos/Letter", path + "/Head")
            out.append("expect store %s == 50" % c["spy"])
        else:
            if first:
                out.append(guide_says("guide.passport.click"))
            out += click("Passport")
            if first:
                out.append(guide_says("guide.stamp.click"))
            out += [DESKTOP_DESK_SPOT, "frames 1", "mouse down left", "frames 1", "mouse up left", "frames 2"]
            stamp = "Approved" if c["access"] else "Denied"
            out += click(stand[stamp]) + ["wait 1.2"]
            out += click("Passport") + ["wait 1.5", "expect Passport:Passport.%s == true" % stamp.lower(),
                                        "key q", "wait 1"]
            out += click("Booth/Canvas/StampsBack")
            stand[stamp] = stamp + "Stamp"
            if first:
                out.append(guide_says("guide.give.click"))
            out += click("Passport") + drag("Booth/DeskCamera/TakeItemPos/Passport", path + "/Head")
        out += ["expect %s:Papers.papersCount == 0" % path,
                "expect %s:Immigrant.myEnum == %s" % (path, "Access" if c["access"] else "Reject"), "wait 3.5",
                "expect Booth/Manager:ImmigrantManager.penalty == 0"]
    if len(order) < len(DAYS[1]):
        return "\n".join(out) + "\n"  # only the citizens known so far
    out += ["", "# The queue done: the computer shut down from its start menu, and home.",
            "wait 1", "expect Booth/Manager:ImmigrantManager.dayEnd == true", guide_says("guide.shutdown")]
    out += click("Booth/Computer") + ["wait 1.5"]
    out += click("Booth/Computer/Desktop/StartButton") + click("Booth/Computer/Desktop/StartMenu/ShutDown")
    out += ["key q", "wait 1", guide_says("guide.home"), "key h", "wait 1.5",
            "expect Booth/PlayerMotor:GameObject.active == true", "expect store money == %d" % (15 + WAGES[1]),
            "expect %s:GameObject.active == true" % SUMMARY]
    for line, word, figure in (("Seen", "shift.seen", len(DAYS[1])), ("Mistakes", "shift.mistakes", 0),
                               ("Wage", "shift.wage", WAGES[1]), ("Money", "shift.money", 15 + WAGES[1])):
        out.append('expect %s/Box/%s:Text.text == "%s"' % (SUMMARY, line, game_word(word).replace("%d", str(figure))))
    out += click(SUMMARY + "/Box/Ok") + ["wait 0.5", "expect Booth/GuideCanvas/Box:GameObject.active == false", ""]
    return "\n".join(out)


def make_files():
    """Every file the tool makes, by its path from the repository root."""
    files = {}
    looks = {}
    faces = {}
    i = 0
    for day in sorted(DAYS):
        for c in DAYS[day]:
            looks[c["name"]] = look(i, c["gender"])
            i += 1
    for day in sorted(WANTED):
        for name, gender, comes in WANTED[day]:
            if not comes:
                looks[name] = look(i, gender)
                i += 1
            faces.setdefault(day, []).append({"name": name, "citizen": obj_name(name) if comes else ""})
    all_names = list(looks)
    for day in sorted(DAYS):
        kids = []
        for idx, c in enumerate(DAYS[day]):
            lk = looks[c["name"]]
            photo_of = c["name"]
            if not c.get("photo", True):
                photo_of = all_names[(all_names.index(c["name"]) + 7) % len(all_names)]
            inst = citizen_instance(day, idx, c, lk, photo_of)
            # Documents and the photo go with the passport when it is laid on the desk.
            kids.append(inst)
            if c.get("farmer"):
                kids.append({"name": obj_name(c["name"]) + "Gift", "active": False, "scale": [0.15, 0.15, 0.15],
                             "components": [{"type": "MeshRenderer", "shape": "sphere", "color": "#B3261E"},
                                            {"type": "SphereCollider"}, {"type": "Rigidbody", "mass": 0.2},
                                            {"type": "ItemInfo", "itemInfo": "Apples", "itemInfoCH": "苹果"}]})
        tpl = {"object": {"name": "Day%d" % day, "children": kids}}
        files["content/templates/days/day%d.json" % day] = as_json(tpl)
    files["content/scenes/main.json"] = queue_scene(
        names_by_day={d: [obj_name(c["name"]) for c in DAYS[d]] for d in DAYS})
    for day, right in [(d, True) for d in sorted(DAYS)] + [(1, False)]:
        name = "day%d_%s.txt" % (day, "right" if right else "wrong")
        files["tests/content/scripts/" + name] = day_script(day, right)
    files["tests/content/scripts/day1_desktop.txt"] = desktop_day1_script(DESKTOP_DAY1_ORDER)
    # Faces the game draws, by the name on the passport or notice.
    files["content/rules/looks.json"] = as_json({"looks": looks,
                                                 "wanted": {str(k): v for k, v in faces.items()}})
    return files


def differing(files):
    """The paths whose file in the repository is missing or holds other text."""
    out = []
    for rel, text in files.items():
        try:
            with open(os.path.join(ROOT, rel), "rb") as f:
                same = f.read() == text.encode("utf-8")
        except FileNotFoundError:
            same = False
        if not same:
            out.append(rel)
    return out


def main(args):
    if args not in ([], ["--check"]):
        print("usage: tools/days/make_days.py [--check]", file=sys.stderr)
        return 2
    files = make_files()
    if args == ["--check"]:
        stale = differing(files)
        for rel in stale:
            print("%s differs from what tools/days/make_days.py makes" % rel)
        if stale:
            print("run tools/days/make_days.py to write them again")
        return 1 if stale else 0
    for rel, text in files.items():
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
