#pragma once
// An SVG picture Qt's renderer would take seconds to draw, and the words the
// editor says about it.
#include <QByteArray>
#include <QString>

namespace testing_support {

// A gradient of 20,000 stops: Qt's reader would sort each one in.
inline QByteArray SlowGradientSvg() {
    QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
                     R"(<defs><linearGradient id="g">)";
    for (int i = 0; i < 20000; ++i) svg += "<stop offset=\"" + QByteArray::number(i / 20000.0) + "\" stop-color=\"#c05020\"/>";
    return svg + R"svg(</linearGradient></defs><rect width="100" height="50" fill="url(#g)"/></svg>)svg";
}

inline const QString kSlowGradientWhy = QStringLiteral(
    "The SVG picture holds a gradient of 20,000 stops (at most 10,000), which would take too long to draw.");

} // namespace testing_support
