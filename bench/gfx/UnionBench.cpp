// Uniting 200 glyph outlines one by one into a single path, as lettering does:
// letters set apart, and letters set so tight that neighbours overlap.
#include "gfx/PathOps.h"
#include "gfx/Typeface.h"

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kText = "The quick brown fox jumps over the lazy dog; Sphinx of black quartz, judge my vow! ";
constexpr int kGlyphs = 200;
constexpr int kGlyphsPerLine = 40;
constexpr float kSize = 10; // millimetres, a usual lettering size

// Glyph outlines of the text at the size, on lines of 40, advances scaled by
// spacing (below 1 the letters overlap).
std::vector<gfx::Path> layoutGlyphs(float spacing) {
    std::vector<gfx::Path> glyphs;
    const auto face = gfx::Typeface::fromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!face) return glyphs;
    float x = 0, y = 0;
    for (size_t i = 0; glyphs.size() < kGlyphs; ++i) {
        const auto id = face->glyphForChar(static_cast<char32_t>(kText[i % kText.size()]));
        auto outline = face->glyphPath(id, kSize);
        if (outline && !outline->isEmpty()) {
            outline->offset(x, y);
            glyphs.push_back(*outline);
            if (glyphs.size() % kGlyphsPerLine == 0) {
                x = 0;
                y += kSize * 1.2f;
                continue;
            }
        }
        x += face->glyphAdvance(id, kSize) * spacing;
    }
    return glyphs;
}

void uniteGlyphs(benchmark::State& state, float spacing) {
    const std::vector<gfx::Path> glyphs = layoutGlyphs(spacing);
    if (glyphs.size() != kGlyphs) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    for (auto _ : state) {
        gfx::Path united;
        for (const gfx::Path& glyph : glyphs) {
            auto next = gfx::unionOp(united, glyph);
            if (!next) {
                state.SkipWithError("union failed");
                return;
            }
            united = std::move(*next);
        }
        benchmark::DoNotOptimize(united);
    }
}

void BM_UnionGlyphsApart(benchmark::State& state) { uniteGlyphs(state, 1.0f); }
BENCHMARK(BM_UnionGlyphsApart)->Unit(benchmark::kMillisecond);

void BM_UnionGlyphsOverlapping(benchmark::State& state) { uniteGlyphs(state, 0.75f); }
BENCHMARK(BM_UnionGlyphsOverlapping)->Unit(benchmark::kMillisecond);

} // namespace
