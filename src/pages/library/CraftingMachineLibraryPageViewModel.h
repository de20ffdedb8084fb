#pragma once
// The full-window design library: the category tree, a name search, the
// design cards a page at a time (more as the user scrolls), the selected
// entry's preview, and opening it as a new project or inserting it into the
// design the editor is working on.
#include "LibraryFileCollection.h"

#include "cloud/library/ILibraryAPI.h"
#include "controls/tree/AppTreeNode.h"
#include "shell/viewmodels/Command.h"
#include "pages/shared/CloudBrowsePageViewModel.h"
#include "shell/navigation/INavigationAware.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace cloud {
class ILibraryFileService;
}
namespace core {
class IPreferences;
}
namespace shell {
class ICraftingLastUsedColors;
class II18n;
class INavigationService;
class IPageDialogService;
} // namespace shell

namespace pages {

struct LibraryPageServices {
    std::shared_ptr<core::IPreferences> Preferences;
    std::shared_ptr<shell::INavigationService> Navigation;
    std::shared_ptr<shell::IPageDialogService> Dialog;
    std::shared_ptr<shell::II18n> I18n;
    std::shared_ptr<cloud::ILibraryAPI> LibraryAPI;
    std::shared_ptr<cloud::ILibraryFileService> LibraryFileService;
    std::shared_ptr<shell::ICraftingLastUsedColors> LastUsedColors;
};

class CraftingMachineLibraryPageViewModel : public CloudBrowsePageViewModel,
                                            public shell::IInitialize,
                                            public shell::INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigation")
    Q_PROPERTY(controls::AppTreeNode* LibraryTreeNode READ LibraryTreeNode NOTIFY LibraryTreeNodeChanged)
    Q_PROPERTY(controls::AppTreeNode* PrevSelectedNode READ PrevSelectedNode NOTIFY PrevSelectedNodeChanged)
    Q_PROPERTY(cloud::LibraryFileModel* SelectedFile READ SelectedFile NOTIFY SelectedFileChanged)
    // None after a query that found nothing, or while one that replaces the list runs.
    Q_PROPERTY(pages::LibraryFileCollection* LibraryFiles READ LibraryFiles NOTIFY LibraryFilesChanged)
    // The editor's insert mode does not change while the page is shown.
    Q_PROPERTY(QString IconForBack READ IconForBack CONSTANT)
    Q_PROPERTY(QString TextForBack READ TextForBack CONSTANT)
    // The tree rows run it with their node.
    Q_PROPERTY(shell::Command* TreeNodeSelectedCommand READ TreeNodeSelectedCommand CONSTANT)
    // The search box's commands: TextChangedCommand and HideSearchCommand as objects.
    Q_PROPERTY(shell::Command* SearchTextChangedCommand READ SearchTextChangedCommand CONSTANT)
    Q_PROPERTY(shell::Command* SearchCloseCommand READ SearchCloseCommand CONSTANT)

public:
    static inline const QString PageName = QStringLiteral("CraftingMachineLibraryPage");
    static constexpr int PageSize = 24;

    explicit CraftingMachineLibraryPageViewModel(LibraryPageServices services, QObject* parent = nullptr);
    ~CraftingMachineLibraryPageViewModel() override;

