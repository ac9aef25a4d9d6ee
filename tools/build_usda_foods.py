#!/usr/bin/env python3
"""Build data/usda_foods.tsv, every food of the USDA release in a compact form.

The source is the same file the shipped FORKBASE is built from (see
build_forkbase.py, whose readers this script uses): usda_sr24.jar, USDA
National Nutrient Database for Standard Reference, release 24, public domain.
forkplus loads the output to let the user pick a food, pick one of its
household measures and append it to FORKBASE.

Usage:
    python3 tools/build_usda_foods.py --jar /path/to/usda_sr24.jar \\
        --list data/foods.csv --words tools/search_words.csv \\
        --names tools/search_names.csv --out data/usda_foods.tsv

The output is plain ASCII text, one line a row, fields separated by tabs:

    forkwise usda foods 3                       the format and its version
    # ...                                       comments
    G  code  name                               one line a food group
    W  word  usda wording                       one line an everyday word
    F  ndb  group  kcal  protein  carb  fat  fibre  sugars  saturated-fat
       sodium  potassium  cholesterol  description  {amount  grams  measure}
    N  ndb  name                                a name the shipped FORKBASE gives the food
    end  count                                  the number of F lines

kcal is per 100 g; protein, carb (carbohydrate) and fat are grams per 100 g,
and so are fibre, sugars and saturated fat; sodium, potassium and
cholesterol are milligrams per 100 g.  Each of these six is empty where the
release does not give it: not known, which is not 0.  (Version 2 had no such
six fields; forkplus still reads it, with every one of them not known.)
Each household measure is three fields: its amount (0.5 of a "cup"), what
that amount weighs in grams, and its name as the release spells it.  Numbers
are plain decimals without trailing zeros ("143", "12.56", "0.5").  The group
is empty where it is not known.  Foods are sorted by description, then by
number, so the file depends only on the food data, the list and the words.

The W lines are the table of tools/search_words.csv: an everyday word and
the wording the food data has for it ("oatmeal" and "cereals, oats").  The N lines give each food the shipped
FORKBASE draws on (data/foods.csv) the names it has there ("brown rice"),
and the food each name of tools/search_names.csv stands for (the reference
"bread" a slice of white bread), sorted by name: forkplus lists first the
food a typed name calls so.

The foods are every food of the jar: those the release lists in its index
and those it keeps from earlier releases (deprecated.index), which the shipped
FORKBASE draws on too.  A food without energy, protein, carbohydrate or fat
(one entry is a calculator without any nutrients; some older foods lack one)
is left out: no record can be made of it.

The release's own food-group table is not in the jar.  Most NDB numbers begin
with the code of their group (01 dairy and egg products, 05 poultry, ...;
23 is a later beef series); the numbers of the other series (27, 31, 42, 43,
44, ...) are given the group that most coded foods share whose description
begins with the same words ("Cheese", "Babyfood", "Salad dressing"), and no
group where no coded food begins so.
"""

import argparse
import collections
import csv
import io
import sys
import xml.etree.ElementTree as ET
import zipfile
from decimal import Decimal

import build_forkbase as bf

FORMAT_LINE = "forkwise usda foods 3"

# The food groups of the release, by the code its NDB numbers begin with.
FOOD_GROUPS = (
    ("01", "Dairy and Egg Products"),
    ("02", "Spices and Herbs"),
    ("03", "Baby Foods"),
    ("04", "Fats and Oils"),
    ("05", "Poultry Products"),
    ("06", "Soups, Sauces, and Gravies"),
    ("07", "Sausages and Luncheon Meats"),
    ("08", "Breakfast Cereals"),
    ("09", "Fruits and Fruit Juices"),
    ("10", "Pork Products"),
    ("11", "Vegetables and Vegetable Products"),
    ("12", "Nut and Seed Products"),
    ("13", "Beef Products"),
    ("14", "Beverages"),
    ("15", "Finfish and Shellfish Products"),
    ("16", "Legumes and Legume Products"),
    ("17", "Lamb, Veal, and Game Products"),
    ("18", "Baked Products"),
    ("19", "Sweets"),
    ("20", "Cereal Grains and Pasta"),
    ("21", "Fast Foods"),
    ("22", "Meals, Entrees, and Side Dishes"),
    ("25", "Snacks"),
    ("35", "American Indian/Alaska Native Foods"),
    ("36", "Restaurant Foods"),
)
# Number series that stand for a group other than their own digits.
SERIES_GROUPS = {"23": "13"}

