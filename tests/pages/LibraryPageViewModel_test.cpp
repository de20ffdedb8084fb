// The library page's view model against the local cloud's catalogue (53
// designs, a three-level category tree) with the real library client, the
// real navigation and alerts, and a recording editor page.
#include "LibraryPageTestSupport.h"
#include "LibraryRoutes.h"
#include "BigDesigns.h"

#include "cloud/files/FileCardViewModel.h"
#include "cloud/files/KyxReading.h"
#include "document/CraftingDocument.h"
#include "pages/library/LibraryFilesViewModel.h"
#include "shell/preferences/PreferencesKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using cloudtest::Service;

const QString kFirstPage = QStringLiteral("/api/v2/search?order=desc&orderKey=publishedDate&limit=24&type=crafting");

class LibraryViewModel : public LibraryPageTest {};

TEST_F(LibraryViewModel, TheCategoryTreeComesFromTheLibrary) {
    auto* vm = OpenLibrary();
    ASSERT_NE(vm, nullptr);
    ASSERT_NE(vm->LibraryTreeNode(), nullptr);
    // As built, before a view shows it (a view opens every node it builds with children).
    const std::unique_ptr<controls::AppTreeNode> built = vm->BuildAlbumTree(Wait(files->GetAllCategories()));
    controls::AppTreeNode* root = built.get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Title(), "All Designs");
    EXPECT_EQ(root->ItemClassId(), "Categories");
    EXPECT_TRUE(root->IsExpanded());
    QStringList top;
    for (core::tree::ITreeNode* item : root->ChildNodes()) {
        auto* child = dynamic_cast<controls::AppTreeNode*>(item);
        top << child->Title() + (child->IsExpanded() ? "+" : "") + (child->HasChildren() ? ">" : "");
    }
    EXPECT_EQ(top, (QStringList{"Animals+>", "Seasons+>", "Cards+", "Lettering+"}));
    controls::AppTreeNode* winter = Node(root, "Winter");
    ASSERT_NE(winter, nullptr);
    EXPECT_FALSE(winter->IsExpanded()) << "deeper levels start folded";
    EXPECT_EQ(winter->ItemClassId(), "22");
    EXPECT_EQ(vm->BuildAlbumTree(std::vector<cloud::models::library::Category>{}), nullptr);
    EXPECT_TRUE(vm->IsMenuExpanded());
    EXPECT_EQ(vm->CategoryPath(), "Categories");
    EXPECT_EQ(vm->LibraryFiles()->Count(), 0) << "nothing listed until a choice";

    // Depth-first, each category before its sub-categories.
    EXPECT_EQ(CraftingMachineLibraryPageViewModel::GetCategoryIds(2, Node(root, "Seasons")),
              (std::vector<int>{2, 21, 22, 221}));
    EXPECT_EQ(CraftingMachineLibraryPageViewModel::GetCategoryIds(0, root),
              (std::vector<int>{0, 1, 11, 12, 2, 21, 22, 221, 3, 4}));
    EXPECT_EQ(CraftingMachineLibraryPageViewModel::GetCategoryIds(3, Node(root, "Cards")), std::vector<int>{3});
    EXPECT_EQ(CraftingMachineLibraryPageViewModel::CategoryIdOf(root), 0);

    // An unreachable library gives no tree and no alert.
    Fault(
        Service::Library, "/api/v2/categories/all", [](cloudtest::FaultScript& s) { s.status = 503; },
        cloudtest::FaultScript::Always);
    vm = OpenLibrary(false);
    Wait(vm->OnNavigatedToAsync());
    EXPECT_EQ(vm->LibraryTreeNode(), nullptr);
    EXPECT_EQ(harness->Services().PageDialogs().OpenCount(), 0);
}