    void Initialize(const shell::NavigationParameters& parameters) override;
    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters& parameters) override;

    controls::AppTreeNode* LibraryTreeNode() const { return m_libraryTreeNode.get(); }
    controls::AppTreeNode* PrevSelectedNode() const { return m_prevSelectedNode; }
    cloud::LibraryFileModel* SelectedFile() const { return m_selectedFile; }
    LibraryFileCollection* LibraryFiles() const { return m_libraryFiles.get(); }
    QString IconForBack() const;
    QString TextForBack() const;
    shell::Command* TreeNodeSelectedCommand() const { return m_treeNodeSelectedCommand; }
    shell::Command* SearchTextChangedCommand() const { return m_searchTextChangedCommand; }
    shell::Command* SearchCloseCommand() const { return m_searchCloseCommand; }

    // Commands.
    Q_INVOKABLE void NavigateBackCommand();
    Q_INVOKABLE void BrowseToLibraryCommand();
    Q_INVOKABLE void SelectedItemCommand(cloud::LibraryFileModel* card);
    Q_INVOKABLE void SelectItemCommand(cloud::LibraryFileModel* card) { OnSelectItemCommand(card); }
    Q_INVOKABLE void DoubleTapSelectItemCommand(cloud::LibraryFileModel*) {}
    Q_INVOKABLE void ClosePreviewCommand() { OnClosePreviewCommand(); }
    Q_INVOKABLE void OpenInCanvasCommand();
    // Nothing on this page.
    Q_INVOKABLE void RenameCommand() {}
    Q_INVOKABLE void DeleteCommand() {}
    Q_INVOKABLE void DownloadCommand() {}
    // Queued on the UI thread: the name search and the next page.
    Q_INVOKABLE void Search();
    Q_INVOKABLE void LoadMoreFiles();

    // The steps behind the commands, awaitable for tests.
    QCoro::Task<> OnNavigatedToAsync();
    QCoro::Task<> OnSelectedTreeNodeCommand(controls::AppTreeNode* node);
    QCoro::Task<> SearchAsync() override;
    QCoro::Task<> LoadMoreFilesAsync();
    QCoro::Task<> OnOpenInCanvasCommand();
    void OnSelectItemCommand(cloud::LibraryFileModel* card);
    void OnClosePreviewCommand();

    // The category tree: the root "All Designs" over every category, the top
    // level expanded; none without categories.
    std::unique_ptr<controls::AppTreeNode> BuildAlbumTree(
        const std::optional<std::vector<cloud::models::library::Category>>& categories) const;
    // The category id followed by those of every descendant, depth-first, each before its children.
    static std::vector<int> GetCategoryIds(int categoryId, controls::AppTreeNode* node);
    static std::vector<int> GetChildCategoryIds(controls::AppTreeNode* node);
    // ItemClassId as a decimal number; 0 when it is none.
    static int CategoryIdOf(const controls::AppTreeNode* node);
    static QVariantList GetCraftingTechniques();

signals:
    void LibraryTreeNodeChanged();
    void PrevSelectedNodeChanged();
    void SelectedFileChanged();
    void LibraryFilesChanged();

private:
    // A page of the query that made the list: all designs, a name search, or
    // categories with a text.
    struct ListQuery {
        enum class Kind { All, ByName, Categories } kind = Kind::All;
        QString text;
        std::vector<int> categoryIds;
    };
    ListQuery QueryFor(controls::AppTreeNode* node) const;
    QCoro::Task<std::optional<cloud::models::library::LibrarySearchResult>> Fetch(ListQuery query, int page);
    // The page of query (the client initialised first when asked); none when a
    // newer list query started meanwhile. The step's busy state ends here.
    QCoro::Task<std::optional<std::optional<cloud::models::library::LibrarySearchResult>>>
    FetchPage(ListQuery query, int page, int generation, bool initialize);
    void EndQuery(int generation);
    QCoro::Task<> OpenDesign(QString sku, QString title);
    QCoro::Task<> ReportBadDesign();

    void PopulateDesigns(const std::optional<cloud::models::library::LibrarySearchResult>& result);
    void AddMoreDesigns(const std::optional<cloud::models::library::LibrarySearchResult>& result);
    void DeleteDesigns();
    std::unique_ptr<cloud::LibraryFileModel> MakeCard(const cloud::models::library::Design& design,
                                                      bool inMillimetres) const;
    bool UnitIsMillimetres() const;
    void UpdateSearchTextResults();
    void DeselectAllItems();
    void UnselectPreviousFileAndHidePreview();
    void SetLibraryFiles(std::unique_ptr<LibraryFileCollection> files);
    void SetLibraryTreeNode(std::unique_ptr<controls::AppTreeNode> root);
    void SetPrevSelectedNode(controls::AppTreeNode* node);
    void SetSelectedFile(cloud::LibraryFileModel* file);
    QString Text(const char* key) const;

    LibraryPageServices m_services;
    std::unique_ptr<controls::AppTreeNode> m_libraryTreeNode;
    // The tree's own node, or a node of a tree shown before (kept for its id).
    QPointer<controls::AppTreeNode> m_prevSelectedNode;
    std::vector<std::unique_ptr<controls::AppTreeNode>> m_formerTrees;
    QPointer<cloud::LibraryFileModel> m_selectedFile;
    std::unique_ptr<LibraryFileCollection> m_libraryFiles;
    ListQuery m_listQuery;
    shell::Command* m_treeNodeSelectedCommand = nullptr;
    shell::Command* m_searchTextChangedCommand = nullptr;
    shell::Command* m_searchCloseCommand = nullptr;
};

} // namespace pages
