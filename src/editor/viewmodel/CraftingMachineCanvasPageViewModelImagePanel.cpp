// The image panel's members of the editor view model, the editor's side of the
// insert-image wizard (inserting its result, replacing a bitmap) and the
// conversions of embedded SVG images into print, pen or cutting paths.
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/image/RasterImageElement.h"
#include "editor/imagewizard/InsertImageParameters.h"
#include "editor/imagewizard/InsertImageResult.h"
#include "editor/viewmodel/CraftingImagePanel.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "core/IPreferences.h"
#include "geometry/svg/ExtractedPathsResult.h"
#include "gfx/PngEncoder.h"
#include "shell/colours/ICraftingLastUsedColors.h"
#include "shell/helpers/PageDialogServiceExtension.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <sstream>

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

QVariantList CraftingMachineCanvasPageViewModel::ImagePathItemSource() const {
    QVariantList list;
    for (const ImagePathTypeItem& item : m_imagePanel->ImagePathItemSource)
        list << QVariant::fromValue(item);
    return list;
}

QVariant CraftingMachineCanvasPageViewModel::SelectedImagePathItem() const {
    const std::optional<std::size_t> row = m_imagePanel->SelectedImagePathItem;
    return row ? QVariant::fromValue(m_imagePanel->ImagePathItemSource[*row]) : QVariant();
}

void CraftingMachineCanvasPageViewModel::SetSelectedImagePathItem(const QVariant& item) {
    if (item.metaType() != QMetaType::fromType<ImagePathTypeItem>())
        return;
    const document::CraftingUsage key = item.value<ImagePathTypeItem>().Key;
    const std::vector<ImagePathTypeItem>& rows = m_imagePanel->ImagePathItemSource;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Key == key)
            m_imagePanel->SetSelectedImagePathItem(i);
}

bool CraftingMachineCanvasPageViewModel::HasMixedImageTypes() const { return m_imagePanel->HasMixedImageTypes; }
QString CraftingMachineCanvasPageViewModel::SelectedImagePathItemName() const {
    return m_imagePanel->SelectedImagePathItemName;
}
QString CraftingMachineCanvasPageViewModel::ImageTabIcon() const { return m_imagePanel->ImageTabIcon; }
QString CraftingMachineCanvasPageViewModel::ImageHelpID() const { return m_imagePanel->ImageHelpID; }
QString CraftingMachineCanvasPageViewModel::ImageTitleHelpID() const { return m_imagePanel->ImageTitleHelpID; }
bool CraftingMachineCanvasPageViewModel::IsImageGuideVisible() const { return m_imagePanel->IsImageGuideVisible; }
float CraftingMachineCanvasPageViewModel::ImageGuideOpacity() const { return m_imagePanel->ImageGuideOpacity; }
void CraftingMachineCanvasPageViewModel::SetImageGuideOpacity(float value) { m_imagePanel->SetImageGuideOpacity(value); }
bool CraftingMachineCanvasPageViewModel::HasMixedImageGuideOpacity() const {
    return m_imagePanel->HasMixedImageGuideOpacity;
}
QString CraftingMachineCanvasPageViewModel::CraftingImageName() const { return m_imagePanel->CraftingImageName; }
void CraftingMachineCanvasPageViewModel::SetCraftingImageName(const QString& value) {
    m_imagePanel->SetCraftingImageName(value);
}
bool CraftingMachineCanvasPageViewModel::IsImageNameAvailable() const { return m_imagePanel->IsImageNameAvailable; }
bool CraftingMachineCanvasPageViewModel::IsImageSVGType() const { return m_imagePanel->IsImageSVGType; }
bool CraftingMachineCanvasPageViewModel::IsImageBitmapType() const { return m_imagePanel->IsImageBitmapType; }
bool CraftingMachineCanvasPageViewModel::IsAddBorderToImageAvailable() const {
    return m_imagePanel->IsAddBorderToImageAvailable;
}
bool CraftingMachineCanvasPageViewModel::IsRemoveBackgroundVisible() const {
    return m_imagePanel->IsRemoveBackgroundVisible;
}
bool CraftingMachineCanvasPageViewModel::IsBreakApartVisible() const { return m_imagePanel->IsBreakApartVisible; }

void CraftingMachineCanvasPageViewModel::SetImagePathItems() { m_imagePanel->SetImagePathItems(); }
void CraftingMachineCanvasPageViewModel::InitImageElementProperties() { m_imagePanel->InitImageElementProperties(); }
void CraftingMachineCanvasPageViewModel::GetImageElementProperties() { m_imagePanel->GetImageElementProperties(); }
void CraftingMachineCanvasPageViewModel::OnImagePathTypeChanged() { m_imagePanel->OnImagePathTypeChanged(); }
void CraftingMachineCanvasPageViewModel::OnImageNameCompleted() { m_imagePanel->OnImageNameCompleted(); }
void CraftingMachineCanvasPageViewModel::OnCraftingImageNameChanged() { m_imagePanel->OnCraftingImageNameChanged(); }
void CraftingMachineCanvasPageViewModel::OnCraftingImageGuideOpacityDebounced() {
    m_imagePanel->OnCraftingImageGuideOpacityDebounced();
}

