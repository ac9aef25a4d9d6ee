"""The converter's refusals: a food data file other than the pinned one,
values that do not read as published, amounts in the wrong units, missing
source foods and FREE rows over the limit, on small fixture jars."""

import os
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import build_forkbase as bf  # noqa: E402

HEADER = "ndb,name,unit,group,measure,qty,grams,kcal,protein,carb,fat,description\n"


def food_xml(ndb, description, nutrients, measures=(("tbsp", "1.0", "15.0"),)):
    measure_text = "".join(
        f'<measure amount="{amount}" name="{name}" grams="{grams}"/>' for name, amount, grams in measures
    )
    nutrient_text = "".join(f'<nutrient amount="{v}" name="{k}"/>' for k, v in nutrients.items())
    return f'<food uid="{ndb}" name="{description}">{measure_text}{nutrient_text}</food>'


def known_foods():
    """The foods of KNOWN_VALUES as the release publishes them."""
    foods = {}
    for ndb, description, values in bf.KNOWN_VALUES:
        nutrients = {"Energy": "0", "Protein": "0", "Carbs": "0", "Fat": "0", "Alcohol": "0"}
        nutrients.update(values)
        foods[ndb] = (description, nutrients)
    return foods


class FixtureCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def jar(self, foods):
        """A jar of {ndb: (description, nutrients)}."""
        path = self.path("fixture.jar")
        with zipfile.ZipFile(path, "w") as z:
            for ndb, (description, nutrients) in foods.items():
                z.writestr(f"usda_sr24/{ndb}.xml", food_xml(ndb, description, nutrients))
        return path

    def food_list(self, rows):
        path = self.path("foods.csv")
        with open(path, "w", encoding="ascii") as f:
            f.write(HEADER + "".join(row + "\n" for row in rows))
        return path


class SourceFile(FixtureCase):
    def test_only_the_pinned_file_is_read(self):
        path = self.jar(known_foods())
        with self.assertRaisesRegex(bf.BuildError, "SHA-256 is [0-9a-f]{64}, expected " + bf.SOURCE_SHA256):
            bf.open_food_data(path)
        bf.open_food_data(path, expected_sha256=bf.file_sha256(path))

    def test_published_values_must_read_as_published(self):
        cases = [
            # (food, nutrient, value in the changed file, what the message names)
            ("01123", "Energy", "598.0", "01123.*Energy 598.0.*publishes 143.0"),  # kJ, not kcal
            ("01001", "Fat", "81.1", "01001.*Fat 81.1.*publishes 81.11"),
            ("14037", "Alcohol", "0.0", "14037.*Alcohol 0.0.*publishes 33.4"),
            ("01123", "Sodium", "0.142", "01123.*Sodium 0.142.*publishes 142.0"),  # g, not mg
            ("18069", "Fiber", None, "18069.*Fiber None.*publishes 2.7"),  # a value lost
        ]
        for ndb, nutrient, value, message in cases:
            with self.subTest(ndb=ndb, nutrient=nutrient):
                foods = known_foods()
                foods[ndb][1][nutrient] = value
                if value is None:
                    del foods[ndb][1][nutrient]
                path = self.jar(foods)
                with self.assertRaisesRegex(bf.BuildError, message):
                    bf.open_food_data(path, expected_sha256=bf.file_sha256(path))

    def test_a_food_in_other_units_is_refused_when_read(self):
        foods = known_foods()
        foods["99001"] = ("Milligrams", {"Energy": "50", "Protein": "3370", "Carbs": "0", "Fat": "0"})
        foods["99002"] = ("Kilojoules", {"Energy": "3700", "Protein": "0", "Carbs": "0", "Fat": "100"})
        foods["99003"] = ("No fat", {"Energy": "50", "Protein": "1", "Carbs": "1"})
        data = bf.FoodData(self.jar(foods))
        for ndb, message in [("99001", "units expected"), ("99002", "units expected"), ("99003", "no Fat")]:
            with self.subTest(ndb=ndb):
                with self.assertRaisesRegex(bf.BuildError, message):
                    data.food(ndb)


