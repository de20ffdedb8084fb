#include "gfx/PdfDocument.h"

#include "core/InvariantNumber.h"
#include "gfx/canvas/PdfObjects.h"
#include "gfx/canvas/PdfPageDevice.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>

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

// A text string: ASCII as a literal with its delimiters escaped, anything else
// as UTF-16BE with its byte-order mark, as PDF text strings are read.
std::string pdfText(const QString& text) {
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii) {
        std::string out = "(";
        for (QChar c : text) {
            const char ch = static_cast<char>(c.unicode());
            if (ch == '(' || ch == ')' || ch == '\\') out += '\\';
            out += ch;
        }
        return out + ")";
    }
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar c : text) {
        utf16 += static_cast<char>(c.unicode() >> 8);
        utf16 += static_cast<char>(c.unicode() & 0xFF);
    }
    return "<" + utf16.toHex().toUpper().toStdString() + ">";
}

// "D:YYYYMMDDHHmmSS" and the offset from UTC.
std::string pdfDate(const QDateTime& time) {
    const int offset = time.offsetFromUtc() / 60;
    const int hours = std::abs(offset) / 60, minutes = std::abs(offset) % 60;
    const QString zone = offset == 0 ? QStringLiteral("Z")
                                     : QStringLiteral("%1%2'%3'")
                                           .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                           .arg(hours, 2, 10, QLatin1Char('0'))
                                           .arg(minutes, 2, 10, QLatin1Char('0'));
    return "(D:" + time.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + zone.toStdString() + ")";
}

}  // namespace

struct PdfDocument::State {
    canvas::PdfObjects objects;
    int catalog = objects.reserve();
    int pages = objects.reserve();
    std::vector<int> pageObjects;
    bool closed = false;
    std::vector<std::uint8_t> bytes;
    std::optional<OpenPage> page;
    Metadata metadata;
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
    std::string info;
    if (!m_state->metadata.producer.isEmpty()) info += " /Producer " + pdfText(m_state->metadata.producer);
    if (m_state->metadata.creationDate.isValid()) info += " /CreationDate " + pdfDate(m_state->metadata.creationDate);
    int infoObject = 0;
    if (!info.empty()) {
        infoObject = objects.reserve();
        objects.set(infoObject, "<<" + info + " >>");
    }
    m_state->bytes = objects.serialise(m_state->catalog, infoObject);
    return true;
}

void PdfDocument::setMetadata(Metadata metadata) { m_state->metadata = std::move(metadata); }

int PdfDocument::pageCount() const { return static_cast<int>(m_state->pageObjects.size()) + (m_state->page ? 1 : 0); }
const std::vector<std::uint8_t>& PdfDocument::bytes() const { return m_state->bytes; }

} // namespace gfx
