#include "controls/progress/ProgressRing.h"

#include "gfx/Rect.h"

#include <algorithm>
#include <cmath>

namespace controls {

void DrawProgressRing(gfx::Canvas& canvas, int width, int height, const ProgressRingLook& look) {
    canvas.clear(gfx::kColorTransparent);
    gfx::Paint paint;
    paint.setAntiAlias(true);
    paint.setStrokeCap(gfx::Paint::Cap::Round);

    const float s = look.strokeWidth;
    const float radius = static_cast<float>(std::min(width, height) / 2);
    const float cx = static_cast<float>(width / 2), cy = static_cast<float>(height / 2);

    // No sweep, no arc (round caps would leave a dot); an oval inset past its
    // centre is none either.
    const double sweep = look.progress * 360;
    if (sweep != 0 && std::isfinite(sweep)) {
        paint.setColor(look.progressColor);
        paint.setStyle(gfx::Paint::Style::Stroke);
        paint.setStrokeWidth(s);
        const gfx::Rect oval = gfx::Rect::fromLTRB(s / 2, s / 2, static_cast<float>(width) - s / 2,
                                                   static_cast<float>(height) - s / 2);
        canvas.drawArc(oval, -90, static_cast<float>(std::clamp(sweep, -360.0, 360.0)), false, paint);
    }
    paint.setColor(look.ringBaseColor);
    paint.setStyle(gfx::Paint::Style::Fill);
    if (radius - s > 0)
        canvas.drawCircle(cx, cy, radius - s, paint);
    paint.setColor(look.ringProgressColor);
    paint.setStyle(gfx::Paint::Style::Stroke);
    paint.setStrokeWidth(s);
    if (radius > 0)
        canvas.drawCircle(cx, cy, radius, paint);
}

} // namespace controls
