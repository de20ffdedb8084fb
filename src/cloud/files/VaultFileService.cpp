#include "cloud/files/VaultFileService.h"

#include "cloud/files/CardDates.h"
#include "cloud/files/GlyphImage.h"
#include "cloud/files/VaultDownloadFolder.h"
#include "cloud/store/StoreFiles.h"
#include "cloud/vault/IVault2API.h"
#include "core/IClock.h"
#include "core/IPreferences.h"
#include "shell/II18n.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/text/StringHelpers.h"
#include "shell/theme/AppColors.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace cloud {
namespace {

using namespace models::vault;
using Kind = VaultFileService::VaultRecognizedFileTypes;

struct KindRow {
    Kind kind;
    std::initializer_list<const char*> types;
    char16_t symbol;
    const char* typeNameKey;
    bool supported;
    bool crafting;
};

// Compared exactly, in this order; the first match wins.
const std::array<KindRow, 8>& KindTable() {
    static const std::array<KindRow, 8> table{{
        {Kind::Embroidery,
         {"vp3", "vp4", "xxx", "jef", "exp", "dst", "pec", "vip", "hus", "art", "sew", "shv"},
         0xEA5A, "vault_file_service_file_type_embriodery", false, false},
        {Kind::Bmp, {"bmp"}, 0xEA33, "vault_file_service_file_type_images", false, false},
        {Kind::Images, {"jpg", "jpeg", "png"}, 0xEA33, "vault_file_service_file_type_images", true, false},
        {Kind::Stitches, {}, 0xEA59, "vault_file_service_file_type_stitches", false, false},
        {Kind::ProjectCreatorFiles, {"proj", "hqv"}, 0xEA34, "vault_file_service_file_type_project_creator_files",
         false, false},
        {Kind::VectorImages, {"svg"}, 0xEA61, "vault_file_service_file_type_vector_images", true, false},
        {Kind::CraftingProjects, {"kyx"}, 0xEA32, "vault_file_service_file_type_crafting_projects", true, true},
        {Kind::UnsupportedFileTypes, {"pdf"}, 0xEA5B, "vault_file_service_file_type_unsupported_file_types", false,
         false},
    }};
    return table;
}

const KindRow* RowOf(Kind kind) {
    for (const KindRow& row : KindTable()) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

struct TechniqueRow {
    const char* technique;
    char16_t icon;
};

constexpr std::array<TechniqueRow, 9> Techniques{{
    {"print", 0xEA09},
    {"printing", 0xEA09},
    {"pen", 0xEA13},
    {"deboss", 0xEA38},
    {"score", 0xEA14},
    {"engrave", 0xEA37},
    {"cut", 0xEA0A},
    {"perforated-cut", 0xEA0B},
    {"guide", 0xEA16},
}};
constexpr qsizetype MaxTechniques = 5;

constexpr char16_t UnsupportedPicture = 0xEA31;
constexpr int UnsupportedPictureSize = 88;

} // namespace

VaultFileService::VaultFileService(std::shared_ptr<core::IPreferences> preferences,
                                   std::shared_ptr<IVault2API> vaultApi, std::shared_ptr<shell::II18n> i18n,
                                   VaultFileServiceContext context)
    : _preferences(std::move(preferences)), _vault2API(std::move(vaultApi)), _i18n(std::move(i18n)),
      m_context(std::move(context)) {}

VaultFileService::~VaultFileService() = default;

// ---- kinds, sizes, ages ----

VaultFileService::VaultRecognizedFileTypes VaultFileService::GetVaultRecognizedFileType(const QString& type) {
    for (const KindRow& row : KindTable()) {
        for (const char* text : row.types) {
            if (type == QLatin1String(text))
                return row.kind;
        }
    }
    return Kind::Stitches;
}

bool VaultFileService::GetVaultSupportedFileType(Kind kind) {
    const KindRow* row = RowOf(kind);
    return row && row->supported;
}

bool VaultFileService::IsCraftingFileType(Kind kind) {
    const KindRow* row = RowOf(kind);
    return row && row->crafting;
}

QString VaultFileService::GetDesignSymbolByType(Kind kind) {
    const KindRow* row = RowOf(kind);
    return QString(QChar(row ? row->symbol : char16_t(0xEA59)));
}

QString VaultFileService::GetFileNameByType(Kind kind) const {
    const KindRow* row = RowOf(kind);
    return row ? Text(row->typeNameKey) : QString();
}

QString VaultFileService::GetFileSize(qint64 bytes) {
    static const std::array<const char*, 5> units{"bytes", "kb", "mb", "gb", "tb"};
    double value = double(bytes);
    size_t unit = 0;
    while (value >= 1024 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(QString::number(std::floor(value), 'f', 0), QLatin1String(units[unit]));
}

QVariantList VaultFileService::GetCraftingTechniques(const std::vector<QString>& techniques) {
    QVariantList icons;
    for (const TechniqueRow& row : Techniques) {
        if (icons.size() >= MaxTechniques)
            break;
        if (std::find(techniques.begin(), techniques.end(), QLatin1String(row.technique)) != techniques.end())
            icons.append(QVariant::fromValue(CraftingTechniques{QString(QChar(row.icon))}));
    }
    return icons;
}

QString VaultFileService::GetLastModifiedString(const QDateTime& lastModified) const {
    // Instants, not clock readings: the vault's times are UTC.
    const qint64 minutes = lastModified.secsTo(Now()) / 60;
    if (minutes < 60)
        return Text("vault_file_service_last_modified_minutes_ago");
    if (minutes < 24 * 60)
        return Text("vault_file_service_modified_hours_ago");
    if (minutes < 2 * 24 * 60)
        return Text("vault_file_service_modified_day_ago");
    return shell::II18nExtensions::GetStringFormat(*_i18n, shell::LanguageKeys::vault_file_service_modified_days_ago,
                                                   QStringLiteral("Modified {0} days ago"),
                                                   {qlonglong(minutes / (24 * 60))});
}

// ---- cards ----

std::unique_ptr<FileCardViewModel> VaultFileService::CreateFileCardFromSearchResult(const FileDetails& file,
                                                                                    bool isMm) const {
    const Kind kind = GetVaultRecognizedFileType(file.type);
    const QDateTime local = file.lastModified.toTimeZone(m_context.localZone);
    auto card = std::make_unique<FileCardViewModel>();
    card->SetIsSupported(GetVaultSupportedFileType(kind));
    card->SetFileId(file.id);
    card->SetTitle(file.name);
    card->SetIsSelected(false);
    card->SetModifiedDate(QLocale().toString(local, MonthDayYear));
    card->SetFileName(file.type.isEmpty() ? file.name : file.name + QLatin1Char('.') + file.type);
    card->SetFolderPath(file.FolderPath);
    card->SetModifiedDateAsText(GetLastModifiedString(file.lastModified));
    card->SetModifiedDateTime(CardDates::MonthDayYearTime(local.date(), local.time()));
    card->SetDesignSymbol(GetDesignSymbolByType(kind));
    card->SetType(file.type);
    card->SetFileType(GetFileNameByType(kind));
    using shell::StringHelpers::FormatNumberAsMmOrInch;
    using Precision = shell::StringHelpers::MmOrInchPrecision;
    card->SetHeightMm(FormatNumberAsMmOrInch(file.heightInMm, Precision::high, isMm));
    card->SetWidthMm(FormatNumberAsMmOrInch(file.widthInMm, Precision::high, isMm));
    card->SetIsCraftingFile(IsCraftingFileType(kind));
    card->SetTechniques(GetCraftingTechniques(file.techniques));
    card->SetLayersNumber(QStringLiteral("1"));
    card->SetFileSize(GetFileSize(file.size));
    if (kind == Kind::UnsupportedFileTypes) {
        const QColor colour = m_context.symbolColour ? m_context.symbolColour() : shell::AppColors::PrimaryTextColor();
        card->SetImageSource(GlyphImage::Make(QChar(UnsupportedPicture), colour, UnsupportedPictureSize));
    } else if (!file.ThumbnailURL.isEmpty()) {
        card->SetImageURI(file.ThumbnailURL);
    }
    card->SetSource(Source::Remote);
    return card;
}

FileCards VaultFileService::ConvertVaultApiResponse(const std::optional<VaultSearchResult>& result, FileCards cards,
                                                    bool isMm) const {
    if (!cards)
        cards = std::make_unique<FileCardCollection>();
    if (result) {
        for (const FileDetails& file : result->results)
            cards->Add(CreateFileCardFromSearchResult(file, isMm));
    }
    return cards;
}

// ---- searches ----

QCoro::Task<std::optional<VaultSearchResult>> VaultFileService::Search(int pageIndex, bool starred, QString keyword,
                                                                       std::optional<QStringList> albums,
                                                                       std::optional<QStringList> fileTypes,
                                                                       bool unsorted) {
    auto searching = _vault2API->PerformSearch(pageIndex, SortBy::LastModified, SortDirection::Descending, starred,
                                               keyword, std::move(albums), std::move(fileTypes), unsorted);
    co_return co_await std::move(searching);
}

QCoro::Task<FileCardsPage> VaultFileService::SearchPage(int pageIndex, bool starred, std::optional<QStringList> albums,
                                                        std::optional<QStringList> fileTypes, bool unsorted) {
    const bool isMm = IsMm();
    auto searching = Search(pageIndex, starred, QString(), std::move(albums), std::move(fileTypes), unsorted);
    const std::optional<VaultSearchResult> result = co_await std::move(searching);
    co_return FileCardsPage{ConvertVaultApiResponse(result, nullptr, isMm), result ? result->totalCount : 0};
}

QCoro::Task<FileCards> VaultFileService::GetFileCards(QString searchKeyword, QStringList fileTypes, int pageIndex) {
    const bool isMm = IsMm();
    auto searching = Search(pageIndex, false, searchKeyword, std::nullopt, fileTypes, false);
    const std::optional<VaultSearchResult> result = co_await std::move(searching);
    co_return ConvertVaultApiResponse(result, nullptr, isMm);
}

QCoro::Task<std::pair<std::vector<std::unique_ptr<FileCardViewModel>>, int>>
VaultFileService::FetchRecentFiles(QStringList fileTypes, int page) {
    auto initializing = _vault2API->InitializeAsync();
    co_await std::move(initializing);
    const bool isMm = IsMm();
    auto searching = Search(page, false, QString(), std::nullopt, fileTypes, false);
    const std::optional<VaultSearchResult> result = co_await std::move(searching);
    std::vector<std::unique_ptr<FileCardViewModel>> cards;
    if (result) {
        for (const FileDetails& file : result->results)
            cards.push_back(CreateFileCardFromSearchResult(file, isMm));
    }
    co_return std::pair{std::move(cards), result ? result->totalCount : 0};
}

QCoro::Task<FileCardsPage> VaultFileService::GetFileCardsById(QString albumId, int page) {
    return SearchPage(page, false, QStringList{albumId}, std::nullopt, false);
}

QCoro::Task<FileCardsPage> VaultFileService::GetStarredFileCards(QStringList fileTypes, int) {
    return SearchPage(0, true, std::nullopt, fileTypes, false);
}

QCoro::Task<FileCardsPage> VaultFileService::GetUnsortedFileCards(QStringList fileTypes, int page) {
    return SearchPage(page, false, std::nullopt, fileTypes, true);
}

// ---- albums ----

QCoro::Task<std::vector<AlbumWithTags>> VaultFileService::GetAlbumsTree() {
    try {
        std::vector<AlbumWithTags> albums;
        const auto fixed = [&](const QString& id, AlbumTypes type, const QString& parent, const char* nameKey) {
            AlbumWithTags album;
            album.id = id;
            album.AlbumType = type;
            album.parentViewId = parent;
            album.name = Text(nameKey);
            albums.push_back(std::move(album));
        };
        fixed(RECENT, AlbumTypes::Recent, {}, "vault_album_recent");
        fixed(STARRED, AlbumTypes::Starred, {}, "vault_album_starred");
        fixed(ALLDESIGNS, AlbumTypes::AllDesigns, {}, "vault_album_all_designs");
        fixed(UNSORTED, AlbumTypes::WithoutAlbums, ALLDESIGNS, "vault_album_unsorted");

        auto initializing = _vault2API->InitializeAsync();
        co_await std::move(initializing);
        auto fetching = _vault2API->GetAlbums();
        const std::optional<AlbumResponse> response = co_await std::move(fetching);
        if (response && response->Views) {
            for (const AlbumWithTags& view : *response->Views) {
                AlbumWithTags album;
                album.AlbumType = AlbumTypes::Album;
                album.id = view.id;
                album.isSystemDefined = view.isSystemDefined;
                album.name = view.name;
                album.tags = view.tags;
                album.parentViewId = view.parentViewId.isEmpty() ? ALLDESIGNS : view.parentViewId;
                albums.push_back(std::move(album));
            }
        }
        co_return BuildTreeAndReturnRootNodes(std::move(albums));
    } catch (const std::exception& error) {
        Report(QString::fromUtf8(error.what()));
        qWarning().noquote() << "Album tree:" << error.what();
    } catch (...) {
        Report(QStringLiteral("unknown error while building the album tree"));
        qWarning() << "Album tree: unknown error";
    }
    co_return std::vector<AlbumWithTags>{};
}

std::vector<AlbumWithTags> VaultFileService::BuildTreeAndReturnRootNodes(std::vector<AlbumWithTags> albums) const {
    if (albums.empty())
        return albums;
    std::stable_sort(albums.begin(), albums.end(), [](const AlbumWithTags& a, const AlbumWithTags& b) {
        if (a.AlbumType != b.AlbumType)
            return int(a.AlbumType) < int(b.AlbumType);
        const bool aUnsorted = a.AlbumType == AlbumTypes::WithoutAlbums;
        const bool bUnsorted = b.AlbumType == AlbumTypes::WithoutAlbums;
        if (aUnsorted != bUnsorted)
            return aUnsorted;
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });

    // An album hangs under the first album of its parent's id; it is kept only
    // when that parent is kept, so albums under a dropped parent go with it.
    std::unordered_map<QString, size_t> firstById;
    std::unordered_map<QString, std::vector<size_t>> childrenByParent;
    std::vector<size_t> order; // breadth first: parents before their children
    for (size_t i = 0; i < albums.size(); ++i) {
        firstById.emplace(albums[i].id, i);
        if (albums[i].parentViewId.isEmpty())
            order.push_back(i);
        else
            childrenByParent[albums[i].parentViewId].push_back(i);
    }
    const size_t roots = order.size();
    for (size_t next = 0; next < order.size(); ++next) {
        const size_t parent = order[next];
        if (firstById.at(albums[parent].id) != parent)
            continue;
        if (const auto found = childrenByParent.find(albums[parent].id); found != childrenByParent.end())
            order.insert(order.end(), found->second.begin(), found->second.end());
    }
    // Children first, so each is complete when it moves into its parent.
    for (size_t next = order.size(); next-- > 0;) {
        AlbumWithTags& parent = albums[order[next]];
        if (firstById.at(parent.id) != order[next])
            continue;
        if (const auto found = childrenByParent.find(parent.id); found != childrenByParent.end()) {
            for (size_t child : found->second)
                parent.ChildAlbums.push_back(std::move(albums[child]));
        }
    }
    std::vector<AlbumWithTags> rootNodes;
    rootNodes.reserve(roots);
    for (size_t i = 0; i < roots; ++i)
        rootNodes.push_back(std::move(albums[order[i]]));
    return rootNodes;
}

// ---- rename, delete, download ----

QCoro::Task<bool> VaultFileService::UpdateFileCard(FileCardViewModel* fileCard, QString updatedFileName) {
    QPointer<FileCardViewModel> card(fileCard);
    auto renaming = _vault2API->RenameFile(fileCard->FileId(), updatedFileName);
    const std::optional<VaultFileRenameResult> result = co_await std::move(renaming);
    if (!result)
        co_return false;
    if (card) {
        const QDateTime now = Now();
        card->SetTitle(updatedFileName);
        card->SetFileName(card->Type().isEmpty() ? updatedFileName : updatedFileName + QLatin1Char('.') + card->Type());
        card->SetModifiedDate(QLocale().toString(now.toTimeZone(m_context.localZone), MonthDayYear));
        card->SetModifiedDateAsText(GetLastModifiedString(now));
    }
    co_return true;
}

QCoro::Task<bool> VaultFileService::DeleteFileCard(FileCardViewModel* fileCard) {
    auto deleting = _vault2API->DeleteFile(fileCard->FileId());
    co_return co_await std::move(deleting);
}

QCoro::Task<DownloadedFile> VaultFileService::DownloadAndCacheFileCard(FileCardViewModel* fileCard) {
    DownloadedFile result;
    const QString fileId = fileCard->FileId();
    PerformCacheCleanup();
    result.fileName = VaultDownloadFolder::SafeFileName(fileCard->FileName(), Text("common_filename_untitled"));
    result.filePath = QDir(DownloadFolder()).filePath(result.fileName);
    if (QFileInfo::exists(result.filePath))
        co_return result;
    auto downloading = _vault2API->GetFileFromVault(fileId);
    const std::optional<QByteArray> bytes = co_await std::move(downloading);
    if (!bytes || bytes->isEmpty())
        co_return result;
    result.downloaded = true;
    result.cached = CheckDirectoryAndSaveFile(result.filePath, *bytes);
    co_return result;
}

void VaultFileService::PerformCacheCleanup() const { VaultDownloadFolder::Clean(DownloadFolder()); }

bool VaultFileService::CheckDirectoryAndSaveFile(const QString& filePath, const QByteArray& bytes) const {
    try {
        StoreFiles::EnsureFolder(QFileInfo(filePath).absolutePath());
        StoreFiles::WriteAtomically(filePath, bytes);
        return true;
    } catch (const std::exception& error) {
        Report(QString::fromUtf8(error.what()));
        return false;
    }
}

// ---- helpers ----

bool VaultFileService::IsMm() const {
    return _preferences->Get(QStringLiteral("Units"), QString::fromLatin1(shell::Units::Millimeters)) ==
           QLatin1String(shell::Units::Millimeters);
}

QString VaultFileService::Text(const char* key) const { return _i18n->GetString(QLatin1String(key)); }

QDateTime VaultFileService::Now() const { return m_context.clock->utcNow(); }

QString VaultFileService::DownloadFolder() const {
    return m_context.downloadFolder.isEmpty() ? VaultDownloadFolder::Path() : m_context.downloadFolder;
}

void VaultFileService::Report(const QString& error) const {
    if (shell::ICrashReporter* reporter = m_context.reporter ? m_context.reporter : shell::ICrashReporter::Current())
        reporter->TrackError(error);
}

} // namespace cloud
