#pragma once
// Remembers, per view size, the document point in the middle of the zoom
// rectangle, so a resize in both directions (a device turned, a window
// dragged at its corner) brings that point back to the middle. A resize in
// one direction leaves the view alone.
#include "gfx/Matrix.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"

#include <functional>
#include <optional>
#include <vector>

namespace editor {

class ZoomCenter {
public:
    struct Page {
        std::function<bool()> hasViewModel;
        std::function<double()> width; // dips
        std::function<double()> height;
        std::function<gfx::Matrix()> calculateMatrix;          // for the page's size in pixels
        std::function<gfx::Rect()> zoomCanvasRectangleInPixels;
        std::function<gfx::Point()> sheetCentre;
        std::function<void(float dx, float dy)> translateDrawMatrix;
    };

    explicit ZoomCenter(Page page) : m_page(std::move(page)) {}

    void RecordCurrentZoomCenter();
    void TryToCorrectZoomCenterAfterOrientationSwitch(double width, double height);
    std::size_t Count() const { return m_records.size(); }

private:
    struct Record {
        double width;
        double height;
        int counter;
        gfx::Point centre;
    };
    Page m_page;
    std::vector<Record> m_records;
    int m_counter = 0;
};

} // namespace editor
