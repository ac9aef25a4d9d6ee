#!/usr/bin/env python3
"""Build the shipped food database data/FORKBASE from USDA food data.

The source is the USDA National Nutrient Database for Standard Reference,
release 24 (public domain, US Department of Agriculture, Agricultural
Research Service), as packed in a package of Debian's archive:
usda_sr24.jar is a zip holding one XML file per food,
usda_sr24/NNNNN.xml, with the food's household measures (weights in grams)
and its nutrients per 100 g.

Usage:
    python3 tools/build_forkbase.py --jar /path/to/usda_sr24.jar \\
        --list data/foods.csv --out data/FORKBASE

    python3 tools/build_forkbase.py --jar /path/to/usda_sr24.jar \\
        --list data/foods.csv --out data/FORKBASE --nutrients-out data/FORKNUTR

    tools/rebuild_forkbase.sh does the whole job: fetches the package into a
    temporary folder, unpacks it and runs this script.

The list (data/foods.csv) is the curated selection, one food a row, with the
columns:
    ndb      USDA NDB number of the source food; empty for the reference
             foods, whose values are given in the list itself
    name     name in FORKBASE (lower case, at most 15 characters)
    unit     unit text in FORKBASE (at most 5 characters)
    group    food group digit 1-7 (1 bread, 2 meat, 3 fat, 4 milk,
             5 vegetable, 6 fruit, 7 free)
    measure  the household measure of the source food to use, by its exact
             name in the XML (the first measure of that name), or "g" for
             plain grams
    qty      how many of that measure make one unit, in the measure's own
             amount (0.5 of a "cup" measure is half a cup); grams for "g"
    grams    the weight of one unit that measure and qty must come to; the
             build stops if the food data disagrees, so the list shows what
             every unit weighs
    kcal, protein, carb, fat
             only for rows without ndb: the field text to write as it is
    description
             the source food's description in the food data; the build
             checks it, so a mistyped number cannot pick another food
Lines starting with "#" are comments.

The build reads only the one file it was made for: the jar must have the
SHA-256 below, a handful of its published values are checked, and every food
it reads must hold plausible amounts per 100 g.  A FREE row (group 7) may
hold at most 20 kcal and 5 g carbohydrate per unit.  Anything else stops the
build with a message and writes nothing.

The functions that read the food data (open_food_data, FoodData,
unit_grams, read_list) are meant to be imported by other generators; the
module does nothing until main() runs.

Each value is the nutrient per 100 g times the unit's grams / 100, rounded
half up to fit its field: whole numbers from 10 up; below 10 one decimal
where the field has room for it ("2.5" in the 3-wide carbohydrate and the
4-wide calorie fields, ".5" in the 2-wide protein and fat fields, where
values from 1 up are whole numbers); a value that rounds to zero is "0".

The further nutrients a care team asks for (fibre, sugars, saturated fat,
sodium, potassium and cholesterol) do not fit the record; with
--nutrients-out they go to a text file beside FORKBASE, data/FORKNUTR, one
line a food, sorted by name like the records:

    forkwise nutrients 1                            the format and its version
    # ...                                           comments
    name  unit  fibre  sugars  saturated-fat  sodium  potassium  cholesterol

fields separated by tabs, the name and unit as the record has them (without
the blanks that fill their fields), and the values per unit: fibre, sugars
and saturated fat in grams, sodium, potassium and cholesterol in milligrams,
the nutrient per 100 g times the unit's grams / 100 rounded half up to
hundredths, without trailing zeros.  A value the release does not give is
an empty field ("not known", never 0); the reference foods, which stand for
an exchange and not a food, know none.  A food keeps these values by its
name and unit.

FORKBASE is a plain sequence of 36-byte records (no header, no newline):
name 15 (left-justified), unit 5 (left-justified), group 1, calories 4,
protein 2, carbohydrate 3, fat 2 (numbers right-justified), 4 reserved
blanks. Records are written sorted by name, so the output depends only on
the list and the food data.
"""

import argparse
import csv
import hashlib
import io
import sys
import xml.etree.ElementTree as ET
import zipfile
from collections import namedtuple
from decimal import Decimal, InvalidOperation, ROUND_HALF_UP

