#pragma once
// A thin layer over the library client: each search is a fresh request with
// only the fields its operation sets. No state, catches nothing.
#include "cloud/files/ILibraryFileService.h"

#include <memory>

namespace cloud {

class LibraryFileService final : public ILibraryFileService {
public:
    explicit LibraryFileService(std::shared_ptr<ILibraryAPI> libraryAPI);

    QCoro::Task<std::optional<std::vector<models::library::Category>>> GetAllCategories() override;
    QCoro::Task<std::optional<models::library::LibrarySearchResult>> SearchDesigns(int pageIndexToLoad) override;
    QCoro::Task<std::optional<models::library::LibrarySearchResult>>
    SearchDesignsByName(QString searchQuery, int pageIndexToLoad) override;
    QCoro::Task<std::optional<models::library::LibrarySearchResult>> SearchFavouritesOnlyDesigns() override;
    QCoro::Task<std::optional<models::library::LibrarySearchResult>> SearchPurchasedOnlyDesigns() override;
    QCoro::Task<std::optional<models::library::Design>> GetSingleDesignsByName(QString searchQuery) override;
    QCoro::Task<std::optional<models::library::LibrarySearchResult>>
    FilterDesignsByName(QString searchQuery, std::vector<int> categoryFilterIds, int pageIndex) override;

private:
    QCoro::Task<std::optional<models::library::LibrarySearchResult>>
    Search(models::library::LibrarySearchRequest request);

    std::shared_ptr<ILibraryAPI> _libraryAPI;
};

} // namespace cloud
