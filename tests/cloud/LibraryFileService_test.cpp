// The library file service over the real library client against the local
// cloud's catalogue: the requests each operation makes, replies passed through,
// and the design model's notification and equality.
#include "AccountTestSupport.h"

#include "LibraryRoutes.h"

#include "cloud/config/LibraryApiSetup.h"
#include "cloud/files/LibraryFileModel.h"
#include "cloud/files/LibraryFileService.h"
#include "cloud/library/LibraryAPI.h"

#include <QSignalSpy>

using cloud::LibraryFileModel;
using cloudtest::Service;
using namespace cloud::models::library;

namespace {

class LibraryFileServiceTest : public AccountTest {
public:
    void SetUp() override {
        if (!SetUpVaultAndLibrary())
            return;
        library = std::make_shared<cloud::LibraryAPI>(store, std::make_shared<cloud::LibraryApiSetup>(preferences),
                                                      VaultAndLibraryServices());
        service = std::make_unique<cloud::LibraryFileService>(library);
        ASSERT_TRUE(SignIn());
        ASSERT_TRUE(cloudtest::LibraryRoutes::AddFavourite(server->Accounts(), kEmail, "CR-0007"));
        ASSERT_TRUE(cloudtest::LibraryRoutes::AddFavourite(server->Accounts(), kEmail, "CR-0031"));
        ASSERT_TRUE(cloudtest::LibraryRoutes::AddPurchase(server->Accounts(), kEmail, "CR-0002"));
        server->ClearLog();
    }

    QStringList Targets() const {
        QStringList targets;
        for (const auto& request : server->Requests(Service::Library))
            targets << request.target;
        return targets;
    }
    static QStringList Skus(const std::optional<LibrarySearchResult>& page) {
        QStringList skus;
        if (page && page->designs) {
            for (const Design& design : *page->designs)
                skus << design.sku;
        }
        return skus;
    }

    std::shared_ptr<cloud::LibraryAPI> library;
    std::unique_ptr<cloud::LibraryFileService> service;
};

TEST_F(LibraryFileServiceTest, EachOperationSetsOnlyItsFieldsOnTheRequest) {
    std::optional<LibrarySearchResult> page;
    struct Row {
        const char* name;
        std::function<void()> call;
        const char* target;
    };
    const Row rows[] = {
        {"all designs, page 3", [&] { page = Wait(service->SearchDesigns(3)); },
         "/api/v2/search?order=desc&orderKey=publishedDate&offset=71&limit=24&type=crafting"},
        {"by name", [&] { page = Wait(service->SearchDesignsByName("star", 2)); },
         "/api/v2/search?order=desc&orderKey=publishedDate&q=star&offset=47&limit=24&type=crafting"},
        {"favourites: the first page", [&] { page = Wait(service->SearchFavouritesOnlyDesigns()); },
         "/api/v2/search?order=desc&orderKey=publishedDate&limit=24&myFavorites=true&type=crafting"},
        {"purchases: the first page", [&] { page = Wait(service->SearchPurchasedOnlyDesigns()); },
         "/api/v2/search?order=desc&orderKey=publishedDate&limit=24&myPurchases=true&type=crafting"},
        {"filtered", [&] { page = Wait(service->FilterDesignsByName("", {11, 221}, 0)); },
         "/api/v2/search?order=desc&orderKey=publishedDate&limit=24&categories=11%2C221&type=crafting"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server->ClearLog();
        row.call();
        EXPECT_EQ(Targets().join(" ").toStdString(), row.target);
        EXPECT_TRUE(page.has_value());
    }
    EXPECT_EQ(Skus(Wait(service->SearchFavouritesOnlyDesigns())), (QStringList{"CR-0031", "CR-0007"}));
    EXPECT_EQ(Skus(Wait(service->SearchPurchasedOnlyDesigns())), QStringList{"CR-0002"});

    const auto categories = Wait(service->GetAllCategories());
    ASSERT_TRUE(categories);
    EXPECT_EQ(categories->size(), 4u);
    EXPECT_EQ(categories->at(1).name, "Seasons");
    // A reply without a category list gives none; a failed one too.
    Fault(Service::Library, "/api/v2/categories/all", [](cloudtest::FaultScript& s) {
        s.status = 200;
        s.body = "{}";
    });
    EXPECT_FALSE(Wait(service->GetAllCategories()));
    Fault(Service::Library, "/api/v2/categories/all", [](cloudtest::FaultScript& s) { s.status = 503; });
    EXPECT_FALSE(Wait(service->GetAllCategories()));
}

TEST_F(LibraryFileServiceTest, ASingleDesignIsTheFirstOneTheNameFinds) {
    const auto byName = Wait(service->SearchDesignsByName("star", 0));
    const QStringList found = Skus(byName);
    ASSERT_GE(found.size(), 2) << "the name finds several designs";
    server->ClearLog();
    const std::optional<Design> design = Wait(service->GetSingleDesignsByName("star"));
    ASSERT_TRUE(design);
    EXPECT_EQ(design->sku, found.first());
    EXPECT_EQ(Targets(), (QStringList{"/api/v2/search?order=desc&orderKey=publishedDate&q=star&limit=24&type=crafting",
                                      "/api/designs/" + found.first()}));

    server->ClearLog();
    EXPECT_FALSE(Wait(service->GetSingleDesignsByName("no design is called this")));
    EXPECT_EQ(Targets().size(), 1) << "no details asked for";
    Fault(Service::Library, "/api/v2/search", [](cloudtest::FaultScript& s) { s.status = 500; });
    EXPECT_FALSE(Wait(service->GetSingleDesignsByName("star")));
}

TEST(LibraryFileModelTest, NotifiesChangesOnceAndComparesByFileIdAndDate) {
    LibraryFileModel a;
    QStringList raised;
    QObject::connect(&a, &LibraryFileModel::propertyRaised, [&](const QString& name) { raised << name; });
    QSignalSpy key(&a, &LibraryFileModel::ComparsionIdChanged);
    a.SetThumbnailUrl("https://library.test/t.png");
    a.SetThumbnailUrl("https://library.test/t.png");
    a.SetIsSelected(true);
    a.SetTitle("Star");
    a.SetFileId("CR-1");
    a.SetModifiedDateTime("01/02/2026 10:00");
    a.DesignType = "crafting";
    a.StitchCount = 12;
    EXPECT_EQ(raised, (QStringList{"ThumbnailUrl", "IsSelected", "Title", "FileId", "ModifiedDateTime"}));
    EXPECT_EQ(key.count(), 2) << "bindings learn of the key, no property change names it";
    EXPECT_EQ(a.ComparsionId(), "CR-101/02/2026 10:00");

    LibraryFileModel b;
    EXPECT_TRUE(LibraryFileModel().Equals(&b)) << "two fresh models";
    EXPECT_FALSE(a.Equals(nullptr));
    b.SetFileId("CR-1");
    b.SetModifiedDateTime("01/02/2026 10:00");
    b.SetTitle("Another title");
    b.SetIsFavorite(true);
    EXPECT_TRUE(a == b) << "only the key counts";
    EXPECT_EQ(qHash(a), qHash(b));
    b.SetModifiedDateTime("01/02/2026 10:01");
    EXPECT_FALSE(a.Equals(&b));
    // The key joins without a separator: "CR-1" + "0" equals "CR-10" + "".
    LibraryFileModel c, d;
    c.SetFileId("CR-1");
    c.SetModifiedDateTime("0");
    d.SetFileId("CR-10");
    EXPECT_TRUE(c.Equals(&d));
}

} // namespace