RECORD_SIZE = 36
NAME_WIDTH = 15
UNIT_WIDTH = 5
# (field, width, USDA nutrient name)
NUMBER_FIELDS = (
    ("kcal", 4, "Energy"),
    ("protein", 2, "Protein"),
    ("carb", 3, "Carbs"),
    ("fat", 2, "Fat"),
)
# The nutrients read, and alcohol, which the plausibility check adds in.
READ_NUTRIENTS = ("Energy", "Protein", "Carbs", "Fat", "Alcohol")
# The further nutrients, in the order every file gives them: (the name the
# files and screens use, its unit, the USDA nutrient name). Each is read
# where the food data gives it and is not known where it does not.
EXTRA_NUTRIENTS = (
    ("fibre", "g", "Fiber"),
    ("sugars", "g", "Sugars"),
    ("saturated fat", "g", "Saturated"),
    ("sodium", "mg", "Sodium"),
    ("potassium", "mg", "Potassium"),
    ("cholesterol", "mg", "Cholesterol"),
)
NUTRIENTS_FORMAT_LINE = "forkwise nutrients 1"
EXTRA_PLACES = Decimal("0.01")
NAME_CHARS = set("abcdefghijklmnopqrstuvwxyz0123456789 %&'-./")
GRAMS_TOLERANCE = Decimal("0.01")

# usda_sr24.jar as Debian's archive carries it.
SOURCE_SHA256 = "4944801587983e4fc3f277bdf165e0a171acadda1fe2a38c3b37e6e8e97f20b7"
# Values the release publishes, per 100 g (energy in kcal, the rest in g).
# A package whose file reads differently, in other units or other foods,
# fails here before any row is built.
KNOWN_VALUES = (
    ("01123", "Egg, whole, raw, fresh",
     {"Energy": "143.0", "Protein": "12.56", "Carbs": "0.72", "Fat": "9.51",
      "Fiber": "0.0", "Sugars": "0.37", "Saturated": "3.126", "Sodium": "142.0",
      "Potassium": "138.0", "Cholesterol": "372.0"}),
    ("01001", "Butter, salted",
     {"Energy": "717.0", "Protein": "0.85", "Carbs": "0.06", "Fat": "81.11",
      "Saturated": "51.368", "Sodium": "714.0", "Cholesterol": "215.0"}),
    ("19335", "Sugars, granulated",
     {"Energy": "387.0", "Protein": "0.0", "Carbs": "99.98", "Fat": "0.0"}),
    ("18069", "Bread, white, commercially prepared (includes soft bread crumbs)",
     {"Energy": "265.0", "Protein": "9.15", "Carbs": "49.06", "Fat": "3.19",
      "Fiber": "2.7", "Sugars": "5.07", "Sodium": "491.0", "Potassium": "115.0"}),
    ("05064", "Chicken, broilers or fryers, breast, meat only, cooked, roasted",
     {"Energy": "165.0", "Protein": "31.02", "Carbs": "0.0", "Fat": "3.57"}),
    ("14037", "Alcoholic beverage, distilled, all (gin, rum, vodka, whiskey) 80 proof",
     {"Energy": "231.0", "Protein": "0.0", "Carbs": "0.0", "Fat": "0.0", "Alcohol": "33.4"}),
)
# Per 100 g no food holds more than 100 g of protein, carbohydrate, fat and
# alcohol together, nor more energy than pure fat (about 900 kcal).
MAX_GRAMS_PER_100G = Decimal("100.5")
MAX_KCAL_PER_100G = Decimal("902")
# Nor more than 100 g of one further nutrient (table salt holds 38.8 g of sodium).
MAX_EXTRA_PER_100G = {"g": Decimal("100.5"), "mg": Decimal("100500")}
# A FREE food, per unit.
FREE_MAX_KCAL = Decimal("20")
FREE_MAX_CARB = Decimal("5")


class BuildError(Exception):
    pass


def format_number(value, width):
    """Decimal text for a non-negative value, fitted to a field of width."""
    if value < 0:
        raise BuildError(f"negative value {value}")
    tenth = value.quantize(Decimal("0.1"), rounding=ROUND_HALF_UP)
    if tenth == 0:
        return "0"
    if tenth < 1:
        return "." + str(tenth)[-1]
    if width >= 3 and tenth < 10:
        if tenth == tenth.to_integral_value():
            return str(int(tenth))
        return str(tenth)
    text = str(int(value.quantize(Decimal("1"), rounding=ROUND_HALF_UP)))
    if len(text) > width:
        raise BuildError(f"value {value} does not fit {width} characters")
    return text


