#pragma once
// The image panel of the editor's right panel: reading the selected images'
// usage (print or guide), opacity and name, the buttons offered, and the
// usage, debounced guide opacity and name edits (each one edit of the page's
// pattern); the image buttons open the insert-image wizard or convert
// embedded SVGs through the page.
#include "editor/viewmodel/ImagePathTypeItem.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace shell {
class Command;
class Debouncer;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingImagePanel : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor page")
    Q_PROPERTY(QVariantList ImagePathItemSource READ ImagePathItemSource CONSTANT)
    Q_PROPERTY(QVariant SelectedImagePathItem READ SelectedImagePathItem WRITE SetSelectedImagePathItem NOTIFY SelectedImagePathItemChanged)
    Q_PROPERTY(bool HasMixedImageTypes READ HasMixedImageTypes NOTIFY HasMixedImageTypesChanged)
    Q_PROPERTY(QString SelectedImagePathItemName READ SelectedImagePathItemName NOTIFY SelectedImagePathItemNameChanged)
    Q_PROPERTY(QString ImageTabIcon READ ImageTabIcon NOTIFY ImageTabIconChanged)
    Q_PROPERTY(QString ImageHelpID READ ImageHelpID NOTIFY ImageHelpIDChanged)
    Q_PROPERTY(QString ImageTitleHelpID READ ImageTitleHelpID NOTIFY ImageTitleHelpIDChanged)
    Q_PROPERTY(bool IsImageGuideVisible READ IsImageGuideVisible NOTIFY IsImageGuideVisibleChanged)
    Q_PROPERTY(float ImageGuideOpacity READ ImageGuideOpacity WRITE SetImageGuideOpacity NOTIFY ImageGuideOpacityChanged)
    Q_PROPERTY(QString CraftingImageName READ CraftingImageName WRITE SetCraftingImageName NOTIFY CraftingImageNameChanged)
    Q_PROPERTY(bool IsImageNameAvailable READ IsImageNameAvailable NOTIFY IsImageNameAvailableChanged)
    Q_PROPERTY(bool IsImageSVGType READ IsImageSVGType NOTIFY IsImageSVGTypeChanged)
    Q_PROPERTY(bool IsImageBitmapType READ IsImageBitmapType NOTIFY IsImageBitmapTypeChanged)
    Q_PROPERTY(bool IsAddBorderToImageAvailable READ IsAddBorderToImageAvailable NOTIFY IsAddBorderToImageAvailableChanged)
    Q_PROPERTY(bool IsRemoveBackgroundVisible READ IsRemoveBackgroundVisible NOTIFY IsRemoveBackgroundVisibleChanged)
    Q_PROPERTY(bool IsBreakApartVisible READ IsBreakApartVisible NOTIFY IsBreakApartVisibleChanged)
    Q_PROPERTY(shell::Command* ImagePathTypeChanged READ MakeImagePathTypeChanged CONSTANT)
    Q_PROPERTY(shell::Command* RemoveBackgroundCommand READ MakeRemoveBackgroundCommand CONSTANT)
    Q_PROPERTY(shell::Command* ConvertToCuttingPaths READ MakeConvertToCuttingPaths CONSTANT)
    Q_PROPERTY(shell::Command* ConvertToPenPaths READ MakeConvertToPenPaths CONSTANT)
    Q_PROPERTY(shell::Command* ImageNameCompleted READ MakeImageNameCompleted CONSTANT)

