#pragma once
// A canvas target writing one PDF page's content stream. Coordinates are
// points with the origin at the top-left corner and y down.
#include "gfx/canvas/Device.h"
#include "gfx/canvas/PdfObjects.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gfx::canvas {

class PdfPageDevice : public Device {
public:
    PdfPageDevice(PdfObjects& objects, float width, float height, int resourcesObject);

    void save() override;
    void restore() override;
    void clipRect(const Rect& rect, const Matrix& matrix) override;
    void clipPath(const Path& path, const Matrix& matrix, ClipOp op, bool antiAlias) override;
    void clear(Color color) override;
    void drawPath(const Path& path, const Paint& paint, const Matrix& matrix) override;
    void drawImageRect(const Image& image, const std::optional<Rect>& src, const Rect& dst, const Paint& paint,
                       const Matrix& matrix) override;
    void beginGroup(const Rect& deviceBounds, std::uint8_t alpha) override;
    void endGroup() override;

    // Closes open groups and returns the page's content stream.
    std::string finishContent();
    // The page's resource dictionary (graphics states and external objects).
    std::string resources() const;

private:
    struct Group {
        std::string content;
        Rect bounds;
        std::uint8_t alpha = 255;
    };

    std::string& out() { return m_groups.back().content; }
    std::string alphaState(std::uint8_t alpha);
    std::string imageObject(const Image& image, Color tint, bool interpolate);

    PdfObjects& m_objects;
    int m_resources;
    std::vector<Group> m_groups;
    std::set<std::uint8_t> m_alphas;
    std::map<std::string, int> m_xobjects;     // name -> object
    std::map<std::string, std::string> m_imageNames; // image key -> name
};

} // namespace gfx::canvas