def check_number_text(text, width):
    if not text or len(text) > width:
        raise BuildError(f"number field {text!r} is empty or wider than {width}")
    if not (text[0].isdigit() or text[0] == "."):
        raise BuildError(f"number field {text!r} must begin with a digit or '.'")
    if any(ch not in "0123456789." for ch in text) or text.count(".") > 1:
        raise BuildError(f"number field {text!r} is not a decimal number")


def check_name(name):
    if not 1 <= len(name) <= NAME_WIDTH:
        raise BuildError(f"name {name!r} must be 1 to {NAME_WIDTH} characters")
    if not ("a" <= name[0] <= "z"):
        raise BuildError(f"name {name!r} must begin with a lower-case letter")
    if any(ch not in NAME_CHARS for ch in name) or name != name.strip() or "  " in name:
        raise BuildError(f"name {name!r} has a character that is not allowed")


def check_unit(unit):
    if not 1 <= len(unit) <= UNIT_WIDTH:
        raise BuildError(f"unit {unit!r} must be 1 to {UNIT_WIDTH} characters")
    if unit[0] not in "123456789.":
        raise BuildError(f"unit {unit!r} must begin with 1-9 or '.'")
    if any(not (32 <= ord(ch) < 127) for ch in unit) or unit != unit.strip():
        raise BuildError(f"unit {unit!r} has a character that is not allowed")


Food = namedtuple("Food", "number description measures nutrients")


def file_sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def check_source(jar_path, expected=SOURCE_SHA256):
    """Stops unless the jar is the very file the list was made from."""
    actual = file_sha256(jar_path)
    if actual != expected:
        raise BuildError(
            f"{jar_path} is not the food data this list was made from: its SHA-256 is "
            f"{actual}, expected {expected}. A changed package would change the values "
            "silently; check the new release and update SOURCE_SHA256 and KNOWN_VALUES "
            "only after reviewing the difference."
        )


def parse_amount(text, what):
    try:
        value = Decimal(text)
    except (TypeError, InvalidOperation):
        raise BuildError(f"{what} is {text!r}, not a number") from None
    if not value.is_finite() or value < 0:
        raise BuildError(f"{what} is {text!r}, not a non-negative number")
    return value


class FoodData:
    """The foods of the jar, read on demand."""

    def __init__(self, jar_path):
        self.zip = zipfile.ZipFile(jar_path)

    def numbers(self):
        """The NDB numbers of every food in the jar, in order."""
        prefix, suffix = "usda_sr24/", ".xml"
        return sorted(
            name[len(prefix):-len(suffix)]
            for name in self.zip.namelist()
            if name.startswith(prefix) and name.endswith(suffix)
        )

    def has(self, ndb):
        try:
            self.zip.getinfo(f"usda_sr24/{ndb}.xml")
        except KeyError:
            return False
        return True

    def food(self, ndb):
        """The food, with its nutrients per 100 g checked for plausibility."""
        member = f"usda_sr24/{ndb}.xml"
        try:
            root = ET.fromstring(self.zip.read(member))
        except KeyError:
            raise BuildError(f"food {ndb} is not in the food data") from None
        measures = [
            (
                m.get("name"),
                parse_amount(m.get("amount"), f"food {ndb}: measure amount"),
                parse_amount(m.get("grams"), f"food {ndb}: measure grams"),
            )
            for m in root.findall("measure")
        ]
        given = {n.get("name"): n.get("amount") for n in root.findall("nutrient")}
        nutrients = {}
        for nutrient in READ_NUTRIENTS:
            text = given.get(nutrient)
            if text in (None, "", "None"):
                if nutrient == "Alcohol":
                    continue
                raise BuildError(f"food {ndb} has no {nutrient}")
            nutrients[nutrient] = parse_amount(text, f"food {ndb}: {nutrient}")
        grams = sum(v for k, v in nutrients.items() if k != "Energy")
        if grams > MAX_GRAMS_PER_100G or nutrients["Energy"] > MAX_KCAL_PER_100G:
            raise BuildError(
                f"food {ndb} holds {grams} g of nutrients and {nutrients['Energy']} kcal "
                "per 100 g, which no food does: the food data is not in the units expected"
            )
        for _, unit, nutrient in EXTRA_NUTRIENTS:
            text = given.get(nutrient)
            if text in (None, "", "None"):
                continue
            nutrients[nutrient] = parse_amount(text, f"food {ndb}: {nutrient}")
            if nutrients[nutrient] > MAX_EXTRA_PER_100G[unit]:
                raise BuildError(
                    f"food {ndb} holds {nutrients[nutrient]} {unit} of {nutrient} per 100 g, "
                    "which no food does: the food data is not in the units expected"
                )
        return Food(ndb, root.get("name"), measures, nutrients)


