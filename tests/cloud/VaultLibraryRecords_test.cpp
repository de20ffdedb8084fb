// Reading the vault's and library's reply records by the application's JSON
// rules: absent apart from 0, local fields never read, names in any case.
#include "cloud/library/LibraryRecords.h"
#include "cloud/vault/RecordReader.h"
#include "cloud/vault/VaultRecords.h"

#include <gtest/gtest.h>

namespace vault = cloud::models::vault;
namespace library = cloud::models::library;
using cloud::records::Parse;

namespace {

TEST(VaultRecordsTest, ASearchPageReadsWithNamesInAnyCaseAndLocalFieldsLeftAlone) {
    const auto page = Parse<vault::VaultSearchResult>(R"({
        "CURRENTPAGE": 2, "totalPages": 3, "pageSize": 20, "TotalCount": 41, "unknown": {"x": 1},
        "results": [{
            "ID": "f-1", "uploadResultId": 77, "Name": "Birthday card", "type": "kyx", "size": 5000000000,
            "version": 3, "lastModified": "2024-05-01T10:20:30.1234567+02:00", "lastSynchronized": null,
            "importDate": "2024-04-30T08:00:00Z", "fileThumbnail": {"type": "png", "widthInPx": 64, "heightInPx": 48, "size": 900},
            "fileColorBlocks": [{"manufacturer": "M", "threadId": "t1", "rgb": "#ff0000", "numberOfStitches": 12}],
            "albums": [{"name": "Cards", "id": "a1", "isSystemDefined": false, "AlbumType": 3}],
            "inTrash": false, "locked": true, "starred": true,
            "labels": [{"id": 4, "name": "kids", "isSystemDefined": true, "dateCreated": "2024-01-01T00:00:00Z"}],
            "heightInMm": 101.5, "widthInMm": 150, "totalNumberOfStitches": 0, "colorBlocksCount": 1,
            "techniques": ["cut", "draw"],
            "ThumbnailURL": "http://elsewhere/x.png", "FilePath": "/etc/passwd", "FileType": "exe"
        }]})");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentPage, 2);
    EXPECT_EQ(page->totalPages, 3);
    EXPECT_EQ(page->totalCount, 41);
    ASSERT_EQ(page->results.size(), 1u);
    const auto& file = page->results[0];
    EXPECT_EQ(file.id, "f-1");
    EXPECT_EQ(file.uploadResultId, "77") << "numbers are read where a field is text";
    EXPECT_EQ(file.name, "Birthday card");
    EXPECT_EQ(file.size, 5000000000LL);
    EXPECT_EQ(file.version, 3);
    EXPECT_EQ(file.lastModified.toUTC(), QDateTime(QDate(2024, 5, 1), QTime(8, 20, 30, 123), Qt::UTC));
    EXPECT_FALSE(file.lastSynchronized) << "null keeps it absent";
    ASSERT_TRUE(file.importDate);
    EXPECT_EQ(file.importDate->toUTC(), QDateTime(QDate(2024, 4, 30), QTime(8, 0), Qt::UTC));
    ASSERT_TRUE(file.fileThumbnail);
    EXPECT_EQ(file.fileThumbnail->widthInPx, 64);
    EXPECT_EQ(file.fileColorBlocks.at(0).rgb, "#ff0000");
    EXPECT_EQ(file.albums.at(0).AlbumType, vault::AlbumTypes::Recent) << "the album kind is local";
    EXPECT_TRUE(file.locked);
    ASSERT_EQ(file.labels.size(), 1u);
    EXPECT_TRUE(file.labels[0].dateCreated);
    EXPECT_FALSE(file.labels[0].lastUsed);
    EXPECT_DOUBLE_EQ(file.widthInMm, 150);
    EXPECT_EQ(file.techniques, (std::vector<QString>{"cut", "draw"}));
    EXPECT_TRUE(file.ThumbnailURL.isNull());
    EXPECT_TRUE(file.FilePath.isNull());
    EXPECT_TRUE(file.FileType.isNull());
}

TEST(VaultRecordsTest, DefaultsAndFailures) {
    const auto empty = Parse<vault::VaultSearchResult>("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->results.empty());
    const auto bare = Parse<vault::FileDetails>(R"({"id": "x"})");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->name.isNull()) << "a missing text stays absent, not empty";
    EXPECT_FALSE(bare->fileThumbnail);
    EXPECT_FALSE(bare->lastModified.isValid());

    // Text that is no object, or a member of the wrong kind, fails the whole record.
    for (const char* body : {"", "null", "[]", "not json", R"({"results": {}})", R"({"results": [1]})",
                             R"({"currentPage": "two"})", R"({"currentPage": 3000000000})",
                             R"({"results": [{"lastModified": "yesterday"}]})",
                             R"({"results": [{"starred": "yes"}]})"}) {
        EXPECT_FALSE(Parse<vault::VaultSearchResult>(body)) << body;
    }
}

