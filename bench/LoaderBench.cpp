// The catalogue loader against a plain reader of the same file (the whole file read at once,
// then strtol and strtof of the C library, no checks of limits), on a catalogue of 100 000 units
// and on the shipped one. Written against LoadCatalogueFile alone, so that bench/loader-speed
// can build it on an earlier version of the loader too.

#include "catalogue/Loader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

namespace {

constexpr int kCategories = 100;
constexpr int kUnitsPerCategory = 1000;

// The shape of CoreBench's large catalogue: long unit names, short symbols, factors written
// with many digits, a few offsets.
std::string LargeCatalogue() {
    std::string out = std::to_string(kCategories) + " 0\n";
    char line[160];
    for (int c = 0; c < kCategories; ++c) {
        out += "@Category_" + std::to_string(c) + " " + std::to_string(kUnitsPerCategory) + " 0\n";
        for (int u = 0; u < kUnitsPerCategory; ++u) {
            std::snprintf(line, sizeof line, "international_unit_number_%d s%d_%d %.9g %s\n", u, c,
                          u, 1.0 + u * 0.0254321987, u % 10 == 0 ? "273.15" : "0");
            out += line;
        }
    }
    return out;
}

const std::string& LargeFile() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() /
                          ("mx-loader-bench-" + std::to_string(::getpid()) + ".Dat");
        std::ofstream(file, std::ios::binary) << LargeCatalogue();
        return file.string();
    }();
    return path;
}

const std::string& ShippedFile() {
    static const std::string path = MX_SHIPPED_CATALOGUE;
    return path;
}

// The plain reader: what a program that trusts its file would write.
mx::Catalogue PlainRead(const std::string& path) {
    mx::Catalogue catalogue;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return catalogue;
    }
    std::string text;
    char chunk[1 << 16];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        text.append(chunk, got);
    }
    std::fclose(file);
    const char* p = text.c_str();
    char* end = nullptr;
    const auto integer = [&] {
        const long v = std::strtol(p, &end, 0);
        p = end;
        return static_cast<std::int32_t>(v);
    };
    const auto number = [&] {
        const float v = std::strtof(p, &end);
        p = end;
        return v;
    };
    const auto word = [&] {
        while (std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
        }
        const char* begin = p;
        while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
        }
        return std::string_view(begin, static_cast<std::size_t>(p - begin));
    };
    const std::int32_t categories = integer();
    catalogue.defaultCategory = integer();
    for (std::int32_t c = 0; c < categories; ++c) {
        mx::Category category;
        category.name = word().substr(1);
        category.unitCount = integer();
        category.defaultUnit = integer();
        for (std::int32_t u = 0; u < category.unitCount; ++u) {
            mx::Unit unit;
            const std::string_view name = word();
            const std::string_view symbol = word();
            unit.display.assign(name);
            std::replace(unit.display.begin(), unit.display.end(), '_', ' ');
            unit.display.append(" (").append(symbol).push_back(')');
            unit.symbol.assign(symbol);
            unit.factor = number();
            unit.offset = number();
            category.units.push_back(std::move(unit));
        }
        catalogue.categories.push_back(std::move(category));
    }
    return catalogue;
}

void Loader(benchmark::State& state, const std::string& (*file)()) {
    const std::string& path = file();
    for (auto _ : state) {
        mx::LoadResult result = mx::LoadCatalogueFile(path);
        benchmark::DoNotOptimize(result);
        if (!result.ok()) {
            state.SkipWithError("the catalogue did not load");
            break;
        }
    }
}

void Plain(benchmark::State& state, const std::string& (*file)()) {
    const std::string& path = file();
    for (auto _ : state) {
        mx::Catalogue catalogue = PlainRead(path);
        benchmark::DoNotOptimize(catalogue);
    }
}

BENCHMARK_CAPTURE(Loader, LargeFile, LargeFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Plain, LargeFile, LargeFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Loader, ShippedFile, ShippedFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Plain, ShippedFile, ShippedFile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(LargeFile());
    return 0;
}
