#include "editor/viewmodel/CraftingImagePanel.h"

#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentImageElement.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/NameLineBreaks.h"
#include "shell/helpers/ActionExtensions.h"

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
    m_vm.RaisePropertyChanged(name);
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
    ImagePathItemSource = {{CraftingUsage::printing, Text("crafting_image_dropdown_print")},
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
    Set(IsBreakApartVisible, svgs > 0, "IsBreakApartVisible");
    Set(IsRemoveBackgroundVisible, rasters > 0, "IsRemoveBackgroundVisible");
    Set(IsImageNameAvailable, images == 1, "IsImageNameAvailable");
    Set(IsImageSVGType, svgs == images, "IsImageSVGType");
    Set(IsImageBitmapType, rasters == images, "IsImageBitmapType");
    Set(IsAddBorderToImageAvailable, objects == 1, "IsAddBorderToImageAvailable");
    GetImageElementProperties();
}

void CraftingImagePanel::GetImageElementProperties() {
    ICraftingDocument* document = m_vm.CraftingDocument();
    if (!document)
        return;
    SetCraftingImageName(QString::fromStdString(document->GetSelectedImageName()));
    const auto [state, usage] = document->GetSelectedImageElementsType();
    const bool mixed = state == PathPropertyState::mixed;
    Set(HasMixedImageTypes, mixed, "HasMixedImageTypes");
    const CraftingUsage shown = usage.value_or(CraftingUsage::printing);
    std::optional<std::size_t> row;
    for (std::size_t i = 0; i < ImagePathItemSource.size() && !row; ++i)
        if (ImagePathItemSource[i].Key == shown)
            row = i;
    if (!row && !ImagePathItemSource.empty())
        row = 0;
    SetSelectedImagePathItem(row);
    SetHeading(shown, mixed);
    const auto [opacityState, opacity] = document->GetSelectedImagesGuideOpacity();
    HasMixedImageGuideOpacity = opacityState == PathPropertyState::mixed;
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
    Set(SelectedImagePathItemName, Text(heading->name), "SelectedImagePathItemName");
    if (heading->icon)
        Set(ImageTabIcon, QString(QChar(*heading->icon)), "ImageTabIcon");
    Set(IsImageGuideVisible, heading->guideVisible, "IsImageGuideVisible");
    Set(ImageHelpID, QString::fromLatin1(heading->help), "ImageHelpID");
    Set(ImageTitleHelpID, QString::fromLatin1(heading->titleHelp), "ImageTitleHelpID");
}

void CraftingImagePanel::SetSelectedImagePathItem(std::optional<std::size_t> row) {
    Set(SelectedImagePathItem, row, "SelectedImagePathItem");
}

void CraftingImagePanel::SetImageGuideOpacity(float value) {
    if (!std::isfinite(value))
        return;
    Set(ImageGuideOpacity, std::clamp(value, MinimumGuideOpacity, MaximumGuideOpacity), "ImageGuideOpacity");
}

void CraftingImagePanel::SetCraftingImageName(const QString& value) {
    Set(CraftingImageName, value, "CraftingImageName");
}

void CraftingImagePanel::OnImagePathTypeChanged() {
    if (!SelectedImagePathItem)
        return;
    const CraftingUsage usage = ImagePathItemSource[*SelectedImagePathItem].Key;
    if (m_vm.EditDocument([usage](ICraftingDocument& d) { return d.SetSelectedImageElementsType(usage); },
                          {true, false}))
        GetImageElementProperties();
}

void CraftingImagePanel::OnImageNameCompleted() {
    // Only trailing line breaks go: the entry's Enter adds them at the end.
    if (CraftingImageName.isNull())
        return;
    qsizetype end = CraftingImageName.size();
    while (end > 0 && IsNameLineBreak(CraftingImageName[end - 1]))
        --end;
    SetCraftingImageName(CraftingImageName.left(end));
}

void CraftingImagePanel::OnCraftingImageNameChanged() {
    if (!IsImageNameAvailable)
        return;
    const std::string name = CraftingImageName.toStdString();
    m_vm.EditDocument([&name](ICraftingDocument& d) { return d.SetSelectedImagesName(name); }, {false, false});
}

void CraftingImagePanel::OnCraftingImageGuideOpacityDebounced() {
    if (m_vm.m_pauseAddUndoRedo > 0)
        return;
    const int count = ++m_guideOpacityCounter;
    m_guideOpacityDebouncer->Schedule([this, count] {
        if (m_guideOpacityCounter == count)
            OnCraftingImageGuideOpacityChanged();
    });
}

void CraftingImagePanel::OnCraftingImageGuideOpacityChanged() {
    // The first report after a mixed selection only ends the mixed state.
    if (HasMixedImageGuideOpacity) {
        HasMixedImageGuideOpacity = false;
        return;
    }
    const float opacity = ImageGuideOpacity;
    m_vm.EditDocument([opacity](ICraftingDocument& d) { return d.SetSelectedImagesGuideOpacity(opacity); },
                      {true, false});
}

} // namespace editor
