// The vault's replies: search pages, file details, albums, renames.
#include "FuzzTarget.h"

#include "cloud/vault/VaultRecords.h"
#include "shell/json/JsonRules.h"

using namespace cloud::models::vault;

STITCHWORK_FUZZ_TARGET(cloud_vault) {
    const auto value = shell::JsonRules::Parse(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    if (!value)
        return;
    VaultSearchResult::FromJson(*value);
    FileDetails::FromJson(*value);
    AlbumResponse::FromJson(*value);
    AlbumWithTags::FromJson(*value);
    VaultFileRenameResult::FromJson(*value);
    FileColorBlock::FromJson(*value);
    FileThumbnail::FromJson(*value);
    LabelTag::FromJson(*value);
}
