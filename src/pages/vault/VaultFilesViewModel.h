#pragma once
// A vault region on its own: the starred files or the first user album's
// files as cards (first page only), one selected card, and the vault actions
// with fixed arguments (upload of a picked file, rename adding "renamed",
// delete without a question), plus opening downloaded kyx bytes. Registered
// for region navigation as "VaultFilesViewModel"; no page requests it.
#include "cloud/files/FileCardCollection.h"
#include "cloud/vault/VaultRecords.h"
#include "shell/localisation/LanguageKeys.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace cloud {
class IVault2API;
class IVaultFileService;
} // namespace cloud

namespace shell {
class ICraftingLastUsedColors;
class II18n;
class INavigationService;
class IOpenFilePicker;
class IPageDialogService;
} // namespace shell

namespace pages {

class VaultFilesViewModel : public shell::BindableBase, public shell::INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigation")
    Q_PROPERTY(cloud::FileCardViewModel* SelectedFile READ SelectedFile NOTIFY SelectedFileChanged)
    Q_PROPERTY(bool IsPreviewVisible READ IsPreviewVisible NOTIFY IsPreviewVisibleChanged)
    Q_PROPERTY(bool IsBusy READ IsBusy NOTIFY IsBusyChanged)
    Q_PROPERTY(bool IsFileOpening READ IsFileOpening NOTIFY IsFileOpeningChanged)
    Q_PROPERTY(cloud::FileCardCollection* VaultFiles READ VaultFiles CONSTANT)

public:
    VaultFilesViewModel(std::shared_ptr<cloud::IVault2API> vaultAPI,
                        std::shared_ptr<cloud::IVaultFileService> vaultFileService,
                        std::shared_ptr<shell::INavigationService> navigation,
                        std::shared_ptr<shell::IPageDialogService> dialog, std::shared_ptr<shell::II18n> i18n,
                        std::shared_ptr<shell::ICraftingLastUsedColors> lastUsedColors,
                        std::shared_ptr<shell::IOpenFilePicker> filePicker = nullptr, QObject* parent = nullptr);
    ~VaultFilesViewModel() override;

    cloud::FileCardViewModel* SelectedFile() const { return m_selectedFile; }
    bool IsPreviewVisible() const { return m_isPreviewVisible; }
    bool IsBusy() const { return m_isBusy; }
    bool IsFileOpening() const { return m_isFileOpening; }
    cloud::FileCardCollection* VaultFiles() const { return m_vaultFiles.get(); }

    Q_INVOKABLE void SelectItemCommand(cloud::FileCardViewModel* card) { OnSelectItemCommand(card); }
    Q_INVOKABLE void DoubleTapSelectItemCommand(cloud::FileCardViewModel* card) { OnDoubleTapSelectItemCommand(card); }
    Q_INVOKABLE void ClosePreviewCommand() { OnClosePreviewCommand(); }
    Q_INVOKABLE void GetAlbumsCommand();
    Q_INVOKABLE void GetStarredCommand();
    Q_INVOKABLE void GetFirstAlbumCommand();
    Q_INVOKABLE void RenameFileCommand();
    Q_INVOKABLE void DeleteFileCommand();
    Q_INVOKABLE void UploadFileCommand();

    void OnSelectItemCommand(cloud::FileCardViewModel* card);
    void OnDoubleTapSelectItemCommand(cloud::FileCardViewModel* card);
    void OnClosePreviewCommand();
    // The awaitable forms of the commands.
    QCoro::Task<> OnGetAlbumsCommand();
    QCoro::Task<> OnGetStarredAlbumCommand();
    QCoro::Task<> OnGetFirstAlbumCommand();
    QCoro::Task<> OnFileRenameCommand();
    QCoro::Task<> OnFileDeleteCommand();
    QCoro::Task<> OnFileUploadCommand();
    QCoro::Task<> DisplayError(std::optional<shell::LanguageKeys> messageKey);
    QCoro::Task<> OpenKYX(QByteArray fileBytes, QString filename);

    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters& parameters) override;
    bool IsNavigationTarget() const { return true; }

signals:
    void SelectedFileChanged();
    void IsPreviewVisibleChanged();
    void IsBusyChanged();
    void IsFileOpeningChanged();

private:
    QCoro::Task<> EnsureAlbums();
    // Lists the first page of one search; busy while it runs, also when it fails.
    QCoro::Task<> List(bool starred, std::optional<QStringList> albums);
    void SetSelectedFile(cloud::FileCardViewModel* card);
    void SetIsPreviewVisible(bool value);
    void SetIsBusy(bool value);
    void Clear();

    std::shared_ptr<cloud::IVault2API> m_vaultAPI;
    std::shared_ptr<cloud::IVaultFileService> m_vaultFileService;
    std::shared_ptr<shell::INavigationService> m_navigation;
    std::shared_ptr<shell::IPageDialogService> m_dialog;
    std::shared_ptr<shell::II18n> m_i18n;
    std::shared_ptr<shell::ICraftingLastUsedColors> m_lastUsedColors;
    std::shared_ptr<shell::IOpenFilePicker> m_filePicker;
    QPointer<cloud::FileCardViewModel> m_selectedFile;
    bool m_isPreviewVisible = false;
    bool m_isBusy = false;
    bool m_isFileOpening = false;
    std::unique_ptr<cloud::FileCardCollection> m_vaultFiles;
    std::optional<std::vector<cloud::models::vault::AlbumWithTags>> m_albums;
};

} // namespace pages