class ListRows(FixtureCase):
    def setUp(self):
        super().setUp()
        foods = known_foods()
        foods["90001"] = ("Relish", {"Energy": "130", "Protein": "0", "Carbs": "35", "Fat": "0",
                                     "Fiber": "1.1", "Sodium": "811.0", "Cholesterol": "0.0"})
        foods["90002"] = ("Mustard", {"Energy": "60", "Protein": "4", "Carbs": "5", "Fat": "3"})
        self.foods = bf.FoodData(self.jar(foods))

    def build(self, rows):
        return bf.build(self.foods, self.food_list(rows))

    def test_free_rows_over_the_limit_are_refused(self):
        cases = [
            # (row, refused)
            (",free,1 svg,7,,,,20,0,5,0,", False),
            (",free,1 svg,7,,,,21,0,2,0,", True),
            (",free,1 svg,7,,,,20,0,5.1,0,", True),
            ("90002,mustard,1 tbs,7,tbsp,1,15,,,,,Mustard", False),  # 9 kcal, .8 g
            ("90001,relish,1 tbs,7,tbsp,1,15,,,,,Relish", True),  # 19.5 kcal, 5.3 g
            ("90001,relish,1 tbs,1,tbsp,1,15,,,,,Relish", False),  # the same as BREAD
        ]
        for row, refused in cases:
            with self.subTest(row=row):
                if refused:
                    with self.assertRaisesRegex(bf.BuildError, "FREE food holds at most 20 kcal and 5 g"):
                        self.build([row])
                else:
                    self.build([row])

    def test_every_missing_source_food_is_named(self):
        rows = [
            "90002,mustard,1 tbs,7,tbsp,1,15,,,,,Mustard",
            "80001,lost one,1 tbs,7,tbsp,1,15,,,,,Lost",
            "80002,lost two,1 tbs,7,tbsp,1,15,,,,,Lost",
        ]
        with self.assertRaisesRegex(bf.BuildError, r"not in the food data: 80001 \(lost one\), 80002 \(lost two\)"):
            self.build(rows)

    def test_a_source_food_must_carry_its_description(self):
        for description in ("Relish", ""):
            with self.subTest(description=description):
                with self.assertRaisesRegex(bf.BuildError, "is 'Mustard', not"):
                    self.build([f"90002,mustard,1 tbs,7,tbsp,1,15,,,,,{description}"])

    def test_records_are_written_by_name_with_the_values_of_their_unit(self):
        data, count = self.build([
            "90001,relish,2 tbs,1,tbsp,2,30,,,,,Relish",
            ",bread,1 sl,1,,,,80,3,15,.2,",
        ])
        self.assertEqual(count, 2)
        self.assertEqual(
            data,
            b"bread          1 sl 1  80 3 15.2    "
            b"relish         2 tbs1  39 0 11 0    ",
        )


    def test_further_nutrients_are_written_per_unit_and_not_known_stays_empty(self):
        rows = [
            "90001,relish,2 tbs,1,tbsp,2,30,,,,,Relish",
            ",bread,1 sl,1,,,,80,3,15,.2,",
            "90002,mustard,1 tbs,7,tbsp,1,15,,,,,Mustard",
        ]
        text, lacking = bf.build_nutrients(self.foods, self.food_list(rows))
        lines = text.splitlines()
        self.assertEqual(lines[0], bf.NUTRIENTS_FORMAT_LINE)
        # Sorted by name; 1.1 g and 811 mg per 100 g make .33 g and 243.3 mg
        # in 30 g; a 0 the release gives stays 0; the reference food and
        # what the release does not give are empty.
        self.assertEqual(
            [line for line in lines if not line.startswith("#")][1:],
            ["bread\t1 sl\t\t\t\t\t\t", "mustard\t1 tbs\t\t\t\t\t\t", "relish\t2 tbs\t0.33\t\t\t243.3\t\t0"],
        )
        everything = [name for name, _, _ in bf.EXTRA_NUTRIENTS]
        self.assertEqual(lacking, [("bread", everything), ("mustard", everything),
                                   ("relish", ["sugars", "saturated fat", "potassium"])])

    def test_values_are_rounded_half_up_to_hundredths(self):
        from decimal import Decimal as D
        cases = [(D("0.005"), "0.01"), (D("0.0049"), "0"), (D("1.2"), "1.2"), (D("243.30"), "243.3"),
                 (D("100.0"), "100"), (D("0"), "0")]
        for value, text in cases:
            with self.subTest(value=value):
                self.assertEqual(bf.extra_value_text(value), text)


