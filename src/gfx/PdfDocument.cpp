#include "gfx/PdfDocument.h"

#include "core/InvariantNumber.h"
#include "gfx/canvas/PdfObjects.h"
#include "gfx/canvas/PdfPageDevice.h"

#include <cmath>

namespace gfx {

namespace {

// Outside State: clang cannot default-construct a nested class with member
// initialisers before the enclosing class is complete (optional::emplace()).
struct OpenPage {
    float width = 0;
    float height = 0;
    int resources = 0;
    canvas::PdfPageDevice* device = nullptr;
    std::unique_ptr<Canvas> canvas;
};

}  // namespace

struct PdfDocument::State {
    canvas::PdfObjects objects;
    int catalog = objects.reserve();
    int pages = objects.reserve();
    std::vector<int> pageObjects;
    bool closed = false;
    std::vector<std::uint8_t> bytes;
    std::optional<OpenPage> page;
};

PdfDocument::PdfDocument() : m_state(std::make_unique<State>()) {}
PdfDocument::~PdfDocument() = default;

Canvas* PdfDocument::beginPage(float widthInPoints, float heightInPoints) {
    if (m_state->closed) return nullptr;
    endPage();
    if (!std::isfinite(widthInPoints) || !std::isfinite(heightInPoints) || widthInPoints <= 0 || heightInPoints <= 0)
        return nullptr;
    OpenPage& page = m_state->page.emplace();
    page.width = widthInPoints;
    page.height = heightInPoints;
    page.resources = m_state->objects.reserve();
    auto device = std::make_unique<canvas::PdfPageDevice>(m_state->objects, widthInPoints, heightInPoints,
                                                          page.resources);
    page.device = device.get();
    page.canvas = std::make_unique<Canvas>(std::move(device));
    return page.canvas.get();
}

void PdfDocument::endPage() {
    if (!m_state->page) return;
    OpenPage& page = *m_state->page;
    page.canvas->restoreToCount(1);
    canvas::PdfObjects& objects = m_state->objects;
    const int contents = objects.addStream("", page.device->finishContent());
    objects.set(page.resources, page.device->resources());
    const int pageObject = objects.reserve();
    objects.set(pageObject, "<< /Type /Page /Parent " + core::formatInt(m_state->pages) + " 0 R /MediaBox [0 0 " +
                                canvas::pdfNumber(page.width) + " " + canvas::pdfNumber(page.height) +
                                "] /Resources " + core::formatInt(page.resources) + " 0 R /Contents " +
                                core::formatInt(contents) + " 0 R >>");
    m_state->pageObjects.push_back(pageObject);
    m_state->page.reset();
}

bool PdfDocument::close() {
    if (m_state->closed) return !m_state->bytes.empty();
    endPage();
    m_state->closed = true;
    if (m_state->pageObjects.empty()) return false;
    std::string kids;
    for (int page : m_state->pageObjects) kids += (kids.empty() ? "" : " ") + core::formatInt(page) + " 0 R";
    canvas::PdfObjects& objects = m_state->objects;
    objects.set(m_state->catalog, "<< /Type /Catalog /Pages " + core::formatInt(m_state->pages) + " 0 R >>");
    objects.set(m_state->pages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                    core::formatInt(static_cast<long long>(m_state->pageObjects.size())) + " >>");
    m_state->bytes = objects.serialise(m_state->catalog);
    return true;
}

int PdfDocument::pageCount() const { return static_cast<int>(m_state->pageObjects.size()) + (m_state->page ? 1 : 0); }
const std::vector<std::uint8_t>& PdfDocument::bytes() const { return m_state->bytes; }

} // namespace gfx
