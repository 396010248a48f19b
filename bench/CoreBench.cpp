// Speed of the core: loading a large catalogue, and the work of one keystroke over it.

#include "catalogue/Convert.h"
#include "catalogue/Loader.h"
#include "catalogue/QuantityText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kCategories = 100;
constexpr int kUnitsPerCategory = 1000; // 100 000 units in all

// A catalogue shaped like the shipped one: long unit names, short symbols, factors written
// with many digits, a few offsets.
const std::string& LargeCatalogue() {
    // Built on the first call and then shared by reference; the benchmarks call this before their
    // timed loops, so building the text is not measured.
    static const std::string text = [] {
        std::string out = std::to_string(kCategories) + " 0\n";
        char line[160];
        for (int c = 0; c < kCategories; ++c) {
            out +=
                "@Category_" + std::to_string(c) + " " + std::to_string(kUnitsPerCategory) + " 0\n";
            for (int u = 0; u < kUnitsPerCategory; ++u) {
                // Name, symbol, factor and offset: unit 10 of category 3 becomes
                // "international_unit_number_10 s3_10 1.25432199 273.15".
                std::snprintf(line, sizeof line, "international_unit_number_%d s%d_%d %.9g %s\n", u,
                              c, u, 1.0 + u * 0.0254321987, u % 10 == 0 ? "273.15" : "0");
                out += line;
            }
        }
        // Keystroke takes this category as categories.back() and looks up its km, so it must stay
        // last.
        out += "@Length 2 0\nmetre m 1 0\nkilometre km 1000 0\n";
        // The text opens with the number of categories; with Length added, 100 becomes 101.
        out.replace(0, out.find(' '), std::to_string(kCategories + 1));
        return out;
    }();
    return text;
}

void LoadFromMemory(benchmark::State& state) {
    const std::string& text = LargeCatalogue();
    for (auto _ : state) {
        // The result is destroyed at the end of each pass, so the time includes freeing the
        // catalogue.
        mx::LoadResult result = mx::LoadCatalogueText(text);
        benchmark::DoNotOptimize(result);
        // SkipWithError does not leave the loop by itself, hence the break.
        if (!result.ok()) {
            state.SkipWithError(result.failure->detail.c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["units"] = kCategories * kUnitsPerCategory + 2;
}
BENCHMARK(LoadFromMemory)->Unit(benchmark::kMillisecond);

void LoadFromFile(benchmark::State& state) {
    const std::string& text = LargeCatalogue();
    const auto path = std::filesystem::temp_directory_path() / "mx-bench-ConvData.Dat";
    {
        // The block closes the stream, so the whole text is written out before the first load.
        // Binary mode keeps the line ends as they are, so text.size() is also the file's size.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    for (auto _ : state) {
        mx::LoadResult result = mx::LoadCatalogueFile(path.string());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    std::filesystem::remove(path);
}
BENCHMARK(LoadFromFile)->Unit(benchmark::kMillisecond);

// What the converter does on every change of the input text: take the typed symbol, look it
// up over the whole catalogue, and convert.
void Keystroke(benchmark::State& state) {
    // catalogue and length refer into loaded, which must therefore outlive the loop; this load is
    // not timed.
    const mx::LoadResult loaded = mx::LoadCatalogueText(LargeCatalogue());
    const mx::Catalogue& catalogue = loaded.catalogue;
    const mx::Category& length = catalogue.categories.back();
    const std::string input = "12.5 km";
    for (auto _ : state) {
        const std::string_view symbol = mx::ExtractTypedSymbol(input);
        const std::vector<mx::UnitMatch> matches =
            mx::FindUnitsBySymbol(catalogue.categories, symbol);
        // The generated symbols look like s3_10, so km belongs to Length alone, as its unit 1.
        // That is why unitIndex can index length.units without a look at the match's category.
        // With no match, unit 0 stands in.
        const mx::UnitMatch match = matches.empty() ? mx::UnitMatch{0, 0} : matches.back();
        std::string text = mx::ConvertText(
            input, length.units[static_cast<std::size_t>(match.unitIndex)], length.units[0]);
        benchmark::DoNotOptimize(text);
    }
    state.counters["units"] = static_cast<double>(kCategories * kUnitsPerCategory + 2);
}
BENCHMARK(Keystroke)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