public:
    static constexpr int DebounceDelayInMilliseconds = 500;
    static constexpr float MinimumGuideOpacity = 0.1f;
    static constexpr float MaximumGuideOpacity = 0.9f;
    static constexpr char16_t PrintTabIcon = u'\uEA01';
    static constexpr char16_t GuideTabIcon = u'\uE9F8';

    explicit CraftingImagePanel(CraftingMachineCanvasPageViewModel& vm);
    ~CraftingImagePanel() override;

    // The opacity debounce; tests shorten it.
    void SetDelay(int milliseconds);

    QVariantList ImagePathItemSource() const;
    // The chosen row (an ImagePathTypeItem), found again by its key.
    QVariant SelectedImagePathItem() const;
    void SetSelectedImagePathItem(const QVariant& item);
    bool HasMixedImageTypes() const { return m_hasMixedImageTypes; }
    QString SelectedImagePathItemName() const { return m_selectedImagePathItemName; }
    QString ImageTabIcon() const { return m_imageTabIcon; }
    QString ImageHelpID() const { return m_imageHelpID; }
    QString ImageTitleHelpID() const { return m_imageTitleHelpID; }
    bool IsImageGuideVisible() const { return m_isImageGuideVisible; }
    float ImageGuideOpacity() const { return m_imageGuideOpacity; }
    // Not a number or infinite is ignored; anything else is held to 0.1..0.9.
    void SetImageGuideOpacity(float value);
    // Stored without a notification.
    bool HasMixedImageGuideOpacity() const { return m_hasMixedImageGuideOpacity; }
    QString CraftingImageName() const { return m_craftingImageName; }
    void SetCraftingImageName(const QString& value);
    bool IsImageNameAvailable() const { return m_isImageNameAvailable; }
    bool IsImageSVGType() const { return m_isImageSVGType; }
    bool IsImageBitmapType() const { return m_isImageBitmapType; }
    bool IsAddBorderToImageAvailable() const { return m_isAddBorderToImageAvailable; }
    bool IsRemoveBackgroundVisible() const { return m_isRemoveBackgroundVisible; }
    bool IsBreakApartVisible() const { return m_isBreakApartVisible; }

    void SetImagePathItems();
    Q_INVOKABLE void InitImageElementProperties();
    Q_INVOKABLE void GetImageElementProperties();

    Q_INVOKABLE void OnImagePathTypeChanged();
    // The wizard for a selected bitmap; nothing for other selections.
    QCoro::Task<> OnRemoveBackgroundCommand();
    // The wizard for a selected bitmap, else the page converts the embedded SVGs.
    QCoro::Task<> OnConvertToCuttingPaths();
    QCoro::Task<> OnConvertToPenPaths();
    Q_INVOKABLE void OnImageNameCompleted();
    Q_INVOKABLE void OnCraftingImageNameChanged();
    // The last move within the delay wins; nothing while an undo or redo
    // refreshes the panels.
    Q_INVOKABLE void OnCraftingImageGuideOpacityDebounced();
    void OnCraftingImageGuideOpacityChanged();
    shell::Command* MakeImagePathTypeChanged();
    shell::Command* MakeRemoveBackgroundCommand();
    shell::Command* MakeConvertToCuttingPaths();
    shell::Command* MakeConvertToPenPaths();
    shell::Command* MakeImageNameCompleted();

signals:
    void SelectedImagePathItemChanged();
    void HasMixedImageTypesChanged();
    void SelectedImagePathItemNameChanged();
    void ImageTabIconChanged();
    void ImageHelpIDChanged();
    void ImageTitleHelpIDChanged();
    void IsImageGuideVisibleChanged();
    void ImageGuideOpacityChanged();
    void CraftingImageNameChanged();
    void IsImageNameAvailableChanged();
    void IsImageSVGTypeChanged();
    void IsImageBitmapTypeChanged();
    void IsAddBorderToImageAvailableChanged();
    void IsRemoveBackgroundVisibleChanged();
    void IsBreakApartVisibleChanged();

private:
    template <class T>
    void Set(T& field, const T& value, const char* name);
    void SetSelectedImagePathRow(std::optional<std::size_t> row);
    void SetHeading(document::CraftingUsage usage, bool mixed);
    QString Text(const char* key) const;

    CraftingMachineCanvasPageViewModel& m_vm;
    std::vector<ImagePathTypeItem> m_imagePathItemSource;
    std::optional<std::size_t> m_selectedImagePathItem;
    bool m_hasMixedImageTypes = false;
    QString m_selectedImagePathItemName;
    QString m_imageTabIcon = QString(QChar(0xEA0A));
    QString m_imageHelpID = QStringLiteral("helpid_crafting_machine_canvas_edit_panel_image_print");
    QString m_imageTitleHelpID = QStringLiteral("helpid_crafting_machine_canvas_image_panel_image_print_title");
    bool m_isImageGuideVisible = false;
    float m_imageGuideOpacity = 0.5f;
    bool m_hasMixedImageGuideOpacity = false;
    QString m_craftingImageName;
    bool m_isImageNameAvailable = true;
    bool m_isImageSVGType = true;
    bool m_isImageBitmapType = true;
    bool m_isAddBorderToImageAvailable = true;
    bool m_isRemoveBackgroundVisible = false;
    bool m_isBreakApartVisible = false;
    int m_guideOpacityCounter = 0;
    std::unique_ptr<shell::Debouncer> m_guideOpacityDebouncer;
};

} // namespace editor