def check_known_values(foods):
    """Stops unless the published values read back exactly as published."""
    for ndb, description, values in KNOWN_VALUES:
        food = foods.food(ndb)
        if food.description != description:
            raise BuildError(f"food {ndb} is {food.description!r}, the release has {description!r}")
        for nutrient, text in values.items():
            read = food.nutrients.get(nutrient, Decimal(0) if nutrient == "Alcohol" else None)
            if read != Decimal(text):
                raise BuildError(
                    f"food {ndb} ({description}) reads {nutrient} {read} per 100 g; "
                    f"the release publishes {text}"
                )


def open_food_data(jar_path, expected_sha256=SOURCE_SHA256):
    """The food data of the pinned jar, its published values checked."""
    check_source(jar_path, expected_sha256)
    foods = FoodData(jar_path)
    check_known_values(foods)
    return foods


def unit_grams(measures, measure, qty):
    """Grams in one unit: qty of the named measure, or qty grams for "g"."""
    qty = Decimal(qty)
    if qty <= 0:
        raise BuildError(f"quantity {qty} must be positive")
    if measure == "g":
        return qty
    for name, amount, grams in measures:
        if name == measure:
            return grams / amount * qty
    known = "; ".join(name for name, _, _ in measures) or "none"
    raise BuildError(f"no measure {measure!r} (measures: {known})")


def read_list(path):
    with open(path, newline="", encoding="ascii") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    rows = list(csv.DictReader(io.StringIO("".join(lines))))
    if not rows:
        raise BuildError(f"{path}: no foods")
    return rows


def check_free_limit(fields):
    kcal, carb = Decimal(fields["kcal"]), Decimal(fields["carb"])
    if kcal > FREE_MAX_KCAL or carb > FREE_MAX_CARB:
        raise BuildError(
            f"a FREE food holds at most {FREE_MAX_KCAL} kcal and {FREE_MAX_CARB} g "
            f"carbohydrate per unit; this unit has {kcal} kcal and {carb} g: give it "
            "the group its values belong to, or a smaller unit"
        )


def build_row(row, foods):
    name, unit, group = row["name"], row["unit"], row["group"]
    check_name(name)
    check_unit(unit)
    if group not in ("1", "2", "3", "4", "5", "6", "7"):
        raise BuildError(f"group {group!r} must be a digit 1-7")
    fields = {}
    if row["ndb"]:
        food = foods.food(row["ndb"])
        if row.get("description") != food.description:
            raise BuildError(f"food {row['ndb']} is {food.description!r}, not {row.get('description')!r}")
        grams = unit_grams(food.measures, row["measure"], row["qty"])
        expected = Decimal(row["grams"])
        if abs(grams - expected) > GRAMS_TOLERANCE:
            raise BuildError(f"unit weighs {grams} g, the list says {expected} g")
        for field, width, nutrient in NUMBER_FIELDS:
            fields[field] = format_number(food.nutrients[nutrient] * grams / 100, width)
    else:
        for field, width, _ in NUMBER_FIELDS:
            fields[field] = row[field]
    for field, width, _ in NUMBER_FIELDS:
        check_number_text(fields[field], width)
    if group == "7":
        check_free_limit(fields)
    record = (
        name.ljust(NAME_WIDTH)
        + unit.ljust(UNIT_WIDTH)
        + group
        + fields["kcal"].rjust(4)
        + fields["protein"].rjust(2)
        + fields["carb"].rjust(3)
        + fields["fat"].rjust(2)
        + "    "
    )
    assert len(record) == RECORD_SIZE
    return record.encode("cp437")


