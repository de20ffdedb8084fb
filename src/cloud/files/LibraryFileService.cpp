#include "cloud/files/LibraryFileService.h"

namespace cloud {

using models::library::Category;
using models::library::CategoriesResult;
using models::library::Design;
using models::library::LibrarySearchRequest;
using models::library::LibrarySearchResult;

LibraryFileService::LibraryFileService(std::shared_ptr<ILibraryAPI> libraryAPI) : _libraryAPI(std::move(libraryAPI)) {}

QCoro::Task<std::optional<LibrarySearchResult>> LibraryFileService::Search(LibrarySearchRequest request) {
    auto searching = _libraryAPI->SearchDesigns(std::move(request));
    co_return co_await std::move(searching);
}

QCoro::Task<std::optional<std::vector<Category>>> LibraryFileService::GetAllCategories() {
    auto fetching = _libraryAPI->GetAllCategories();
    const std::optional<CategoriesResult> reply = co_await std::move(fetching);
    if (!reply)
        co_return std::nullopt;
    co_return reply->categories;
}

QCoro::Task<std::optional<LibrarySearchResult>> LibraryFileService::SearchDesigns(int pageIndexToLoad) {
    LibrarySearchRequest request;
    request.PageNumber = pageIndexToLoad;
    return Search(std::move(request));
}

QCoro::Task<std::optional<LibrarySearchResult>> LibraryFileService::SearchDesignsByName(QString searchQuery,
                                                                                      int pageIndexToLoad) {
    LibrarySearchRequest request;
    request.SearchQuery = std::move(searchQuery);
    request.PageNumber = pageIndexToLoad;
    return Search(std::move(request));
}

QCoro::Task<std::optional<LibrarySearchResult>> LibraryFileService::SearchFavouritesOnlyDesigns() {
    LibrarySearchRequest request;
    request.ShowFavouritesOnly = true;
    return Search(std::move(request));
}

QCoro::Task<std::optional<LibrarySearchResult>> LibraryFileService::SearchPurchasedOnlyDesigns() {
    LibrarySearchRequest request;
    request.ShowPurchasedOnly = true;
    return Search(std::move(request));
}

QCoro::Task<std::optional<Design>> LibraryFileService::GetSingleDesignsByName(QString searchQuery) {
    LibrarySearchRequest request;
    request.SearchQuery = std::move(searchQuery);
    auto searching = Search(std::move(request));
    const std::optional<LibrarySearchResult> reply = co_await std::move(searching);
    if (!reply || !reply->designs || reply->designs->empty())
        co_return std::nullopt;
    auto fetching = _libraryAPI->GetDesignInformation(reply->designs->front().sku);
    co_return co_await std::move(fetching);
}

QCoro::Task<std::optional<LibrarySearchResult>>
LibraryFileService::FilterDesignsByName(QString searchQuery, std::vector<int> categoryFilterIds, int pageIndex) {
    LibrarySearchRequest request;
    request.SearchQuery = std::move(searchQuery);
    request.Categories = std::move(categoryFilterIds);
    request.PageNumber = pageIndex;
    return Search(std::move(request));
}

} // namespace cloud
