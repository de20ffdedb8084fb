// The vault page's state, album tree and listings. Tasks are named before
// they are awaited: a temporary with a destructor inside a co_await
// expression is destroyed twice by this compiler.
#include "CraftingMachineVaultPageViewModel.h"

#include "CardSelection.h"
#include "cloud/files/EditorInsertMode.h"
#include "cloud/files/IFilesCommonActionsService.h"
#include "cloud/files/IVaultFileService.h"
#include "cloud/vault/IVault2API.h"
#include "controls/tree/AppTreeNode.h"
#include "shell/II18n.h"
#include "shell/helpers/OpenUrl.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QMetaObject>

namespace pages {

using cloud::models::vault::AlbumWithTags;

CraftingMachineVaultPageViewModel::CraftingMachineVaultPageViewModel(VaultPageServices services, QObject* parent)
    : CloudBrowsePageViewModel(parent),
      m_services(std::move(services)),
      m_vaultFiles(std::make_unique<cloud::FileCardCollection>()),
      m_selectedAlbumCommand(new shell::Command(
          [this](const QVariant& node) {
              auto* album = qobject_cast<controls::AppTreeNode*>(node.value<QObject*>());
              if (album)
                  shell::FireAndForgetSafeAsync(OnSelectedAlbumCommand(album));
          },
          {}, this)),
      m_textChangedCommand(new shell::Command([this](const QVariant&) { TextChangedCommand(); }, {}, this)),
      m_hideSearchCommand(new shell::Command([this](const QVariant&) { HideSearchCommand(); }, {}, this)) {}

CraftingMachineVaultPageViewModel::~CraftingMachineVaultPageViewModel() { m_openingCancel->store(true); }

QString CraftingMachineVaultPageViewModel::Text(const char* key) const {
    return m_services.I18n ? m_services.I18n->GetString(QString::fromLatin1(key)) : QString::fromLatin1(key);
}

QString CraftingMachineVaultPageViewModel::IconForBack() const {
    return cloud::EditorInsertMode::IsFromCanvasPage ? QStringLiteral("\ue9ae") : QStringLiteral("\ue94a");
}

QString CraftingMachineVaultPageViewModel::TextForBack() const {
    return cloud::EditorInsertMode::IsFromCanvasPage ? Text("emb_btn_cancel") : Text("common_label_back");
}

// ---- properties ----

void CraftingMachineVaultPageViewModel::SetPrevSelectedAlbumNode(controls::AppTreeNode* node) {
    if (m_prevSelectedAlbumNode == node)
        return;
    m_prevSelectedAlbumNode = node;
    emit PrevSelectedAlbumNodeChanged();
}
void CraftingMachineVaultPageViewModel::SetSelectedFile(cloud::FileCardViewModel* card) {
    if (m_selectedFile == card)
        return;
    m_selectedFile = card;
    emit SelectedFileChanged();
}

// ---- navigation ----

void CraftingMachineVaultPageViewModel::Initialize(const shell::NavigationParameters&) {
    ResetBrowseState(Text("vault_album_all_designs"));
}

void CraftingMachineVaultPageViewModel::OnNavigatedTo(const shell::NavigationParameters&) {
    shell::FireAndForgetSafeAsync(LoadAlbumTree());
}

void CraftingMachineVaultPageViewModel::OnNavigatedFrom(const shell::NavigationParameters&) {
    for (int i = m_vaultFiles->Count() - 1; i >= 0; --i)
        m_vaultFiles->RemoveAt(i);
    SetSelectedFile(nullptr);
}

QCoro::Task<> CraftingMachineVaultPageViewModel::LoadAlbumTree() {
    if (!m_services.VaultFiles)
        co_return;
    const QPointer<CraftingMachineVaultPageViewModel> self(this);
    auto loading = m_services.VaultFiles->GetAlbumsTree();
    const std::vector<AlbumWithTags> albums = co_await std::move(loading);
    if (!self)
        co_return;
    // The old tree goes after its rows: QML may still read it this turn.
    std::unique_ptr<controls::AppTreeNode> old = std::move(m_albumTreeNode);
    if (m_prevSelectedAlbumNode)
        SetPrevSelectedAlbumNode(nullptr);
    m_albumTreeNode = BuildAlbumTree(albums);
    emit AlbumTreeNodeChanged();
    if (old)
        old.release()->deleteLater();
    SetIsMenuExpanded(true);
}

void CraftingMachineVaultPageViewModel::NavigateBackCommand() {
    if (m_services.Navigation)
        shell::FireAndForgetSafeAsync([](std::shared_ptr<shell::INavigationService> navigation) -> QCoro::Task<> {
            auto going = navigation->GoBackAsync({});
            co_await std::move(going);
        }(m_services.Navigation));
}

void CraftingMachineVaultPageViewModel::BrowseToVaultCommand() {
    if (!m_services.Vault)
        return;
    const QString address = m_services.Vault->BrowseVaultUrl();
    if (m_services.OpenBrowser) {
        m_services.OpenBrowser(address);
        return;
    }
    shell::FireAndForgetSafeAsync(shell::OpenUrl::OpenOrTell(address, m_services.PageDialogs, m_services.I18n));
}

// ---- album tree ----

QString CraftingMachineVaultPageViewModel::GetAlbumTypeIcon(AlbumTypes type) {
    switch (type) {
    case AlbumTypes::Recent: return QStringLiteral("\ue9b2");
    case AlbumTypes::Starred: return QStringLiteral("\uea2c");
    case AlbumTypes::Locked: return QStringLiteral("\ue923");
    case AlbumTypes::Trash: return QStringLiteral("\ue95e");
    case AlbumTypes::AllDesigns: return QStringLiteral("\uea2b");
    case AlbumTypes::Album:
    case AlbumTypes::WithoutAlbums: return QStringLiteral("\uea2a");
    }
    return QString();
}

QString CraftingMachineVaultPageViewModel::AlbumTypeName(AlbumTypes type) {
    switch (type) {
    case AlbumTypes::Recent: return QStringLiteral("Recent");
    case AlbumTypes::Starred: return QStringLiteral("Starred");
    case AlbumTypes::Locked: return QStringLiteral("Locked");
    case AlbumTypes::Trash: return QStringLiteral("Trash");
    case AlbumTypes::AllDesigns: return QStringLiteral("AllDesigns");
    case AlbumTypes::Album: return QStringLiteral("Album");
    case AlbumTypes::WithoutAlbums: return QStringLiteral("WithoutAlbums");
    }
    return QString();
}

QString CraftingMachineVaultPageViewModel::AlbumTypeNameOf(controls::AppTreeNode* node) const {
    return node ? AlbumTypeName(node->AlbumType) : QString();
}

namespace {

// One album's node under parent; top albums start expanded, deeper ones folded.
void AddAlbumNode(const AlbumWithTags& album, controls::AppTreeNode& parent, bool expanded) {
    // The parent node owns it.
    auto* node = new controls::AppTreeNode(&parent);
    node->SetItemTypeIcon(CraftingMachineVaultPageViewModel::GetAlbumTypeIcon(album.AlbumType));
    node->SetHasChildren(!album.ChildAlbums.empty());
    node->SetTitle(album.name);
    node->SetIsExpanded(expanded);
    node->SetItemClassId(album.id);
    node->SetShouldDisplay(true);
    node->AlbumType = album.AlbumType;
    node->SetParent(&parent, true);
    for (const AlbumWithTags& child : album.ChildAlbums)
        AddAlbumNode(child, *node, false);
}

} // namespace

std::unique_ptr<controls::AppTreeNode>
CraftingMachineVaultPageViewModel::BuildAlbumTree(const std::vector<AlbumWithTags>& albums) {
    if (albums.empty())
        return nullptr;
    auto root = std::make_unique<controls::AppTreeNode>();
    root->SetTitle(QStringLiteral("Vault"));
    root->SetItemClassId(QStringLiteral("Vault"));
    root->SetIsExpanded(true);
    root->SetShouldDisplay(true);
    root->SetItemTypeIcon(RootGlyph);
    for (const AlbumWithTags& album : albums)
        AddAlbumNode(album, *root, true);
    return root;
}

// ---- preview ----

void CraftingMachineVaultPageViewModel::DeselectAllItems() {
    SetSelectedFile(nullptr);
    for (int i = 0; i < m_vaultFiles->Count(); ++i)
        m_vaultFiles->At(i)->SetIsSelected(false);
}

void CraftingMachineVaultPageViewModel::UnselectPreviousFileAndHidePreview() {
    DeselectAllItems();
    SetIsPreviewVisible(false);
}

void CraftingMachineVaultPageViewModel::SelectedItemCommand(cloud::FileCardViewModel* card) {
    if (!card || !card->IsSupported())
        return;
    DeselectAllItems();
    SetSelectedFile(card);
    card->SetIsSelected(true);
    SetIsPreviewVisible(true);
}

void CraftingMachineVaultPageViewModel::OnSelectItemCommand(cloud::FileCardViewModel* card) {
    if (!ReleaseSelectionFor(m_selectedFile, card))
        return;
    SetSelectedFile(card);
    card->SetIsSelected(true);
    SetIsPreviewVisible(true);
}

void CraftingMachineVaultPageViewModel::OnClosePreviewCommand() {
    SetIsPreviewVisible(false);
    DeselectAllItems();
}

// ---- the common file actions ----

void CraftingMachineVaultPageViewModel::DeleteCommand() { shell::FireAndForgetSafeAsync(OnDeleteCommand()); }

QCoro::Task<> CraftingMachineVaultPageViewModel::OnDeleteCommand() {
    const QPointer<cloud::FileCardViewModel> card(m_selectedFile);
    if (!card || !m_services.FileActions)
        co_return;
    const QPointer<CraftingMachineVaultPageViewModel> self(this);
    auto deleting = m_services.FileActions->DeleteRemote(card, m_vaultFiles.get());
    const bool deleted = co_await std::move(deleting);
    if (deleted && self) {
        DeselectAllItems();
        SetIsPreviewVisible(false);
    }
}

void CraftingMachineVaultPageViewModel::OnRenameCommand() {
    if (m_selectedFile && m_services.FileActions)
        m_services.FileActions->RenameRemote(m_selectedFile, m_vaultFiles.get());
}

void CraftingMachineVaultPageViewModel::OnDownloadCommand() {
    if (m_selectedFile && m_services.FileActions)
        m_services.FileActions->DownloadRemote(m_selectedFile);
}

} // namespace pages
