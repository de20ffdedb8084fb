#pragma once
// Paint with Skia's defaults (not QPen's): fill, opaque black, width 0 (a
// one-device-pixel hairline), butt cap, miter join, miter limit 4, antialias off.
#include "gfx/Color.h"
#include "gfx/Shader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gfx {

// Dash pattern in path units: on, off, on, off... and a phase into it. The
// pattern restarts on every contour; dashing happens before stroking.
struct DashEffect {
    std::vector<float> intervals;
    float phase = 0;

    // None unless there is an even number (>= 2) of finite, non-negative
    // intervals with a positive sum and a finite phase.
    static std::optional<DashEffect> make(std::span<const float> intervals, float phase);

    friend bool operator==(const DashEffect&, const DashEffect&) = default;
};

class Paint {
public:
    enum class Style : std::uint8_t { Fill, Stroke };
    enum class Cap : std::uint8_t { Butt, Round, Square };
    enum class Join : std::uint8_t { Miter, Round, Bevel };
    // Anything above None samples bilinearly.
    enum class FilterQuality : std::uint8_t { None, Low, Medium, High };

    Paint() = default;
    explicit Paint(Color color) : m_color(color) {}

    Style getStyle() const { return m_style; }
    void setStyle(Style style) { m_style = style; }

    Color getColor() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    std::uint8_t getAlpha() const { return static_cast<std::uint8_t>(colorGetA(m_color)); }
    void setAlpha(std::uint8_t alpha) { m_color = colorSetA(m_color, alpha); }

    // 0 draws a hairline one device pixel wide whatever the matrix.
    float getStrokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(float width) { m_strokeWidth = width < 0 ? 0 : width; }
    Cap getStrokeCap() const { return m_cap; }
    void setStrokeCap(Cap cap) { m_cap = cap; }
    Join getStrokeJoin() const { return m_join; }
    void setStrokeJoin(Join join) { m_join = join; }
    // Ratio of miter length to stroke width above which a miter becomes a bevel.
    float getStrokeMiter() const { return m_miterLimit; }
    void setStrokeMiter(float limit) { m_miterLimit = limit < 0 ? 0 : limit; }

    bool isAntiAlias() const { return m_antiAlias; }
    void setAntiAlias(bool on) { m_antiAlias = on; }
    FilterQuality getFilterQuality() const { return m_filterQuality; }
    void setFilterQuality(FilterQuality quality) { m_filterQuality = quality; }
    bool isFiltered() const { return m_filterQuality != FilterQuality::None; }

    const std::optional<DashEffect>& getDashEffect() const { return m_dash; }
    void setDashEffect(std::optional<DashEffect> dash) { m_dash = std::move(dash); }

    // With a shader the paint draws the shader's colours at its own alpha.
    const std::optional<Shader>& getShader() const { return m_shader; }
    void setShader(std::optional<Shader> shader) { m_shader = std::move(shader); }

    friend bool operator==(const Paint&, const Paint&) = default;

private:
    Style m_style = Style::Fill;
    Color m_color = kColorBlack;
    float m_strokeWidth = 0;
    Cap m_cap = Cap::Butt;
    Join m_join = Join::Miter;
    float m_miterLimit = 4;
    bool m_antiAlias = false;
    FilterQuality m_filterQuality = FilterQuality::None;
    std::optional<DashEffect> m_dash;
    std::optional<Shader> m_shader;
};

} // namespace gfx
