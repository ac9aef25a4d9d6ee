// console_demo: a small program that exercises the real terminal backend for
// the end-to-end tests and the terminal benchmark.
//   console_demo        box, colours, then the codes of each key typed; q ends
//   console_demo bench  full coloured screens and a 12-character change, one
//                       step per key, for measuring what is sent
//   console_demo fail   box and colours, then a fatal error at the first key
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/platform.h"
#include "text/cp437.h"

namespace {

using forkwise::Console;
using forkwise::Ending;
using forkwise::Exit;

void print_at(Console& console, int row, int column, std::string_view utf8) {
  console.locate(row, column);
  console.print_text(forkwise::to_cp437(utf8));
}

void draw_box(Console& console) {
  console.color(7, 0);
  console.cls();
  console.color(14, 1);
  print_at(console, 2, 3, "╔══════════════════════╗");
  print_at(console, 3, 3, "║                      ║");
  print_at(console, 4, 3, "╚══════════════════════╝");
  console.color(12, 1);
  print_at(console, 3, 5, "COLOUR TEST");
  console.color(7, 0);
}

Ending show_keys(Console& console) {
  draw_box(console);
  print_at(console, 6, 3, "Press keys; q ends.");
  for (int count = 1;; ++count) {
    const forkwise::Key key = console.wait_key();
    if (key == "q") return Exit{0};
    std::string codes = "KEY";
    for (const char ch : key) codes += " " + std::to_string(static_cast<unsigned char>(ch));
    console.locate(20, 1);
    console.write_blanks(80);
    print_at(console, 20, 1, codes);
    console.locate(21, 1);
    console.write_blanks(80);
    print_at(console, 21, 1, "COUNT " + std::to_string(count));
  }
}

// Every cell written, in colours that change every few cells; `shift` makes
// each cell of a second screen differ from the first.
void fill_screen(Console& console, int shift) {
  static constexpr std::string_view kText = "Carbohydrate Protein Fat Fibre Sodium Energy ";
  for (int row = 1; row <= 25; ++row) {
    console.locate(row, 1);
    for (int column = 1; column <= 80; ++column) {
      const int block = (column - 1) / 8 + row + shift;
      console.color(1 + block % 15, (block / 3) % 8);
      const auto at = static_cast<std::size_t>(row * 7 + column + shift) % kText.size();
      console.print_text(std::string(1, kText[at]));
    }
  }
}

Ending bench(Console& console) {
  fill_screen(console, 0);
  console.color(15, 4);
  print_at(console, 25, 1, "BENCH ONE");
  console.wait_key();
  fill_screen(console, 1);
  console.color(15, 4);
  print_at(console, 25, 1, "BENCH TWO");
  console.color(14, 1);
  print_at(console, 12, 30, "Apple  120 g");
  console.wait_key();
  print_at(console, 12, 30, "Pear   150 g");
  console.wait_key();
  return Exit{0};
}

// A failure nobody foresaw, from deep inside: the run must give the terminal
// back before it says what happened.
Ending fail(Console& console) {
  draw_box(console);
  console.wait_key();
  throw std::runtime_error("the demo failed on purpose");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  forkwise::Platform platform = forkwise::real_platform("console_demo");
  return forkwise::run_in_terminal(platform, mode == "bench" ? bench : mode == "fail" ? fail : show_keys);
}
