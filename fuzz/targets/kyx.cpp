// kyx files, along the road a user's file takes: a file that opens is
// measured and drawn as the editor measures and draws it, saves again with
// content sizes the format holds, opens from what it saved to the same text,
// and its thumbnail reads back as a picture.
#include "FuzzTarget.h"

#include "core/Decimal.h"
#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingElementDrawable.h"
#include "document/ICraftingElementLeaf.h"
#include "document/KyxThumbnailHelper.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "geometry/rendering/CanvasDrawParamsExtensions.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/Codec.h"
#include "gfx/PictureRecorder.h"

#include <sstream>
#include <vector>

namespace {

using document::ICraftingDocumentExtensions::OpenKYX;
using document::ICraftingDocumentExtensions::SaveKYX;

std::string attribute(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(" " + name + "=\"");
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + name.size() + 3;
    return text.substr(start, text.find('"', start) - start);
}

std::unique_ptr<document::ICraftingDocument> emptyDocument() {
    auto doc = document::CraftingDocument::Create();
    doc->SetupEmptyDocument(300, 200);
    return doc;
}

// The bounds the editor asks for as a file opens and at every edit.
void measure(const document::ICraftingDocument& doc) {
    for (document::ICraftingDocumentElement* element : doc.Elements()) {
        if (const auto* leaf = document::CraftingElementTypeExtension::AsLeaf(element)) {
            (void)leaf->TightTransformedBoundingRect();
            (void)leaf->BoundingRectWithStrokesEtc(document::CraftingExtensions::GetTotalMatrix(element));
        }
    }
}

// As the editor's canvas draws: each element recorded at the zoom that fits
// the sheet into the view, with its hairlines, then played back onto a tile.
void drawAsTheCanvas(const document::ICraftingDocument& doc) {
    constexpr float kScale = 3.4f;
    constexpr float kDensity = 1.25f;
    geometry::CanvasDrawParams params;
    params.IsAntialiased = true;
    geometry::CanvasDrawParamsExtensions::SetupUnitConversion(
        params, [](gfx::Point view) { return view * (1 / kScale); }, kDensity);
    gfx::Bitmap tile;
    if (!tile.allocate(256, 256, gfx::ColorType::ARGB32Premul))
        return;
    gfx::Canvas onTile(tile);
    gfx::PictureRecorder recorder;
    for (const document::ElementAndTransform& pair : doc.ElementsAndTransforms()) {
        const auto* drawable = dynamic_cast<const document::ICraftingElementDrawable*>(pair.first);
        if (!drawable || pair.first->IsHidden())
            continue;
        gfx::Canvas& canvas = recorder.beginRecording(gfx::Rect::fromLTRB(-1e9f, -1e9f, 1e9f, 1e9f));
        canvas.setMatrix(gfx::Matrix::scale(kScale, kScale));
        drawable->Draw(canvas, pair.second, params);
        const gfx::Picture picture = recorder.finishRecordingAsPicture();
        onTile.drawPicture(picture);
    }
}

} // namespace

STITCHWORK_FUZZ_TARGET(kyx) {
    auto doc = emptyDocument();
    try {
        OpenKYX(*doc, fuzzing::Text(input));
    } catch (const document::CraftingDocumentOpenSaveException&) {
        return;
    }
    measure(*doc);
    drawAsTheCanvas(*doc);
    const std::string saved = SaveKYX(*doc, false);
    for (const char* name : {"content-bounding-width-in-mm", "content-bounding-height-in-mm"})
        FUZZ_CHECK(core::Decimal::parse(attribute(saved, name)));
    auto again = emptyDocument();
    OpenKYX(*again, saved);
    FUZZ_CHECK(SaveKYX(*again, false) == saved);
    // The recent-files list shows the thumbnail the save stored.
    std::istringstream stream(saved);
    if (const auto thumbnail = document::KyxThumbnailHelper::ExtractPngThumbnailFromKyxStream(stream))
        FUZZ_CHECK(!gfx::Codec::decode(thumbnail->png).image.isNull());
}
