#pragma once
// The library service's addresses, read at every access like ApiConfig's.
// "{sku}" stands for a library entry's or font's sku (fill it with WithId).
#include <QString>

#include <memory>

namespace core {
class IPreferences;
}

namespace cloud {
struct CloudEndpoints;

class LibraryApiSetup {
public:
    explicit LibraryApiSetup(std::shared_ptr<core::IPreferences> preferences);

    bool UseStagingEnvironment() const;
    QString LIBRARY_BASE_URL_V1() const;
    QString LIBRARY_BASE_URL_V2() const;

    QString CATEGORIES_URL() const;
    QString DESIGN_SEARCH_URL() const;
    QString FONTS_SEARCH_URL() const;
    QString DESIGN_INFO_URL() const;
    QString DESIGN_FILE_URL() const;
    QString FONTS_INFO_URL() const;

    QString BrowseLibraryUrl() const;

private:
    CloudEndpoints endpoints() const;

    std::shared_ptr<core::IPreferences> _preferences;
};

} // namespace cloud