TEST_F(LibraryViewModel, EachChoiceOfCategoryAndTextAsksItsQueryThenItsNextPage) {
    const QString base = QStringLiteral("/api/v2/search?order=desc&orderKey=publishedDate&");
    struct Row {
        const char* what;
        const char* node; // none: no node chosen, the search box runs
        const char* text;
        const char* first; // after base
        const char* second;
    };
    const Row rows[] = {
        {"all designs", "All Designs", "", "limit=24&type=crafting", "offset=47&limit=24&type=crafting"},
        {"all designs, blanks only", "All Designs", "   ", "limit=24&type=crafting",
         "offset=47&limit=24&type=crafting"},
        {"all designs with text", "All Designs", "owl", "q=owl&limit=24&type=crafting",
         "q=owl&offset=47&limit=24&type=crafting"},
        {"a category", "Seasons", "", "limit=24&categories=2%2C21%2C22%2C221&type=crafting",
         "offset=47&limit=24&categories=2%2C21%2C22%2C221&type=crafting"},
        {"a category with text", "Winter", "star", "q=star&limit=24&categories=22%2C221&type=crafting",
         "q=star&offset=47&limit=24&categories=22%2C221&type=crafting"},
        {"a leaf", "Cards", "", "limit=24&categories=3&type=crafting",
         "offset=47&limit=24&categories=3&type=crafting"},
        {"the search box", nullptr, "star", "q=star&limit=24&type=crafting", "q=star&offset=47&limit=24&type=crafting"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto* vm = OpenLibrary();
        ASSERT_NE(vm, nullptr);
        server->ClearLog();
        Type(vm, QString::fromUtf8(row.text));
        if (row.node) {
            server->ClearLog();
            Wait(vm->OnSelectedTreeNodeCommand(Node(vm->LibraryTreeNode(), QString::fromUtf8(row.node))));
        }
        Wait(vm->LoadMoreFilesAsync());
        EXPECT_EQ(Searches(), (QStringList{base + row.first, base + row.second}));
        EXPECT_EQ(vm->PageIndexToLoad(), 2);
        EXPECT_FALSE(vm->IsBusy());
        EXPECT_FALSE(vm->IsShowingDownloadMoreFilesSpinner());
    }
}

TEST_F(LibraryViewModel, SelectingAgainOrASearchKeepsTheHighlightAndTheSearchReplacesTheList) {
    auto* vm = OpenLibrary();
    ASSERT_NE(vm, nullptr);
    controls::AppTreeNode* cards = Node(vm->LibraryTreeNode(), "Cards");
    Wait(vm->OnSelectedTreeNodeCommand(cards));
    EXPECT_TRUE(cards->IsActive());
    EXPECT_EQ(Skus(vm->LibraryFiles()).size(), 9);
    vm->SelectedItemCommand(vm->LibraryFiles()->At(2));
    server->ClearLog();
    // The selected category again: nothing changes.
    Wait(vm->OnSelectedTreeNodeCommand(cards));
    EXPECT_TRUE(Searches().isEmpty());
    EXPECT_TRUE(vm->IsPreviewVisible());
    EXPECT_EQ(vm->SelectedFile(), vm->LibraryFiles()->At(2));

    controls::AppTreeNode* animals = Node(vm->LibraryTreeNode(), "Animals");
    Wait(vm->OnSelectedTreeNodeCommand(animals));
    EXPECT_TRUE(animals->IsActive());
    EXPECT_FALSE(cards->IsActive());
    EXPECT_FALSE(vm->IsPreviewVisible());
    EXPECT_EQ(vm->SelectedFile(), nullptr);

    // Typing searches the whole library; the highlight stays.
    Type(vm, QStringLiteral("Card"));
    EXPECT_TRUE(vm->IsSearchTextResultsVisible());
    EXPECT_EQ(Skus(vm->LibraryFiles()).size(), 9);
    EXPECT_EQ(vm->SearchTextResults(), "Search Result (9)");
    EXPECT_TRUE(animals->IsActive());
    Type(vm, QStringLiteral("nothing is called this"));
    EXPECT_EQ(vm->LibraryFiles(), nullptr);
    EXPECT_EQ(vm->SearchTextResults(), "Search Result (0)");
    vm->HideSearchCommand();
    EXPECT_FALSE(vm->IsSearchTextResultsVisible());
    EXPECT_EQ(vm->SearchTextResults(), "");
    EXPECT_EQ(vm->SearchText(), "nothing is called this") << "the text stays";
}

TEST_F(LibraryViewModel, OverlappingSearchesKeepOnlyTheLast) {
    auto* vm = OpenLibrary();
    ASSERT_NE(vm, nullptr);
    // The first search answers last.
    Fault(Service::Library, kSearchPath, [](cloudtest::FaultScript& s) { s.delayMs = 700; });
    vm->SetSearchText(QStringLiteral("Owl"));
    QTest::qWait(150);
    vm->SetSearchText(QStringLiteral("Daisy"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Searches().size() == 2 && !vm->IsBusy(); }, 5000));
    QTest::qWait(900);
    EXPECT_EQ(Skus(vm->LibraryFiles()), (QStringList{"CR-0043", "CR-0025", "CR-0007"}));
    EXPECT_EQ(vm->SearchTextResults(), "Search Result (3)");
    EXPECT_FALSE(vm->IsBusy());
}