# What the loader takes: at most three decimal places, and values in range.
MAX_PLACES = 3
MAX_PER_100G = Decimal(1000)
MAX_MG_PER_100G = Decimal(100000)
MAX_GRAMS = Decimal(100000)


def decimal_text(value, what, most):
    """A decimal without exponent or trailing zeros: 143, 12.56, 0.5."""
    if value > most or value.normalize().as_tuple().exponent < -MAX_PLACES:
        raise bf.BuildError(f"{what} {value} has more than {MAX_PLACES} places or is above {most}")
    return format(value.normalize(), "f")


def lacks_a_nutrient(foods, ndb):
    """True for a food without energy, protein, carbohydrate or fat: no record can be made of it."""
    root = ET.fromstring(foods.zip.read(f"usda_sr24/{ndb}.xml"))
    given = {n.get("name"): n.get("amount") for n in root.findall("nutrient")}
    return any(given.get(name) in (None, "", "None") for name in ("Energy", "Protein", "Carbs", "Fat"))


def check_text(text, what):
    if any(ch in "\t\r\n" or not (32 <= ord(ch) < 127) for ch in text):
        raise bf.BuildError(f"{what} {text!r} has a tab, a line end or a character beyond ASCII")


def coded_group(ndb):
    series = ndb[:2]
    series = SERIES_GROUPS.get(series, series)
    return series if series in dict(FOOD_GROUPS) else None


def description_head(description):
    return description.split(",", 1)[0].strip().lower()


def assign_groups(foods_read):
    """{ndb: group code or ""}: by the number's series, else by the description."""
    votes = collections.defaultdict(collections.Counter)
    for food in foods_read:
        group = coded_group(food.number)
        if group:
            votes[description_head(food.description)][group] += 1
    groups = {}
    for food in foods_read:
        group = coded_group(food.number)
        if not group:
            counts = votes.get(description_head(food.description))
            # The most common group; a tie goes to the lower code.
            group = min(counts, key=lambda g: (-counts[g], g)) if counts else ""
        groups[food.number] = group
    return groups


def food_line(food, group):
    description = food.description.strip()
    check_text(description, f"food {food.number}: description")
    fields = ["F", food.number, group]
    for nutrient in ("Energy", "Protein", "Carbs", "Fat"):
        fields.append(decimal_text(food.nutrients[nutrient], f"food {food.number}: {nutrient}", MAX_PER_100G))
    for _, unit, nutrient in bf.EXTRA_NUTRIENTS:
        most = MAX_MG_PER_100G if unit == "mg" else MAX_PER_100G
        value = food.nutrients.get(nutrient)
        fields.append("" if value is None else decimal_text(value, f"food {food.number}: {nutrient}", most))
    fields.append(description)
    for name, amount, grams in food.measures:
        name = name.strip()
        check_text(name, f"food {food.number}: measure")
        if amount <= 0 or grams <= 0:
            raise bf.BuildError(f"food {food.number}: measure {name!r} weighs {grams} g for {amount}")
        what = f"food {food.number}: measure {name!r}"
        fields += [decimal_text(amount, what, MAX_GRAMS), decimal_text(grams, what, MAX_GRAMS), name]
    return "\t".join(fields)


def read_words(path):
    """[(word, usda wording)] of the everyday-word table, checked.  A word may
    be an everyday name of several words ("cold cuts"), and may stand for more
    than one wording, each on a row of its own."""
    with open(path, newline="", encoding="ascii") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    table = []
    seen = set()
    for row in csv.DictReader(io.StringIO("".join(lines))):
        word, usda = row.get("word") or "", " ".join((row.get("usda wording") or "").split())
        words = word.split(" ")
        if not all(w.isalpha() and w.islower() for w in words) or not usda or (word, usda.lower()) in seen:
            raise bf.BuildError(f"{path}: the word {word!r} must be lower-case words parted by one blank, "
                                "each row given once, with the wording the food data uses for it")
        check_text(usda, f"{path}: {word}")
        seen.add((word, usda.lower()))
        table.append((word, usda.lower()))
    return table


