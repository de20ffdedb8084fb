// Raster image commands of the document, and the name, use and guide opacity
// of the selected images.
#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/StreamBytes.h"
#include "document/image/RasterImageElement.h"

namespace document {

namespace {

// Image files above this size are refused before decoding.
constexpr std::size_t kMaxImageFileBytes = 256u << 20;

std::unique_ptr<RasterImageElement> readImageFile(std::istream& stream) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadStreamBytes(stream, kMaxImageFileBytes);
    return bytes ? RasterImageElement::CreateFromImageFileBytes(*bytes) : nullptr;
}

[[noreturn]] void raiseUnreadableImage() {
    throw CraftingDocumentOpenSaveException("Unable to read the picture: not a PNG or JPEG image that can be decoded.");
}

std::vector<ImageLeafElement*> selectedImages(const CraftingDocument& doc) {
    std::vector<ImageLeafElement*> images;
    for (ICraftingDocumentElement* element : doc.SelectedObjects())
        if (auto* image = dynamic_cast<ImageLeafElement*>(element)) images.push_back(image);
    return images;
}

} // namespace

void CraftingDocument::InsertPngOrJpg(std::istream& stream, std::optional<std::string> objectName) {
    const std::unique_ptr<RasterImageElement> read = readImageFile(stream);
    if (!read) raiseUnreadableImage();
    InsertRasterImage(*read, std::move(objectName));
}

void CraftingDocument::InsertRasterImage(const RasterImageElement& picture, std::optional<std::string> objectName) {
    // A raster image's copy is a raster image.
    const std::unique_ptr<RasterImageElement> element(static_cast<RasterImageElement*>(picture.Clone().release()));
    element->SetName(objectName.value_or(""));
    const gfx::Rect b = *element->TightTransformedBoundingRect();
    if (_widthInMm == 0 || _heightInMm == 0) {
        ChangeDocumentSize(b.width() + 2 * IMAGE_PADDING, b.height() + 2 * IMAGE_PADDING);
    } else {
        const float s = std::min(0.9f * _widthInMm / std::max(b.width(), 1.0f), 0.9f * _heightInMm / std::max(b.height(), 1.0f));
        // A picture that already fits in 90 % of the canvas is never enlarged.
        if (s < 1) CraftingExtensions::TransformElement(element.get(), gfx::Matrix::scale(s, s));
    }
    Insert({element.get()}, element->TightTransformedBoundingRect()->center());
}

void CraftingDocument::SetPngOrJpgSizes(std::istream& stream) {
    std::unique_ptr<RasterImageElement> element = readImageFile(stream);
    if (!element) raiseUnreadableImage();
    const gfx::Rect b = *element->TightTransformedBoundingRect();
    if (_widthInMm == 0 || _heightInMm == 0) ChangeDocumentSize(b.width() + 2 * IMAGE_PADDING, b.height() + 2 * IMAGE_PADDING);
}

void CraftingDocument::EditPngOrJpg(std::istream& stream, std::optional<std::string>) {
    std::unique_ptr<RasterImageElement> element = readImageFile(stream);
    if (element) {
        SetSelectedImagesData(*element);
        return;
    }
    for (ImageLeafElement* image : selectedImages(*this))
        if (image->ElementKind() == CraftingElementType::image) raiseUnreadableImage();
}

bool CraftingDocument::SetSelectedImagesData(const RasterImageElement& rasterImageElement) {
    bool changed = false;
    for (ImageLeafElement* image : selectedImages(*this)) {
        auto* raster = dynamic_cast<RasterImageElement*>(image);
        if (!raster) continue;
        raster->SetImageData(std::string(rasterImageElement.ImageData()), rasterImageElement.Image(), rasterImageElement.WidthPx(),
                             rasterImageElement.HeightPx());
        changed = true;
    }
    return changed;
}

std::string CraftingDocument::GetSelectedImageName() const {
    const std::vector<ImageLeafElement*> images = selectedImages(*this);
    return images.size() == 1 ? images.front()->Name().value_or("") : std::string();
}

ICraftingDocument::SelectedValue<CraftingUsage> CraftingDocument::GetSelectedImageElementsType() const {
    SelectedValue<CraftingUsage> result{PathPropertyState::unknown, std::nullopt};
    for (ImageLeafElement* image : selectedImages(*this)) {
        if (!result.second)
            result = {PathPropertyState::on, image->ContainedUsage()};
        else if (*result.second != image->ContainedUsage())
            result.first = PathPropertyState::mixed;
    }
    return result;
}

std::pair<PathPropertyState, float> CraftingDocument::GetSelectedImagesGuideOpacity() const {
    std::pair<PathPropertyState, float> result{PathPropertyState::unknown, 0.0f};
    int count = 0;
    float sum = 0;
    for (ImageLeafElement* image : selectedImages(*this)) {
        if (image->ContainedUsage() != CraftingUsage::guide) continue;
        ++count;
        sum += image->Opacity();
        const float average = sum / static_cast<float>(count);
        if (result.first == PathPropertyState::unknown)
            result = {PathPropertyState::on, image->Opacity()};
        else if (result.first == PathPropertyState::mixed || average != result.second)
            result = {PathPropertyState::mixed, average};
    }
    return result;
}

bool CraftingDocument::SetSelectedImagesName(std::string_view name) {
    bool changed = false;
    for (ImageLeafElement* image : selectedImages(*this)) {
        if (image->Name() == name) continue;
        image->SetName(std::string(name));
        changed = true;
    }
    return changed;
}

bool CraftingDocument::SetSelectedImageElementsType(CraftingUsage usage) {
    if (usage == CraftingUsage::printing) return ConvertSelectedImageElementsToPrint();
    if (usage == CraftingUsage::guide) return ConvertSelectedImageElementsToGuide();
    return false;
}

bool CraftingDocument::ConvertSelectedImageElementsToPrint() {
    bool changed = false;
    for (ImageLeafElement* image : selectedImages(*this)) {
        if (image->ContainedUsage() == CraftingUsage::printing) continue;
        image->SetContainedUsage(CraftingUsage::printing);
        changed = true;
    }
    return changed;
}

bool CraftingDocument::ConvertSelectedImageElementsToGuide() {
    bool changed = false;
    for (ImageLeafElement* image : selectedImages(*this)) {
        if (image->ContainedUsage() == CraftingUsage::guide) continue;
        image->SetContainedUsage(CraftingUsage::guide);
        image->SetOpacity(0.5f);
        changed = true;
    }
    return changed;
}

bool CraftingDocument::SetSelectedImagesGuideOpacity(float opacity) {
    bool changed = false;
    for (ImageLeafElement* image : selectedImages(*this)) {
        if (image->ContainedUsage() != CraftingUsage::guide || image->Opacity() == opacity) continue;
        image->SetOpacity(opacity);
        changed = true;
    }
    return changed;
}

} // namespace document
