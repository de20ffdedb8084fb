// The vault page's listings: an album's first page, a keyword search and the
// next page of whichever produced the list. A listing started before the
// latest album choice or search is dropped when it ends; busy and the
// more-files spinner end with the latest, whether it succeeded or failed.
#include "CraftingMachineVaultPageViewModel.h"

#include "cloud/files/IVaultFileService.h"
#include "cloud/vault/IVault2API.h"
#include "controls/tree/AppTreeNode.h"
#include "pages/home/RecentFilesMerge.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QMetaObject>

namespace pages {

namespace {

// Literals inside coroutines trip GCC 12: they live out here.
const QString HeadingFormat = QStringLiteral("%1 (%2)");

cloud::FileCards Collected(std::vector<std::unique_ptr<cloud::FileCardViewModel>> cards) {
    auto collection = std::make_unique<cloud::FileCardCollection>();
    for (auto& card : cards)
        collection->Add(std::move(card));
    return collection;
}

} // namespace

void CraftingMachineVaultPageViewModel::ReplaceVaultFiles(cloud::FileCards cards) {
    std::unique_ptr<cloud::FileCardCollection> old = std::move(m_vaultFiles);
    m_vaultFiles = cards ? std::move(cards) : std::make_unique<cloud::FileCardCollection>();
    emit VaultFilesChanged();
    // The grid's cards still point into the old list until they are rebuilt.
    old.release()->deleteLater();
}

void CraftingMachineVaultPageViewModel::AppendNew(cloud::FileCards cards) {
    if (cards)
        AddToCollection(*m_vaultFiles, cards->TakeAll());
}

QString CraftingMachineVaultPageViewModel::AlbumName(controls::AppTreeNode* node) const {
    switch (node->AlbumType) {
    case AlbumTypes::Recent: return Text("vault_album_recent");
    case AlbumTypes::Starred: return Text("vault_album_starred");
    case AlbumTypes::Album: return node->Title();
    case AlbumTypes::WithoutAlbums: return Text("vault_album_unsorted");
    default: return Text("vault_album_all_designs");
    }
}

QCoro::Task<cloud::FileCards> CraftingMachineVaultPageViewModel::RecentPage(int pageIndex) {
    auto fetching = m_services.VaultFiles->FetchRecentFiles(m_vaultFileTypes, pageIndex);
    auto page = co_await std::move(fetching);
    co_return Collected(std::move(page.first));
}

QCoro::Task<CraftingMachineVaultPageViewModel::AlbumQuery>
CraftingMachineVaultPageViewModel::QueryAlbum(AlbumTypes type, QString albumId) {
    AlbumQuery result;
    switch (type) {
    case AlbumTypes::Starred: {
        auto fetching = m_services.VaultFiles->GetStarredFileCards(m_vaultFileTypes, 0);
        auto page = co_await std::move(fetching);
        result = {std::move(page.first), page.second};
        break;
    }
    case AlbumTypes::Album: {
        auto fetching = m_services.VaultFiles->GetFileCardsById(albumId, 1);
        auto page = co_await std::move(fetching);
        result = {std::move(page.first), page.second};
        break;
    }
    case AlbumTypes::WithoutAlbums: {
        auto fetching = m_services.VaultFiles->GetUnsortedFileCards(m_vaultFileTypes, 1);
        auto page = co_await std::move(fetching);
        result = {std::move(page.first), page.second};
        break;
    }
    default: {
        auto fetching = m_services.VaultFiles->FetchRecentFiles(m_vaultFileTypes, 1);
        auto page = co_await std::move(fetching);
        result = {Collected(std::move(page.first)), page.second};
        break;
    }
    }
    co_return result;
}

QCoro::Task<cloud::FileCards> CraftingMachineVaultPageViewModel::LoadMoreData(QString album, QString albumId,
                                                                              int pageIndex) {
    if (album == QLatin1String("Album")) {
        auto fetching = m_services.VaultFiles->GetFileCardsById(albumId, pageIndex);
        auto page = co_await std::move(fetching);
        co_return std::move(page.first);
    }
    if (album == QLatin1String("WithoutAlbums")) {
        auto fetching = m_services.VaultFiles->GetUnsortedFileCards(m_vaultFileTypes, pageIndex);
        auto page = co_await std::move(fetching);
        co_return std::move(page.first);
    }
    if (album == QLatin1String("Starred")) {
        auto fetching = m_services.VaultFiles->GetStarredFileCards(m_vaultFileTypes, 0);
        auto page = co_await std::move(fetching);
        co_return std::move(page.first);
    }
    auto fetching = RecentPage(pageIndex);
    co_return co_await std::move(fetching);
}

QCoro::Task<> CraftingMachineVaultPageViewModel::OnSelectedAlbumCommand(controls::AppTreeNode* node) {
    UnselectPreviousFileAndHidePreview();
    m_pageIndexToLoad = 1;
    if (!node || (m_prevSelectedAlbumNode && m_prevSelectedAlbumNode->ItemClassId() == node->ItemClassId()))
        co_return;
    node->SetIsActive(true);
    if (m_prevSelectedAlbumNode)
        m_prevSelectedAlbumNode->SetIsActive(false);
    SetPrevSelectedAlbumNode(node);
    if (!m_services.VaultFiles)
        co_return;
    const int generation = BeginListQuery();
    SetIsBusy(true);
    const QString name = AlbumName(node);
    const QPointer<CraftingMachineVaultPageViewModel> self(this);
    std::optional<AlbumQuery> result;
    try {
        auto querying = QueryAlbum(node->AlbumType, node->ItemClassId());
        result = co_await std::move(querying);
    } catch (...) {
        result.reset();
    }
    if (!self || !IsLatest(generation))
        co_return;
    if (result) {
        SetCategoryPath(HeadingFormat.arg(name).arg(result->count));
        ReplaceVaultFiles(std::move(result->cards));
        m_listQuery = {};
    }
    EndListing();
}

QCoro::Task<> CraftingMachineVaultPageViewModel::SearchAsync() {
    if (!m_services.VaultFiles)
        co_return;
    const int generation = BeginListQuery();
    m_pageIndexToLoad = 1;
    SetIsBusy(true);
    UnselectPreviousFileAndHidePreview();
    const QString keyword = m_searchText;
    const QPointer<CraftingMachineVaultPageViewModel> self(this);
    cloud::FileCards cards;
    bool answered = false;
    try {
        if (m_services.Vault) {
            auto initializing = m_services.Vault->InitializeAsync();
            co_await std::move(initializing);
        }
        auto searching = m_services.VaultFiles->GetFileCards(keyword, m_vaultFileTypes, 1);
        cards = co_await std::move(searching);
        answered = true;
    } catch (...) {
        answered = false;
    }
    if (!self || !IsLatest(generation))
        co_return;
    if (answered) {
        ReplaceVaultFiles(std::move(cards));
        m_listQuery = {true, keyword};
        SetSearchTextResults(Text("crafting_machine_vault_page_search_text_results")
                                 .replace(QLatin1String("{0}"), QString::number(m_vaultFiles->Count())));
    }
    EndListing();
}

void CraftingMachineVaultPageViewModel::LoadMoreFiles(const QString& albumType, const QString& albumId) {
    QMetaObject::invokeMethod(
        this, [this, albumType, albumId] { shell::FireAndForgetSafeAsync(LoadMoreFilesAsync(albumType, albumId)); },
        Qt::QueuedConnection);
}

QCoro::Task<> CraftingMachineVaultPageViewModel::LoadMoreFilesAsync(QString albumType, QString albumId) {
    if (m_isBusy || !m_services.VaultFiles)
        co_return;
    const int generation = m_generation;
    const ListQuery query = m_listQuery;
    const int page = ++m_pageIndexToLoad;
    SetIsShowingDownloadMoreFilesSpinner(true);
    SetIsBusy(true);
    UnselectPreviousFileAndHidePreview();
    const QPointer<CraftingMachineVaultPageViewModel> self(this);
    cloud::FileCards cards;
    try {
        if (m_services.Vault) {
            auto initializing = m_services.Vault->InitializeAsync();
            co_await std::move(initializing);
        }
        if (query.search) {
            auto searching = m_services.VaultFiles->GetFileCards(query.keyword, m_vaultFileTypes, page);
            cards = co_await std::move(searching);
        } else {
            auto loading = LoadMoreData(albumType, albumId, page);
            cards = co_await std::move(loading);
        }
    } catch (...) {
        cards.reset();
    }
    // A newer album choice or search owns the list, busy and the spinner now.
    if (!self || !IsLatest(generation))
        co_return;
    AppendNew(std::move(cards));
    SetSearchTextResults(Text("crafting_machine_vault_page_search_text_results")
                             .replace(QLatin1String("{0}"), QString::number(m_vaultFiles->Count())));
    EndListing();
}

} // namespace pages