TEST_F(LibraryViewModel, LoadMoreAfterAnEmptyPageWhileBusyAndToTheEndOfTheCatalogue) {
    auto* vm = OpenLibrary();
    ASSERT_NE(vm, nullptr);
    // A first page that comes back empty leaves no list; the next page makes one.
    Fault(Service::Library, kSearchPath, [](cloudtest::FaultScript& s) {
        s.status = 200;
        s.body = R"({"total":0,"limit":24,"offset":0,"hits":[]})";
    });
    Wait(vm->OnSelectedTreeNodeCommand(vm->LibraryTreeNode()));
    EXPECT_EQ(vm->LibraryFiles(), nullptr);
    Wait(vm->LoadMoreFilesAsync());
    ASSERT_NE(vm->LibraryFiles(), nullptr);
    EXPECT_EQ(vm->LibraryFiles()->Count(), 24);

    // While a page is on its way a further load-more asks nothing.
    Fault(Service::Library, kSearchPath, [](cloudtest::FaultScript& s) { s.delayMs = 500; });
    server->ClearLog();
    vm->LoadMoreFiles();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->IsBusy(); }, 2000));
    EXPECT_TRUE(vm->IsShowingDownloadMoreFilesSpinner());
    Wait(vm->LoadMoreFilesAsync());
    EXPECT_EQ(vm->PageIndexToLoad(), 3);
    ASSERT_TRUE(WaitIdle(vm));
    EXPECT_EQ(Searches().size(), 1);

    // The whole catalogue, page by page, each design once and nothing missing.
    auto* fresh = OpenLibrary();
    Wait(fresh->OnSelectedTreeNodeCommand(fresh->LibraryTreeNode()));
    for (int i = 0; i < 4; ++i)
        Wait(fresh->LoadMoreFilesAsync());
    const QStringList skus = Skus(fresh->LibraryFiles());
    EXPECT_EQ(skus.size(), 53);
    EXPECT_EQ(std::set<QString>(skus.begin(), skus.end()).size(), 53u);
    EXPECT_EQ(skus.first(), "CR-0053");
    EXPECT_EQ(skus.last(), "CR-0001");
    EXPECT_EQ(fresh->PageIndexToLoad(), 5) << "every scroll to the end asks again";
    // A failed page adds nothing and clears the busy state.
    Fault(Service::Library, kSearchPath, [](cloudtest::FaultScript& s) { s.status = 500; });
    Wait(fresh->LoadMoreFilesAsync());
    EXPECT_EQ(fresh->LibraryFiles()->Count(), 53);
    EXPECT_FALSE(fresh->IsBusy());
    EXPECT_FALSE(fresh->IsShowingDownloadMoreFilesSpinner());
}

TEST_F(LibraryViewModel, CardsShowSizesInTheUsersUnitAndTheFourTechniques) {
    struct Row {
        const char* units;
        const char* sku;
        const char* width;
        const char* height;
    };
    const Row rows[] = {
        {"mm", "CR-0001", "47.0 mm", "41.0 mm"},
        {"inch", "CR-0001", "1.850\u2033", "1.614\u2033"},
        {"mm", "CR-0010", "0.0 mm", "0.0 mm"},
        {"inch", "CR-0010", "0.000\u2033", "0.000\u2033"},
    };
    MakeHarness();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.units) + " " + row.sku);
        harness->Registry().resolve<core::IPreferences>()->Set(QString::fromLatin1(shell::PreferencesKeys::Units),
                                                               QString::fromLatin1(row.units));
        auto* vm = OpenLibrary();
        Type(vm, row.sku == QStringLiteral("CR-0001") ? QStringLiteral("Owl") : QStringLiteral("Pine Tree"));
        cloud::LibraryFileModel* card = nullptr;
        for (int i = 0; vm->LibraryFiles() && i < vm->LibraryFiles()->Count(); ++i) {
            if (vm->LibraryFiles()->At(i)->Sku() == QLatin1String(row.sku))
                card = vm->LibraryFiles()->At(i);
        }
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->WidthMm(), QString::fromUtf8(row.width));
        EXPECT_EQ(card->HeightMm(), QString::fromUtf8(row.height));
        EXPECT_EQ(card->LayersNumber(), "1");
        EXPECT_FALSE(card->IsCraftingFile());
        QStringList glyphs;
        for (const QVariant& technique : card->Techniques())
            glyphs << technique.value<cloud::CraftingTechniques>().Icon;
        EXPECT_EQ(glyphs, (QStringList{"\uea0a", "\uea0b", "\uea13", "\uea14"}));
    }
}

