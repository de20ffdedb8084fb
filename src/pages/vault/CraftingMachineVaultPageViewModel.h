#pragma once
// The full-window vault page: the album tree, the cards of the chosen album
// or of a keyword search a page at a time, the selected card behind the
// preview, and opening a card's file in the editor (or inserting it into the
// design the editor is working on when the editor opened this page).
//
// Every listing carries a generation: a result that arrives after the user
// chose another album or searched again is dropped, and load-more pages the
// query that produced the list (the album's, or the search's).
#include "cloud/files/FileCardCollection.h"
#include "cloud/files/IVaultFileService.h"
#include "controls/tree/AppTreeNode.h"
#include "cloud/vault/VaultRecords.h"
#include "pages/shared/CloudBrowsePageViewModel.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/Command.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <vector>

namespace cloud {
class IFilesCommonActionsService;
class IVault2API;
class IVaultFileService;
} // namespace cloud

namespace shell {
class ICraftingLastUsedColors;
class II18n;
class INavigationService;
class IPageDialogService;
} // namespace shell

namespace pages {

struct VaultPageServices {
    std::shared_ptr<shell::INavigationService> Navigation;
    std::shared_ptr<shell::IPageDialogService> PageDialogs;
    std::shared_ptr<shell::ICraftingLastUsedColors> LastUsedColors;
    std::shared_ptr<shell::II18n> I18n;
    std::shared_ptr<cloud::IVault2API> Vault;
    std::shared_ptr<cloud::IVaultFileService> VaultFiles;
    std::shared_ptr<cloud::IFilesCommonActionsService> FileActions;
    // Opens an address in the system browser; QDesktopServices (http and https only) when empty.
    std::function<bool(const QString&)> OpenBrowser;
};

class CraftingMachineVaultPageViewModel : public CloudBrowsePageViewModel,
                                          public shell::IInitialize,
                                          public shell::INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigation")
    Q_PROPERTY(controls::AppTreeNode* AlbumTreeNode READ AlbumTreeNode NOTIFY AlbumTreeNodeChanged)
    Q_PROPERTY(controls::AppTreeNode* PrevSelectedAlbumNode READ PrevSelectedAlbumNode NOTIFY
                   PrevSelectedAlbumNodeChanged)
    Q_PROPERTY(cloud::FileCardViewModel* SelectedFile READ SelectedFile NOTIFY SelectedFileChanged)
    Q_PROPERTY(cloud::FileCardCollection* VaultFiles READ VaultFiles NOTIFY VaultFilesChanged)
    Q_PROPERTY(QString IconForBack READ IconForBack CONSTANT)
    Q_PROPERTY(QString TextForBack READ TextForBack CONSTANT)
    // The album tree's rows run it with their node.
    Q_PROPERTY(shell::Command* SelectedAlbumCommand READ SelectedAlbumCommand CONSTANT)
    // The search box runs these: every change of its text, and its close glyph.
    Q_PROPERTY(shell::Command* TextChangedCommandObject MEMBER m_textChangedCommand CONSTANT)
    Q_PROPERTY(shell::Command* HideSearchCommandObject MEMBER m_hideSearchCommand CONSTANT)

public:
    using AlbumTypes = cloud::models::vault::AlbumTypes;
    static inline const QString RootGlyph = QStringLiteral("\ue9b1");

    explicit CraftingMachineVaultPageViewModel(VaultPageServices services, QObject* parent = nullptr);
    ~CraftingMachineVaultPageViewModel() override;

    controls::AppTreeNode* AlbumTreeNode() const { return m_albumTreeNode.get(); }
    controls::AppTreeNode* PrevSelectedAlbumNode() const { return m_prevSelectedAlbumNode; }
    cloud::FileCardViewModel* SelectedFile() const { return m_selectedFile; }
    cloud::FileCardCollection* VaultFiles() const { return m_vaultFiles.get(); }
    QString IconForBack() const;
    QString TextForBack() const;
    shell::Command* SelectedAlbumCommand() const { return m_selectedAlbumCommand; }

