// The library client against the local cloud's library (the catalogue fixture),
// signed in through the real account client and keyring: requests on the wire,
// paging with the offsets the client sends, per-account marks, and the fixed
// failure values.
#include "AccountTestSupport.h"

#include "LibraryRoutes.h"
#include "cloud/config/LibraryApiSetup.h"
#include "cloud/library/LibraryAPI.h"

#include <algorithm>
#include <set>

using cloudtest::FaultScript;
using cloudtest::Service;
using namespace cloud::models::library;

namespace {

inline const QString kOtherEmail = QStringLiteral("grace@example.test");

class LibraryTest : public AccountTest {
public:
    void SetUp() override {
        if (!SetUpVaultAndLibrary())
            return;
        MakeLibrary();
        ASSERT_TRUE(SignIn());
        server->ClearLog();
    }

    void MakeLibrary(std::chrono::milliseconds timeout = kShortTimeout) {
        library = std::make_shared<cloud::LibraryAPI>(store, std::make_shared<cloud::LibraryApiSetup>(preferences),
                                                      VaultAndLibraryServices(timeout));
    }

    LibrarySearchResult Designs(const std::function<void(LibrarySearchRequest&)>& set = {}) {
        LibrarySearchRequest request;
        if (set)
            set(request);
        return Wait(library->SearchDesigns(request)).value_or(LibrarySearchResult{});
    }

    static std::vector<QString> Skus(const LibrarySearchResult& page) {
        std::vector<QString> skus;
        for (const Design& design : page.designs.value_or(std::vector<Design>{}))
            skus.push_back(design.sku);
        return skus;
    }

    // The one request of this test step; its target is path and query.
    cloudtest::LoggedRequest OnlyRequest() const {
        const auto sent = server->Requests(Service::Library);
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? cloudtest::LoggedRequest{} : sent.back();
    }

