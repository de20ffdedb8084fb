// The page's image edits: the insert-image wizard's results (inserting an
// image, replacing a bitmap) and the conversions of embedded SVG images into
// print, pen or cutting paths with their edit pattern.
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/image/RasterImageElement.h"
#include "editor/imagewizard/InsertImageResult.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "core/IPreferences.h"
#include "geometry/svg/ExtractedPathsResult.h"
#include "gfx/PngEncoder.h"
#include "shell/colours/ICraftingLastUsedColors.h"
#include "shell/helpers/PageDialogServiceExtension.h"

#include <span>
#include <sstream>
#include <stdexcept>

namespace editor {

using document::ICraftingDocument;
using geometry::ExtractPathsStatus;

namespace {

// The conversions and the texts of their no-paths alert.
struct Conversion {
    ExtractPathsStatus (ICraftingDocument::*convert)();
    const char* title;
    const char* message;
    bool pens;
};

constexpr Conversion toPrints{&ICraftingDocument::ConvertSelectedEmbeddedSvgsToPrints, "crafting_convert_to_prints",
                              "crafting_svgs_to_prints_error_no_paths_found", false};
constexpr Conversion toPens{&ICraftingDocument::ConvertSelectedEmbeddedSvgsToPens, "crafting_convert_to_pen_paths",
                            "crafting_svgs_to_pen_paths_error_no_paths_found", true};
constexpr Conversion toCuttingPaths{&ICraftingDocument::ConvertSelectedEmbeddedSvgsToCuttingPaths,
                                    "crafting_convert_to_cutting_paths",
                                    "crafting_svgs_to_cutting_paths_error_no_paths_found", false};

std::optional<std::string> ElementName(const QString& fileName) {
    return fileName.isNull() ? std::nullopt : std::optional<std::string>(fileName.toStdString());
}

// PNG has no quality setting: the encoder's default settings.
std::optional<std::string> PngBytes(const gfx::Image& image) {
    const std::optional<std::vector<std::uint8_t>> png = gfx::PngEncoder::encode(image);
    if (!png)
        return std::nullopt;
    return std::string(png->begin(), png->end());
}

} // namespace

CraftingMachineCanvasPageViewModel::PreparedPicture
CraftingMachineCanvasPageViewModel::PreparePicture(const InsertImageResult& result) {
    std::optional<std::string> bytes;
    switch (result.Type) {
    case InsertImageFileType::RASTERIMAGE:
        if (!result.Image.isNull())
            bytes = PngBytes(result.Image);
        break;
    case InsertImageFileType::PNG:
    case InsertImageFileType::JPG:
        // A decoded picture (maybe without its background) enters as PNG.
        if (!result.Image.isNull())
            bytes = PngBytes(result.Image);
        else if (result.FileResult)
            bytes = result.FileResult->toStdString();
        break;
    default: break;
    }
    if (!bytes)
        return {};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    return {true, document::RasterImageElement::CreateFromImageFileBytes(std::span(data, bytes->size()))};
}

void CraftingMachineCanvasPageViewModel::InsertImage(const InsertImageResult& result) {
    InsertImage(result, result.Type == InsertImageFileType::SVG ? PreparedPicture{} : PreparePicture(result));
}

void CraftingMachineCanvasPageViewModel::InsertImage(const InsertImageResult& result,
                                                     const PreparedPicture& prepared) {
    if (!m_document)
        return;
    if (result.Type == InsertImageFileType::SVG) {
        if (!result.FileResult)
            return;
        std::istringstream stream(result.FileResult->toStdString());
        const int dpi = m_services.preferences ? m_services.preferences->Get(QStringLiteral("DPIforSVG"), 96) : 96;
        m_document->InsertSVG(stream, ElementName(result.FileName), dpi);
        return;
    }
    if (!prepared.hasBytes)
        return;
    if (!prepared.element)
        throw std::runtime_error("The wizard's picture does not decode");
    m_document->InsertRasterImage(*prepared.element, ElementName(result.FileName));
}

void CraftingMachineCanvasPageViewModel::EditImage(const InsertImageResult& result) {
    EditImage(result, result.Type == InsertImageFileType::RASTERIMAGE ? PreparePicture(result) : PreparedPicture{});
}

void CraftingMachineCanvasPageViewModel::EditImage(const InsertImageResult& result, const PreparedPicture& prepared) {
    if (!m_document || result.Type != InsertImageFileType::RASTERIMAGE || !prepared.element)
        return;
    m_document->SetSelectedImagesData(*prepared.element);
}

namespace {

// The document's conversion, then pens for pen paths and the paths' material
// colours recorded; the no-paths alert is awaited and answers false.
QCoro::Task<bool> ConvertEmbeddedSvgs(std::shared_ptr<ICraftingDocument> document,
                                      std::shared_ptr<shell::IPageDialogService> dialogs,
                                      std::shared_ptr<shell::ICraftingLastUsedColors> colours,
                                      std::vector<CraftingPathPenTypeItem> pens, Conversion conversion,
                                      QString title, QString message, QString ok) {
    if (!document)
        co_return false;
    if (((*document).*conversion.convert)() == ExtractPathsStatus::failed_no_valid_paths_found) {
        if (dialogs)
            co_await shell::PageDialogServiceExtension::DisplayAlertOnMainThreadAsync(*dialogs, title, message, ok);
        co_return false;
    }
    if (conversion.pens) {
        if (pens.empty())
            document->SetSelectedPathsPenType(std::string(), 1.0f);
        else
            document->SetSelectedPathsPenType(pens.front().Key.toStdString(), pens.front().PenWidth);
    }
    if (colours) {
        for (document::ICraftingDocumentElement* element : document->SelectedObjects())
            if (auto* path = dynamic_cast<document::ICraftingDocumentPathElement*>(element)) {
                const document::CraftingDocumentRGB c = path->MaterialColor();
                colours->AddColor({c.r, c.g, c.b});
            }
    }
    co_return true;
}

} // namespace

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::ConvertSelectedEmbeddedSvgsToPrints() {
    return ConvertEmbeddedSvgs(m_document, m_services.dialogs, m_services.lastUsedColors, {}, toPrints,
                               Text(toPrints.title), Text(toPrints.message), Text("emb_btn_ok"));
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::ConvertSelectedEmbeddedSvgsToPens() {
    return ConvertEmbeddedSvgs(m_document, m_services.dialogs, m_services.lastUsedColors,
                               m_pathPanel->PenRows(), toPens, Text(toPens.title),
                               Text(toPens.message), Text("emb_btn_ok"));
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::ConvertSelectedEmbeddedSvgsToCuttingPaths() {
    return ConvertEmbeddedSvgs(m_document, m_services.dialogs, m_services.lastUsedColors, {}, toCuttingPaths,
                               Text(toCuttingPaths.title), Text(toCuttingPaths.message), Text("emb_btn_ok"));
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::EditAroundConversion(
    QCoro::Task<bool> (CraftingMachineCanvasPageViewModel::*convert)()) {
    if (!m_document)
        co_return;
    const QPointer<CraftingMachineCanvasPageViewModel> self(this);
    const std::shared_ptr<ICraftingDocument> document = m_document;
    const std::function<void()> addUndo = document->MakeAddPreUndoFunction();
    const auto [restore, unused] = document->CloneElementsBeforeMutation();
    const bool converted = co_await (this->*convert)();
    if (!self || self->m_document != document)
        co_return;
    if (!converted) {
        restore();
        co_return;
    }
    addUndo();
    BumpSvgElementCounter();
    BumpSelectedSvgElementCounter();
    Update_PopulateFilmstrip_SaveKYX();
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::OnBreakApart() {
    co_await EditAroundConversion(&CraftingMachineCanvasPageViewModel::ConvertSelectedEmbeddedSvgsToPrints);
}

} // namespace editor