    Q_INVOKABLE void NavigateBackCommand();
    Q_INVOKABLE void BrowseToVaultCommand();
    Q_INVOKABLE void SelectedItemCommand(cloud::FileCardViewModel* card);
    Q_INVOKABLE void SelectItemCommand(cloud::FileCardViewModel* card) { OnSelectItemCommand(card); }
    Q_INVOKABLE void ClosePreviewCommand() { OnClosePreviewCommand(); }
    Q_INVOKABLE void OpenInCanvasCommand();
    // The busy sign's Cancel: the open under way is given up (its download and
    // read go on unseen, and what they bring opens nothing).
    Q_INVOKABLE void CancelOpening();
    Q_INVOKABLE void RenameCommand() { OnRenameCommand(); }
    Q_INVOKABLE void DeleteCommand();
    Q_INVOKABLE void DownloadCommand() { OnDownloadCommand(); }
    // The name LoadMoreFiles takes for a node's album type; empty for none.
    Q_INVOKABLE QString AlbumTypeNameOf(controls::AppTreeNode* node) const;
    // The grid's scroll end: the name of the listed album's type and its id (empty: none).
    Q_INVOKABLE void LoadMoreFiles(const QString& albumType, const QString& albumId);

    void Initialize(const shell::NavigationParameters& parameters) override;
    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters& parameters) override;
    bool IsNavigationTarget() const { return true; }

    // The awaitable steps, for the commands and for tests.
    QCoro::Task<> LoadAlbumTree();
    QCoro::Task<> OnSelectedAlbumCommand(controls::AppTreeNode* node);
    QCoro::Task<> SearchAsync() override;
    QCoro::Task<> LoadMoreFilesAsync(QString albumType, QString albumId);
    QCoro::Task<> OnOpenInCanvasCommand();
    QCoro::Task<> OnDeleteCommand();
    void OnSelectItemCommand(cloud::FileCardViewModel* card);
    void OnClosePreviewCommand();
    void OnRenameCommand();
    void OnDownloadCommand();
    void DeselectAllItems();
    void UnselectPreviousFileAndHidePreview();

    // The tree of the vault's albums under the root "Vault"; none for no albums.
    static std::unique_ptr<controls::AppTreeNode>
    BuildAlbumTree(const std::vector<cloud::models::vault::AlbumWithTags>& albums);
    static QString GetAlbumTypeIcon(AlbumTypes type);
    static QString AlbumTypeName(AlbumTypes type);

signals:
    void AlbumTreeNodeChanged();
    void PrevSelectedAlbumNodeChanged();
    void SelectedFileChanged();
    void VaultFilesChanged();

private:
    // What produced the list, so load-more asks for that query's next page.
    struct ListQuery {
        bool search = false;
        QString keyword;
    };
    struct AlbumQuery {
        cloud::FileCards cards;
        int count = 0;
    };

    QString Text(const char* key) const;
    QString AlbumName(controls::AppTreeNode* node) const;
    QCoro::Task<AlbumQuery> QueryAlbum(AlbumTypes type, QString albumId);
    QCoro::Task<cloud::FileCards> LoadMoreData(QString album, QString albumId, int pageIndex);
    QCoro::Task<cloud::FileCards> RecentPage(int pageIndex);
    void ReplaceVaultFiles(cloud::FileCards cards);
    void AppendNew(cloud::FileCards cards);
    using Cancel = std::shared_ptr<const std::atomic<bool>>;
    QCoro::Task<> OpenInCanvasRemote(QPointer<cloud::FileCardViewModel> card, Cancel cancel);
    QCoro::Task<> OpenDownloaded(QPointer<cloud::FileCardViewModel> card, QByteArray bytes, Cancel cancel);
    QCoro::Task<> DisplayOpenKYXError();

    void SetPrevSelectedAlbumNode(controls::AppTreeNode* node);
    void SetSelectedFile(cloud::FileCardViewModel* card);

    VaultPageServices m_services;
    std::unique_ptr<controls::AppTreeNode> m_albumTreeNode;
    QPointer<controls::AppTreeNode> m_prevSelectedAlbumNode;
    QPointer<cloud::FileCardViewModel> m_selectedFile;
    std::unique_ptr<cloud::FileCardCollection> m_vaultFiles;
    shell::Command* m_selectedAlbumCommand = nullptr;
    shell::Command* m_textChangedCommand = nullptr;
    shell::Command* m_hideSearchCommand = nullptr;
    ListQuery m_listQuery;
    // A fresh one for each open; set by Cancel and by the page's end.
    std::shared_ptr<std::atomic<bool>> m_openingCancel = std::make_shared<std::atomic<bool>>(false);
    const QStringList m_vaultFileTypes;
};

} // namespace pages
