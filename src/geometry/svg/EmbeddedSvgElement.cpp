#include "geometry/svg/EmbeddedSvgElement.h"

#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/image/ImageElementPaint.h"
#include "document/kyx/Base64.h"
#include "document/kyx/KyxReadErrors.h"
#include "gfx/Bitmap.h"
#include "gfx/CancelScope.h"
#include "gfx/Canvas.h"
#include "gfx/PictureRecorder.h"
#include "geometry/svg/SvgNode.h"
#include "gfx/SvgPicture.h"
#include "gfx/DetachedWork.h"

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace geometry {

using svg::SvgLength;
using svg::SvgUnitType;
using svg::SvgViewBox;

struct EmbeddedSvgElement::Content {
    std::shared_ptr<const svg::SvgDocument> document;
    gfx::Rect bounds;
    std::string imageData;
    gfx::Matrix userToMm;

    // The drawing, which a thread of its own ends.
    mutable std::mutex mutex;
    mutable std::condition_variable ended;
    gfx::Picture picture;
    // Filled by the first bounds scan; the inner none means nothing is painted.
    std::optional<std::optional<gfx::Rect>> painted;
    // Why a picture shows a placeholder.
    std::string placeholderReason;
    bool drawing = false;
    bool gaveUp = false;
    bool told = false;
    // Set when the last element goes: its drawing is given up.
    std::shared_ptr<std::atomic<bool>> dropped = std::make_shared<std::atomic<bool>>(false);

    ~Content() { dropped->store(true); }
};

struct EmbeddedSvgElement::Drawing {
    // The renderer's text is made when drawing: for a picture of millions of
    // elements it takes seconds and a copy of the tree, which a design's read
    // need not wait for.
    svg::SvgViewBox viewBox;
    float viewportWidth = 0;
    float viewportHeight = 0;
    gfx::Matrix transform;
    gfx::Rect cull;
    float widthInMm = 0;
    float heightInMm = 0;
    gfx::Matrix userToMm;
    std::shared_ptr<svg::SvgDocument> document;

    std::optional<gfx::Picture> Draw(gfx::SvgDrawFailure* failure) const {
        const std::string text = document->RenderText(viewBox);
        return gfx::renderSvgPicture(text, viewportWidth, viewportHeight, transform, cull, {}, failure);
    }
};

namespace {

constexpr float kMmPerCssPixel = 25.4f / 96.0f;

bool isOk(float value) {
    return std::isfinite(value) && value > 0;
}
bool isOk(const SvgViewBox& box) {
    return isOk(box.Width) && isOk(box.Height);
}
bool isOk(const SvgLength& length) {
    return length.Type != SvgUnitType::none && !length.IsEmpty &&
           !(length.Type == SvgUnitType::percentage && length.Value == 100);
}

// A length in SVG user units, which are CSS pixels (96 per inch) unless unitless.
float toUserUnits(const SvgLength& length) {
    switch (length.Type) {
    case SvgUnitType::none:
    case SvgUnitType::pixel:
    case SvgUnitType::user:
        return length.Value;
    default:
        return EmbeddedSvgElement::ConvertToMm(length, std::nullopt).Value / kMmPerCssPixel;
    }
}

// A grey box with its diagonals, the size of the picture it stands for.
gfx::Picture placeholderPicture(float width, float height) {
    gfx::PictureRecorder recorder;
    gfx::Canvas& canvas = recorder.beginRecording({0, 0, width, height});
    gfx::Paint fill(0xFFE4E4E4u);
    canvas.drawRect({0, 0, width, height}, fill);
    gfx::Paint line(0xFF8C8C8Cu);
    line.setAntiAlias(true);
    line.setStyle(gfx::Paint::Style::Stroke);
    line.setStrokeWidth(std::max(0.2f, std::min(width, height) / 100));
    canvas.drawRect({0, 0, width, height}, line);
    canvas.drawLine(0, 0, width, height, line);
    canvas.drawLine(width, 0, 0, height, line);
    return recorder.finishRecordingAsPicture();
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The user's sentence for a drawing that gave no picture.
std::string drawingFailure(gfx::SvgDrawFailure failure) {
    std::string reason = gfx::SvgDrawFailureReason(failure);
    return reason.empty() ? gfx::SvgDrawFailureReason(gfx::SvgDrawFailure::failed) : reason;
}

// Who hears of drawings that ended: a context is taken off before it goes,
// so a drawing never posts to one that went.
struct DrawingListeners {
    std::mutex mutex;
    std::vector<std::pair<QObject*, std::shared_ptr<std::function<void(const void*)>>>> listeners;
};
DrawingListeners& TheDrawingListeners() {
    static auto* listeners = new DrawingListeners;
    return *listeners;
}

void announceDrawingEnded(const void* contentKey) {
    DrawingListeners& all = TheDrawingListeners();
    const std::lock_guard lock(all.mutex);
    for (const auto& [context, ended] : all.listeners)
        QMetaObject::invokeMethod(context, [ended, contentKey] { (*ended)(contentKey); }, Qt::QueuedConnection);
}

} // namespace

std::vector<svg::SvgTransform> EmbeddedSvgElement::GetTransforms(const pugi::xml_node& element) {
    std::vector<pugi::xml_node> chain;
    for (pugi::xml_node at = element; at && at.type() == pugi::node_element; at = at.parent())
        chain.push_back(at);
    std::vector<svg::SvgTransform> transforms;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        const auto list = svg::SvgTransform::ParseList(svg::Attribute(*at, "transform").value_or(""));
        if (list)
            transforms.insert(transforms.end(), list->begin(), list->end());
    }
    return transforms;
}

SvgLength EmbeddedSvgElement::ConvertToMm(const SvgLength& value, std::optional<int> DPI) {
    float factor = 1;
    switch (value.Type) {
    case SvgUnitType::none:
    case SvgUnitType::pixel:
    case SvgUnitType::user:
        factor = DPI ? 25.4f / static_cast<float>(*DPI) : 0.2645833f;
        break;
    case SvgUnitType::inch:
        factor = 25.4f;
        break;
    case SvgUnitType::centimetre:
        factor = 10;
        break;
    case SvgUnitType::millimetre:
        factor = 1;
        break;
    case SvgUnitType::point:
        factor = 0.3527778f;
        break;
    case SvgUnitType::pica:
    case SvgUnitType::percentage:
        factor = 4.233333f;
        break;
    case SvgUnitType::em:
        factor = 0.1666667f;
        break;
    case SvgUnitType::ex:
        factor = 0.0833333f;
        break;
    }
    return SvgLength::Make(value.Value * factor, SvgUnitType::millimetre);
}

std::shared_ptr<svg::SvgDocument> EmbeddedSvgElement::CreateSvgDocumentFromSource(std::string_view svgStringAsUtf8Bytes) {
    return svg::SvgDocument::FromSource(bytesOf(svgStringAsUtf8Bytes));
}

bool EmbeddedSvgElement::HasSizeDefined(std::string_view svg) {
    const std::shared_ptr<svg::SvgDocument> doc = CreateSvgDocumentFromSource(svg);
    return !doc || !isOk(doc->Width());
}

std::unique_ptr<EmbeddedSvgElement> EmbeddedSvgElement::Create(std::string_view svg, std::optional<int> DPI,
                                                               std::string* whyNot, bool* tooSlow) {
    svg::SvgReadResult read = svg::SvgDocument::Read(bytesOf(svg));
    if (tooSlow) *tooSlow = read.tooSlow;
    const auto refuse = [whyNot](std::string reason) {
        if (whyNot) *whyNot = std::move(reason);
        return nullptr;
    };
    if (!read.document) return refuse(std::move(read.error));
    auto element = std::make_unique<EmbeddedSvgElement>();
    std::string failure;
    if (!FinishDrawn(*element, std::move(read.document), document::Base64::Encode(bytesOf(svg)), DPI, std::nullopt,
                     &failure)) {
        if (failure.empty()) return refuse("The SVG image has no size that can be drawn.");
        if (tooSlow) *tooSlow = true;
        return refuse(std::move(failure));
    }
    element->SetOpacity(1.0f);
    element->SetUsage(document::CraftingUsage::printing);
    return element;
}

std::optional<EmbeddedSvgElement::Drawing> EmbeddedSvgElement::Prepare(
    EmbeddedSvgElement& res, std::shared_ptr<svg::SvgDocument> doc, std::string data, std::optional<int> DPI,
    std::optional<std::pair<float, float>> storedSizeInMm) {
    if (!doc) return std::nullopt;
    const SvgLength w = doc->Width();
    const SvgLength h = doc->Height();
    const SvgViewBox viewBox = doc->ViewBox();
    const bool percent = w.Type == SvgUnitType::percentage || h.Type == SvgUnitType::percentage;
    if (percent && isOk(viewBox)) {
        if (res.UseOriginalWidthAndSizeInsteadConverted) {
            doc->SetWidth(SvgLength::Make(viewBox.Width, SvgUnitType::user));
            doc->SetHeight(SvgLength::Make(viewBox.Height, SvgUnitType::user));
        } else {
            doc->SetWidth(ConvertToMm(SvgLength::Make(viewBox.Width, SvgUnitType::pixel), DPI));
            doc->SetHeight(ConvertToMm(SvgLength::Make(viewBox.Height, SvgUnitType::pixel), DPI));
        }
    } else {
        // Without a usable viewBox one is made from the size in user units, so
        // that the picture and the cutting paths share one mapping and sizes
        // keep their units ("2in" stays two inches).
        if (!isOk(viewBox)) doc->SetViewBox({0, 0, toUserUnits(w), toUserUnits(h)});
        doc->SetWidth(ConvertToMm(w, DPI));
        doc->SetHeight(ConvertToMm(h, DPI));
    }
    if (storedSizeInMm) {
        doc->SetWidth(SvgLength::Make(storedSizeInMm->first, SvgUnitType::millimetre));
        doc->SetHeight(SvgLength::Make(storedSizeInMm->second, SvgUnitType::millimetre));
    }

    const float widthInMm = doc->Width().Value;
    const float heightInMm = doc->Height().Value;
    const SvgViewBox sized = doc->ViewBox();
    if (!isOk(sized) || !isOk(widthInMm) || !isOk(heightInMm)) return std::nullopt;
    const gfx::Matrix userToMm = doc->AspectRatio().Map(sized, widthInMm, heightInMm);
    // The renderer draws the viewBox from its own origin; the mapping takes it from there.
    Drawing drawing;
    drawing.viewBox = sized;
    drawing.viewportWidth = sized.Width;
    drawing.viewportHeight = sized.Height;
    drawing.transform = userToMm * gfx::Matrix::translate(sized.MinX, sized.MinY);
    drawing.cull = {0, 0, widthInMm, heightInMm};
    drawing.widthInMm = widthInMm;
    drawing.heightInMm = heightInMm;
    drawing.userToMm = userToMm;
    drawing.document = std::move(doc);

    auto content = std::make_shared<Content>();
    content->bounds = drawing.cull;
    content->imageData = std::move(data);
    content->userToMm = userToMm;
    res.m_content = std::move(content);
    res.m_widthInMm = widthInMm;
    res.m_heightInMm = heightInMm;
    return drawing;
}

bool EmbeddedSvgElement::FinishCreate(EmbeddedSvgElement& res, std::shared_ptr<svg::SvgDocument> doc, std::string data,
                                      std::optional<int> DPI, std::optional<std::pair<float, float>> storedSizeInMm) {
    return FinishDrawn(res, std::move(doc), std::move(data), DPI, storedSizeInMm, nullptr);
}

bool EmbeddedSvgElement::FinishDrawn(EmbeddedSvgElement& res, std::shared_ptr<svg::SvgDocument> doc, std::string data,
                                     std::optional<int> DPI, std::optional<std::pair<float, float>> storedSizeInMm,
                                     std::string* whyNot) {
    EmbeddedSvgElement made;
    made.UseOriginalWidthAndSizeInsteadConverted = res.UseOriginalWidthAndSizeInsteadConverted;
    const std::optional<Drawing> drawing = Prepare(made, std::move(doc), std::move(data), DPI, storedSizeInMm);
    if (!drawing) return false;
    gfx::SvgDrawFailure failure = gfx::SvgDrawFailure::none;
    const std::optional<gfx::Picture> picture = drawing->Draw(&failure);
    if (!picture) {
        if (whyNot) *whyNot = drawingFailure(failure);
        return false;
    }
    made.m_content->document = drawing->document;
    made.m_content->picture = *picture;
    made.m_content->bounds = picture->cullRect();
    res.m_content = std::move(made.m_content);
    res.m_widthInMm = made.m_widthInMm;
    res.m_heightInMm = made.m_heightInMm;
    return true;
}

void EmbeddedSvgElement::StartDrawing(const std::shared_ptr<Content>& content, Drawing drawing) {
    content->document = drawing.document;
    content->picture = placeholderPicture(drawing.widthInMm, drawing.heightInMm);
    content->drawing = true;
    std::weak_ptr<Content> weak = content;
    gfx::DetachedWork::Launch(
        [weak, drawing = std::move(drawing)] {
            gfx::SvgDrawFailure failure = gfx::SvgDrawFailure::cancelled;
            std::optional<gfx::Picture> picture;
            if (!gfx::CancelScope::Cancelled()) picture = drawing.Draw(&failure);
            const std::shared_ptr<Content> alive = weak.lock();
            if (!alive) return;
            {
                const std::lock_guard lock(alive->mutex);
                if (picture) {
                    alive->picture = *picture;
                    alive->painted.reset();
                } else {
                    alive->placeholderReason = drawingFailure(failure);
                    alive->gaveUp = true;
                }
                alive->drawing = false;
            }
            alive->ended.notify_all();
            announceDrawingEnded(alive.get());
        },
        content->dropped);
}

std::shared_ptr<const svg::SvgDocument> EmbeddedSvgElement::SvgDocument() const {
    return m_content ? m_content->document : nullptr;
}

std::optional<gfx::Picture> EmbeddedSvgElement::GetPicture() const {
    if (!m_content) return std::nullopt;
    const std::lock_guard lock(m_content->mutex);
    return m_content->picture;
}

bool EmbeddedSvgElement::IsDrawing() const {
    if (!m_content) return false;
    const std::lock_guard lock(m_content->mutex);
    return m_content->drawing;
}

bool EmbeddedSvgElement::DrawingGaveUp() const {
    if (!m_content) return false;
    const std::lock_guard lock(m_content->mutex);
    return m_content->gaveUp;
}

bool EmbeddedSvgElement::TakeFailureToTell() const {
    if (!m_content) return false;
    const std::lock_guard lock(m_content->mutex);
    if (!m_content->gaveUp || m_content->told) return false;
    m_content->told = true;
    return true;
}

bool EmbeddedSvgElement::WaitUntilDrawn(std::chrono::milliseconds wait) const {
    if (!m_content) return true;
    std::unique_lock lock(m_content->mutex);
    return m_content->ended.wait_for(lock, wait, [this] { return !m_content->drawing; });
}

void EmbeddedSvgElement::OnDrawingEnded(QObject* context, std::function<void(const void*)> ended) {
    if (!context || !ended) return;
    DrawingListeners& all = TheDrawingListeners();
    {
        const std::lock_guard lock(all.mutex);
        all.listeners.emplace_back(context, std::make_shared<std::function<void(const void*)>>(std::move(ended)));
    }
    QObject::connect(context, &QObject::destroyed, context, [context] {
        DrawingListeners& listeners = TheDrawingListeners();
        const std::lock_guard lock(listeners.mutex);
        std::erase_if(listeners.listeners, [context](const auto& listener) { return listener.first == context; });
    }, Qt::DirectConnection);
}

std::optional<gfx::Picture> EmbeddedSvgElement::GetPictureAt(float pixelsPerMm) const {
    if (!m_content || !(pixelsPerMm > 0)) return std::nullopt;
    if (!m_content->document || !PlaceholderReason().empty()) return GetPicture();
    const SvgViewBox sized = m_content->document->ViewBox();
    gfx::SvgPictureOptions options;
    options.maxPixelsPerUnit = pixelsPerMm;
    options.maxPixelSide = 4096;
    return gfx::renderSvgPicture(m_content->document->RenderText(sized), sized.Width, sized.Height,
                                 m_content->userToMm * gfx::Matrix::translate(sized.MinX, sized.MinY),
                                 m_content->bounds, options);
}

SvgViewBox EmbeddedSvgElement::GetDocumentViewBox() const {
    return m_content && m_content->document ? m_content->document->ViewBox() : SvgViewBox{};
}

std::string EmbeddedSvgElement::PlaceholderReason() const {
    if (!m_content) return {};
    const std::lock_guard lock(m_content->mutex);
    return m_content->placeholderReason;
}

gfx::Matrix EmbeddedSvgElement::UserUnitsToMm() const {
    return m_content ? m_content->userToMm : gfx::Matrix();
}

std::string EmbeddedSvgElement::ImageDataUri() const {
    return std::string(svgDataHeaderUri) + (m_content ? m_content->imageData : std::string());
}

std::unique_ptr<document::ICraftingDocumentElement> EmbeddedSvgElement::Clone() const {
    auto copy = std::make_unique<EmbeddedSvgElement>();
    copy->CopyLeafStateFrom(*this);
    copy->m_content = m_content;
    copy->m_widthInMm = m_widthInMm;
    copy->m_heightInMm = m_heightInMm;
    return copy;
}

std::optional<gfx::Rect> EmbeddedSvgElement::paintedBox() const {
    gfx::Picture picture;
    {
        const std::lock_guard lock(m_content->mutex);
        if (m_content->painted) return *m_content->painted;
        picture = m_content->picture;
    }
    const gfx::Rect cull = m_content->bounds;
    // A huge image is probed at a lower resolution rather than with a huge bitmap.
    const float scale = std::min(1.0f, kMaxProbePixels / std::max({cull.width(), cull.height(), 1.0f}));
    const int width = std::max(1, static_cast<int>(std::ceil(cull.width() * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(cull.height() * scale)));
    std::optional<gfx::Rect> found;
    gfx::Bitmap probe;
    if (probe.allocate(width, height, gfx::ColorType::ARGB32Premul)) {
        {
            gfx::Canvas canvas(probe);
            const gfx::Matrix toProbe = gfx::Matrix::scale(scale, scale);
            canvas.drawPicture(picture, &toProbe);
        }
        int minX = width, minY = height, maxX = -1, maxY = -1;
        const std::uint8_t* pixels = probe.pixels();
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = pixels + static_cast<size_t>(y) * probe.rowBytes();
            for (int x = 0; x < width; ++x) {
                if (row[x * 4 + 3] == 0) continue; // alpha of a little-endian ARGB word
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        if (maxX >= 0) found = gfx::Rect{minX / scale, minY / scale, (maxX + 1) / scale, (maxY + 1) / scale};
    }
    const std::lock_guard lock(m_content->mutex);
    // A picture that came meanwhile is scanned by the next call.
    if (picture.uniqueId() == m_content->picture.uniqueId()) m_content->painted = found;
    return found;
}

std::optional<gfx::Rect> EmbeddedSvgElement::TightTransformedBoundingRect() const {
    if (!m_content) return std::nullopt;
    const std::optional<gfx::Rect> painted = paintedBox();
    if (!painted) return m_content->bounds;
    return document::CraftingExtensions::GetTotalMatrix(this).mapRect(*painted);
}

std::optional<gfx::Rect> EmbeddedSvgElement::BoundingRectWithStrokesEtc(const gfx::Matrix& elementTotalMatrix) const {
    const gfx::Matrix own = document::CraftingExtensions::GetTotalMatrix(this);
    for (int i = 0; i < 9; ++i)
        if (std::abs(elementTotalMatrix[i] - own[i]) > 1e-7f) return BoundingRectFromTransformedWidthHeight(elementTotalMatrix);
    return TightTransformedBoundingRect();
}

gfx::Rect EmbeddedSvgElement::BoundingRectFromTransformedWidthHeight(const gfx::Matrix& matrix) const {
    return MappedBox(matrix, m_widthInMm, m_heightInMm);
}

void EmbeddedSvgElement::Draw(gfx::Canvas& canvas, const gfx::Matrix& ctm, CanvasDrawParams drawParams) const {
    if (!m_content) return;
    gfx::Paint base;
    base.setAntiAlias(drawParams.IsAntialiased);
    const std::optional<gfx::Paint> paint = document::ImageElementPaint(*this, Usage(), Opacity(), drawParams, base);
    if (paint) canvas.drawPicture(*GetPicture(), &ctm, &*paint);
}

void EmbeddedSvgElement::Read(const pugi::xml_node& node) {
    // Usage and opacity come with the common attributes; creating touches neither.
    const std::pair<float, float> size = ReadCommonAttributes(node);

    const std::optional<std::string_view> href = document::KyxReadErrors::Attribute(node, "xlink:href");
    constexpr std::string_view badData = "Bad image svg+xml href data";
    if (!href || !href->starts_with(svgDataHeaderUri)) throw document::CraftingDocumentOpenSaveException(std::string(badData));
    const std::string_view data = href->substr(svgDataHeaderUri.size());
    const std::optional<std::vector<std::uint8_t>> source = document::Base64::Decode(data);
    if (!source) throw document::CraftingDocumentOpenSaveException(std::string(badData));
    svg::SvgReadResult read = svg::SvgDocument::Read(*source);
    if (read.tooSlow) {
        // The design opens with the rest of its work; the picture's data is
        // kept and saved as it came, and a box of its size stands for it.
        if (!isOk(size.first) || !isOk(size.second))
            throw document::CraftingDocumentOpenSaveException(std::string(badData));
        auto content = std::make_shared<Content>();
        content->picture = placeholderPicture(size.first, size.second);
        content->bounds = {0, 0, size.first, size.second};
        content->imageData = std::string(data);
        content->placeholderReason = std::move(read.error);
        m_content = std::move(content);
        m_widthInMm = size.first;
        m_heightInMm = size.second;
        return;
    }
    // The file's size wins over one computed again without the DPI of insertion.
    // The design opens without waiting for the picture, which is drawn in the background.
    std::optional<Drawing> drawing = Prepare(*this, std::move(read.document), std::string(data), std::nullopt, size);
    if (!drawing) throw document::CraftingDocumentOpenSaveException(std::string(badData));
    StartDrawing(m_content, std::move(*drawing));
}

void EmbeddedSvgElement::Write(document::KyxXmlWriter& xtw, bool) const {
    WriteImageNode(xtw, m_widthInMm, m_heightInMm, svgDataHeaderUri, m_content ? std::string_view(m_content->imageData) : "");
}

} // namespace geometry
