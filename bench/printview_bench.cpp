// forkprint in process: a stream of ten pages of reports, as the program
// prints them, emulated and written as a PDF or as text; and one page as a
// PNG.
//
//   cmake -S . -B build-bench -G Ninja -DFORKWISE_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   ninja -C build-bench printview_bench && build-bench/bench/printview_bench

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "printview/page_text.h"
#include "printview/print_output.h"
#include "printview/printer_emulation.h"

namespace forkwise {
namespace {

// Copies the file through its stream buffer in binary mode, so printer control bytes and line ends
// arrive exactly as stored.
std::string report(const std::string& name) {
  std::ifstream in(std::string(FORKWISE_GOLDEN_DIR) + "/reports_" + name + ".prn", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every kind of report, over and over, until they fill ten pages.
std::string ten_pages_of_reports() {
  std::string all;
  for (const char* name : {"summary_meal", "food_list", "recipe_full", "recipe_card", "not_found",
                           "screen_meal", "screen_recipe", "summary_recipe"}) {
    all += report(name);
  }
  // Tries a round before keeping it, so the stream holds whole rounds and at most ten pages. If a
  // round took 4 pages, two rounds (8 pages) would be kept, since a third would reach 12.
  std::string stream;
  while (emulate_printer(stream + all).pages.size() <= 10) stream += all;
  return stream;
}

// Times emulation and PDF writing together: each page goes into the document as print_pages hands
// it over. The stream and the font are made before the loop and stay out of the time.
void BM_TenPagesToPdf(benchmark::State& state) {
  const std::string stream = ten_pages_of_reports();
  std::string error;
  const auto font = PrintFont::find(error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::size_t pdf_bytes = 0;
  for (auto _ : state) {
    // Starts again for each document, so the counter gives the size of one PDF, not the sum over
    // the iterations.
    pdf_bytes = 0;
    // The sink only counts the bytes and reports success, so no disk time enters the figure.
    PdfDocument pdf(kLetter, *font, {"bench", "forkprint"}, [&](std::string_view bytes) {
      pdf_bytes += bytes.size();
      return true;
    });
    BytesInMemory bytes(stream);
    print_pages(bytes, [&](const PrintedPage& page) { return pdf.add(page).empty(); });
    error = pdf.finish();
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  // Emulated once more after the timed loop, just to count the pages.
  state.counters["pages"] = static_cast<double>(emulate_printer(stream).pages.size());
  state.counters["pdf_bytes"] = static_cast<double>(pdf_bytes);
}
BENCHMARK(BM_TenPagesToPdf)->Unit(benchmark::kMillisecond);

// Times the emulation pass that the PDF and text runs also contain, with next to no work per page.
void BM_EmulateTenPages(benchmark::State& state) {
  const std::string stream = ten_pages_of_reports();
  for (auto _ : state) {
    BytesInMemory bytes(stream);
    std::size_t glyphs = 0;
    print_pages(bytes, [&](const PrintedPage& page) {
      glyphs += page.glyphs.size();
      return true;
    });
    // Makes the sum count as used, so the compiler cannot drop the work behind it.
    benchmark::DoNotOptimize(glyphs);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_EmulateTenPages)->Unit(benchmark::kMicrosecond);

void BM_TenPagesToText(benchmark::State& state) {
  const std::string stream = ten_pages_of_reports();
  for (auto _ : state) {
    BytesInMemory bytes(stream);
    // A new string each time, so its growth from empty is part of the time.
    std::string text;
    print_pages(bytes, [&](const PrintedPage& page) {
      append_page_text(text, page);
      return true;
    });
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_TenPagesToText)->Unit(benchmark::kMicrosecond);

void BM_OnePageToPng(benchmark::State& state) {
  // Emulated before the loop: only drawing and encoding the first page is timed.
  const PrintedStream printed = emulate_printer(ten_pages_of_reports());
  std::string error;
  const auto font = PrintFont::find(error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  PngPages images(kLetter, *font);
  std::size_t png_bytes = 0;
  for (auto _ : state) {
    png_bytes = 0;
    error = images.write(printed.pages[0], [&](std::string_view bytes) {
      png_bytes += bytes.size();
      return true;
    });
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  state.counters["png_bytes"] = static_cast<double>(png_bytes);
}
BENCHMARK(BM_OnePageToPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace forkwise