def extra_value_text(value):
    """Hundredths, rounded half up, without trailing zeros: "1.56", "71", "0"."""
    rounded = value.quantize(EXTRA_PLACES, rounding=ROUND_HALF_UP)
    return format(rounded.normalize(), "f") if rounded else "0"


def nutrients_line(row, foods):
    """The line of further nutrients of one row of the list, and the names
    of those the release does not give."""
    values = [""] * len(EXTRA_NUTRIENTS)
    unknown = [name for name, _, _ in EXTRA_NUTRIENTS]
    if row["ndb"]:
        food = foods.food(row["ndb"])
        grams = unit_grams(food.measures, row["measure"], row["qty"])
        unknown = []
        for i, (name, _, nutrient) in enumerate(EXTRA_NUTRIENTS):
            if nutrient in food.nutrients:
                values[i] = extra_value_text(food.nutrients[nutrient] * grams / 100)
            else:
                unknown.append(name)
    return "\t".join([row["name"], row["unit"]] + values), unknown


def build_nutrients(foods, list_path):
    """The text of FORKNUTR, and [(name, [nutrients not known])] of the foods
    that lack some, from the list (which build() has checked)."""
    rows = sorted(read_list(list_path), key=lambda row: row["name"])
    lines = [
        NUTRIENTS_FORMAT_LINE,
        "# Generated by tools/build_forkbase.py from USDA SR24 (public domain); do not edit.",
        "# name unit, then per unit: fibre g, sugars g, saturated fat g, sodium mg, potassium mg,",
        "# cholesterol mg; an empty field is not known.",
    ]
    lacking = []
    for row in rows:
        line, unknown = nutrients_line(row, foods)
        lines.append(line)
        if unknown:
            lacking.append((row["name"], unknown))
    return "\n".join(lines) + "\n", lacking


def check_sources_exist(rows, foods, list_path):
    """Every source number of the list, all missing ones named at once."""
    missing = [f"{row['ndb']} ({row['name']})" for row in rows if row["ndb"] and not foods.has(row["ndb"])]
    if missing:
        raise BuildError(f"{list_path}: source foods not in the food data: {', '.join(missing)}")


def build(foods, list_path):
    """The FORKBASE bytes and the number of foods, from the list."""
    rows = read_list(list_path)
    check_sources_exist(rows, foods, list_path)
    records = {}
    for number, row in enumerate(rows, start=1):
        try:
            if row["name"] in records:
                raise BuildError("name is already used")
            records[row["name"]] = build_row(row, foods)
        except BuildError as e:
            raise BuildError(f"{list_path}: food {number} ({row.get('name')!r}): {e}") from None
    return b"".join(records[name] for name in sorted(records)), len(records)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jar", required=True, help="usda_sr24.jar, as Debian's archive carries it")
    parser.add_argument("--list", required=True, help="curated list, data/foods.csv")
    parser.add_argument("--out", required=True, help="file to write, data/FORKBASE")
    parser.add_argument("--nutrients-out", help="file of further nutrients to write, data/FORKNUTR")
    args = parser.parse_args(argv)
    try:
        foods = open_food_data(args.jar)
        data, count = build(foods, args.list)
        nutrients, lacking = build_nutrients(foods, args.list) if args.nutrients_out else ("", [])
    except (BuildError, OSError, zipfile.BadZipFile, ET.ParseError) as e:
        print(f"build_forkbase: {e}", file=sys.stderr)
        return 1
    with open(args.out, "wb") as f:
        f.write(data)
    print(f"build_forkbase: wrote {count} foods to {args.out}")
    if args.nutrients_out:
        with open(args.nutrients_out, "w", encoding="ascii", newline="\n") as f:
            f.write(nutrients)
        values = sum(len(unknown) for _, unknown in lacking)
        print(f"build_forkbase: wrote the further nutrients of {count} foods to {args.nutrients_out}; "
              f"{values} values of {len(lacking)} foods not known:")
        for name, unknown in lacking:
            print(f"  {name}: {', '.join(unknown)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
