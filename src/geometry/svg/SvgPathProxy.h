#pragma once
// One drawable SVG shape seen as path data with its presentation attributes
// (read with inheritance).
#include "geometry/svg/SvgLength.h"
#include "geometry/svg/SvgPaint.h"

#include <pugixml.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace geometry {

// A verb the rounded-rectangle rebuild cannot handle.
class RoundedRectException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SvgPathProxy {
public:
    enum class SvgFillRule { nonzero, evenodd, inherit };

    explicit SvgPathProxy(pugi::xml_node element) : m_element(element) {}
    virtual ~SvgPathProxy() = default;

    SvgFillRule FillRule() const;
    float FillOpacity() const;
    svg::SvgPaint Fill() const;
    svg::SvgPaint Stroke() const;
    float StrokeOpacity() const;
    svg::SvgLength StrokeWidth() const;
    virtual bool TryGetPathD(std::string& pathD) const = 0;
    pugi::xml_node Element() const { return m_element; }

protected:
    // A geometry attribute; absent means 0 user units.
    svg::SvgLength Geometry(const char* name) const;

private:
    float opacity(const char* name) const;
    svg::SvgPaint paint(const char* name) const;

    pugi::xml_node m_element;
};

class SvgPathProxy_Path final : public SvgPathProxy {
public:
    using SvgPathProxy::SvgPathProxy;
    bool TryGetPathD(std::string& pathD) const override;
};

class SvgPathProxy_Rectangle final : public SvgPathProxy {
public:
    using SvgPathProxy::SvgPathProxy;
    bool TryGetPathD(std::string& pathD) const override;
};

class SvgPathProxy_EllipseOrCircle final : public SvgPathProxy {
public:
    SvgPathProxy_EllipseOrCircle(pugi::xml_node element, float radiusX, float radiusY, float centreX, float centreY)
        : SvgPathProxy(element), _radiusX(radiusX), _radiusY(radiusY), _centreX(centreX), _centreY(centreY) {}
    bool TryGetPathD(std::string& pathD) const override;

private:
    float _radiusX, _radiusY, _centreX, _centreY;
};

class SvgPathProxy_Poly final : public SvgPathProxy {
public:
    SvgPathProxy_Poly(pugi::xml_node element, std::vector<float> points, bool isClosed)
        : SvgPathProxy(element), _points(std::move(points)), _isClosed(isClosed) {}
    bool TryGetPathD(std::string& pathD) const override;

private:
    std::vector<float> _points;
    bool _isClosed;
};

} // namespace geometry
