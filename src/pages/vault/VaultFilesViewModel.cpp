// Tasks are named before they are awaited: a temporary with a destructor
// inside a co_await expression is destroyed twice by this compiler.
#include "VaultFilesViewModel.h"

#include "CardSelection.h"
#include "cloud/files/IVaultFileService.h"
#include "cloud/vault/IVault2API.h"
#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/kyx/DrawingFileDetection.h"
#include "editor/viewmodel/NavigationKeys.h"
#include "cloud/files/CraftingDocumentParameter.h"
#include "cloud/files/OpenFileService.h"
#include "cloud/files/OpenedDocumentInsertion.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/ScopeGuard.h"
#include "shell/navigation/INavigationService.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <sstream>

namespace pages {

using cloud::models::vault::AlbumTypes;
using cloud::models::vault::AlbumWithTags;

namespace {

// Literals inside coroutines trip GCC 12: they live out here.
using editor::navigation_keys::CanvasPage;
using editor::navigation_keys::DocumentKey;
using editor::navigation_keys::NewProjectNameKey;
const QString AlbumsTitle = QStringLiteral("Albums");
const QString AlbumsReceived = QStringLiteral(" received from Vault");
const QString AlbumsOk = QStringLiteral("Ok");
const QString RenamedSuffix = QStringLiteral("renamed");
const QString CardDateFormat = QStringLiteral("MM/dd/yyyy HH:mm");

} // namespace

VaultFilesViewModel::VaultFilesViewModel(std::shared_ptr<cloud::IVault2API> vaultAPI,
                                         std::shared_ptr<cloud::IVaultFileService> vaultFileService,
                                         std::shared_ptr<shell::INavigationService> navigation,
                                         std::shared_ptr<shell::IPageDialogService> dialog,
                                         std::shared_ptr<shell::II18n> i18n,
                                         std::shared_ptr<shell::ICraftingLastUsedColors> lastUsedColors,
                                         std::shared_ptr<shell::IOpenFilePicker> filePicker, QObject* parent)
    : BindableBase(parent),
      m_vaultAPI(std::move(vaultAPI)),
      m_vaultFileService(std::move(vaultFileService)),
      m_navigation(std::move(navigation)),
      m_dialog(std::move(dialog)),
      m_i18n(std::move(i18n)),
      m_lastUsedColors(std::move(lastUsedColors)),
      m_filePicker(std::move(filePicker)),
      m_vaultFiles(std::make_unique<cloud::FileCardCollection>()) {}

VaultFilesViewModel::~VaultFilesViewModel() = default;

void VaultFilesViewModel::SetSelectedFile(cloud::FileCardViewModel* card) {
    if (m_selectedFile == card)
        return;
    m_selectedFile = card;
    emit SelectedFileChanged();
}
void VaultFilesViewModel::SetIsPreviewVisible(bool value) {
    SetProperty(m_isPreviewVisible, value, &VaultFilesViewModel::IsPreviewVisibleChanged);
}
void VaultFilesViewModel::SetIsBusy(bool value) { SetProperty(m_isBusy, value, &VaultFilesViewModel::IsBusyChanged); }

void VaultFilesViewModel::Clear() {
    for (int i = m_vaultFiles->Count() - 1; i >= 0; --i)
        m_vaultFiles->RemoveAt(i);
}

void VaultFilesViewModel::OnNavigatedTo(const shell::NavigationParameters&) { SetIsBusy(false); }
void VaultFilesViewModel::OnNavigatedFrom(const shell::NavigationParameters&) { Clear(); }

// ---- selection ----

void VaultFilesViewModel::OnSelectItemCommand(cloud::FileCardViewModel* card) {
    if (!ReleaseSelectionFor(m_selectedFile, card))
        return;
    SetSelectedFile(card);
    card->SetIsSelected(true);
    SetIsPreviewVisible(true);
}

void VaultFilesViewModel::OnDoubleTapSelectItemCommand(cloud::FileCardViewModel* card) {
    if (!card || (m_selectedFile && m_selectedFile->Equals(card)))
        return;
    OnSelectItemCommand(card);
}

void VaultFilesViewModel::OnClosePreviewCommand() { SetIsPreviewVisible(false); }

// ---- listings ----

void VaultFilesViewModel::GetAlbumsCommand() { shell::FireAndForgetSafeAsync(OnGetAlbumsCommand()); }
void VaultFilesViewModel::GetStarredCommand() { shell::FireAndForgetSafeAsync(OnGetStarredAlbumCommand()); }
void VaultFilesViewModel::GetFirstAlbumCommand() { shell::FireAndForgetSafeAsync(OnGetFirstAlbumCommand()); }
void VaultFilesViewModel::RenameFileCommand() { shell::FireAndForgetSafeAsync(OnFileRenameCommand()); }
void VaultFilesViewModel::DeleteFileCommand() { shell::FireAndForgetSafeAsync(OnFileDeleteCommand()); }
void VaultFilesViewModel::UploadFileCommand() { shell::FireAndForgetSafeAsync(OnFileUploadCommand()); }

QCoro::Task<> VaultFilesViewModel::OnGetAlbumsCommand() {
    const QPointer<VaultFilesViewModel> self(this);
    auto loading = m_vaultFileService->GetAlbumsTree();
    const std::vector<AlbumWithTags> albums = co_await std::move(loading);
    if (!self || !m_dialog)
        co_return;
    auto showing = m_dialog->DisplayAlertAsync(AlbumsTitle, QLocale().toString(qlonglong(albums.size())) + AlbumsReceived,
                                               AlbumsOk);
    co_await std::move(showing);
}

QCoro::Task<> VaultFilesViewModel::EnsureAlbums() {
    if (m_albums)
        co_return;
    auto loading = m_vaultFileService->GetAlbumsTree();
    std::vector<AlbumWithTags> albums = co_await std::move(loading);
    m_albums = std::move(albums);
}

QCoro::Task<> VaultFilesViewModel::List(bool starred, std::optional<QStringList> albums) {
    const QPointer<VaultFilesViewModel> self(this);
    SetIsBusy(true);
    Clear();
    shell::ScopeGuard busy([self] {
        if (self)
            self->SetIsBusy(false);
    });
    auto searching = m_vaultAPI->PerformSearch(0, cloud::models::vault::SortBy::LastModified,
                                               cloud::models::vault::SortDirection::Descending, starred, QString(),
                                               std::move(albums), std::nullopt, false);
    const auto result = co_await std::move(searching);
    if (!self || !result)
        co_return;
    for (const auto& file : result->results) {
        auto card = std::make_unique<cloud::FileCardViewModel>();
        card->SetFileId(file.id);
        card->SetImageURI(file.ThumbnailURL);
        card->SetTitle(file.name);
        card->SetFolderPath(file.FolderPath);
        card->SetIsSelected(false);
        card->SetModifiedDateTime(QLocale().toString(file.lastModified, CardDateFormat));
        m_vaultFiles->Add(std::move(card));
    }
}

QCoro::Task<> VaultFilesViewModel::OnGetStarredAlbumCommand() {
    const QPointer<VaultFilesViewModel> self(this);
    auto loading = EnsureAlbums();
    co_await std::move(loading);
    if (!self)
        co_return;
    const auto starred = std::find_if(m_albums->begin(), m_albums->end(),
                                      [](const AlbumWithTags& album) { return album.AlbumType == AlbumTypes::Starred; });
    if (starred == m_albums->end())
        co_return;
    auto listing = List(true, std::nullopt);
    co_await std::move(listing);
}

QCoro::Task<> VaultFilesViewModel::OnGetFirstAlbumCommand() {
    const QPointer<VaultFilesViewModel> self(this);
    auto loading = EnsureAlbums();
    co_await std::move(loading);
    if (!self)
        co_return;
    const auto all = std::find_if(m_albums->begin(), m_albums->end(), [](const AlbumWithTags& album) {
        return album.AlbumType == AlbumTypes::AllDesigns;
    });
    if (all == m_albums->end() || all->ChildAlbums.empty() || all->ChildAlbums.front().AlbumType != AlbumTypes::Album)
        co_return;
    auto listing = List(false, QStringList{all->ChildAlbums.front().id});
    co_await std::move(listing);
}

// ---- actions ----

QCoro::Task<> VaultFilesViewModel::OnFileUploadCommand() {
    if (!m_filePicker)
        co_return;
    const std::optional<QString> picked = m_filePicker->PickOpenFile(QString(), QStringList());
    if (!picked)
        co_return;
    QFile file(*picked);
    if (!file.open(QIODevice::ReadOnly))
        co_return;
    const QByteArray contents = file.readAll();
    auto uploading = m_vaultAPI->UploadFile(QFileInfo(*picked).fileName(), contents);
    co_await std::move(uploading);
}

QCoro::Task<> VaultFilesViewModel::OnFileDeleteCommand() {
    if (!m_selectedFile)
        co_return;
    auto deleting = m_vaultAPI->DeleteFile(m_selectedFile->FileId());
    co_await std::move(deleting);
}

QCoro::Task<> VaultFilesViewModel::OnFileRenameCommand() {
    const QPointer<cloud::FileCardViewModel> card(m_selectedFile);
    if (!card)
        co_return;
    auto renaming = m_vaultAPI->RenameFile(card->FileId(), card->Title() + RenamedSuffix);
    const auto renamed = co_await std::move(renaming);
    if (renamed && card)
        card->SetTitle(renamed->name);
}

// ---- opening ----

QCoro::Task<> VaultFilesViewModel::DisplayError(std::optional<shell::LanguageKeys> messageKey) {
    if (!m_dialog || !m_i18n)
        co_return;
    cloud::OpenFileService opener(m_navigation, m_dialog, m_lastUsedColors, m_i18n);
    auto showing = opener.DisplayError(messageKey.value_or(shell::LanguageKeys::crafting_file_is_not_kyx), QString());
    co_await std::move(showing);
}

QCoro::Task<> VaultFilesViewModel::OpenKYX(QByteArray fileBytes, QString filename) {
    std::istringstream stream(fileBytes.toStdString());
    if (document::DrawingFileDetection::DetectVectorFormat(stream) != document::EVectorFormat::kyx)
        co_return;
    bool newer = false;
    try {
        auto opened = std::make_shared<document::CraftingDocument>();
        opened->OpenKYX(stream);
        cloud::OpenedDocumentInsertion::AddPathColors(*opened, false, m_lastUsedColors.get());
        if (m_navigation) {
            shell::NavigationParameters parameters;
            parameters.Add(NewProjectNameKey, filename);
            parameters.Add(DocumentKey, QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(opened)));
            auto navigating = m_navigation->NavigateAsync(CanvasPage, std::move(parameters));
            co_await std::move(navigating);
        }
    } catch (const document::CraftingDocumentOpenSaveException& error) {
        newer = error.Cause() == document::CraftingDocumentOpenSaveException::ECause::newerVersion;
    }
    if (newer) {
        auto showing = DisplayError(shell::LanguageKeys::crafting_file_is_newer_kyx);
        co_await std::move(showing);
    }
}

} // namespace pages
