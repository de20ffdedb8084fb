#pragma once
// Records of the user's vault as its service sends them. Fields marked local
// are never read from a reply: the client or the application fills them.
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace cloud::models::vault {

enum class AlbumTypes { Recent = 0, Starred = 1, Locked = 2, Trash = 3, AllDesigns = 4, Album = 5, WithoutAlbums = 6 };
enum class SortBy { LastModified = 0, Name = 1, Type = 2, Size = 3 };
enum class SortDirection { Ascending = 0, Descending = 1 };

struct FileThumbnail {
    QString type;
    int widthInPx = 0;
    int heightInPx = 0;
    qint64 size = 0;

    static std::optional<FileThumbnail> FromJson(const nlohmann::json& value);
};

struct FileColorBlock {
    QString manufacturer;
    QString threadId;
    QString rgb;
    int numberOfStitches = 0;

    static std::optional<FileColorBlock> FromJson(const nlohmann::json& value);
};

struct LabelTag {
    int id = 0;
    QString name;
    bool isSystemDefined = false;
    std::optional<QDateTime> dateCreated;
    std::optional<QDateTime> lastUsed;

    static std::optional<LabelTag> FromJson(const nlohmann::json& value);
};

struct Album {
    QString name;
    QString id;
    bool isSystemDefined = false;
    AlbumTypes AlbumType = AlbumTypes::Recent; // local

    static std::optional<Album> FromJson(const nlohmann::json& value);
};

struct AlbumWithTags : Album {
    QString parentViewId;
    std::vector<LabelTag> tags;
    std::vector<AlbumWithTags> ChildAlbums; // local: the application builds the tree

    static std::optional<AlbumWithTags> FromJson(const nlohmann::json& value);
};

struct AlbumResponse {
    std::optional<std::vector<AlbumWithTags>> Views; // none in the record of a failed request

    static std::optional<AlbumResponse> FromJson(const nlohmann::json& value);
};

struct FileDetails {
    QString id;
    QString uploadResultId;
    QString name;
    QString FileName;
    QString FolderPath;
    QString type;
    qint64 size = 0;
    int version = 0;
    QDateTime lastModified;
    std::optional<QDateTime> lastSynchronized;
    std::optional<QDateTime> importDate;
    std::optional<FileThumbnail> fileThumbnail;
    std::vector<FileColorBlock> fileColorBlocks;
    std::vector<Album> albums;
    bool inTrash = false;
    std::optional<QDateTime> trashDate;
    bool locked = false;
    bool starred = false;
    std::vector<LabelTag> labels;
    double heightInMm = 0;
    double widthInMm = 0;
    int totalNumberOfStitches = 0;
    int colorBlocksCount = 0;
    std::vector<QString> techniques;
    QString ThumbnailURL; // local
    QString FilePath;     // local
    QString FileType;     // local

    static std::optional<FileDetails> FromJson(const nlohmann::json& value);
};

struct VaultSearchResult {
    int currentPage = 0;
    int totalPages = 0;
    int pageSize = 0;
    int totalCount = 0;
    std::vector<FileDetails> results;

    static std::optional<VaultSearchResult> FromJson(const nlohmann::json& value);
};

struct VaultFileRenameResult {
    QString id;
    QString name;
    qint64 size = 0;
    int version = 0;
    QDateTime lastModified;

    static std::optional<VaultFileRenameResult> FromJson(const nlohmann::json& value);
};

} // namespace cloud::models::vault