TEST(VaultRecordsTest, AlbumsKeepTheirTreeLocalAndAFailedListHasNoViews) {
    const auto albums = Parse<vault::AlbumResponse>(R"({"Views": [
        {"name": "Top", "id": "1", "isSystemDefined": true, "tags": [{"id": 2, "name": "t"}],
         "ChildAlbums": [{"name": "smuggled", "id": "9"}]},
        {"name": "Child", "id": "3", "parentViewId": "1"}]})");
    ASSERT_TRUE(albums && albums->Views);
    ASSERT_EQ(albums->Views->size(), 2u);
    EXPECT_TRUE((*albums->Views)[0].isSystemDefined);
    EXPECT_TRUE((*albums->Views)[0].ChildAlbums.empty());
    EXPECT_TRUE((*albums->Views)[0].parentViewId.isNull());
    EXPECT_EQ((*albums->Views)[1].parentViewId, "1");
    EXPECT_EQ((*albums->Views)[0].tags.at(0).name, "t");
    EXPECT_FALSE(vault::AlbumResponse{}.Views);

    const auto renamed = Parse<vault::VaultFileRenameResult>(
        R"({"id": "f", "name": "New", "size": 10, "version": 2, "lastModified": "2024-05-01T10:00:00-05:00"})");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->lastModified.toUTC().time(), QTime(15, 0));
}

TEST(LibraryRecordsTest, DesignsKeepAbsentApartFromZero) {
    struct Case {
        const char* body;
        std::optional<double> width;
        std::optional<int> stitches;
    };
    const Case cases[] = {
        {R"({"sku": "d"})", std::nullopt, std::nullopt},
        {R"({"sku": "d", "widthInMm": null, "stitchCount": null})", std::nullopt, std::nullopt},
        {R"({"sku": "d", "widthInMm": 0, "stitchCount": 0})", 0.0, 0},
        {R"({"sku": "d", "WIDTHINMM": 12.5, "stitchcount": 800})", 12.5, 800},
    };
    for (const auto& c : cases) {
        const auto design = Parse<library::Design>(c.body);
        ASSERT_TRUE(design) << c.body;
        EXPECT_EQ(design->widthInMm, c.width) << c.body;
        EXPECT_EQ(design->stitchCount, c.stitches) << c.body;
        EXPECT_FALSE(design->heightInMm) << c.body;
    }
    const auto priced = Parse<library::Design>(R"({"price": {"price": 2.99, "display": "$2.99"}, "isFavorite": true})");
    ASSERT_TRUE(priced && priced->price);
    EXPECT_DOUBLE_EQ(priced->price->price, 2.99);
    EXPECT_EQ(priced->price->display, "$2.99");
    EXPECT_TRUE(priced->isFavorite);
}

TEST(LibraryRecordsTest, SecondVersionSearchesReadTheirListFromHits) {
    const auto page = Parse<library::LibrarySearchResultV2>(
        R"({"total": 30, "limit": 10, "offset": 19, "designs": [{"sku": "ignored"}], "Hits": [{"sku": "a"}, {"sku": "b"}]})");
    ASSERT_TRUE(page);
    const auto result = page->ToResult();
    EXPECT_EQ(result.total, 30);
    EXPECT_EQ(result.limit, 10);
    EXPECT_EQ(result.offset, 19);
    ASSERT_TRUE(result.designs);
    ASSERT_EQ(result.designs->size(), 2u);
    EXPECT_EQ((*result.designs)[1].sku, "b");
    EXPECT_FALSE(library::LibrarySearchResultV2::FromJson(nlohmann::json::parse(R"({"designs": []})"))->designs)
        << "a page without hits has no design list";

    const auto fonts = Parse<library::FontsSearchResult>(
        R"({"total": 1, "hits": [{"_type": "font", "sku": "f1", "fontType": ["script"], "price": null}]})");
    ASSERT_TRUE(fonts && fonts->fonts);
    ASSERT_EQ(fonts->fonts->size(), 1u);
    EXPECT_EQ(fonts->fonts->at(0)._type, "font");
    EXPECT_EQ(fonts->fonts->at(0).fontType, (std::vector<QString>{"script"}));
    EXPECT_FALSE(fonts->fonts->at(0).price);

    const auto categories = Parse<library::CategoriesResult>(
        R"({"categories": [{"id": 1, "name": "Animals", "type": "design", "categories": [{"id": 2, "name": "Cats"}]}]})");
    ASSERT_TRUE(categories && categories->categories);
    const auto& animals = categories->categories->at(0);
    ASSERT_TRUE(animals.categories);
    EXPECT_EQ(animals.categories->at(0).name, "Cats");
    EXPECT_FALSE(animals.categories->at(0).categories) << "a leaf has no sub-category list";
}

TEST(LibraryRecordsTest, AFontKeepsItsUnreadValuesAndItsEnumerations) {
    const auto font = Parse<library::Font>(R"({"sku": "f", "brands": [0, "rb"], "styles": ["FreeForm"],
        "font": {"any": [1, 2]}, "relatedFonts": [{"sku": "g"}, 3], "fontDocuments": [], "isFavorite": false})");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->brands, (std::vector<library::Brand>{library::Brand::Tamsin, library::Brand::RB}));
    EXPECT_EQ(font->styles, (std::vector<library::Styles>{library::Styles::FreeForm}));
    EXPECT_EQ(font->font, nlohmann::json::parse(R"({"any": [1, 2]})"));
    EXPECT_EQ(font->relatedFonts.size(), 2u);
    EXPECT_EQ(font->isFavorite, false) << "a false favourite is not an absent one";
    EXPECT_FALSE(Parse<library::Font>(R"({"sku": "f"})")->isFavorite);
    // Numbers beyond the enumeration are refused, however large.
    for (const char* json : {R"({"brands": [7]})", R"({"brands": [4294967297]})", R"({"brands": [18446744073709551615]})",
                             R"({"brands": [-1]})", R"({"styles": [1.0]})"})
        EXPECT_FALSE(Parse<library::Font>(json)) << json;
}

} // namespace