void CraftingMachineCanvasPageViewModel::InsertImage(const InsertImageResult& result) {
    if (!m_document)
        return;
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
    case InsertImageFileType::SVG: {
        if (!result.FileResult)
            return;
        std::istringstream stream(result.FileResult->toStdString());
        const int dpi = m_services.preferences ? m_services.preferences->Get(QStringLiteral("DPIforSVG"), 96) : 96;
        m_document->InsertSVG(stream, ElementName(result.FileName), dpi);
        return;
    }
    default: return;
    }
    if (!bytes)
        return;
    std::istringstream stream(std::move(*bytes));
    m_document->InsertPngOrJpg(stream, ElementName(result.FileName));
}

void CraftingMachineCanvasPageViewModel::EditImage(const InsertImageResult& result) {
    if (!m_document || result.Type != InsertImageFileType::RASTERIMAGE || result.Image.isNull())
        return;
    std::optional<std::string> bytes = PngBytes(result.Image);
    if (!bytes)
        return;
    std::istringstream stream(std::move(*bytes));
    m_document->EditPngOrJpg(stream, ElementName(result.FileName));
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

QCoro::Task<> CraftingMachineCanvasPageViewModel::OnConvertToPenPaths() {
    co_await EditAroundConversion(&CraftingMachineCanvasPageViewModel::ConvertSelectedEmbeddedSvgsToPens);
}

namespace {

// The first selected element when it is a raster image, as the copy the wizard gets.
std::shared_ptr<const document::RasterImageElement> FirstSelectedRasterImage(ICraftingDocument* document) {
    if (!document)
        return nullptr;
    for (document::ICraftingDocumentElement* element : document->SelectedObjects()) {
        const auto* raster = dynamic_cast<const document::RasterImageElement*>(element);
        if (!raster)
            return nullptr;
        std::unique_ptr<document::ICraftingDocumentElement> copy = raster->Clone();
        auto* copied = dynamic_cast<document::RasterImageElement*>(copy.get());
        if (!copied)
            return nullptr;
        copy.release();
        return std::shared_ptr<const document::RasterImageElement>(copied);
    }
    return nullptr;
}

QCoro::Task<> OpenWizardForRasterImage(std::shared_ptr<shell::INavigationService> navigation,
                                       std::shared_ptr<const document::RasterImageElement> image,
                                       SelectedInsertImageEnum option) {
    namespace P = InsertImageParameters;
    shell::NavigationParameters parameters;
    parameters.Add(QString::fromLatin1(P::RasterImageElement), QVariant::fromValue(image));
    parameters.Add(QString::fromLatin1(P::Type), QVariant::fromValue(InsertImageFileType::RASTERIMAGE));
    parameters.Add(QString::fromLatin1(P::SelectedInsertImageEnum), QVariant::fromValue(option));
    const shell::NavigationResult result = co_await navigation->NavigateAsync(QString::fromLatin1(P::PageName), parameters);
    Q_UNUSED(result);
}

} // namespace

QCoro::Task<> CraftingMachineCanvasPageViewModel::OnRemoveBackgroundCommand() {
    std::shared_ptr<const document::RasterImageElement> image = FirstSelectedRasterImage(m_document.get());
    if (!image || !m_services.navigation)
        co_return;
    co_await OpenWizardForRasterImage(m_services.navigation, std::move(image), SelectedInsertImageEnum::RemoveBackground);
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::OnConvertToCuttingPaths() {
    std::shared_ptr<const document::RasterImageElement> image = FirstSelectedRasterImage(m_document.get());
    if (image) {
        if (m_services.navigation)
            co_await OpenWizardForRasterImage(m_services.navigation, std::move(image), SelectedInsertImageEnum::CutToPaths);
        co_return;
    }
    co_await EditAroundConversion(&CraftingMachineCanvasPageViewModel::ConvertSelectedEmbeddedSvgsToCuttingPaths);
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeImagePathTypeChanged() {
    return MakeCommand([this] { OnImagePathTypeChanged(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeRemoveBackgroundCommand() {
    return MakeCommand([this] { shell::FireAndForgetSafeAsync(OnRemoveBackgroundCommand()); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeConvertToCuttingPaths() {
    return MakeCommand([this] { shell::FireAndForgetSafeAsync(OnConvertToCuttingPaths()); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeConvertToPenPaths() {
    return MakeCommand([this] { shell::FireAndForgetSafeAsync(OnConvertToPenPaths()); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeImageNameCompleted() {
    return MakeCommand([this] { OnImageNameCompleted(); });
}

} // namespace editor
