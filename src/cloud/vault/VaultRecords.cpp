#include "cloud/vault/VaultRecords.h"

#include "cloud/vault/RecordReader.h"

namespace cloud::models::vault {

namespace {

using records::ReadRecord;

// Albums and labels: the user's own or the system's.
template <typename R> void readVaultView(records::Reader& read, R& r) {
    read("name", r.name);
    read("id", r.id);
    read("isSystemDefined", r.isSystemDefined);
}

// What a file's listing and a rename both give back.
template <typename R> void readVaultFileVersion(records::Reader& read, R& r) {
    read("id", r.id);
    read("name", r.name);
    read("size", r.size);
    read("version", r.version);
    read("lastModified", r.lastModified);
}

} // namespace

std::optional<FileThumbnail> FileThumbnail::FromJson(const nlohmann::json& value) {
    return ReadRecord<FileThumbnail>(value, [](records::Reader& read, FileThumbnail& r) {
        read("type", r.type);
        read("widthInPx", r.widthInPx);
        read("heightInPx", r.heightInPx);
        read("size", r.size);
    });
}

std::optional<FileColorBlock> FileColorBlock::FromJson(const nlohmann::json& value) {
    return ReadRecord<FileColorBlock>(value, [](records::Reader& read, FileColorBlock& r) {
        read("manufacturer", r.manufacturer);
        read("threadId", r.threadId);
        read("rgb", r.rgb);
        read("numberOfStitches", r.numberOfStitches);
    });
}

std::optional<LabelTag> LabelTag::FromJson(const nlohmann::json& value) {
    return ReadRecord<LabelTag>(value, [](records::Reader& read, LabelTag& r) {
        readVaultView(read, r);
        read("dateCreated", r.dateCreated);
        read("lastUsed", r.lastUsed);
    });
}

std::optional<Album> Album::FromJson(const nlohmann::json& value) {
    return ReadRecord<Album>(value, readVaultView<Album>);
}

std::optional<AlbumWithTags> AlbumWithTags::FromJson(const nlohmann::json& value) {
    return ReadRecord<AlbumWithTags>(value, [](records::Reader& read, AlbumWithTags& r) {
        readVaultView(read, r);
        read("parentViewId", r.parentViewId);
        read("tags", r.tags);
    });
}

std::optional<AlbumResponse> AlbumResponse::FromJson(const nlohmann::json& value) {
    return ReadRecord<AlbumResponse>(value, [](records::Reader& read, AlbumResponse& r) { read("views", r.Views); });
}

std::optional<FileDetails> FileDetails::FromJson(const nlohmann::json& value) {
    return ReadRecord<FileDetails>(value, [](records::Reader& read, FileDetails& r) {
        readVaultFileVersion(read, r);
        read("uploadResultId", r.uploadResultId);
        read("FileName", r.FileName);
        read("FolderPath", r.FolderPath);
        read("type", r.type);
        read("lastSynchronized", r.lastSynchronized);
        read("importDate", r.importDate);
        read("fileThumbnail", r.fileThumbnail);
        read("fileColorBlocks", r.fileColorBlocks);
        read("albums", r.albums);
        read("inTrash", r.inTrash);
        read("trashDate", r.trashDate);
        read("locked", r.locked);
        read("starred", r.starred);
        read("labels", r.labels);
        read("heightInMm", r.heightInMm);
        read("widthInMm", r.widthInMm);
        read("totalNumberOfStitches", r.totalNumberOfStitches);
        read("colorBlocksCount", r.colorBlocksCount);
        read("techniques", r.techniques);
    });
}

std::optional<VaultSearchResult> VaultSearchResult::FromJson(const nlohmann::json& value) {
    return ReadRecord<VaultSearchResult>(value, [](records::Reader& read, VaultSearchResult& r) {
        read("currentPage", r.currentPage);
        read("totalPages", r.totalPages);
        read("pageSize", r.pageSize);
        read("totalCount", r.totalCount);
        read("results", r.results);
    });
}

std::optional<VaultFileRenameResult> VaultFileRenameResult::FromJson(const nlohmann::json& value) {
    return ReadRecord<VaultFileRenameResult>(value, [](records::Reader& read, VaultFileRenameResult& r) {
        readVaultFileVersion(read, r);
    });
}

} // namespace cloud::models::vault
