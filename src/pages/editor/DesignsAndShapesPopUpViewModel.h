#pragma once
// The designs-and-shapes gallery ("DesignsAndShapesPopUp"): the installed
// samples or the basic shapes, read from their list on a worker, with
// thumbnails made and drawn one at a time on a worker, one selection, and
// Apply or Close back to the editor.
#include "pages/editor/DesignAndShapeCategory.h"
#include "pages/editor/DesignAndShapeCategoryList.h"
#include "editor/packages/CraftingSampleOrShapeItem.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/ViewModelBaseEx.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace shell {
class II18n;
class IPageDialogService;
}

namespace editor {

class ICraftingSamplesOrShapesService;

class DesignsAndShapesPopUpViewModel : public shell::ViewModelBaseEx {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString IsInsertShapeClicked READ IsInsertShapeClicked NOTIFY IsInsertShapeClickedChanged)
    Q_PROPERTY(QString SampleHeader READ SampleHeader NOTIFY SampleHeaderChanged)
    Q_PROPERTY(editor::DesignAndShapeCategoryList* SampleData READ SampleData NOTIFY SampleDataChanged)
    Q_PROPERTY(QString DesignAndShapeTitileID READ DesignAndShapeTitileID NOTIFY DesignAndShapeTitileIDChanged)
    Q_PROPERTY(QString DesignAndShapeCancelID READ DesignAndShapeCancelID NOTIFY DesignAndShapeCancelIDChanged)
    Q_PROPERTY(QString DesignAndShapeApplylID READ DesignAndShapeApplylID NOTIFY DesignAndShapeApplylIDChanged)
    Q_PROPERTY(
        QString DesignAndShapeListItemlID READ DesignAndShapeListItemlID NOTIFY DesignAndShapeListItemlIDChanged)
    // Nothing of the kind is installed (a declined or failed download): the
    // popup says so and offers the download instead of a choice.
    Q_PROPERTY(bool NothingInstalled READ NothingInstalled NOTIFY NothingInstalledChanged)
    Q_PROPERTY(bool IsDownloading READ IsDownloading NOTIFY IsDownloadingChanged)
public:
    static constexpr const char* DesignsResultKey = editor::DesignsResultKey;
    static constexpr const char* ShapesResultKey = editor::ShapesResultKey;
    static constexpr const char* InsertShapeClickedKey = "InsertShapeClicked";

    // isDarkTheme: whether the application's theme is dark when the list is built.
    DesignsAndShapesPopUpViewModel(shell::INavigationService& navigation, std::shared_ptr<shell::II18n> i18n,
                                   std::shared_ptr<shell::IAnalytics> analytics,
                                   std::shared_ptr<ICraftingSamplesOrShapesService> service,
                                   std::function<bool()> isDarkTheme,
                                   std::shared_ptr<shell::IPageDialogService> dialogs = nullptr,
                                   shell::ClickHandler& clickHandler = shell::ClickHandler::Instance());
    ~DesignsAndShapesPopUpViewModel() override;

    // Reports the screen and starts InitializeAsync; its failure is reported.
    void Initialize(const shell::NavigationParameters& parameters) override;
    // Builds the list, then draws the thumbnails one after another.
    QCoro::Task<> InitializeAsync(shell::NavigationParameters parameters);

    Q_INVOKABLE void CloseDesignAndShapes();
    Q_INVOKABLE void ApplyDesignAndShapes();
    Q_INVOKABLE void SelectShapeCommand(QObject* item);
    // Asks for the samples-and-shapes download again and, once it ran, lists what it installed.
    Q_INVOKABLE void DownloadDesignAndShapes();
    QCoro::Task<> DownloadDesignAndShapesAsync();

    CraftingSampleOrShapeItem::EItemType ItemType() const { return m_itemType; }
    QString IsInsertShapeClicked() const { return m_isInsertShapeClicked; }
    QString SampleHeader() const { return m_sampleHeader; }
    DesignAndShapeCategoryList* SampleData() const { return m_sampleData.get(); }
    const DesignAndShapeCategory& SelectedDesign() const { return *m_selectedDesign; }
    QString DesignAndShapeTitileID() const { return m_titleId; }
    QString DesignAndShapeCancelID() const { return m_cancelId; }
    QString DesignAndShapeApplylID() const { return m_applyId; }
    QString DesignAndShapeListItemlID() const { return m_listItemId; }
    bool NothingInstalled() const { return m_nothingInstalled; }
    bool IsDownloading() const { return m_isDownloading; }
    // The built-in 1 x 1 transparent PNG every item starts with.
    static QByteArray PlaceholderPng();
    // Apply's own double-press guard, shared by every popup.
    static shell::ClickHandler& ApplyClickHandler();

signals:
    void IsInsertShapeClickedChanged();
    void SampleHeaderChanged();
    void SampleDataChanged();
    void DesignAndShapeTitileIDChanged();
    void DesignAndShapeCancelIDChanged();
    void DesignAndShapeApplylIDChanged();
    void DesignAndShapeListItemlIDChanged();
    void NothingInstalledChanged();
    void IsDownloadingChanged();

private:
    struct ThumbnailTask;
    // The items of the mode among the entries of the list.
    std::vector<ThumbnailTask> SetData(CraftingSampleOrShapeItem::EItemType mode,
                                       std::vector<CraftingSampleOrShapeItem> entries);
    void AddItem(std::unique_ptr<DesignAndShapeCategory> item);
    void SetTopics(bool shapes);
    QCoro::Task<> RunThumbnails(std::vector<ThumbnailTask> tasks);
    // The list of the mode, then its thumbnails.
    QCoro::Task<> BuildList(CraftingSampleOrShapeItem::EItemType mode);
    // The list of the mode, read on a worker; none when the popup closed meanwhile.
    QCoro::Task<std::optional<std::vector<ThumbnailTask>>> ListItems(CraftingSampleOrShapeItem::EItemType mode);

    std::shared_ptr<shell::II18n> m_i18n;
    std::shared_ptr<ICraftingSamplesOrShapesService> m_service;
    std::function<bool()> m_isDarkTheme;
    std::shared_ptr<shell::IPageDialogService> m_dialogs;
    bool m_nothingInstalled = false;
    bool m_isDownloading = false;
    CraftingSampleOrShapeItem::EItemType m_itemType = CraftingSampleOrShapeItem::EItemType::sample;
    QString m_isInsertShapeClicked;
    QString m_sampleHeader;
    std::unique_ptr<DesignAndShapeCategoryList> m_sampleData;
    std::unique_ptr<DesignAndShapeCategory> m_emptyDesign;
    DesignAndShapeCategory* m_selectedDesign = nullptr;
    QString m_titleId;
    QString m_cancelId;
    QString m_applyId;
    QString m_listItemId;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace editor
