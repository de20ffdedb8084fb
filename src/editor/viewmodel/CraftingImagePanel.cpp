#include "editor/viewmodel/CraftingImagePanel.h"

#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentImageElement.h"
#include "document/image/RasterImageElement.h"
#include "editor/imagewizard/InsertImageParameters.h"
#include "editor/imagewizard/InsertImageResult.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/NameLineBreaks.h"
#include "shell/helpers/ActionExtensions.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/Command.h"
#include "shell/viewmodels/FireAndForget.h"

#include <algorithm>
#include <cmath>

namespace editor {

using document::CraftingUsage;
using document::ICraftingDocument;
using document::PathPropertyState;

template <class T>
void CraftingImagePanel::Set(T& field, const T& value, const char* name) {
    if (field == value)
        return;
    field = value;
    RaisePropertyChanged(name);
}

CraftingImagePanel::CraftingImagePanel(CraftingMachineCanvasPageViewModel& vm) : m_vm(vm) {
    SetDelay(DebounceDelayInMilliseconds);
    SetImagePathItems();
}

CraftingImagePanel::~CraftingImagePanel() = default;

void CraftingImagePanel::SetDelay(int milliseconds) {
    m_guideOpacityDebouncer = std::make_unique<shell::Debouncer>(milliseconds);
}

QString CraftingImagePanel::Text(const char* key) const { return m_vm.Text(key); }

void CraftingImagePanel::SetImagePathItems() {
    m_imagePathItemSource = {{CraftingUsage::printing, Text("crafting_image_dropdown_print")},
                           {CraftingUsage::guide, Text("crafting_image_dropdown_guide")}};
}

void CraftingImagePanel::InitImageElementProperties() {
    ICraftingDocument* document = m_vm.CraftingDocument();
    int images = 0, svgs = 0, rasters = 0, objects = 0;
    if (document) {
        for (document::ICraftingDocumentElement* element : document->SelectedObjects()) {
            ++objects;
            if (!dynamic_cast<document::ICraftingDocumentImageElement*>(element))
                continue;
            ++images;
            if (element->ElementKind() == document::CraftingElementType::embeddedSvg)
                ++svgs;
            else if (element->ElementKind() == document::CraftingElementType::image)
                ++rasters;
        }
    }
    Set(m_isBreakApartVisible, svgs > 0, "IsBreakApartVisible");
    Set(m_isRemoveBackgroundVisible, rasters > 0, "IsRemoveBackgroundVisible");
    Set(m_isImageNameAvailable, images == 1, "IsImageNameAvailable");
    Set(m_isImageSVGType, svgs == images, "IsImageSVGType");
    Set(m_isImageBitmapType, rasters == images, "IsImageBitmapType");
    Set(m_isAddBorderToImageAvailable, objects == 1, "IsAddBorderToImageAvailable");
    GetImageElementProperties();
}

void CraftingImagePanel::GetImageElementProperties() {
    ICraftingDocument* document = m_vm.CraftingDocument();
    if (!document)
        return;
    SetCraftingImageName(QString::fromStdString(document->GetSelectedImageName()));
    const auto [state, usage] = document->GetSelectedImageElementsType();
    const bool mixed = state == PathPropertyState::mixed;
    Set(m_hasMixedImageTypes, mixed, "HasMixedImageTypes");
    const CraftingUsage shown = usage.value_or(CraftingUsage::printing);
    std::optional<std::size_t> row;
    for (std::size_t i = 0; i < m_imagePathItemSource.size() && !row; ++i)
        if (m_imagePathItemSource[i].Key == shown)
            row = i;
    if (!row && !m_imagePathItemSource.empty())
        row = 0;
    SetSelectedImagePathRow(row);
    SetHeading(shown, mixed);
    const auto [opacityState, opacity] = document->GetSelectedImagesGuideOpacity();
    m_hasMixedImageGuideOpacity = opacityState == PathPropertyState::mixed;
    SetImageGuideOpacity(opacity);
}

void CraftingImagePanel::SetHeading(CraftingUsage usage, bool mixed) {
    struct Heading {
        const char* name;
        std::optional<char16_t> icon;
        bool guideVisible;
        const char* help;
        const char* titleHelp;
    };
    static const Heading mixedHeading{"common_label_image", std::nullopt, false,
                                      "helpid_crafting_machine_canvas_edit_panel_image_mixed_types",
                                      "helpid_crafting_machine_canvas_image_panel_image_title_mixed_types"};
    static const Heading printHeading{"crafting_image_heading_image_print", PrintTabIcon, false,
                                      "helpid_crafting_machine_canvas_edit_panel_image_print",
                                      "helpid_crafting_machine_canvas_image_panel_image_print_title"};
    static const Heading guideHeading{"crafting_image_heading_image_guide", GuideTabIcon, true,
                                      "helpid_crafting_machine_canvas_edit_panel_image_guide",
                                      "helpid_crafting_machine_canvas_image_panel_image_guide_title"};
    const Heading* heading = mixed                             ? &mixedHeading
                             : usage == CraftingUsage::printing ? &printHeading
                             : usage == CraftingUsage::guide    ? &guideHeading
                                                                : nullptr;
    if (!heading)
        return;
    Set(m_selectedImagePathItemName, Text(heading->name), "SelectedImagePathItemName");
    if (heading->icon)
        Set(m_imageTabIcon, QString(QChar(*heading->icon)), "ImageTabIcon");
    Set(m_isImageGuideVisible, heading->guideVisible, "IsImageGuideVisible");
    Set(m_imageHelpID, QString::fromLatin1(heading->help), "ImageHelpID");
    Set(m_imageTitleHelpID, QString::fromLatin1(heading->titleHelp), "ImageTitleHelpID");
}

void CraftingImagePanel::SetSelectedImagePathRow(std::optional<std::size_t> row) {
    Set(m_selectedImagePathItem, row, "SelectedImagePathItem");
}

void CraftingImagePanel::SetImageGuideOpacity(float value) {
    if (!std::isfinite(value))
        return;
    Set(m_imageGuideOpacity, std::clamp(value, MinimumGuideOpacity, MaximumGuideOpacity), "ImageGuideOpacity");
}

void CraftingImagePanel::SetCraftingImageName(const QString& value) {
    Set(m_craftingImageName, value, "CraftingImageName");
}

void CraftingImagePanel::OnImagePathTypeChanged() {
    if (!m_selectedImagePathItem)
        return;
    const CraftingUsage usage = m_imagePathItemSource[*m_selectedImagePathItem].Key;
    if (m_vm.EditDocument([usage](ICraftingDocument& d) { return d.SetSelectedImageElementsType(usage); },
                          {true, false}))
        GetImageElementProperties();
}

void CraftingImagePanel::OnImageNameCompleted() {
    // Only trailing line breaks go: the entry's Enter adds them at the end.
    if (m_craftingImageName.isNull())
        return;
    qsizetype end = m_craftingImageName.size();
    while (end > 0 && IsNameLineBreak(m_craftingImageName[end - 1]))
        --end;
    SetCraftingImageName(m_craftingImageName.left(end));
}

void CraftingImagePanel::OnCraftingImageNameChanged() {
    if (!m_isImageNameAvailable)
        return;
    const std::string name = m_craftingImageName.toStdString();
    m_vm.EditDocument([&name](ICraftingDocument& d) { return d.SetSelectedImagesName(name); }, {false, false});
}

void CraftingImagePanel::OnCraftingImageGuideOpacityDebounced() {
    if (m_vm.IsUndoRedoPaused())
        return;
    const int count = ++m_guideOpacityCounter;
    m_guideOpacityDebouncer->Schedule([this, count] {
        if (m_guideOpacityCounter == count)
            OnCraftingImageGuideOpacityChanged();
    });
}

void CraftingImagePanel::OnCraftingImageGuideOpacityChanged() {
    // The first report after a mixed selection only ends the mixed state.
    if (m_hasMixedImageGuideOpacity) {
        m_hasMixedImageGuideOpacity = false;
        return;
    }
    const float opacity = m_imageGuideOpacity;
    m_vm.EditDocument([opacity](ICraftingDocument& d) { return d.SetSelectedImagesGuideOpacity(opacity); },
                      {true, false});
}

QVariantList CraftingImagePanel::ImagePathItemSource() const {
    QVariantList list;
    for (const ImagePathTypeItem& item : m_imagePathItemSource)
        list << QVariant::fromValue(item);
    return list;
}

QVariant CraftingImagePanel::SelectedImagePathItem() const {
    return m_selectedImagePathItem ? QVariant::fromValue(m_imagePathItemSource[*m_selectedImagePathItem]) : QVariant();
}

void CraftingImagePanel::SetSelectedImagePathItem(const QVariant& item) {
    if (item.metaType() != QMetaType::fromType<ImagePathTypeItem>())
        return;
    const CraftingUsage key = item.value<ImagePathTypeItem>().Key;
    for (std::size_t i = 0; i < m_imagePathItemSource.size(); ++i)
        if (m_imagePathItemSource[i].Key == key)
            SetSelectedImagePathRow(i);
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

QCoro::Task<> CraftingImagePanel::OnRemoveBackgroundCommand() {
    std::shared_ptr<const document::RasterImageElement> image = FirstSelectedRasterImage(m_vm.CraftingDocument());
    const std::shared_ptr<shell::INavigationService> navigation = m_vm.Services().navigation;
    if (!image || !navigation)
        co_return;
    co_await OpenWizardForRasterImage(navigation, std::move(image), SelectedInsertImageEnum::RemoveBackground);
}

QCoro::Task<> CraftingImagePanel::OnConvertToCuttingPaths() {
    std::shared_ptr<const document::RasterImageElement> image = FirstSelectedRasterImage(m_vm.CraftingDocument());
    if (image) {
        if (const std::shared_ptr<shell::INavigationService> navigation = m_vm.Services().navigation)
            co_await OpenWizardForRasterImage(navigation, std::move(image), SelectedInsertImageEnum::CutToPaths);
        co_return;
    }
    co_await m_vm.EditAroundConversion(&CraftingMachineCanvasPageViewModel::ConvertSelectedEmbeddedSvgsToCuttingPaths);
}

QCoro::Task<> CraftingImagePanel::OnConvertToPenPaths() {
    co_await m_vm.EditAroundConversion(&CraftingMachineCanvasPageViewModel::ConvertSelectedEmbeddedSvgsToPens);
}

shell::Command* CraftingImagePanel::MakeImagePathTypeChanged() {
    return new shell::Command([this](const QVariant&) { OnImagePathTypeChanged(); }, {}, this);
}

shell::Command* CraftingImagePanel::MakeRemoveBackgroundCommand() {
    return new shell::Command(
        [this](const QVariant&) { shell::FireAndForgetSafeAsync(OnRemoveBackgroundCommand()); }, {}, this);
}

shell::Command* CraftingImagePanel::MakeConvertToCuttingPaths() {
    return new shell::Command([this](const QVariant&) { shell::FireAndForgetSafeAsync(OnConvertToCuttingPaths()); }, {},
                              this);
}

shell::Command* CraftingImagePanel::MakeConvertToPenPaths() {
    return new shell::Command([this](const QVariant&) { shell::FireAndForgetSafeAsync(OnConvertToPenPaths()); }, {},
                              this);
}

shell::Command* CraftingImagePanel::MakeImageNameCompleted() {
    return new shell::Command([this](const QVariant&) { OnImageNameCompleted(); }, {}, this);
}

} // namespace editor
