#include "document/CraftingDocument.h"
#include "document/ICraftingLetteringHelper.h"
#include "document/lettering/LetteringElement.h"

#include <benchmark/benchmark.h>

using namespace document;

namespace {

class FileFontHelper final : public ICraftingLetteringHelper {
public:
    gfx::TypefacePtr TypefaceFromFamilyName(std::string_view, std::string_view) override {
        static const gfx::TypefacePtr face = gfx::Typeface::fromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        return face;
    }
};

// 500 characters over ten lines, the way a long label or verse is typed.
std::string longText() {
    const std::string line = "The quick brown fox jumps over the lazy dog, 0123! ";
    std::string text;
    for (int i = 0; i < 10; ++i) text += line.substr(0, 49) + (i < 9 ? "\n" : "x");
    return text;
}

void BM_ReshapeLettering500Characters(benchmark::State& state) {
    CraftingDocument().SetCraftingLetteringHelper(std::make_shared<FileFontHelper>());
    const std::string text = longText();
    LetteringElement element;
    LetteringProperties properties;
    properties.FontFamilyKey = "DejaVu Sans";
    properties.SizeInMm = core::Decimal(10);
    properties.LineHeight = 1.2;
    element.SetLetteringProperties(text, properties);
    for (auto _ : state) {
        // The long form always re-shapes, as a change in the lettering panel does.
        benchmark::DoNotOptimize(element.SetLetteringProperties(text, std::nullopt, std::nullopt, std::nullopt,
                                                                std::nullopt, std::nullopt, std::nullopt));
    }
    state.counters["characters"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReshapeLettering500Characters)->Unit(benchmark::kMillisecond);

} // namespace
