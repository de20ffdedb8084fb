// Rasterising a thick stroked outline into a 2000 x 2000 A8 bitmap, as the
// border tracer does before it traces the grown artwork.
#include "gfx/Canvas.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A closed, wavy outline of 96 cubic lobes with a hole, filling most of the bitmap.
gfx::Path makeOutline() {
    gfx::Path path;
    const float cx = 1000, cy = 1000;
    const int lobes = 96;
    for (int ring = 0; ring < 2; ++ring) {
        const float radius = ring == 0 ? 850.0f : 420.0f;
        for (int i = 0; i <= lobes; ++i) {
            const float a0 = 2 * float(M_PI) * float(i) / lobes;
            const float r = radius + ((i % 2) ? 60.0f : -60.0f);
            const gfx::Point p{cx + r * std::cos(a0), cy + r * std::sin(a0)};
            if (i == 0) {
                path.moveTo(p);
                continue;
            }
            const float am = a0 - float(M_PI) / lobes;
            const gfx::Point c{cx + (radius + 140) * std::cos(am), cy + (radius + 140) * std::sin(am)};
            path.cubicTo(c, c, p);
        }
        path.close();
    }
    return path;
}

void BM_StrokeOutlineA8(benchmark::State& state) {
    const gfx::Path outline = makeOutline();
    gfx::Bitmap bitmap = gfx::Bitmap::make(2000, 2000, gfx::ColorType::Alpha8);
    gfx::Canvas canvas(bitmap);
    gfx::Paint paint(gfx::kColorWhite);
    paint.setStyle(gfx::Paint::Style::Stroke);
    paint.setStrokeWidth(48);
    paint.setStrokeJoin(gfx::Paint::Join::Round);
    paint.setStrokeCap(gfx::Paint::Cap::Round);
    paint.setAntiAlias(state.range(0) != 0);
    for (auto _ : state) {
        canvas.clear(gfx::kColorTransparent);
        canvas.drawPath(outline, paint);
        benchmark::DoNotOptimize(bitmap.getPixel(1000, 150));
    }
}
BENCHMARK(BM_StrokeOutlineA8)->Arg(1)->Arg(0)->ArgName("antialias")->Unit(benchmark::kMillisecond);

} // namespace