class ShippedNutrients(unittest.TestCase):
    """data/FORKNUTR against the release, for every shipped food: each value
    is SR24's per 100 g (as data/usda_foods.tsv holds it) times the grams of
    the food's unit, and a value the release does not give is not known."""

    DATA = os.path.join(os.path.dirname(__file__), "..", "..", "data")

    def read_lines(self, name):
        with open(os.path.join(self.DATA, name), encoding="ascii") as f:
            return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]

    def test_every_shipped_food_has_its_values_per_unit(self):
        from decimal import Decimal
        rows = bf.read_list(os.path.join(self.DATA, "foods.csv"))
        per_100g = {}
        for line in self.read_lines("usda_foods.tsv"):
            fields = line.split("\t")
            if fields[0] == "F":
                measures = [(fields[i + 2], Decimal(fields[i]), Decimal(fields[i + 1]))
                            for i in range(14, len(fields), 3)]
                per_100g[fields[1]] = (fields[7:13], measures)
        lines = self.read_lines("FORKNUTR")
        self.assertEqual(lines[0], bf.NUTRIENTS_FORMAT_LINE)
        shipped = {}
        for line in lines[1:]:
            name, unit, *values = line.split("\t")
            self.assertEqual(len(values), len(bf.EXTRA_NUTRIENTS), line)
            shipped[name] = (unit, values)
        with open(os.path.join(self.DATA, "FORKBASE"), "rb") as f:
            base = f.read()
        records = {base[i:i + 15].decode().rstrip(): base[i + 15:i + 20].decode().rstrip()
                   for i in range(0, len(base), bf.RECORD_SIZE)}
        self.assertEqual({name: unit for name, (unit, _) in shipped.items()}, records)
        not_known = []
        for row in rows:
            with self.subTest(name=row["name"]):
                unit, values = shipped[row["name"]]
                if not row["ndb"]:
                    self.assertEqual(values, [""] * len(bf.EXTRA_NUTRIENTS), "a reference food knows none")
                    continue
                given, measures = per_100g[row["ndb"]]
                grams = bf.unit_grams(measures, row["measure"].strip(), row["qty"])
                for (nutrient, _, _), value, source in zip(bf.EXTRA_NUTRIENTS, values, given):
                    if source == "":
                        self.assertEqual(value, "", f"{nutrient} is not given by the release")
                        not_known.append(f"{row['name']} ({nutrient})")
                    else:
                        self.assertEqual(value, bf.extra_value_text(Decimal(source) * grams / 100), nutrient)
        references = sum(1 for row in rows if not row["ndb"])
        print(f"\n{len(rows)} shipped foods ({references} reference foods, which know none); "
              f"{len(not_known)} values the release does not give, not known: {', '.join(not_known)}")


class ShippedList(unittest.TestCase):
    """The curated list itself: the names people type are stored names, each
    leading to the food most people mean by it, in its exchange group."""

    LIST = os.path.join(os.path.dirname(__file__), "..", "..", "data", "foods.csv")

    # (name typed, words its source food's description must hold, group)
    MEANT = [
        ("rice", "Rice, white, long-grain, regular, cooked", "1"),
        ("brown rice", "Rice, brown, long-grain, cooked", "1"),
        ("oatmeal", "Cereals, oats, regular and quick, unenriched, cooked", "1"),
        ("spaghetti", "Spaghetti, cooked", "1"),
        ("pinto beans", "Beans, pinto, mature seeds, cooked", "1"),
        ("chicken breast", "breast, meat only, cooked", "2"),
        ("ground beef", "Beef, ground, 80% lean meat / 20% fat, patty, cooked", "2"),
        ("egg", "Egg, whole,", "2"),
        ("cheese", "Cheese, cheddar", "2"),
        # A stick of cheese is string cheese; the fried ones say so.
        ("cheese sticks", "Cheese, mozzarella, part skim milk", "2"),
        ("string cheese", "Cheese, mozzarella, part skim milk", "2"),
        ("fried cheese", "fried mozzarella sticks", "1"),
        # Sliced roast beef, not jellied luncheon meat, which says so.
        ("deli beef", "Beef, round, eye of round, roast", "2"),
        ("roast beef", "Beef, round, eye of round, roast", "2"),
        ("jellied beef", "luncheon meat, jellied", "2"),
        # A pourable dressing; the mayonnaise-type one says so.
        ("salad dressing", "Salad dressing, italian dressing, commercial, regular", "3"),
        ("mayo dressing", "Salad dressing, mayonnaise type", "3"),
        ("mayonnaise", "Salad dressing, mayonnaise, soybean oil", "3"),
        ("tuna", "Fish, tuna, light, canned in water", "2"),
        ("tuna steak", "Fish, tuna, yellowfin, fresh, cooked", "2"),
        ("melon", "Melons, cantaloupe, raw", "6"),
        ("cantaloupe", "Melons, cantaloupe, raw", "6"),
        ("honeydew", "Melons, honeydew, raw", "6"),
        ("olive oil", "Oil, olive", "3"),
        ("tangerine", "Tangerines, (mandarin oranges), raw", "6"),
        ("canned mandarin", "Tangerines, (mandarin oranges), canned", "6"),
        ("strawberries", "Strawberries, raw", "6"),
        ("milk 2%", "Milk, reduced fat, fluid, 2% milkfat", "4"),
        ("milk 1%", "Milk, lowfat, fluid, 1% milkfat", "4"),
        # The exchange lists: unflavoured gelatin is free, sweetened cranberry
        # sauce a sweet counted as carbohydrate (BREAD), gelatin dessert too.
        ("gelatin plain", "Gelatins, dry powder, unsweetened", "7"),
        ("cranberry sauce", "Cranberry sauce, canned, sweetened", "1"),
        ("gelatin", "Gelatin desserts, dry mix, prepared with water", "1"),
        ("cranberries", "Cranberries, raw", "6"),
    ]

    def test_names_people_type_lead_to_the_food_they_mean(self):
        rows = {row["name"]: row for row in bf.read_list(self.LIST)}
        for name, words, group in self.MEANT:
            with self.subTest(name=name):
                self.assertIn(name, rows, "is not a stored name")
                self.assertIn(words, rows[name]["description"])
                self.assertEqual(rows[name]["group"], group)


if __name__ == "__main__":
    unittest.main()
