#pragma once
// The image panel's state and logic behind the editor view model's members:
// reading the selected images' usage, opacity and name, the buttons offered,
// and the usage, opacity and name edits (each one edit of the editor's
// pattern). Names raise on the view model.
#include "editor/viewmodel/ImagePathTypeItem.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace shell {
class Debouncer;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingImagePanel {
public:
    static constexpr int DebounceDelayInMilliseconds = 500;
    static constexpr float MinimumGuideOpacity = 0.1f;
    static constexpr float MaximumGuideOpacity = 0.9f;
    static constexpr char16_t PrintTabIcon = u'\uEA01';
    static constexpr char16_t GuideTabIcon = u'\uE9F8';

    explicit CraftingImagePanel(CraftingMachineCanvasPageViewModel& vm);
    ~CraftingImagePanel();
    CraftingImagePanel(const CraftingImagePanel&) = delete;
    CraftingImagePanel& operator=(const CraftingImagePanel&) = delete;

    // The opacity debounce; tests shorten it.
    void SetDelay(int milliseconds);

    void SetImagePathItems();
    void InitImageElementProperties();
    void GetImageElementProperties();
    void SetSelectedImagePathItem(std::optional<std::size_t> row);
    void SetImageGuideOpacity(float value);
    void SetCraftingImageName(const QString& value);

    void OnImagePathTypeChanged();
    void OnImageNameCompleted();
    void OnCraftingImageNameChanged();
    // The last move within the delay wins; nothing while an undo or redo
    // refreshes the panels.
    void OnCraftingImageGuideOpacityDebounced();
    void OnCraftingImageGuideOpacityChanged();

    std::vector<ImagePathTypeItem> ImagePathItemSource;
    std::optional<std::size_t> SelectedImagePathItem;
    bool HasMixedImageTypes = false;
    QString SelectedImagePathItemName;
    QString ImageTabIcon = QString(QChar(0xEA0A));
    QString ImageHelpID = QStringLiteral("helpid_crafting_machine_canvas_edit_panel_image_print");
    QString ImageTitleHelpID = QStringLiteral("helpid_crafting_machine_canvas_image_panel_image_print_title");
    bool IsImageGuideVisible = false;
    float ImageGuideOpacity = 0.5f;
    bool HasMixedImageGuideOpacity = false;
    QString CraftingImageName;
    bool IsImageNameAvailable = true;
    bool IsImageSVGType = true;
    bool IsImageBitmapType = true;
    bool IsAddBorderToImageAvailable = true;
    bool IsRemoveBackgroundVisible = false;
    bool IsBreakApartVisible = false;

private:
    template <class T>
    void Set(T& field, const T& value, const char* name);
    void SetHeading(document::CraftingUsage usage, bool mixed);
    QString Text(const char* key) const;

    CraftingMachineCanvasPageViewModel& m_vm;
    int m_guideOpacityCounter = 0;
    std::unique_ptr<shell::Debouncer> m_guideOpacityDebouncer;
};

} // namespace editor
