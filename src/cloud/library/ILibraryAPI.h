#pragma once
// The design and font library: categories, design and font pages, and one
// library entry's or font's record. It only reads. No operation throws except
// InitializeAsync (a keyring failure).
#include "cloud/library/LibraryRecords.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace cloud {

namespace models::library {

struct LibrarySearchRequest {
    LibrarySortDirection SortDirection = LibrarySortDirection::Descending;
    LibrarySortBy SortKey = LibrarySortBy::PublishedDate;
    int PageNumber = 0; // 0 and 1 both fetch the first page
    int PageSize = 24;
    QString SearchQuery; // null: none
    std::vector<int> Categories;
    std::vector<int> Techniques;
    int MaxColorBlockCount = 0;
    int MaxStichCount = 0;
    int MinimumWidth = 0;
    int MaximumWidth = 0;
    int MinimumHeight = 0;
    int MaximumHeight = 0;
    bool ShowFavouritesOnly = false;
    bool ShowPurchasedOnly = false;
};

struct FontsSearchRequest {
    LibrarySortDirection SortDirection = LibrarySortDirection::Descending;
    LibrarySortBy SortKey = LibrarySortBy::PublishedDate;
    int PageNumber = 0;
    int PageSize = 24;
    QString SearchQuery;
    bool ShowPurchasedOnly = false;
};

} // namespace models::library

class ILibraryAPI {
public:
    virtual ~ILibraryAPI() = default;

    virtual QCoro::Task<> InitializeAsync() = 0;
    // Each: none for a reply of null; the failure value is an empty record.
    virtual QCoro::Task<std::optional<models::library::CategoriesResult>> GetAllCategories() = 0;
    virtual QCoro::Task<std::optional<models::library::LibrarySearchResult>>
    SearchDesigns(models::library::LibrarySearchRequest request) = 0;
    virtual QCoro::Task<std::optional<models::library::FontsSearchResult>>
    SearchFonts(models::library::FontsSearchRequest request) = 0;
    virtual QCoro::Task<std::optional<models::library::Design>> GetDesignInformation(QString sku) = 0;
    virtual QCoro::Task<std::optional<models::library::Font>> GetFontInformation(QString sku) = 0;
    // The kyx file of the library entry with this sku; none when the service does not answer with it.
    virtual QCoro::Task<std::optional<QByteArray>> GetDesignKyx(QString sku) = 0;
    virtual QString BrowseLibraryUrl() const = 0;
};

} // namespace cloud
