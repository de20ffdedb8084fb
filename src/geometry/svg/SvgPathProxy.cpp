#include "geometry/svg/SvgPathProxy.h"

#include "core/InvariantNumber.h"
#include "geometry/svg/ConvertSvgToCuttingPathExtension.h"
#include "geometry/svg/PathElementHelpers.h"
#include "geometry/svg/SvgNode.h"
#include "geometry/svg/SvgText.h"

#include <array>

namespace geometry {

using svg::SvgLength;
using svg::SvgUnitType;

SvgPathProxy::SvgFillRule SvgPathProxy::FillRule() const {
    const std::optional<std::string_view> rule = svg::InheritedProperty(m_element, "fill-rule");
    return rule == "evenodd" ? SvgFillRule::evenodd : SvgFillRule::nonzero;
}

float SvgPathProxy::opacity(const char* name) const {
    const std::optional<std::string_view> text = svg::InheritedProperty(m_element, name);
    std::string_view rest = text.value_or("");
    const std::optional<float> value = svg::ReadNumber(rest);
    return value ? std::clamp(*value, 0.0f, 1.0f) : 1.0f;
}

float SvgPathProxy::FillOpacity() const {
    return opacity("fill-opacity");
}

float SvgPathProxy::StrokeOpacity() const {
    return opacity("stroke-opacity");
}

svg::SvgPaint SvgPathProxy::paint(const char* name) const {
    return svg::SvgPaint::Parse(svg::InheritedProperty(m_element, name), svg::InheritedProperty(m_element, "color"));
}

svg::SvgPaint SvgPathProxy::Fill() const {
    return paint("fill");
}

svg::SvgPaint SvgPathProxy::Stroke() const {
    return paint("stroke");
}

SvgLength SvgPathProxy::StrokeWidth() const {
    const std::optional<std::string_view> text = svg::InheritedProperty(m_element, "stroke-width");
    return text ? SvgLength::Parse(*text) : SvgLength::Make(1, SvgUnitType::user);
}

SvgLength SvgPathProxy::Geometry(const char* name) const {
    const std::optional<std::string_view> text = svg::Attribute(m_element, name);
    return text ? SvgLength::Parse(*text) : SvgLength::Make(0, SvgUnitType::user);
}

bool SvgPathProxy_Path::TryGetPathD(std::string& pathD) const {
    const std::optional<std::string_view> d = svg::Attribute(Element(), "d");
    if (!d) return false;
    pathD = std::string(*d);
    return true;
}

bool SvgPathProxy_Rectangle::TryGetPathD(std::string& pathD) const {
    pathD.clear();
    const SvgLength rx = SvgLength::Parse(svg::Attribute(Element(), "rx"));
    const SvgLength ry = SvgLength::Parse(svg::Attribute(Element(), "ry"));
    const bool rxPresent = rx.Type != SvgUnitType::none;
    const bool ryPresent = ry.Type != SvgUnitType::none;
    if ((rxPresent && rx.Type != SvgUnitType::user) || (ryPresent && ry.Type != SvgUnitType::user)) return false;
    const std::array<SvgLength, 4> box{Geometry("x"), Geometry("y"), Geometry("width"), Geometry("height")};
    const SvgUnitType unit = box[0].Type;
    if (unit != SvgUnitType::none && unit != SvgUnitType::user) return false;
    for (const SvgLength& length : box)
        if (length.Type != unit) return false;
    const float x = box[0].Value, y = box[1].Value, w = box[2].Value, h = box[3].Value;
    if ((!rxPresent && !ryPresent) || (rxPresent && ryPresent && rx.Value == 0 && ry.Value == 0)) {
        pathD.assign(1, 'M'); // not = "M": GCC 12 warns falsely (-Wrestrict) on that form
        PathElementHelpers::AppendPoint(pathD, {x, y});
        pathD += "L";
        for (gfx::Point p : {gfx::Point{x + w, y}, gfx::Point{x + w, y + h}, gfx::Point{x, y + h}})
            PathElementHelpers::AppendPoint(pathD, p);
        pathD += "z";
        return true;
    }
    return ConvertSvgToCuttingPathExtension::FormRoundedRectangle(
        rxPresent ? std::optional<float>(rx.Value) : std::nullopt, ryPresent ? std::optional<float>(ry.Value) : std::nullopt,
        x, y, w, h, pathD);
}

bool SvgPathProxy_EllipseOrCircle::TryGetPathD(std::string& pathD) const {
    static constexpr float k = 0.551915f;
    static constexpr std::array<gfx::Point, 13> kUnitCircle{{{0, -1}, {k, -1}, {1, -k}, {1, 0}, {1, k}, {k, 1}, {0, 1},
                                                             {-k, 1}, {-1, k}, {-1, 0}, {-1, -k}, {-k, -1}, {0, -1}}};
    pathD.clear();
    for (size_t i = 0; i < kUnitCircle.size(); ++i) {
        if (i == 0) pathD += 'M';
        else if ((i - 1) % 3 == 0) pathD += 'C';
        PathElementHelpers::AppendPoint(pathD, {kUnitCircle[i].x * _radiusX + _centreX, kUnitCircle[i].y * _radiusY + _centreY});
    }
    pathD += 'Z';
    return true;
}

bool SvgPathProxy_Poly::TryGetPathD(std::string& pathD) const {
    pathD.clear();
    for (size_t i = 0; i + 1 < _points.size(); i += 2) {
        if (i == 0) pathD += 'M';
        else if (i == 2) pathD += 'L';
        PathElementHelpers::AppendPoint(pathD, {_points[i], _points[i + 1]});
    }
    if (_isClosed) pathD += 'Z';
    return true;
}

} // namespace geometry
