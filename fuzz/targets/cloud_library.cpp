// The library's replies: design and font searches, categories, fonts.
#include "FuzzTarget.h"

#include "cloud/library/LibraryRecords.h"
#include "shell/json/JsonRules.h"

using namespace cloud::models::library;

STITCHWORK_FUZZ_TARGET(cloud_library) {
    const auto value = shell::JsonRules::Parse(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    if (!value)
        return;
    CategoriesResult::FromJson(*value);
    LibrarySearchResult::FromJson(*value);
    LibrarySearchResultV2::FromJson(*value);
    FontsSearchResult::FromJson(*value);
    Font::FromJson(*value);
    Fonts::FromJson(*value);
    Design::FromJson(*value);
    Price::FromJson(*value);
}
