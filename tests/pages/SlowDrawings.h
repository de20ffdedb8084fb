#pragma once
// A drawing the SVG renderer takes its time over, sized to the machine.
#include "BigDesigns.h"

#include "geometry/svg/EmbeddedSvgElement.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>
#include <memory>
#include <string_view>

namespace testing_support {

// A 20 mm drawing: a blue square from 8 to 16 mm, and along its top a thin
// red strip crossed by `segments` edges of one path through random points,
// which the renderer takes its time over (the more pixels, the longer).
inline QByteArray SlowStripSvg(int segments) {
    QByteArray d = "M0 0";
    QRandomGenerator random(11);
    for (int i = 0; i < segments; ++i)
        d += " L" + QByteArray::number(random.bounded(20.0), 'f', 2) + ' ' +
             QByteArray::number(random.bounded(2.0), 'f', 2);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='20mm' height='20mm' viewBox='0 0 20 20'>"
           "<rect x='8' y='8' width='8' height='8' fill='#2040d0'/>"
           "<path fill='#d02040' d='" +
           d + " Z'/></svg>";
}

// How long the drawing takes here at this many pixels a millimetre.
inline qint64 StripDrawMs(const QByteArray& svg, float pixelsPerMm) {
    const std::unique_ptr<geometry::EmbeddedSvgElement> element =
        geometry::EmbeddedSvgElement::Create(std::string_view(svg.constData(), std::size_t(svg.size())), 96);
    if (!element)
        return 0;
    return testing_support::MillisecondsOf([&] { (void)element->GetPictureAt(pixelsPerMm); });
}

// One that takes at least a second at this many pixels a millimetre (the
// insert wizard's preview fits it at about 18), whatever the machine.
// Paths of more than 50,000 segments are refused as too slow to draw.
inline QByteArray SlowEnoughStripSvg(float atPixelsPerMm = 55) {
    int segments = 2000;
    QByteArray svg = SlowStripSvg(segments);
    while (segments < 48000 && StripDrawMs(svg, atPixelsPerMm) < 1000) {
        segments = std::min(segments * 2, 48000);
        svg = SlowStripSvg(segments);
    }
    return svg;
}

} // namespace testing_support
