#include "core/InvariantNumber.h"
#include "gfx/Path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gfx {
namespace {

// Conics have no SVG form but arcs; quads within this distance stand in for them.
constexpr float kConicTolerance = 1e-3f;

// "inf" and "nan" do not parse back, and path data is stored as text: write
// the nearest finite value so the text stays readable.
std::string number(float value) {
    if (std::isnan(value)) value = 0;
    return core::formatFloat(std::clamp(value, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max()));
}

class SvgPathWriter {
public:
    explicit SvgPathWriter(size_t verbs) { m_text.reserve(verbs * 16); }

    void command(char letter, const Point* pts, int count) {
        if (!m_text.empty()) m_text += ' ';
        m_text += letter;
        for (int i = 0; i < count; ++i) {
            if (i > 0) m_text += ' ';
            m_text += number(pts[i].x);
            m_text += ' ';
            m_text += number(pts[i].y);
        }
    }
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

} // namespace

std::string Path::toSvgString() const {
    SvgPathWriter out(m_verbs.size());
    size_t p = 0, w = 0;
    std::vector<Point> quads;
    for (const PathVerb verb : m_verbs) {
        switch (verb) {
        case PathVerb::Move: out.command('M', &m_points[p], 1); p += 1; break;
        case PathVerb::Line: out.command('L', &m_points[p], 1); p += 1; break;
        case PathVerb::Quad: out.command('Q', &m_points[p], 2); p += 2; break;
        case PathVerb::Cubic: out.command('C', &m_points[p], 3); p += 3; break;
        case PathVerb::Conic: {
            quads.clear();
            conicToQuads(m_points[p - 1], m_points[p], m_points[p + 1], m_conicWeights[w++], kConicTolerance, quads);
            for (size_t i = 0; i + 1 < quads.size(); i += 2) out.command('Q', &quads[i], 2);
            p += 2;
            break;
        }
        case PathVerb::Close: out.command('Z', nullptr, 0); break;
        case PathVerb::Done: break;
        }
    }
    return out.take();
}

} // namespace gfx
