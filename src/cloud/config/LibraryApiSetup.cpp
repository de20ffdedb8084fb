#include "cloud/config/LibraryApiSetup.h"

#include "cloud/config/CloudEndpoints.h"
#include "core/IPreferences.h"

namespace cloud {

LibraryApiSetup::LibraryApiSetup(std::shared_ptr<core::IPreferences> preferences)
    : _preferences(std::move(preferences)) {}

bool LibraryApiSetup::UseStagingEnvironment() const { return cloud::UseStagingEnvironment(*_preferences); }

CloudEndpoints LibraryApiSetup::endpoints() const { return CloudEndpoints::Resolve(*_preferences); }

QString LibraryApiSetup::LIBRARY_BASE_URL_V1() const {
    const CloudEndpoints e = endpoints();
    return UseStagingEnvironment() ? e.QA_LIBRARY_BASE_URL_V1 : e.LIVE_LIBRARY_BASE_URL_V1;
}

QString LibraryApiSetup::LIBRARY_BASE_URL_V2() const {
    const CloudEndpoints e = endpoints();
    return UseStagingEnvironment() ? e.QA_LIBRARY_BASE_URL_V2 : e.LIVE_LIBRARY_BASE_URL_V2;
}

QString LibraryApiSetup::CATEGORIES_URL() const {
    return LIBRARY_BASE_URL_V2() + QStringLiteral("categories/all?type=crafting");
}
QString LibraryApiSetup::DESIGN_SEARCH_URL() const { return LIBRARY_BASE_URL_V2() + QStringLiteral("search"); }
QString LibraryApiSetup::FONTS_SEARCH_URL() const { return LIBRARY_BASE_URL_V2() + QStringLiteral("search"); }
QString LibraryApiSetup::DESIGN_INFO_URL() const { return LIBRARY_BASE_URL_V1() + QStringLiteral("designs/{sku}"); }
QString LibraryApiSetup::DESIGN_FILE_URL() const {
    return LIBRARY_BASE_URL_V1() + QStringLiteral("designs/{sku}/kyx");
}
QString LibraryApiSetup::FONTS_INFO_URL() const { return LIBRARY_BASE_URL_V2() + QStringLiteral("fonts/{sku}"); }

QString LibraryApiSetup::BrowseLibraryUrl() const { return endpoints().BrowseLibraryUrl; }

} // namespace cloud
