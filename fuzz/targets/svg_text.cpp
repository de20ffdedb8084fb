// The readers of SVG attribute text: numbers, lengths, number lists,
// transforms, paints and colours, view boxes and aspect ratios.
#include "FuzzTarget.h"

#include "geometry/svg/SvgLength.h"
#include "geometry/svg/SvgPaint.h"
#include "geometry/svg/SvgText.h"
#include "geometry/svg/SvgTransform.h"
#include "geometry/svg/SvgViewBox.h"

using namespace geometry::svg;

STITCHWORK_FUZZ_TARGET(svg_text) {
    const std::string text = fuzzing::Text(input);
    std::string_view rest = text;
    while (ReadNumber(rest))
        SkipSeparators(rest);
    Trim(text);
    SvgLength::Parse(text);
    SvgLength::ParseNumberList(text);
    SvgTransform::ParseList(text);
    SvgPaint::Parse(text, "red");
    SvgPaint::ParseColor(text);
    SvgAspectRatio::Parse(text).Map(SvgViewBox::Parse(text), 100, 50);
}
