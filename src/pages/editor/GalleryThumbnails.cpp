#include "pages/editor/GalleryThumbnails.h"

#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingElementDrawable.h"
#include "document/KyxThumbnailHelper.h"
#include "document/PathElement.h"

#include <QFile>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace editor {

namespace {

using document::KyxThumbnailHelper::ElementAndDrawable;

std::optional<QByteArray> Render(std::span<const ElementAndDrawable> elements) {
    const auto png = document::KyxThumbnailHelper::GetPngThumbnailFileBytesForElements(
        elements, {GalleryThumbnails::SizeInPixels, GalleryThumbnails::SizeInPixels}, {},
        document::KyxThumbnailHelper::MakePngFastEncoder());
    if (!png.bytes)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(png.bytes->data()), qsizetype(png.bytes->size()));
}

} // namespace

std::optional<QByteArray> GalleryThumbnails::RenderSample(const QString& path) {
    std::ifstream file(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot open " + path.toStdString());
    document::CraftingDocument doc;
    doc.OpenKYX(file);
    std::vector<ElementAndDrawable> drawables;
    for (document::ICraftingDocumentElement* element : document::CraftingExtensions::Enumerate(doc.RootElement())) {
        if (const auto* drawable = dynamic_cast<const document::ICraftingElementDrawable*>(element))
            drawables.emplace_back(element, drawable);
    }
    return Render(drawables);
}

std::optional<QByteArray> GalleryThumbnails::RenderPath(const document::PathElement& path) {
    auto* element = const_cast<document::PathElement*>(&path);
    const ElementAndDrawable pair{element, &path};
    return Render(std::span<const ElementAndDrawable>(&pair, 1));
}

} // namespace editor
