/*
 * Keeps the help text as constant tables and draws one page at a time on a screen of 25 rows. A
 * HelpPage carries its lines together with their column, their count and the place of its prompt,
 * and show_help_page turns that into console calls without knowing which page it has. The tables
 * are gathered in kHelpPages in the order in which run_help shows them, waiting for a key after
 * each one. A page's text, line_count and prompt place depend on one another, so a change to one
 * of them usually means changing the others.
 */
#include "helpviewer/help_pages.h"

#include "helpviewer/help_frame.h"

namespace forkwise {

namespace {

// The space bar is just the key named on the screen: wait_help_key goes on for every key except
// Esc, m and M. The text is 65 characters long, so from column 8, the furthest right it is used,
// it ends in column 72, inside the frame.
constexpr std::string_view kGoOn = "< press space bar to continue, Esc to quit or M to run Forkwise >";
// The four blanks are part of the text, so the visible prompt starts four columns to the right of
// prompt_column.
constexpr std::string_view kGoOnIndented =
    "    < press space bar to continue, Esc to quit or M to run Forkwise >";
constexpr std::string_view kGoOnComma = "< press space bar to continue, Esc to quit, or M to run Forkwise >";
// For the last page, where going on means leaving: run_help has no page left to show and ends just
// as it does for Esc, so the space bar and Esc have the same effect here.
constexpr std::string_view kExit = "< press space bar to Exit, Esc to quit or M to run Forkwise >";

// The 22 lines go to rows 2 to 23, and print_line ends each of them, so the last line end falls on
// row 23; one more line would put a line end on row 24. The last line is empty and leaves row 23
// free for the prompt, which is written there afterwards. With prompt_column left at 4, the blanks
// in kGoOnIndented bring its "<" to column 8.
constexpr HelpPage kRegistrationForm{
    .topic = "registration form",
    .lines =
        {
            "  REGISTRATION FORM 3.5",
            "",
            "Name         ______________________________     Copy received",
            "",
            "Address      ______________________________     [ ] downloaded",
            "",
            "             ______________________________     [ ] on a disk",
            "",
            "Town         ______________________________     [ ] from a friend",
            "",
            "Postal code  ______________      Date installed  ______________",
            "",
            "Kept on:   [ ] hard disk    [ ] USB stick    [ ] network folder",
            "",
            "Contribution, if any:  ______________",
            "",
            "Send to:   (your dietitian's or distributor's address)",
            "           ____________________________________________",
            "",
            "To keep this form, print this screen with your terminal's own print or",
            "screenshot command, or copy it by hand: Forkwise has no screen-print key.",
            "",
        },
    .column = 4,
    .line_count = 22,
    .prompt = kGoOnIndented,
    .prompt_row = 23,
    .line_ends = true,
};

// The 23 lines reach row 24, where the last one is empty, and the prompt is then written on that
// same row. Its place is the default, row 24 and column 4, so it starts three columns to the left
// of the text. Putting words into the last line would let the prompt overwrite them.
constexpr HelpPage kAboutTheProgram{
    .topic = "about the program",
    .lines =
        {
            "",
            "           FORKWISE  Version 3.5  -  a diet planning aid",
            "",
            "Before you start, make a backup copy of the program folder and keep",
            "it safe; work from a copy. Forkwise changes its food data base,",
            "FORKBASE, only when you APPEND a food, so you may write-protect it",
            "(chmod a-w FORKBASE) and lift that only when you mean to append.",
            "",
            "Forkwise is a planning aid for anyone on a carefully controlled diet.",
            "It presents nutritional information on common foods: calories,",
            "protein, carbohydrate and fat, and the food exchanges of each. It",
            "combines the foods of a meal plan or a menu and shows their total",
            "nutritional content, so that a plan can be checked before it is",
            "eaten, and it helps in choosing substitutes of equal value.",
            "",
            "It is of special interest to diabetics: every food is shown in the",
            "diabetic food exchanges (bread, meat, fat, milk, vegetable and fruit)",
            "of the published exchange lists for meal planning.",
            "",
            "Forkwise is a planning aid, not medical advice. Plan your diet with",
            "your physician or dietitian.",
            "",
            "",
        },
    .column = 7,
    .line_count = 23,
    .prompt = kGoOn,
};

// The fat figures in the text belong together. Breakfast and lunch share toast 2 and butter 1,
// worth 1.1, but the lean chicken takes lunch to about -1.1, which shows as 0.0 when lunch is a
// meal of its own. As one meal the sum is 1.1 - 1.1 + 1.6 = 1.6, as three meals 1.1 + 0.0 + 1.6 =
// 2.7. If the exchange rules or the flooring at 0 change, these numbers have to be worked out
// again.
constexpr HelpPage kUsingTheProgram{
    .topic = "using the program",
    .lines =
        {
            "",
            "                           USING THE PROGRAM",
            "Choose MEAL or RECIPE and type the foods one at a time, each with its",
            "quantity in the unit shown: digits and one point, or a minus to take a",
            "food typed by mistake back out (-1). Type done for the summary screens.",
            "A name not in the data base brings up foods with similar names.",
            "APPEND stores a favourite recipe as one food: evaluate it as a RECIPE,",
            "note one serving's totals, choose the group most of its calories come",
            "from and a name. An underline shows the longest entry a prompt takes",
            "(15 characters for a food name). Foods of one group with equal exchange",
            "value times quantity can be swapped. There are no plans for minerals or",
            "vitamins. One milk exchange is skim milk, one meat exchange lean meat",
            "with 3 g of fat, and a bread exchange carries 3 g of protein. A food with",
            "more fat or protein than that adds part of a fat or meat exchange; a",
            "leaner one adds less than none and lowers the list's total; a total",
            "below 0 shows as 0 when the list is done. 1 tsp of butter alone is",
            "0.8 fat; with 4 oz of chicken breast (1 g fat an ounce) it is 0.0. A day",
            "of three meals (toast 2 and butter 1; chicken breast 4, toast 2 and",
            "butter 1; bread 2 and butter 2) is 1.1 + 0.0 + 1.6 = 2.7 fat, the same",
            "foods as one meal 1.6: the lean lunch lowers only its own meal. This is",
            "the exchange lists' method. A drink's alcohol shows 0 exchanges; the",
            "lists count about two fat exchanges a drink.",
            "",
        },
    .column = 5,
    .line_count = 23,
    .prompt = kGoOnComma,
};

constexpr HelpPage kBackgroundAndSources{
    .topic = "background and sources",
    .lines =
        {
            "",
            "                       BACKGROUND AND SOURCES",
            "",
            "Forkwise is written for diabetics and for anyone whose diet is planned",
            "in food exchanges. It follows the exchange system of the dietary",
            "guidelines in common use, so that its figures match the lists your",
            "dietitian works from. Suggestions and new data base entries are welcome.",
            "",
            "The exchange formulas come from the published exchange lists for meal",
            "planning (1986). The nutrient values come from public-domain US food",
            "composition data, the USDA National Nutrient Database for Standard",
            "Reference, release 24, converted into FORKBASE by the tools in tools/.",
            "",
            "To see the exchange rules of this version, evaluate a MEAL of one each",
            "of bread, meat, fat, milk skim, vegetable, fruit and free, and choose",
            "display (2) from the summary screen. Give no other food these names;",
            "of them only milk skim is a real food.",
            "",
            "  If Forkwise is useful to you,        (your dietitian's or",
            "  please support its upkeep, and       distributor's address)",
            "  send in corrections and new foods",
            "  for the next release.",
            kGoOn,
            "",
        },
    .column = 6,
    .line_count = 24,
    .prompt = kGoOn,
    .prompt_column = 6,
    .prompt_in_lines = true,
};

constexpr HelpPage kProblemReports{
    .topic = "problem reports and system needs",
    .lines =
        {
            "",
            "                PROBLEM REPORTS AND SYSTEM NEEDS",
            "",
            "If something goes wrong, note what you were doing and the keys you",
            "pressed, keep a copy of your FORKBASE, and describe your system in",
            "full: the Linux distribution, the terminal program and its size, and",
            "the locale (what the locale command prints). Pass all of it on with",
            "your report.",
            "",
            "Forkwise needs a text terminal of 80 x 25 or larger with colours, and",
            "a UTF-8 locale so that the box characters show as lines. Reports are",
            "Epson FX-80 codes of eight data bits, appended to the file FORKPRN.",
            "forkprint turns them into a PDF for any printer (forkprint && lp",
            "FORKPRN.pdf) or into text (forkprint --text | less). FORKWISE_PRINTER",
            "sends them elsewhere: \"|forkprint -o ~/reports/ -\" makes each report",
            "a PDF of its own; \"|lp -o raw\" or /dev/usb/lp0 feeds a real printer.",
            "",
            "The whole data base is held in memory, so a fast disk makes the",
            "loading quicker but does not speed up the program. Keep forkwise and",
            "forkinfo together in one folder, and start them from the folder that",
            "holds FORKBASE.",
            "",
            kGoOn,
            "",
        },
    .column = 8,
    .line_count = 24,
    .prompt = kGoOn,
    .prompt_column = 8,
    .prompt_in_lines = true,
};

// The two empty lines at the end fall on rows 23 and 24; the second keeps row 24 free for the
// prompt, which is written after the lines at its default place.
constexpr HelpPage kDistribution{
    .topic = "distribution",
    .lines =
        {
            "",
            "                           DISTRIBUTION",
            "",
            "User groups, download sites, bulletin boards and distributors may",
            "copy Forkwise and pass it on, as long as all of its files go together,",
            "unchanged, and no more than a small fee for the copying is asked.",
            "",
            "These files belong together:",
            "    forkwise      the main program",
            "    forkinfo      these help pages",
            "    FORKBASE      the food data base",
            "    foods.csv     the list of foods FORKBASE is built from",
            "    tools/        the converter that builds FORKBASE",
            "    README.md     how to build, run and rebuild the data base",
            "",
            "Suggested archive name:   forkwise-3.5.tar.gz",
            "Suggested categories:     health, diet, nutrition, home",
            "",
            "Dealers are asked to describe it in these words:",
            "  \"Forkwise plans meals and recipes in calories, protein, carbohydrate,",
            "  fat and diabetic food exchanges, from public-domain food data.\"",
            "",
            "",
        },
    .column = 7,
    .line_count = 23,
    .prompt = kGoOn,
};

constexpr HelpPage kWindowsNotes{
    .topic = "notes on running under a windowing system",
    .lines =
        {
            "",
            "                          WINDOWS NOTES",
            "",
            "Forkwise runs in a terminal window: the console, xterm, a desktop",
            "terminal or tmux. Make the window at least 80 columns by 25 rows; a",
            "smaller one is asked to grow, or you are told to enlarge it.",
            "Use a font with the box drawing characters and a UTF-8 locale",
            "(LANG=C.UTF-8, for example), or the frames will not show as lines.",
            "Colours and blinking follow the settings of your terminal.",
            "",
            "The two programs together need only a few megabytes of memory; the",
            "data base is read whole into memory when the main program starts.",
            "HELP ends the main program and starts this one; M starts it again.",
            "The folder you start them from is where FORKBASE and FORKPRN live.",
            "",
            kExit,
            "",
        },
    .column = 8,
    .line_count = 17,
    .prompt = kExit,
    .prompt_row = 17,
    .prompt_column = 8,
    .prompt_in_lines = true,
};

}  // namespace

// The extern declaration in the header gives this array external linkage; a constexpr variable
// without it would be private to this file. With fewer than kHelpPageCount entries the rest would
// be default pages, shown as an empty frame with no prompt, so the count and the list must change
// together.
constexpr std::array<HelpPage, kHelpPageCount> kHelpPages = {
    kRegistrationForm, kAboutTheProgram, kUsingTheProgram, kBackgroundAndSources,
    kProblemReports,   kDistribution,    kWindowsNotes,
};

// Needs a line_count from 0 to 24, the size of the lines array, because it is used as an index
// without a check.
void show_help_page(Console& console, const HelpPage& page) {
  console.cls();
  // Drawn before the text, so that a line or prompt that reaches the border overwrites the frame
  // and not the other way round.
  draw_help_frame(console);
  for (int i = 1; i <= page.line_count; ++i) {
    // The cursor is set for every line, empty ones included, so no line depends on where the one
    // before it ended.
    console.locate(i + 1, page.column);
    const auto line = page.lines[static_cast<std::size_t>(i - 1)];
    if (page.line_ends) {
      console.print_line(line);
    } else {
      console.print_text(line);
    }
  }
  // Pages that carry the prompt among their lines have already shown it in the loop. For them
  // prompt, prompt_row and prompt_column just record what stands where and draw nothing.
  if (!page.prompt_in_lines) {
    console.locate(page.prompt_row, page.prompt_column);
    console.print_text(page.prompt);
  }
}

}  // namespace forkwise
