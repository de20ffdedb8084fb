// The library client's query strings: form-style encoding with lower-case
// escapes, and the offset the service expects for a page.
#include "cloud/library/LibraryAPI.h"

#include <gtest/gtest.h>

using namespace cloud::models::library;

namespace {

TEST(LibraryQueryTest, DesignQueries) {
    struct Case {
        const char* name;
        std::function<void(LibrarySearchRequest&)> set;
        const char* query;
    };
    const Case cases[] = {
        {"defaults", [](LibrarySearchRequest&) {}, "order=desc&orderKey=publishedDate&limit=24&type=crafting"},
        {"trimmed text", [](LibrarySearchRequest& r) { r.SearchQuery = QStringLiteral(" rose "); },
         "order=desc&orderKey=publishedDate&q=rose&limit=24&type=crafting"},
        {"page 3", [](LibrarySearchRequest& r) { r.SearchQuery = QStringLiteral(" rose "); r.PageNumber = 3; },
         "order=desc&orderKey=publishedDate&q=rose&offset=71&limit=24&type=crafting"},
        {"page 1 as page 0", [](LibrarySearchRequest& r) { r.PageNumber = 1; },
         "order=desc&orderKey=publishedDate&limit=24&type=crafting"},
        {"page 2", [](LibrarySearchRequest& r) { r.PageNumber = 2; },
         "order=desc&orderKey=publishedDate&offset=47&limit=24&type=crafting"},
        {"no page size", [](LibrarySearchRequest& r) { r.PageNumber = 4; r.PageSize = 0; },
         "order=desc&orderKey=publishedDate&type=crafting"},
        {"blank text", [](LibrarySearchRequest& r) { r.SearchQuery = QStringLiteral("   "); },
         "order=desc&orderKey=publishedDate&limit=24&type=crafting"},
        {"out of range sorts", [](LibrarySearchRequest& r) {
             r.SortDirection = LibrarySortDirection(5);
             r.SortKey = LibrarySortBy(9);
         }, "limit=24&type=crafting"},
        {"every filter", [](LibrarySearchRequest& r) {
             r.SortDirection = LibrarySortDirection::Ascending;
             r.SortKey = LibrarySortBy::Name;
             r.SearchQuery = QStringLiteral("  Star & ü/é+~ ");
             r.Categories = {3, 17};
             r.Techniques = {5};
             r.MaxColorBlockCount = 4;
             r.MaxStichCount = 9000;
             r.MinimumWidth = 10;
             r.MaximumWidth = 20;
             r.MinimumHeight = 30;
             r.MaximumHeight = 40;
             r.ShowFavouritesOnly = true;
             r.ShowPurchasedOnly = true;
         }, "order=asc&orderKey=name&q=Star+%26+%c3%bc%2f%c3%a9%2b%7e&limit=24&categories=3%2c17&techniques=5&"
            "colorBlockCountMax=4&stitchCountMax=9000&widthMin=10&widthMax=20&heightMin=30&heightMax=40&"
            "myFavorites=true&myPurchases=true&type=crafting"},
    };
    for (const Case& c : cases) {
        LibrarySearchRequest request;
        c.set(request);
        EXPECT_EQ(cloud::LibraryAPI::DesignQuery(request), QByteArray(c.query)) << c.name;
    }
    EXPECT_EQ(cloud::LibraryAPI::EncodeQueryPart(QStringLiteral("a-_.!*()'")), "a-_.!*()%27");
}

TEST(LibraryQueryTest, FontQueries) {
    FontsSearchRequest request;
    EXPECT_EQ(cloud::LibraryAPI::FontQuery(request), "order=desc&orderKey=publishedDate&limit=24");
    request.ShowPurchasedOnly = true;
    request.PageNumber = 2;
    request.PageSize = 10;
    request.SearchQuery = QStringLiteral("script");
    EXPECT_EQ(cloud::LibraryAPI::FontQuery(request),
              "order=desc&orderKey=publishedDate&q=script&offset=19&limit=10&purchases=true");
}

} // namespace
