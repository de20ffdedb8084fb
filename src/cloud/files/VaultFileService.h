#pragma once
// Vault search records as file cards, the album tree of the vault page, and a
// card's rename, delete and download (into the application's own download
// folder, which holds only the last download). No state between calls.
#include "cloud/files/IVaultFileService.h"

#include <QColor>
#include <QDateTime>
#include <QTimeZone>

#include <functional>
#include <memory>

namespace core {
class IClock;
class IPreferences;
} // namespace core

namespace shell {
class ICrashReporter;
class II18n;
} // namespace shell

namespace cloud {

class IVault2API;

struct VaultFileServiceContext {
    std::shared_ptr<core::IClock> clock; // "now" of ages and renames
    QTimeZone localZone = QTimeZone::systemTimeZone(); // dates are shown in it
    QString downloadFolder;                            // VaultDownloadFolder::Path() when empty
    shell::ICrashReporter* reporter = nullptr;         // ICrashReporter::Current() when null
    std::function<QColor()> symbolColour;              // the theme's PrimaryTextColor when not set
};

class VaultFileService final : public IVaultFileService {
public:
    static inline const QString RECENT = QStringLiteral("RECENT");
    static inline const QString STARRED = QStringLiteral("STARRED");
    static inline const QString TRASH = QStringLiteral("TRASH");
    static inline const QString ALLDESIGNS = QStringLiteral("ALLDESIGNS");
    static inline const QString UNSORTED = QStringLiteral("UNSORTED");
    static inline const QString MonthDayYear = QStringLiteral("MMM dd, yyyy");

    enum class VaultRecognizedFileTypes {
        Embroidery = 0,
        Bmp = 2,
        Images = 3,
        Stitches = 4,
        ProjectCreatorFiles = 5,
        VectorImages = 6,
        CraftingProjects = 7,
        UnsupportedFileTypes = 9,
    };

    VaultFileService(std::shared_ptr<core::IPreferences> preferences, std::shared_ptr<IVault2API> vaultApi,
                     std::shared_ptr<shell::II18n> i18n, VaultFileServiceContext context);
    ~VaultFileService() override;

    QCoro::Task<std::vector<models::vault::AlbumWithTags>> GetAlbumsTree() override;
    QCoro::Task<FileCards> GetFileCards(QString searchKeyword, QStringList fileTypes, int pageIndex) override;
    QCoro::Task<bool> UpdateFileCard(FileCardViewModel* fileCard, QString updatedFileName) override;
    QCoro::Task<bool> DeleteFileCard(FileCardViewModel* fileCard) override;
    QCoro::Task<DownloadedFile> DownloadAndCacheFileCard(FileCardViewModel* fileCard) override;
    QCoro::Task<std::pair<std::vector<std::unique_ptr<FileCardViewModel>>, int>>
    FetchRecentFiles(QStringList fileTypes, int page) override;
    QCoro::Task<FileCardsPage> GetFileCardsById(QString albumId, int page) override;
    QCoro::Task<FileCardsPage> GetStarredFileCards(QStringList fileTypes, int page) override;
    QCoro::Task<FileCardsPage> GetUnsortedFileCards(QStringList fileTypes, int page) override;

    std::unique_ptr<FileCardViewModel> CreateFileCardFromSearchResult(const models::vault::FileDetails& file,
                                                                      bool isMm) const;
    // The result's cards appended to cards, which is returned.
    FileCards ConvertVaultApiResponse(const std::optional<models::vault::VaultSearchResult>& result,
                                      FileCards cards, bool isMm) const;
    QString GetLastModifiedString(const QDateTime& lastModified) const;
    void PerformCacheCleanup() const;
    // False (and reported) when the bytes could not be written.
    bool CheckDirectoryAndSaveFile(const QString& filePath, const QByteArray& bytes) const;

    static QString GetFileSize(qint64 bytes);
    // At most five, in the table's order.
    static QVariantList GetCraftingTechniques(const std::vector<QString>& techniques);
    static VaultRecognizedFileTypes GetVaultRecognizedFileType(const QString& type);
    static bool GetVaultSupportedFileType(VaultRecognizedFileTypes kind);
    static bool IsCraftingFileType(VaultRecognizedFileTypes kind);
    static QString GetDesignSymbolByType(VaultRecognizedFileTypes kind);
    QString GetFileNameByType(VaultRecognizedFileTypes kind) const;
    std::vector<models::vault::AlbumWithTags> BuildTreeAndReturnRootNodes(
        std::vector<models::vault::AlbumWithTags> albums) const;

    // Where downloads are cached for a save dialog; the recent-files panel caches there too.
    QString DownloadFolder() const;

private:
    QCoro::Task<std::optional<models::vault::VaultSearchResult>>
    Search(int pageIndex, bool starred, QString keyword, std::optional<QStringList> albums,
           std::optional<QStringList> fileTypes, bool unsorted);
    QCoro::Task<FileCardsPage> SearchPage(int pageIndex, bool starred, std::optional<QStringList> albums,
                                          std::optional<QStringList> fileTypes, bool unsorted);
    bool IsMm() const;
    QString Text(const char* key) const;
    QDateTime Now() const;
    void Report(const QString& error) const;

    std::shared_ptr<core::IPreferences> _preferences;
    std::shared_ptr<IVault2API> _vault2API;
    std::shared_ptr<shell::II18n> _i18n;
    VaultFileServiceContext m_context;
};

} // namespace cloud
