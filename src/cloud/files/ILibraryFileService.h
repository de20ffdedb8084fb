#pragma once
// The design library as the library pages use it: categories and pages of
// crafting designs. Replies pass through unchanged; failures of the library
// client reach the caller.
#include "cloud/library/ILibraryAPI.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace cloud {

class ILibraryFileService {
public:
    virtual ~ILibraryFileService() = default;

    // None when the reply holds no category list.
    virtual QCoro::Task<std::optional<std::vector<models::library::Category>>> GetAllCategories() = 0;
    virtual QCoro::Task<std::optional<models::library::LibrarySearchResult>> SearchDesigns(int pageIndexToLoad) = 0;
    virtual QCoro::Task<std::optional<models::library::LibrarySearchResult>>
    SearchDesignsByName(QString searchQuery, int pageIndexToLoad) = 0;
    // The first page of 24.
    virtual QCoro::Task<std::optional<models::library::LibrarySearchResult>> SearchFavouritesOnlyDesigns() = 0;
    virtual QCoro::Task<std::optional<models::library::LibrarySearchResult>> SearchPurchasedOnlyDesigns() = 0;
    // The details of the first design the name finds; none when it finds none.
    virtual QCoro::Task<std::optional<models::library::Design>> GetSingleDesignsByName(QString searchQuery) = 0;
    virtual QCoro::Task<std::optional<models::library::LibrarySearchResult>>
    FilterDesignsByName(QString searchQuery, std::vector<int> categoryFilterIds, int pageIndex) = 0;
};

} // namespace cloud