TEST_F(LibraryViewModel, OpensADesignAsAProjectOrInsertsItAndReportsABrokenFile) {
    auto* vm = OpenLibrary();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->TextForBack(), "Back");
    EXPECT_EQ(vm->IconForBack(), "\ue94a");
    Type(vm, QStringLiteral("Robin"));
    vm->SelectedItemCommand(vm->LibraryFiles()->At(2));
    ASSERT_EQ(vm->SelectedFile()->Sku(), "CR-0002");
    server->ClearLog();
    Wait(vm->OnOpenInCanvasCommand());
    EXPECT_EQ(Sent(Service::Library, "/api/designs/CR-0002/kyx").size(), 1u);
    ASSERT_TRUE(editorProbe);
    EXPECT_EQ(harness->Navigation().CurrentPageName(), kLibraryEditor);
    EXPECT_EQ(editorProbe->lastParameters.GetValue<QString>(QStringLiteral("SetNewProjectName")), "Robin");
    const auto opened = editorProbe->lastParameters.GetValue<std::shared_ptr<document::ICraftingDocument>>(
        QStringLiteral("CraftingDocument"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Elements().toVector().size(), 1u);
    EXPECT_FLOAT_EQ(opened->WidthInMm(), 54.f);
    EXPECT_FALSE(vm->IsFileOpening());

    // Insert mode: the editor's document gains the design as one undo step.
    auto target = std::make_shared<document::CraftingDocument>();
    target->SetupEmptyDocument(300, 300);
    cloud::EditorInsertMode::CraftingDocuments = target;
    cloud::EditorInsertMode::IsFromCanvasPage = true;
    vm = OpenLibrary();
    EXPECT_EQ(vm->TextForBack(), "Cancel");
    EXPECT_EQ(vm->IconForBack(), "\ue9ae");
    Type(vm, QStringLiteral("Owl"));
    vm->SelectedItemCommand(vm->LibraryFiles()->At(0));
    const QString owl = vm->SelectedFile()->Title();
    Wait(vm->OnOpenInCanvasCommand());
    EXPECT_EQ(target->Elements().toVector().size(), 1u) << owl.toStdString();
    EXPECT_TRUE(target->UndoRedoManager().UndoAvailable());
    EXPECT_TRUE(target->ApplyUndo());
    EXPECT_EQ(target->Elements().toVector().size(), 0u);
    EXPECT_FALSE(target->UndoRedoManager().UndoAvailable()) << "one undo step";
    EXPECT_FALSE(cloud::EditorInsertMode::IsFromCanvasPage);
    EXPECT_EQ(editorProbe->lastParameters.GetValue<std::shared_ptr<document::ICraftingDocument>>(
                  QStringLiteral("CraftingDocument")),
              target);
    EXPECT_FALSE(colours->GetMostRecentColors(10).empty());

    // A broken file: the alert, and the open command free again afterwards.
    vm = OpenLibrary();
    Type(vm, QStringLiteral("Robin"));
    vm->SelectedItemCommand(vm->LibraryFiles()->At(2));
    const QString title = vm->LibraryFiles()->At(2)->Title();
    const std::pair<const char*, const char*> bodies[] = {
        {"<kyx version=\"1.0\"><path d=\"M 0", "Failed in OpenKYX - not valid xml."},
        {"not a design at all", "it is not a kyx file"}};
    for (const auto& [body, why] : bodies) {
        SCOPED_TRACE(body);
        Fault(Service::Library, "/api/designs/CR-0002/kyx", [body](cloudtest::FaultScript& s) {
            s.status = 200;
            s.body = body;
        });
        vm->OpenInCanvasCommand();
        EXPECT_TRUE(vm->IsFileOpening());
        vm->OpenInCanvasCommand(); // refused while the first runs
        const QStringList alerts = testing_support::AnswerAlerts(*harness, {{}, 1, 5000, 300, nullptr});
        EXPECT_EQ(alerts, QStringList{"Open KYX Error|" + title + " cannot be opened: " + QLatin1String(why) + "|OK"});
        EXPECT_FALSE(vm->IsFileOpening());
        EXPECT_EQ(harness->Navigation().CurrentPageName(), kLibraryPage);
    }
    EXPECT_EQ(Sent(Service::Library, "/api/designs/CR-0002/kyx").size(), 3u);
}

