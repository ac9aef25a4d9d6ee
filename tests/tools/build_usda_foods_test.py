"""The compact food list forkplus loads: the lines it writes for known foods,
which foods it leaves out, and the food groups it gives, on a small fixture
jar."""

import os
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import build_forkbase as bf  # noqa: E402
import build_usda_foods as bu  # noqa: E402
from build_forkbase_test import food_xml, known_foods  # noqa: E402

NUTRIENTS = {"Energy": "100.0", "Protein": "1.5", "Carbs": "20.0", "Fat": "0.25"}


class Build(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def build(self, extra, measures=None, rows=(), words=(), names=()):
        """The output for the known foods and `extra` {ndb: (description, nutrients)}."""
        foods = known_foods()
        foods.update(extra)
        measures = measures or {}
        path = os.path.join(self.dir.name, "fixture.jar")
        with zipfile.ZipFile(path, "w") as z:
            for ndb, (description, nutrients) in foods.items():
                xml = food_xml(ndb, description, nutrients, measures.get(ndb, ()))
                z.writestr(f"usda_sr24/{ndb}.xml", xml)
        text, count, _ = bu.build(bf.open_food_data(path, expected_sha256=bf.file_sha256(path)), rows, words, names)
        return text, count

    def check_table(self, read, name, cases, refusal, accepted):
        """Each (table text, refused) of `cases` written to a file and read:
        refused with `refusal`, or read as `accepted`."""
        path = os.path.join(self.dir.name, name)
        for table, refused in cases:
            with self.subTest(table=table):
                with open(path, "w", encoding="ascii") as f:
                    f.write(table)
                if refused:
                    with self.assertRaisesRegex(bf.BuildError, refusal):
                        read(path)
                else:
                    self.assertEqual(read(path), accepted)

    def food_lines(self, text):
        return {line.split("\t")[1]: line for line in text.splitlines() if line.startswith("F\t")}

    def test_known_foods_are_written_with_their_measures(self):
        measures = {
            "01123": (("cup (4.86 large eggs)", "1.0", "243.0"), ("large", "1.0", "50.0")),
            "19335": (("cup", "0.5", "100.0"),),
        }
        text, count = self.build({}, measures=measures)
        self.assertEqual(count, len(bf.KNOWN_VALUES))
        lines = self.food_lines(text)
        self.assertEqual(
            lines["01123"],
            "F\t01123\t01\t143\t12.56\t0.72\t9.51\t0\t0.37\t3.126\t142\t138\t372\tEgg, whole, raw, fresh"
            "\t1\t243\tcup (4.86 large eggs)\t1\t50\tlarge",
        )
        self.assertEqual(lines["19335"], "F\t19335\t19\t387\t0\t99.98\t0\t\t\t\t\t\t\tSugars, granulated\t0.5\t100\tcup")
        # What the release does not give stays empty: not known, never 0.
        self.assertEqual(lines["01001"], "F\t01001\t01\t717\t0.85\t0.06\t81.11\t\t\t51.368\t714\t\t215\tButter, salted")

    def test_the_file_has_its_format_line_groups_and_count(self):
        text, count = self.build({})
        lines = text.splitlines()
        self.assertEqual(lines[0], bu.FORMAT_LINE)
        self.assertIn("G\t01\tDairy and Egg Products", lines)
        self.assertEqual(lines[-1], f"end\t{count}")
        self.assertTrue(text.endswith("\n"))

    def test_foods_are_sorted_by_description(self):
        text, _ = self.build({"09003": ("apples, raw", NUTRIENTS), "09001": ("Apples, dried", NUTRIENTS)})
        descriptions = [line.split("\t")[13] for line in text.splitlines() if line.startswith("F\t")]
        self.assertEqual(descriptions, sorted(descriptions, key=str.lower))
        self.assertEqual(descriptions[:3], ["Alcoholic beverage, distilled, all (gin, rum, vodka, whiskey) 80 proof",
                                            "Apples, dried", "apples, raw"])

    def test_foods_without_all_four_nutrients_are_left_out(self):
        extra = {
            "09001": ("Apples, raw", NUTRIENTS),
            "14014": ("Martini, no fat given", {k: v for k, v in NUTRIENTS.items() if k != "Fat"}),
            "23999": ("Beef calculator", {}),
        }
        text, count = self.build(extra)
        lines = self.food_lines(text)
        self.assertIn("09001", lines)
        self.assertNotIn("14014", lines)
        self.assertNotIn("23999", lines)
        self.assertEqual(count, len(bf.KNOWN_VALUES) + 1)

    def test_groups_by_number_series_or_by_description(self):
        extra = {
            "01009": ("Cheese, cheddar", NUTRIENTS),
            "01010": ("Cheese, colby", NUTRIENTS),
            "23001": ("Beef, brisket", NUTRIENTS),
            "43589": ("Cheese, swiss, low fat", NUTRIENTS),
            "93600": ("Turtle, green, raw", NUTRIENTS),
        }
        lines = self.food_lines(self.build(extra)[0])
        cases = [("01009", "01"), ("23001", "13"), ("43589", "01"), ("93600", "")]
        for ndb, group in cases:
            with self.subTest(ndb=ndb):
                self.assertEqual(lines[ndb].split("\t")[2], group)

    def test_what_the_loader_could_not_read_is_refused(self):
        cases = [
            # A tab would split the line; the loader reads ASCII only, and
            # exact values of at most three places.
            ("Apples,&#9;raw", NUTRIENTS, "09001: description"),
            ("Apples, r\u00e2w", NUTRIENTS, "09001: description"),
            ("Apples, raw", dict(NUTRIENTS, Protein="1.2345"), "09001: Protein 1.2345 has more than 3 places"),
            ("Apples, raw", dict(NUTRIENTS, Sodium="1.0001"), "09001: Sodium 1.0001 has more than 3 places"),
        ]
        for description, nutrients, message in cases:
            with self.subTest(description=description, nutrients=nutrients):
                with self.assertRaisesRegex(bf.BuildError, message):
                    self.build({"09001": (description, nutrients)})

    def test_everyday_words_and_the_names_of_the_shipped_foods_are_written(self):
        rows = [
            {"ndb": "01123", "name": "eggs"},
            {"ndb": "", "name": "bread"},  # a reference food, of no source
            {"ndb": "01123", "name": "egg"},
        ]
        text, _ = self.build({}, rows=rows, words=[("omelette", "egg, whole")])
        lines = text.splitlines()
        self.assertIn("W\tomelette\tegg, whole", lines)
        # Names after the foods, sorted by name.
        self.assertEqual(lines[-3:], ["N\t01123\tegg", "N\t01123\teggs", f"end\t{len(bf.KNOWN_VALUES)}"])
        with self.assertRaisesRegex(bf.BuildError, r"does not hold: 01124 \(egg\)"):
            self.build({}, rows=[{"ndb": "01124", "name": "egg"}])

    def test_the_word_table_is_read_and_checked(self):
        cases = [
            # (table text, refused)
            ('# comment\nword,usda wording\noatmeal,"  Cereals,   oats "\n', False),
            ("word,usda wording\nOatmeal,cereals oats\n", True),
            ("word,usda wording\nhot  dog,frankfurter\n", True),
            ("word,usda wording\nhot dog ,frankfurter\n", True),
            ("word,usda wording\noatmeal,\n", True),
            ("word,usda wording\nsoda,carbonated\nsoda,Carbonated\n", True),
        ]
        self.check_table(bu.read_words, "words.csv", cases, "must be lower-case words parted by one blank",
                         [("oatmeal", "cereals, oats")])
        # An everyday name of several words; a word of more than one wording.
        self.check_table(bu.read_words, "words.csv",
                         [("word,usda wording\ncold cuts,luncheon meat\nbaked,roasted\nbaked,dry heat\n", False)],
                         "", [("cold cuts", "luncheon meat"), ("baked", "roasted"), ("baked", "dry heat")])

    def test_a_reference_food_is_named_for_the_food_it_stands_for(self):
        rows = [{"ndb": "", "name": "bread"}, {"ndb": "01123", "name": "egg"}]
        text, _ = self.build({}, rows=rows, names=[("bread", "01123")])
        self.assertEqual(text.splitlines()[-3:], ["N\t01123\tbread", "N\t01123\tegg", f"end\t{len(bf.KNOWN_VALUES)}"])
        with self.assertRaisesRegex(bf.BuildError, r"does not hold: 01124 \(bread\)"):
            self.build({}, rows=rows, names=[("bread", "01124")])

        cases = [
            # (table text, refused)
            ("# comment\nname,ndb\nbread,18069\n", False),
            ("name,ndb\negg,01123\n", True),  # a food of its own
            ("name,ndb\ntoast,18069\n", True),  # not in the list
            ("name,ndb\nbread,1806\n", True),
            ("name,ndb\nbread,18069\nbread,18064\n", True),
        ]
        self.check_table(lambda path: bu.read_names(path, rows), "names.csv", cases,
                         "must be the name of a reference food", [("bread", "18069")])

    def test_the_shipped_word_table_reads(self):
        table = dict(bu.read_words(os.path.join(os.path.dirname(__file__), "..", "..", "tools", "search_words.csv")))
        self.assertEqual(table["oatmeal"], "cereals, oats")


if __name__ == "__main__":
    unittest.main()
