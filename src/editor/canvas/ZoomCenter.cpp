#include "editor/canvas/ZoomCenter.h"

#include <algorithm>

namespace editor {
namespace {

gfx::Point Middle(const gfx::Rect& r) { return {r.left + (r.right - r.left) * 0.5f, r.top + (r.bottom - r.top) * 0.5f}; }

} // namespace

void ZoomCenter::RecordCurrentZoomCenter() {
    const double width = m_page.width();
    const double height = m_page.height();
    if (!m_page.hasViewModel() || !(width > 0) || !(height > 0))
        return;
    const std::optional<gfx::Matrix> inverse = m_page.calculateMatrix().invert();
    if (!inverse)
        return;
    const gfx::Point centre = inverse->mapPoint(Middle(m_page.zoomCanvasRectangleInPixels()));
    m_records.push_back({width, height, ++m_counter, centre});
    // One entry per size, the newest.
    std::erase_if(m_records, [&](const Record& r) {
        return r.width == width && r.height == height && r.counter != m_counter;
    });
}

void ZoomCenter::TryToCorrectZoomCenterAfterOrientationSwitch(double width, double height) {
    if (!m_page.hasViewModel() || !(width > 0) || !(height > 0))
        return;
    RecordCurrentZoomCenter();
    const std::size_t n = m_records.size();
    std::optional<gfx::Point> target;
    if (n >= 2) {
        // The last entry of another size in both directions.
        for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
            if (it->width > 0 && it->height > 0 && it->width != width && it->height != height) {
                target = it->centre;
                break;
            }
        }
    }
    if (!target) {
        if (n < 1)
            return;
        const Record& last = m_records.back();
        if (last.width == width && last.height == height)
            return;
        target = m_page.sheetCentre();
    }
    const gfx::Rect z = m_page.zoomCanvasRectangleInPixels();
    const gfx::Point p = m_page.calculateMatrix().mapPoint(*target);
    const gfx::Point middle = Middle(z);
    m_page.translateDrawMatrix(middle.x - p.x, middle.y - p.y);
    RecordCurrentZoomCenter();
    while (m_records.size() > 1)
        m_records.erase(m_records.begin());
}

} // namespace editor