// A big design is read on a worker: the window never stalls for as long as
// reading it takes while the card opens, and the editor gets it read.
TEST_F(LibraryViewModel, ABigDesignOpensWhileTheWindowAnswers) {
    constexpr int kPaths = 12000;
    const QByteArray many = testing_support::ManyPathsKyx(kPaths);
    const qint64 readMs = testing_support::MillisecondsOf([&] {
        std::istringstream stream(many.toStdString());
        EXPECT_NE(cloud::KyxReading::Read(stream).document, nullptr);
    });
    auto* vm = OpenLibrary();
    ASSERT_NE(vm, nullptr);
    Type(vm, QStringLiteral("Robin"));
    vm->SelectedItemCommand(vm->LibraryFiles()->At(2));
    Fault(Service::Library, "/api/designs/CR-0002/kyx", [many](cloudtest::FaultScript& s) {
        s.status = 200;
        s.body = many;
    });
    testing_support::WindowStallWatch watch;
    Wait(vm->OnOpenInCanvasCommand());
    EXPECT_LT(watch.Stop(), readMs / 2) << "reading took " << readMs << " ms";
    ASSERT_TRUE(editorProbe);
    const auto opened = editorProbe->lastParameters.GetValue<std::shared_ptr<document::ICraftingDocument>>(
        QStringLiteral("CraftingDocument"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Elements().toVector().size(), std::size_t(kPaths));
}

TEST_F(LibraryViewModel, TheRegionViewModelReportsTheExampleQueries) {
    ASSERT_TRUE(cloudtest::LibraryRoutes::AddFavourite(server->Accounts(), kEmail, "CR-0007"));
    ASSERT_TRUE(cloudtest::LibraryRoutes::AddFavourite(server->Accounts(), kEmail, "CR-0001"));
    ASSERT_TRUE(cloudtest::LibraryRoutes::AddPurchase(server->Accounts(), kEmail, "CR-0002"));
    MakeHarness();
    ASSERT_TRUE(harness->Navigate(QStringLiteral("/NavigationPage/Start")).Success);
    pages::LibraryFilesViewModel vm(library, nullptr,
                                    harness->Registry().resolve<shell::IPageDialogService>(),
                                    harness->Registry().resolve<shell::II18n>(), colours);
    struct Row {
        const char* what;
        std::function<void()> run;
        const char* target; // the search's query after the sort pairs
        const char* alert;
    };
    const QString sorted = QStringLiteral("/api/v2/search?order=desc&orderKey=publishedDate&");
    const Row rows[] = {
        {"categories", [&] { vm.GetCategoriesCommand(); }, nullptr,
         "Categories|4 root categories received from Library|Ok"},
        {"all", [&] { vm.GetDesignsCommand(); }, "limit=24&type=crafting", "Designs|24 designs received from Library|Ok"},
        {"by name", [&] { vm.SearchDesignByNameExampleCommand(); }, "q=bear&limit=24&type=crafting",
         "Designs|Total 0 Designs found and displaying 0 from it. |Ok"},
        {"favourites", [&] { vm.ShowFavouritesOnlyCommand(); }, "limit=24&myFavorites=true&type=crafting",
         "Designs|Total Favourites 2 Designs found and displaying 2 from it. |Ok"},
        {"purchased", [&] { vm.ShowPurchasedOnlyCommand(); }, "limit=24&myPurchases=true&type=crafting",
         "Designs|Total Purchased 1 Designs found and displaying 1 from it. |Ok"},
        {"filtered", [&] { vm.SearchDesignMoreFiltersCommand(); },
         "q=bear&limit=24&categories=1%2C11%2C12&myFavorites=true&type=crafting",
         "Designs|Total 0 Designs found and displaying 0 from it. |Ok"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server->ClearLog();
        row.run();
        EXPECT_EQ(testing_support::AnswerAlerts(*harness, {{}, 1, 5000, 0, nullptr}), QStringList{row.alert});
        if (row.target) {
            EXPECT_EQ(Searches(), QStringList{sorted + row.target});
        }
    }
    // No design is called "bear": the single-design command ends without an alert.
    server->ClearLog();
    Wait(vm.OnGetSingleDesignCommand());
    EXPECT_EQ(Searches().size(), 1);
    EXPECT_EQ(harness->Services().PageDialogs().OpenCount(), 0);
}

} // namespace