def read_names(path, rows):
    """[(name, ndb)] of the table of the USDA foods the list's reference foods
    (rows without a food of their own) stand for, checked against the list."""
    with open(path, newline="", encoding="ascii") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    references = {row["name"] for row in rows if not row["ndb"]}
    table = []
    seen = set()
    for row in csv.DictReader(io.StringIO("".join(lines))):
        name, ndb = row.get("name") or "", row.get("ndb") or ""
        if name not in references or name in seen or not (len(ndb) == 5 and ndb.isdigit()):
            raise bf.BuildError(f"{path}: {name!r} must be the name of a reference food of the list, "
                                "given once, with the five-digit number of the food it stands for")
        seen.add(name)
        table.append((name, ndb))
    return table


def name_lines(rows, numbers, names=()):
    """An N line for each name of the list that comes from a food of the file,
    and for each of `names` [(name, ndb)]."""
    names = sorted([(row["name"], row["ndb"]) for row in rows if row["ndb"]] + list(names))
    missing = [f"{ndb} ({name})" for name, ndb in names if ndb not in numbers]
    if missing:
        raise bf.BuildError(f"the list names foods the file does not hold: {', '.join(missing)}")
    return [f"N\t{ndb}\t{name}" for name, ndb in names]


def build(foods, rows=(), words=(), names=()):
    """The text of the file, the number of foods in it and of those left out,
    from the food data, the rows of the curated list, the everyday words and
    the foods the reference foods stand for."""
    foods_read = []
    skipped = 0
    for ndb in foods.numbers():
        if lacks_a_nutrient(foods, ndb):
            skipped += 1
            continue
        foods_read.append(foods.food(ndb))
    groups = assign_groups(foods_read)
    foods_read.sort(key=lambda f: (f.description.strip().lower(), f.number))
    lines = [
        FORMAT_LINE,
        "# Generated by tools/build_usda_foods.py from USDA SR24 (public domain); do not edit.",
        "# G code name | F ndb group kcal protein carb fat fibre sugars saturated-fat sodium potassium",
        "# cholesterol description {amount grams measure}",
        "# Nutrients per 100 g (kcal, grams; sodium, potassium, cholesterol in mg; empty: not known);",
        "# each measure: its amount, its grams, its name.",
        "# W word usda-wording: an everyday word | N ndb name: a name in the shipped FORKBASE",
    ]
    lines += [f"G\t{code}\t{name}" for code, name in FOOD_GROUPS]
    lines += [f"W\t{word}\t{usda}" for word, usda in words]
    lines += [food_line(food, groups[food.number]) for food in foods_read]
    lines += name_lines(rows, {food.number for food in foods_read}, names)
    lines.append(f"end\t{len(foods_read)}")
    return "\n".join(lines) + "\n", len(foods_read), skipped


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jar", required=True, help="usda_sr24.jar, as Debian's archive carries it")
    parser.add_argument("--list", required=True, help="curated list of FORKBASE, data/foods.csv")
    parser.add_argument("--words", required=True, help="everyday words, tools/search_words.csv")
    parser.add_argument("--names", required=True, help="what reference foods stand for, tools/search_names.csv")
    parser.add_argument("--out", required=True, help="file to write, data/usda_foods.tsv")
    args = parser.parse_args(argv)
    try:
        foods = bf.open_food_data(args.jar)
        rows = bf.read_list(args.list)
        text, count, skipped = build(foods, rows, read_words(args.words), read_names(args.names, rows))
    except (bf.BuildError, OSError, zipfile.BadZipFile, ET.ParseError, UnicodeDecodeError) as e:
        print(f"build_usda_foods: {e}", file=sys.stderr)
        return 1
    with open(args.out, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    print(f"build_usda_foods: wrote {count} foods to {args.out} ({skipped} without all four nutrients left out)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
