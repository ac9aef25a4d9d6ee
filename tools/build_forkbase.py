#!/usr/bin/env python3
"""Build the shipped food database data/FORKBASE from USDA food data.

The source is the USDA National Nutrient Database for Standard Reference,
release 24 (public domain, US Department of Agriculture, Agricultural
Research Service), as packed in Debian's `cronometer` package:
usr/share/cronometer/usda_sr24.jar is a zip holding one XML file per food,
usda_sr24/NNNNN.xml, with the food's household measures (weights in grams)
and its nutrients per 100 g.

Usage:
    python3 tools/build_forkbase.py --jar /path/to/usda_sr24.jar \\
        --list data/foods.csv --out data/FORKBASE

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

Each value is the nutrient per 100 g times the unit's grams / 100, rounded
half up to fit its field: whole numbers from 10 up; below 10 one decimal
where the field has room for it ("2.5" in the 3-wide carbohydrate and the
4-wide calorie fields, ".5" in the 2-wide protein and fat fields, where
values from 1 up are whole numbers); a value that rounds to zero is "0".

FORKBASE is a plain sequence of 36-byte records (no header, no newline):
name 15 (left-justified), unit 5 (left-justified), group 1, calories 4,
protein 2, carbohydrate 3, fat 2 (numbers right-justified), 4 reserved
blanks. Records are written sorted by name, so the output depends only on
the list and the food data.
"""

import argparse
import csv
import io
import sys
import xml.etree.ElementTree as ET
import zipfile
from decimal import Decimal, ROUND_HALF_UP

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
NAME_CHARS = set("abcdefghijklmnopqrstuvwxyz0123456789 %&'-./")
GRAMS_TOLERANCE = Decimal("0.01")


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


class FoodData:
    """The foods of the jar, read on demand."""

    def __init__(self, jar_path):
        self.zip = zipfile.ZipFile(jar_path)

    def food(self, ndb):
        member = f"usda_sr24/{ndb}.xml"
        try:
            root = ET.fromstring(self.zip.read(member))
        except KeyError:
            raise BuildError(f"food {ndb} is not in the food data") from None
        measures = [
            (m.get("name"), Decimal(m.get("amount")), Decimal(m.get("grams")))
            for m in root.findall("measure")
        ]
        nutrients = {n.get("name"): n.get("amount") for n in root.findall("nutrient")}
        return root.get("name"), measures, nutrients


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


def build_row(row, foods):
    name, unit, group = row["name"], row["unit"], row["group"]
    check_name(name)
    check_unit(unit)
    if group not in ("1", "2", "3", "4", "5", "6", "7"):
        raise BuildError(f"group {group!r} must be a digit 1-7")
    fields = {}
    if row["ndb"]:
        description, measures, nutrients = foods.food(row["ndb"])
        if row.get("description") and row["description"] != description:
            raise BuildError(f"food {row['ndb']} is {description!r}, not {row['description']!r}")
        grams = unit_grams(measures, row["measure"], row["qty"])
        expected = Decimal(row["grams"])
        if abs(grams - expected) > GRAMS_TOLERANCE:
            raise BuildError(f"unit weighs {grams} g, the list says {expected} g")
        for field, width, nutrient in NUMBER_FIELDS:
            amount = nutrients.get(nutrient)
            if amount in (None, "", "None"):
                raise BuildError(f"food {row['ndb']} has no {nutrient}")
            fields[field] = format_number(Decimal(amount) * grams / 100, width)
    else:
        for field, width, _ in NUMBER_FIELDS:
            fields[field] = row[field]
    for field, width, _ in NUMBER_FIELDS:
        check_number_text(fields[field], width)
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


def build(jar_path, list_path):
    foods = FoodData(jar_path)
    records = {}
    for number, row in enumerate(read_list(list_path), start=1):
        try:
            if row["name"] in records:
                raise BuildError("name is already used")
            records[row["name"]] = build_row(row, foods)
        except BuildError as e:
            raise BuildError(f"{list_path}: food {number} ({row.get('name')!r}): {e}") from None
    return b"".join(records[name] for name in sorted(records)), len(records)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jar", required=True, help="usda_sr24.jar from the cronometer package")
    parser.add_argument("--list", required=True, help="curated list, data/foods.csv")
    parser.add_argument("--out", required=True, help="file to write, data/FORKBASE")
    args = parser.parse_args(argv)
    try:
        data, count = build(args.jar, args.list)
    except (BuildError, OSError, zipfile.BadZipFile) as e:
        print(f"build_forkbase: {e}", file=sys.stderr)
        return 1
    with open(args.out, "wb") as f:
        f.write(data)
    print(f"build_forkbase: wrote {count} foods to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
