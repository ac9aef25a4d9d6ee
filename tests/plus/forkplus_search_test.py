"""forkplus --search on the shipped USDA foods: the food a person means by
what they type comes first (or among the first three), cooked staples
before their raw or dry forms, and the command's output and exit codes.

    python3 forkplus_search_test.py PATH/forkplus
"""

import subprocess
import sys
import unittest

FORKPLUS = None


def search(*words):
    """The exit code and the (number, description) lines forkplus prints."""
    run = subprocess.run([FORKPLUS, "--search", *words], capture_output=True, text=True, timeout=30)
    lines = [tuple(line.split("\t")) for line in run.stdout.splitlines()]
    return run.returncode, lines, run.stderr


class Search(unittest.TestCase):
    # (what is typed, the USDA number meant, how near the top it must be)
    MEANT = [
        ("brown rice", "20037", 1),  # Rice, brown, long-grain, cooked
        ("white rice", "20045", 1),  # Rice, white, long-grain, regular, cooked
        ("chicken breast", "05064", 1),  # breast, meat only, cooked, roasted
        ("ground beef", "23573", 1),  # 80% lean, patty, cooked, broiled
        ("pinto beans", "16043", 1),  # mature seeds, cooked, boiled
        ("spaghetti", "20121", 1),  # Spaghetti, cooked, enriched
        ("oatmeal", "08121", 1),  # Cereals, oats, ..., cooked with water
        ("egg", "01123", 1),  # Egg, whole, raw, fresh
        ("olive oil", "04053", 1),  # Oil, olive, salad or cooking
        ("miso", "16112", 1),
        ("soy milk", "16139", 1),  # Soymilk, original and vanilla
        ("ketchup", "11935", 1),  # Catsup
        ("donut", "18255", 1),  # Doughnuts, yeast-leavened, glazed
        ("soda", "14400", 1),  # Carbonated beverage, cola
        ("hash browns", "11391", 1),  # Potatoes, hashed brown, frozen, prepared
        ("2% milk", "01079", 3),  # Milk, reduced fat, fluid, 2% milkfat
        ("1% milk", "01082", 3),  # Milk, lowfat, fluid, 1% milkfat
        ("melon", "09181", 1),  # Melons, cantaloupe, raw
        # Generic names: the food most people mean, not a fried, jellied or
        # mayonnaise-type one, though its description lacks the words.
        ("cheese sticks", "01028", 1),  # Cheese, mozzarella, part skim milk (string)
        ("deli beef", "13878", 1),  # Beef, round, eye of round, roast, ..., roasted
        ("salad dressing", "04114", 1),  # Salad dressing, italian dressing, regular
        ("string cheese", "01028", 1),
        ("cashews", "12085", 1),  # Nuts, cashew nuts, dry roasted
        ("milk chocolate", "19120", 1),  # Candies, milk chocolate, not the drink
        ("potatoes", "11674", 1),  # Potato, baked, flesh and skin, not the skin alone
        ("bread", "18069", 1),  # Bread, white, commercially prepared, not a cornbread mix
        ("cheddar", "01009", 1),  # Cheese, cheddar
        ("chedd chee", "01009", 1),
        # Foods the shipped database does not hold: cooked before raw or dry.
        ("millet", "20032", 1),  # Millet, cooked
        ("lamb ground", "17225", 1),  # Lamb, ground, cooked, broiled
        ("buckwheat groats", "20010", 1),  # roasted, cooked before roasted, dry
        ("adzuki beans", "16002", 3),  # mature seeds, cooked, boiled
    ]

    def test_the_food_meant_comes_first(self):
        for typed, number, within in self.MEANT:
            with self.subTest(typed=typed):
                code, lines, _ = search(*typed.split())
                self.assertEqual(code, 0)
                numbers = [line[0] for line in lines[:within]]
                self.assertIn(number, numbers, lines[:3])

    def test_words_the_data_says_another_way(self):
        # (what is typed, what the first food's description must say)
        cases = [
            ("chicken baked", r"^Chicken, .*\broasted$"),
            ("turkey baked", r"^Turkey, .*\broasted$"),
            ("fish baked", r"^Fish, .*\bdry heat$"),
            ("salmon grilled", r"^Fish, salmon, .*\bdry heat$"),
            ("fish broiled", r"^Fish, .*\bdry heat$"),
            ("salmon poached", r"^Fish, salmon, .*\bmoist heat$"),
            ("beef boiled", r"^Beef, .*\bsimmered$"),
            ("beef stewed", r"^Beef, .*\b(braised|simmered)$"),
            ("cold cuts", r"^Luncheon meat, "),
            ("burger patty", r"^Beef, ground, .*\bpatty, cooked\b"),
            ("hamburger meat", r"^Beef, ground, "),
            ("jello", r"^Gelatin desserts, "),
            ("wiener", r"^Frankfurter, "),
        ]
        for typed, meant in cases:
            with self.subTest(typed=typed):
                code, lines, _ = search(*typed.split())
                self.assertEqual(code, 0)
                self.assertRegex(lines[0][1], meant)

    def test_staples_come_cooked_first(self):
        staples = ["barley", "bulgur", "couscous", "quinoa", "macaroni", "egg noodles", "lentils",
                   "split peas", "black beans", "chickpeas", "kidney beans", "navy beans", "rice",
                   "wild rice", "chicken thigh", "pork chop", "salmon", "turkey", "shrimp", "bacon",
                   "green beans", "peas", "corn", "spinach"]
        for typed in staples:
            with self.subTest(typed=typed):
                _, lines, _ = search(*typed.split())
                self.assertRegex(lines[0][1], r"\b(cooked|boiled|roasted|broiled|braised)\b")

    def test_a_word_is_not_taken_from_inside_another_where_it_begins_one(self):
        _, lines, _ = search("miso")
        self.assertEqual([line[0] for line in lines], ["16112"])  # not a goat cheese's "semisoft"
        _, lines, _ = search("olive", "oil")
        numbers = [line[0] for line in lines]
        self.assertLess(numbers.index("04053"), numbers.index("44005"))  # "Oil, corn, peanut, and olive"

    def test_each_line_is_a_number_a_tab_and_the_description(self):
        code, lines, _ = search("Egg,", "WHOLE,", "raw,", "fresh")
        self.assertEqual(code, 0)
        self.assertEqual(lines, [("01123", "Egg, whole, raw, fresh")])
        # The words may come in one argument too.
        self.assertEqual(search("egg, whole, raw, fresh")[1], lines)

    def test_nothing_found_or_nothing_asked(self):
        self.assertEqual(search("qqqzzz")[:2], (1, []))
        code, lines, errors = search()
        self.assertEqual((code, lines), (2, []))
        self.assertIn("--search needs the words", errors)
        self.assertIn("usage: forkplus [--search WORDS | --help | --version]", errors)
        self.assertEqual(search("   ")[0], 2)


if __name__ == "__main__":
    FORKPLUS = sys.argv.pop(1)
    unittest.main()