    std::shared_ptr<cloud::LibraryAPI> library;
};

TEST_F(LibraryTest, EveryOperationOnTheWire) {
    const QString origin = server->Origin(Service::Library);
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* target;
    };
    std::optional<CategoriesResult> categories;
    std::optional<LibrarySearchResult> designs;
    std::optional<FontsSearchResult> fonts;
    std::optional<Design> design;
    std::optional<Font> font;
    const Case cases[] = {
        {"categories", [&] { categories = Wait(library->GetAllCategories()); }, "/api/v2/categories/all?type=crafting"},
        {"design search",
         [&] {
             LibrarySearchRequest request;
             request.SearchQuery = QStringLiteral(" bread & butter ");
             designs = Wait(library->SearchDesigns(request));
         },
         "/api/v2/search?order=desc&orderKey=publishedDate&q=bread+%26+butter&limit=24&type=crafting"},
        // Qt's URL class writes escapes in upper case and sends "~" bare: an
        // equivalent address (RFC 3986, 6.2.2) to the one built in lower case.
        {"design search with escapes",
         [&] {
             LibrarySearchRequest request;
             request.SearchQuery = QStringLiteral("\u00fc,\u00e9 ~");
             request.Categories = {3, 17};
             Wait(library->SearchDesigns(request));
         },
         "/api/v2/search?order=desc&orderKey=publishedDate&q=%C3%BC%2C%C3%A9+~&limit=24&categories=3%2C17&"
         "type=crafting"},
        {"font search", [&] { fonts = Wait(library->SearchFonts({})); },
         "/api/v2/search?order=desc&orderKey=publishedDate&limit=24"},
        {"design", [&] { design = Wait(library->GetDesignInformation(QStringLiteral("CR-0001"))); }, "/api/designs/CR-0001"},
        {"font", [&] { font = Wait(library->GetFontInformation(QStringLiteral("FN-002"))); }, "/api/v2/fonts/FN-002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->ClearLog();
        c.call();
        const auto sent = OnlyRequest();
        EXPECT_EQ(sent.method, "GET");
        EXPECT_EQ(sent.target, QLatin1String(c.target));
        EXPECT_TRUE(sent.body.isEmpty());
        EXPECT_EQ(sent.Header("Accept"), "application/json");
        EXPECT_EQ(sent.Header("Session-Token"), session->Token().toUtf8());
        EXPECT_EQ(sent.Header("Authorization"), "") << "the library sends its token only once";
    }
    EXPECT_TRUE(reporter.reports.empty());

    ASSERT_TRUE(categories && categories->categories);
    ASSERT_EQ(categories->categories->size(), 4u);
    const Category& seasons = categories->categories->at(1);
    EXPECT_EQ(seasons.name, QStringLiteral("Seasons"));
    ASSERT_TRUE(seasons.categories);
    ASSERT_EQ(seasons.categories->size(), 2u);
    ASSERT_TRUE(seasons.categories->at(1).categories);
    EXPECT_EQ(seasons.categories->at(1).categories->at(0).id, 221);
    EXPECT_FALSE(categories->categories->at(2).categories) << "a category without sub-categories sent";

    ASSERT_TRUE(designs);
    EXPECT_EQ(designs->total, 3);
    EXPECT_EQ(designs->limit, 24);
    EXPECT_EQ(designs->offset, 0);
    EXPECT_EQ(Skus(*designs), (std::vector<QString>{"CR-0053", "CR-0035", "CR-0017"})) << "newest first";

    ASSERT_TRUE(fonts && fonts->fonts);
    EXPECT_EQ(fonts->total, 5);
    ASSERT_EQ(fonts->fonts->size(), 5u);
    EXPECT_EQ(fonts->fonts->at(0).name, QStringLiteral("Stencil Sans"));
    EXPECT_EQ(fonts->fonts->at(0)._type, QStringLiteral("font"));
    EXPECT_EQ(fonts->fonts->at(0).fontType, std::vector<QString>{QStringLiteral("stencil")});

    ASSERT_TRUE(design);
    EXPECT_EQ(design->sku, QStringLiteral("CR-0001"));
    EXPECT_EQ(design->name, QStringLiteral("Owl"));
    EXPECT_EQ(design->widthInMm, 47.0);
    EXPECT_FALSE(design->stitchCount);
    ASSERT_TRUE(design->price);
    EXPECT_EQ(design->price->display, QStringLiteral("$1.99"));
    EXPECT_EQ(design->thumbnail, origin + QStringLiteral("/images/CR-0001-thumb.png"));

    ASSERT_TRUE(font);
    EXPECT_EQ(font->sku, QStringLiteral("FN-002"));
    EXPECT_EQ(font->name, QStringLiteral("Block Capitals"));
    EXPECT_EQ(font->brands, std::vector<Brand>{Brand::BRANDEL});
    EXPECT_EQ(font->isFavorite, false) << "a signed-in caller's mark is sent";
}

TEST_F(LibraryTest, PagingThroughTheCatalogueShowsEveryDesignOnce) {
    std::vector<QString> newestFirst;
    for (int n = 53; n >= 1; --n)
        newestFirst.push_back(QStringLiteral("CR-%1").arg(n, 4, 10, QLatin1Char('0')));
    const Design owl = Wait(library->GetDesignInformation(QStringLiteral("CR-0001"))).value_or(Design{});

    for (const int pageSize : {24, 7, 1, 53, 60}) {
        SCOPED_TRACE(pageSize);
        std::vector<QString> seen;
        // Page 0 and page 1 are both the first page.
        EXPECT_EQ(Skus(Designs([&](LibrarySearchRequest& r) { r.PageSize = pageSize; })),
                  Skus(Designs([&](LibrarySearchRequest& r) { r.PageSize = pageSize; r.PageNumber = 1; })));
        for (int page = 1; page <= 60; ++page) {
            server->ClearLog();
            const LibrarySearchResult result = Designs([&](LibrarySearchRequest& r) {
                r.PageSize = pageSize;
                r.PageNumber = page;
            });
            const QString target = OnlyRequest().target;
            EXPECT_EQ(target.contains(QStringLiteral("&offset=%1&").arg(page * pageSize - 1)), page > 1) << target.toStdString();
            EXPECT_EQ(result.total, 53);
            const std::vector<QString> skus = Skus(result);
            if (skus.empty())
                break;
            EXPECT_LE(int(skus.size()), pageSize);
            seen.insert(seen.end(), skus.begin(), skus.end());
        }
        EXPECT_EQ(seen, newestFirst) << "every design once, in order, no gap";
    }

    // By name, ascending, through pages of 10: the names in order.
    std::vector<QString> names;
    for (int page = 1; page <= 6; ++page) {
        const auto result = Designs([&](LibrarySearchRequest& r) {
            r.SortKey = LibrarySortBy::Name;
            r.SortDirection = LibrarySortDirection::Ascending;
            r.PageSize = 10;
            r.PageNumber = page;
        });
        for (const Design& design : result.designs.value_or(std::vector<Design>{}))
            names.push_back(design.name);
    }
    ASSERT_EQ(names.size(), 53u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::set<QString>(names.begin(), names.end()).size(), 53u);
    EXPECT_EQ(owl.name, QStringLiteral("Owl"));
}

TEST_F(LibraryTest, FiltersNarrowTheCatalogue) {
    struct Case {
        const char* name;
        std::function<void(LibrarySearchRequest&)> set;
        std::function<bool(const Design&)> holds; // what every design found holds
        int total;
    };
    const Case cases[] = {
        {"category", [](LibrarySearchRequest& r) { r.Categories = {221}; },
         [](const Design& d) { return d.name.startsWith(u"Snowflake") || d.name.startsWith(u"Ice"); }, 6},
        {"two categories", [](LibrarySearchRequest& r) { r.Categories = {11, 12}; }, {}, 15},
        {"technique", [](LibrarySearchRequest& r) { r.Techniques = {4}; }, {}, 10},
        {"width range", [](LibrarySearchRequest& r) { r.MinimumWidth = 100; r.MaximumWidth = 150; },
         [](const Design& d) { return d.widthInMm && *d.widthInMm >= 100 && *d.widthInMm <= 150; }, -1},
        {"colour blocks", [](LibrarySearchRequest& r) { r.MaxColorBlockCount = 2; },
         [](const Design& d) { return d.colorBlockCount && *d.colorBlockCount <= 2; }, 17},
        {"text in any case", [](LibrarySearchRequest& r) { r.SearchQuery = QStringLiteral("SNOWMAN"); },
         [](const Design& d) { return d.name.startsWith(u"Snowman"); }, 3},
        {"nothing matches", [](LibrarySearchRequest& r) { r.SearchQuery = QStringLiteral("zebra"); }, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LibrarySearchResult result = Designs([&](LibrarySearchRequest& r) {
            r.PageSize = 60;
            c.set(r);
        });
        ASSERT_TRUE(result.designs);
        EXPECT_EQ(int(result.designs->size()), result.total);
        if (c.total >= 0) {
            EXPECT_EQ(result.total, c.total);
        } else {
            EXPECT_GT(result.total, 0);
            EXPECT_LT(result.total, 53);
        }
        if (c.holds) {
            for (const Design& design : *result.designs)
                EXPECT_TRUE(c.holds(design)) << design.sku.toStdString();
        }
    }
}

TEST_F(LibraryTest, FavouritesAndPurchasesBelongToTheAccount) {
    ASSERT_TRUE(cloudtest::LibraryRoutes::AddFavourite(server->Accounts(), kEmail, QStringLiteral("CR-0005")));
    ASSERT_TRUE(cloudtest::LibraryRoutes::AddFavourite(server->Accounts(), kEmail, QStringLiteral("CR-0040")));
    ASSERT_TRUE(cloudtest::LibraryRoutes::AddPurchase(server->Accounts(), kEmail, QStringLiteral("CR-0040")));
    ASSERT_TRUE(cloudtest::LibraryRoutes::AddPurchase(server->Accounts(), kEmail, QStringLiteral("FN-003")));
    ASSERT_TRUE(server->Accounts()
                    .Register(QStringLiteral("Grace"), QStringLiteral("Hopper"), kOtherEmail, kPassword, kPassword)
                    .isEmpty());

    const auto favourites = Designs([](LibrarySearchRequest& r) { r.ShowFavouritesOnly = true; });
    EXPECT_EQ(Skus(favourites), (std::vector<QString>{"CR-0040", "CR-0005"}));
    const auto both = Designs([](LibrarySearchRequest& r) { r.ShowFavouritesOnly = r.ShowPurchasedOnly = true; });
    ASSERT_EQ(Skus(both), std::vector<QString>{"CR-0040"});
    EXPECT_TRUE(both.designs->at(0).isFavorite);
    EXPECT_TRUE(both.designs->at(0).isPurchased);
    FontsSearchRequest boughtFonts;
    boughtFonts.ShowPurchasedOnly = true;
    const auto fonts = Wait(library->SearchFonts(boughtFonts));
    ASSERT_TRUE(fonts && fonts->fonts);
    ASSERT_EQ(fonts->fonts->size(), 1u);
    EXPECT_EQ(fonts->fonts->at(0).sku, QStringLiteral("FN-003"));
    EXPECT_TRUE(fonts->fonts->at(0).isPurchased);

    // Another account, signed in on the same holder, has marks of its own.
    session->SetToken(server->Accounts().Login(kOtherEmail, kPassword)->token);
    EXPECT_EQ(Designs([](LibrarySearchRequest& r) { r.ShowFavouritesOnly = true; }).total, 0);
    const auto design = Wait(library->GetDesignInformation(QStringLiteral("CR-0040")));
    ASSERT_TRUE(design);
    EXPECT_FALSE(design->isFavorite);
    EXPECT_FALSE(design->isPurchased);
}

TEST_F(LibraryTest, AnUnknownSkuGivesTheEmptyRecord) {
    const auto design = Wait(library->GetDesignInformation(QStringLiteral("CR-9999")));
    ASSERT_TRUE(design) << "an empty design, not an absent one";
    EXPECT_TRUE(design->sku.isNull());
    EXPECT_FALSE(design->widthInMm);
    const auto font = Wait(library->GetFontInformation(QStringLiteral("FN 1/2")));
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->sku.isNull());
    EXPECT_EQ(server->Requests(Service::Library).back().target, QStringLiteral("/api/v2/fonts/FN%201%2F2"))
        << "the sku is one path segment";
    ASSERT_EQ(reporter.reports.size(), 2u);
    EXPECT_EQ(reporter.reports[0].error, QStringLiteral("Not Found"));
    ASSERT_EQ(reporter.reports[0].attachments.size(), 1u);
    EXPECT_EQ(reporter.reports[0].attachments[0].fileName, QStringLiteral("response.json"));
}

TEST_F(LibraryTest, EveryFailureEndsInTheOperationsFixedValue) {
    struct Case {
        const char* name;
        std::function<void(FaultScript&)> fault;
        const char* reason; // the reported message; empty: not checked
    };
    const Case cases[] = {
        {"5xx", [](FaultScript& f) { f.status = 500; f.body = R"({"error":"boom"})"; }, "Internal Server Error"},
        {"4xx", [](FaultScript& f) { f.status = 403; }, "Forbidden"},
        {"redirect", [](FaultScript& f) { f.status = 301; f.headers.append({QByteArray("Location"), QByteArray("/x")}); },
         "Moved Permanently"},
        {"unparsable", [](FaultScript& f) { f.body = "{\"hits\": [3"; }, ""},
        {"time-out", [](FaultScript& f) { f.hold = true; }, ""},
        {"dropped", [](FaultScript& f) { f.drop = true; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every request of a held case waits out its time-out: keep it short.
        MakeLibrary(std::string(c.name) == "time-out" ? std::chrono::milliseconds(400) : kShortTimeout);
        server->ClearScripts();
        Fault(Service::Library, QString(), c.fault, FaultScript::Always);
        reporter.reports.clear();

        const auto categories = Wait(library->GetAllCategories());
        ASSERT_TRUE(categories);
        EXPECT_FALSE(categories->categories);
        const auto designs = Wait(library->SearchDesigns({}));
        ASSERT_TRUE(designs);
        EXPECT_FALSE(designs->designs);
        EXPECT_EQ(designs->total, 0);
        const auto fonts = Wait(library->SearchFonts({}));
        ASSERT_TRUE(fonts);
        EXPECT_FALSE(fonts->fonts);
        const auto design = Wait(library->GetDesignInformation(QStringLiteral("CR-0001")));
        ASSERT_TRUE(design);
        EXPECT_TRUE(design->sku.isNull());
        const auto font = Wait(library->GetFontInformation(QStringLiteral("FN-001")));
        ASSERT_TRUE(font);
        EXPECT_TRUE(font->sku.isNull());

        EXPECT_EQ(reporter.reports.size(), 5u);
        for (const auto& report : reporter.reports) {
            if (*c.reason) {
                EXPECT_EQ(report.error, QLatin1String(c.reason));
            }
            EXPECT_FALSE(report.error.contains(session->Token()));
        }
    }
    server->ClearScripts();
    MakeLibrary();

    // A reply of null is no record.
    Fault(Service::Library, QString(), [](FaultScript& f) { f.body = "null"; }, FaultScript::Always);
    EXPECT_FALSE(Wait(library->GetAllCategories()));
    EXPECT_FALSE(Wait(library->SearchDesigns({})));
    EXPECT_FALSE(Wait(library->SearchFonts({})));
    EXPECT_FALSE(Wait(library->GetDesignInformation(QStringLiteral("CR-0001"))));
    server->ClearScripts();

    // A refused connection.
    reporter.reports.clear();
    server.reset();
    EXPECT_FALSE(Wait(library->GetAllCategories())->categories);
    EXPECT_FALSE(Wait(library->SearchDesigns({}))->designs);
    EXPECT_TRUE(Wait(library->GetDesignInformation(QStringLiteral("CR-0001")))->sku.isNull());
    EXPECT_EQ(reporter.reports.size(), 3u);
}

TEST_F(LibraryTest, TheSessionIsTakenAtEveryRequest) {
    ASSERT_TRUE(cloudtest::LibraryRoutes::AddFavourite(server->Accounts(), kEmail, QStringLiteral("CR-0002")));
    // A token renewed between two calls goes with the next call, no InitializeAsync between.
    const auto renewed = server->Accounts().Renew(session->Token());
    ASSERT_TRUE(renewed);
    session->SetToken(renewed->token);
    EXPECT_EQ(Skus(Designs([](LibrarySearchRequest& r) { r.ShowFavouritesOnly = true; })),
              std::vector<QString>{"CR-0002"});
    EXPECT_EQ(OnlyRequest().Header("Session-Token"), renewed->token.toUtf8());

    // After a logout nothing carries a token, InitializeAsync or not.
    Wait(api->Logout());
    Wait(library->InitializeAsync());
    server->ClearLog();
    const auto anonymous = Wait(library->GetDesignInformation(QStringLiteral("CR-0002")));
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->sku, QStringLiteral("CR-0002")) << "the catalogue is open to everyone";
    EXPECT_FALSE(anonymous->isFavorite);
    EXPECT_EQ(OnlyRequest().Header("Session-Token"), "");
    EXPECT_FALSE(Designs([](LibrarySearchRequest& r) { r.ShowFavouritesOnly = true; }).designs)
        << "nobody's favourites are refused";
}

} // namespace
