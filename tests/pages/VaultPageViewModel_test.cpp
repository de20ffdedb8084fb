// The vault page's view model and the vault region's view model against the
// local cloud's vault on loopback: albums, listings, searches and paging as
// the server saw them, and opening each kind of file through the real
// navigation (recording pages for the editor and the insert-image wizard),
// the real alerts and a real editor document in insert mode.
#include "VaultPageTestSupport.h"

#include "AlertAnswers.h"
#include "BigDesigns.h"
#include "DamagedPictures.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "WaitTask.h"

#include "cloud/files/CraftingDocumentParameter.h"
#include "cloud/files/EditorInsertMode.h"
#include "cloud/files/InsertImageFileImage.h"
#include "cloud/files/InsertablePicture.h"
#include "cloud/files/KyxReading.h"
#include "PngBytes.h"
#include "document/CraftingDocument.h"
#include "pages/vault/CraftingMachineVaultPageViewModel.h"
#include "pages/vault/VaultFilesScroll.h"
#include "pages/vault/VaultFilesViewModel.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/ui/UiEnumerations.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "TestPagesPlugin.h"

namespace {

using cloud::models::vault::AlbumTypes;
using pages::CraftingMachineVaultPageViewModel;
using testing_support::Wait;

const QString kVaultModelProbes = QStringLiteral("Stitchwork.TestPages");

QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

template <class S>
int Count(S sequence) {
    int n = 0;
    for (auto it = sequence.begin(); it != sequence.end(); ++it)
        ++n;
    return n;
}

class VaultPageModel : public VaultTest {
protected:
    void SetUp() override {
        VaultTest::SetUp();
        if (IsSkipped())
            return;
        shell::NavigationTable table;
        for (const char* name : {"Start", "CraftingMachineCanvasPage", "InsertImageWizardPage"}) {
            table.page(QString::fromLatin1(name), kVaultModelProbes, "ProbePage", [this, name](shell::ServiceRegistry&) {
                auto made = std::make_unique<testpages::ProbeViewModel>(QString::fromLatin1(name), log);
                arrived[QString::fromLatin1(name)] = made.get();
                return made;
            });
        }
        table.navigationContainer();
        harness = std::make_unique<testing_support::QuickHarness>(std::move(table));
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/NavigationPage/Start")).Success);
        vm = Make();
    }
    void TearDown() override {
        cloud::EditorInsertMode::Clear();
        vm.reset();
        harness.reset();
        VaultTest::TearDown();
    }

    std::unique_ptr<CraftingMachineVaultPageViewModel> Make() {
        pages::VaultPageServices services;
        services.Navigation = harness->Registry().resolve<shell::INavigationService>();
        services.PageDialogs = harness->Registry().resolve<shell::IPageDialogService>();
        services.LastUsedColors = colours;
        services.I18n = files.i18n;
        services.Vault = vault;
        services.VaultFiles = vaultFiles;
        services.OpenBrowser = [this](const QString& address) {
            browsed << address;
            return true;
        };
        auto made = std::make_unique<CraftingMachineVaultPageViewModel>(std::move(services));
        made->Initialize({});
        return made;
    }
    // The album tree as the page builds it on arrival.
    void Arrive() {
        Wait(vm->LoadAlbumTree());
        ASSERT_NE(vm->AlbumTreeNode(), nullptr);
        server->ClearLog();
    }
    controls::AppTreeNode* Node(const QString& id, controls::AppTreeNode* from = nullptr) {
        controls::AppTreeNode* node = from ? from : vm->AlbumTreeNode();
        if (node->ItemClassId() == id)
            return node;
        for (controls::AppTreeNode* child : Kids(node)) {
            if (controls::AppTreeNode* found = Node(id, child))
                return found;
        }
        return nullptr;
    }
    void Select(const QString& id) { Wait(vm->OnSelectedAlbumCommand(Node(id))); }
    QStringList Titles() const {
        QStringList titles;
        for (int i = 0; i < vm->VaultFiles()->Count(); ++i)
            titles << vm->VaultFiles()->At(i)->Title();
        return titles;
    }
    // Runs the search the box's text change posts and waits until it ended.
    void Search(const QString& text) {
        vm->SetSearchText(text);
        const int before = int(Searches().size());
        vm->TextChangedCommand();
        ASSERT_TRUE(QTest::qWaitFor([&] { return int(Searches().size()) > before && !vm->IsBusy(); }, 10000));
    }
    void LoadMore() {
        const QString type = vm->AlbumTypeNameOf(vm->PrevSelectedAlbumNode());
        const QString id = vm->PrevSelectedAlbumNode() ? vm->PrevSelectedAlbumNode()->ItemClassId() : QString();
        Wait(vm->LoadMoreFilesAsync(type, id));
    }
    cloud::FileCardViewModel* Card(const QString& title) const {
        for (int i = 0; i < vm->VaultFiles()->Count(); ++i) {
            if (vm->VaultFiles()->At(i)->Title() == title)
                return vm->VaultFiles()->At(i);
        }
        return nullptr;
    }
    // Opens the card titled title from the Recent listing.
    void Open(const QString& title) {
        Select(QStringLiteral("RECENT"));
        cloud::FileCardViewModel* card = Card(title);
        ASSERT_NE(card, nullptr) << title.toStdString();
        vm->SelectedItemCommand(card);
        Wait(vm->OnOpenInCanvasCommand());
        harness->Settle();
    }
    shell::NavigationParameters Received(const char* page) {
        auto found = arrived.find(QString::fromLatin1(page));
        return found != arrived.end() && found->second ? found->second->lastParameters : shell::NavigationParameters();
    }

    QStringList log, browsed;
    std::map<QString, QPointer<testpages::ProbeViewModel>> arrived;
    std::shared_ptr<shell::CraftingLastUsedColors> colours = std::make_shared<shell::CraftingLastUsedColors>();
    std::unique_ptr<testing_support::QuickHarness> harness;
    std::unique_ptr<CraftingMachineVaultPageViewModel> vm;
};

TEST_F(VaultPageModel, TheAlbumTreeTopAlbumsOpenDeeperOnesFoldedAndThePanelOpensOnceItIsThere) {
    EXPECT_FALSE(vm->IsMenuExpanded());
    EXPECT_EQ(vm->CategoryPath(), QStringLiteral("All Files"));
    Arrive();
    EXPECT_TRUE(vm->IsMenuExpanded());
    controls::AppTreeNode* root = vm->AlbumTreeNode();
    EXPECT_EQ(root->Title(), QStringLiteral("Vault"));
    EXPECT_EQ(root->ItemClassId(), QStringLiteral("Vault"));
    EXPECT_EQ(root->ItemTypeIcon(), QStringLiteral("\ue9b1"));
    EXPECT_TRUE(root->IsExpanded());
    struct Row {
        const char* id;
        const char* title;
        const char* parent;
        AlbumTypes type;
        bool expanded;
        bool hasChildren;
        const char* glyph;
    };
    const Row rows[] = {
        {"RECENT", "Recent", "Vault", AlbumTypes::Recent, true, false, "\ue9b2"},
        {"STARRED", "Starred", "Vault", AlbumTypes::Starred, true, false, "\uea2c"},
        {"ALLDESIGNS", "All Files", "Vault", AlbumTypes::AllDesigns, true, true, "\uea2b"},
        {"UNSORTED", "Unsorted", "ALLDESIGNS", AlbumTypes::WithoutAlbums, false, false, "\uea2a"},
        {"album-cards", "Cards", "ALLDESIGNS", AlbumTypes::Album, false, true, "\uea2a"},
        {"album-birthdays", "Birthdays", "album-cards", AlbumTypes::Album, false, false, "\uea2a"},
        {"album-garden", "Garden", "ALLDESIGNS", AlbumTypes::Album, false, false, "\uea2a"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        controls::AppTreeNode* node = Node(QString::fromLatin1(row.id));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Title(), QString::fromUtf8(row.title));
        EXPECT_EQ(node->AlbumType, row.type);
        EXPECT_EQ(node->IsExpanded(), row.expanded);
        EXPECT_EQ(node->HasChildren(), row.hasChildren);
        EXPECT_TRUE(node->ShouldDisplay());
        EXPECT_EQ(node->ItemTypeIcon(), QString::fromUtf8(row.glyph));
        controls::AppTreeNode* parent = Node(QString::fromLatin1(row.parent));
        const auto siblings = Kids(parent);
        EXPECT_NE(std::find(siblings.begin(), siblings.end(), node), siblings.end()) << "under " << row.parent;
    }
}

TEST_F(VaultPageModel, EachAlbumAsksItsQueryAndHeadsTheListWithItsNameAndCount) {
    const QStringList cards = PutMany(3, QStringLiteral("Card"), QStringLiteral("album-cards"));
    PutMany(2, QStringLiteral("Loose"));
    ASSERT_TRUE(server->Vault().Star(kEmail, cards[0]));
    Arrive();
    struct Row {
        const char* id;
        QString heading;
        int page;
        bool starred, unsorted;
        QString album;
    };
    const Row rows[] = {
        {"RECENT", "Recent (5)", 1, false, false, {}},
        {"STARRED", "Starred (1)", 0, true, false, {}},
        {"ALLDESIGNS", "All Files (5)", 1, false, false, {}},
        {"UNSORTED", "Unsorted (2)", 1, false, true, {}},
        {"album-cards", "Cards (3)", 1, false, false, "album-cards"},
        {"Vault", "Recent (5)", 1, false, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        server->ClearLog();
        Select(QString::fromLatin1(row.id));
        EXPECT_EQ(vm->CategoryPath(), row.heading);
        const auto sent = Searches();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].value("pageIndex").toInt(0), row.page) << "the client leaves page 0 out";
        EXPECT_EQ(sent[0].value("starred").toBool(), row.starred);
        EXPECT_EQ(sent[0].value("unsorted").toBool(), row.unsorted);
        const QJsonArray albums = sent[0].value("selectedAlbums").toArray();
        EXPECT_EQ(albums.isEmpty() ? QString() : albums.first().toString(), row.album);
        EXPECT_TRUE(Node(QString::fromLatin1(row.id))->IsActive());
        EXPECT_FALSE(vm->IsBusy());
    }
    EXPECT_EQ(vm->VaultFiles()->Count(), 5);
}

TEST_F(VaultPageModel, SearchReplacesTheListAndCountsAndOnlyTheLastOfOverlappingSearchesLands) {
    PutMany(3, QStringLiteral("Rose"));
    PutMany(2, QStringLiteral("Tulip"));
    Arrive();
    Select(QStringLiteral("album-garden"));
    vm->ShowSearchCommand();
    EXPECT_TRUE(vm->IsSearchVisible());
    Search(QStringLiteral("rose"));
    EXPECT_EQ(Sorted(Titles()), (QStringList{"Rose 00", "Rose 01", "Rose 02"}));
    EXPECT_EQ(vm->SearchTextResults(), QStringLiteral("Search Result (3)"));
    EXPECT_TRUE(vm->IsSearchTextResultsVisible());
    EXPECT_EQ(vm->CategoryPath(), QStringLiteral("Garden (0)")) << "a search keeps the album's heading";
    EXPECT_EQ(Searches().back().value("searchKeyword").toString(), QStringLiteral("rose"));

    // The first search is answered late: its answer must not replace the second's.
    Fault(cloudtest::Service::Vault, kVaultSearch, [](cloudtest::FaultScript& script) { script.delayMs = 700; });
    server->ClearLog();
    vm->SetSearchText(QStringLiteral("rose"));
    vm->TextChangedCommand();
    vm->SetSearchText(QStringLiteral("tulip"));
    vm->TextChangedCommand();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Searches().size() == 2 && !vm->IsBusy(); }, 10000));
    QTest::qWait(900);
    EXPECT_EQ(Sorted(Titles()), (QStringList{"Tulip 00", "Tulip 01"}));
    EXPECT_EQ(vm->SearchTextResults(), QStringLiteral("Search Result (2)"));
    EXPECT_FALSE(vm->IsBusy());

    vm->SetSearchText(QString());
    vm->TextChangedCommand();
    EXPECT_FALSE(vm->IsSearchTextResultsVisible()) << "an empty text searches but hides the count";
    vm->HideSearchCommand();
    EXPECT_FALSE(vm->IsSearchVisible());
    EXPECT_EQ(vm->SearchTextResults(), QString());
}

TEST_F(VaultPageModel, LoadMorePagesTheQueryThatMadeTheListWithoutRepeats) {
    PutMany(45, QStringLiteral("Card"), QStringLiteral("album-cards"));
    const QStringList starred = PutMany(2, QStringLiteral("Star"));
    for (const QString& id : starred)
        ASSERT_TRUE(server->Vault().Star(kEmail, id));
    Arrive();

    Select(QStringLiteral("album-cards"));
    EXPECT_EQ(vm->VaultFiles()->Count(), 20);
    LoadMore();
    LoadMore();
    LoadMore();
    EXPECT_EQ(vm->VaultFiles()->Count(), 45);
    EXPECT_EQ(Titles().removeDuplicates(), 0);
    QList<int> pages;
    for (const QJsonObject& body : Searches())
        pages << body.value("pageIndex").toInt(-1);
    EXPECT_EQ(pages, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(vm->SearchTextResults(), QStringLiteral("Search Result (45)"));

    // The selected album again: the page index starts over; page 2 again adds nothing.
    vm->SelectedItemCommand(vm->VaultFiles()->At(3));
    EXPECT_TRUE(vm->IsPreviewVisible());
    server->ClearLog();
    Select(QStringLiteral("album-cards"));
    EXPECT_TRUE(Searches().isEmpty());
    EXPECT_FALSE(vm->IsPreviewVisible());
    EXPECT_EQ(vm->SelectedFile(), nullptr);
    EXPECT_EQ(vm->PageIndexToLoad(), 1);
    EXPECT_EQ(vm->CategoryPath(), QStringLiteral("Cards (45)"));
    EXPECT_TRUE(Node(QStringLiteral("album-cards"))->IsActive());
    LoadMore();
    EXPECT_EQ(Searches().back().value("pageIndex").toInt(), 2);
    EXPECT_EQ(vm->VaultFiles()->Count(), 45);

    // After a search, the search's next page.
    Search(QStringLiteral("Card 1"));
    EXPECT_EQ(vm->VaultFiles()->Count(), 10);
    server->ClearLog();
    LoadMore();
    ASSERT_EQ(Searches().size(), 1);
    EXPECT_EQ(Searches()[0].value("searchKeyword").toString(), QStringLiteral("Card 1"));
    EXPECT_EQ(Searches()[0].value("pageIndex").toInt(), 2);
    EXPECT_EQ(vm->VaultFiles()->Count(), 10);

    // Starred: always the first page, so nothing more.
    Select(QStringLiteral("STARRED"));
    EXPECT_EQ(vm->VaultFiles()->Count(), 2);
    server->ClearLog();
    LoadMore();
    EXPECT_EQ(Searches()[0].value("pageIndex").toInt(0), 0);
    EXPECT_EQ(vm->VaultFiles()->Count(), 2);
}

TEST_F(VaultPageModel, ALoadMoreWhileBusyDoesNothingAndAFailedPageEndsTheBusyState) {
    PutMany(25, QStringLiteral("Card"), QStringLiteral("album-cards"));
    Arrive();
    Select(QStringLiteral("album-cards"));
    // A held page keeps the view model busy: a second load-more is refused.
    Fault(cloudtest::Service::Vault, kVaultSearch, [](cloudtest::FaultScript& script) { script.delayMs = 500; });
    server->ClearLog();
    auto first = vm->LoadMoreFilesAsync(QStringLiteral("Album"), QStringLiteral("album-cards"));
    EXPECT_TRUE(vm->IsBusy());
    EXPECT_TRUE(vm->IsShowingDownloadMoreFilesSpinner());
    Wait(vm->LoadMoreFilesAsync(QStringLiteral("Album"), QStringLiteral("album-cards")));
    EXPECT_EQ(vm->PageIndexToLoad(), 2);
    Wait(std::move(first));
    EXPECT_EQ(Searches().size(), 1);
    EXPECT_EQ(vm->VaultFiles()->Count(), 25);

    // The session cannot be read: the page fails, busy and the spinner end.
    BreakKeyringItem();
    LoadMore();
    EXPECT_FALSE(vm->IsBusy());
    EXPECT_FALSE(vm->IsShowingDownloadMoreFilesSpinner());
    EXPECT_EQ(vm->VaultFiles()->Count(), 25);
    Wait(vm->SearchAsync());
    EXPECT_FALSE(vm->IsBusy());
}

TEST_F(VaultPageModel, SelectionPreviewAndLeaving) {
    PutMany(2, QStringLiteral("Card"));
    Put(QStringLiteral("Notes.txt"), "plain text");
    Arrive();
    Select(QStringLiteral("RECENT"));
    cloud::FileCardViewModel* notes = Card(QStringLiteral("Notes"));
    ASSERT_NE(notes, nullptr);
    vm->SelectedItemCommand(notes);
    EXPECT_EQ(vm->SelectedFile(), nullptr) << "an unsupported file cannot be selected";
    cloud::FileCardViewModel* a = Card(QStringLiteral("Card 00"));
    cloud::FileCardViewModel* b = Card(QStringLiteral("Card 01"));
    vm->SelectedItemCommand(a);
    vm->SelectItemCommand(b);
    EXPECT_EQ(vm->SelectedFile(), b);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    vm->ClosePreviewCommand();
    EXPECT_FALSE(vm->IsPreviewVisible());
    EXPECT_FALSE(b->IsSelected());
    vm->SelectedItemCommand(a);
    vm->OnNavigatedFrom({});
    EXPECT_EQ(vm->VaultFiles()->Count(), 0);
    EXPECT_EQ(vm->SelectedFile(), nullptr);
}

TEST_F(VaultPageModel, BackReadsCancelFromTheEditorAndBrowseOpensTheWebVault) {
    EXPECT_EQ(vm->TextForBack(), QStringLiteral("Back"));
    EXPECT_EQ(vm->IconForBack(), QStringLiteral("\ue94a"));
    cloud::EditorInsertMode::IsFromCanvasPage = true;
    EXPECT_EQ(vm->TextForBack(), QStringLiteral("Cancel"));
    EXPECT_EQ(vm->IconForBack(), QStringLiteral("\ue9ae"));
    vm->BrowseToVaultCommand();
    EXPECT_EQ(browsed, QStringList{vault->BrowseVaultUrl()});
}

// --- opening ---------------------------------------------------------------------

TEST_F(VaultPageModel, BrowseModeOpensEachKindAsANewProject) {
    Put(QStringLiteral("Design.kyx"), DesignKyx(2));
    Put(QStringLiteral("Photo.png"), testing_support::PngBytes());
    Put(QStringLiteral("Shape.svg"), kSvg);
    Arrive();
    using shell::ui::InsertImageFileType;
    Open(QStringLiteral("Design"));
    auto opened = Received("CraftingMachineCanvasPage").GetValue<std::shared_ptr<document::ICraftingDocument>>(
        QStringLiteral("CraftingDocument"));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Count(opened->Elements()), 2);
    EXPECT_EQ(Received("CraftingMachineCanvasPage").GetValue<QString>(QStringLiteral("SetNewProjectName")),
              QStringLiteral("Design"));

    struct Row {
        const char* title;
        InsertImageFileType type;
        QByteArray bytes;
    };
    const Row rows[] = {{"Photo", InsertImageFileType::JPG, testing_support::PngBytes()},
                        {"Shape", InsertImageFileType::SVG, kSvg}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Open(QString::fromLatin1(row.title));
        const auto received = Received("CraftingMachineCanvasPage");
        EXPECT_EQ(received.GetValue<InsertImageFileType>(QStringLiteral("Type")), row.type);
        EXPECT_EQ(received.GetValue<QByteArray>(QStringLiteral("FileBytes")), row.bytes);
        EXPECT_EQ(received.GetValue<QString>(QStringLiteral("FileName")), QString::fromLatin1(row.title));
        EXPECT_FALSE(vm->IsFileOpening());
    }
}

TEST_F(VaultPageModel, InsertModeAddsAKyxAsOneUndoStepAndSendsAnSvgToTheWizard) {
    Put(QStringLiteral("Design.kyx"), DesignKyx(3));
    Put(QStringLiteral("Shape.svg"), kSvg);
    Put(QStringLiteral("Wreath.svg"), kSvg);
    Arrive();
    auto editorDocument = std::make_shared<document::CraftingDocument>();
    editorDocument->SetupEmptyDocument(300, 300);
    editorDocument->AddPath("M1 1 l5 0 l0 5 Z", document::CraftingDocumentRGB{0, 0, 200}, document::FillRule::nonzero,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    const int undosBefore = editorDocument->UndoRedoManager().UndoCount();

    cloud::EditorInsertMode::IsFromCanvasPage = true;
    cloud::EditorInsertMode::CraftingDocuments = editorDocument;
    Open(QStringLiteral("Design"));
    const int inserted = Count(editorDocument->Elements());
    EXPECT_GE(inserted, 4) << "the vault file's three paths joined the editor's one";
    EXPECT_EQ(editorDocument->UndoRedoManager().UndoCount(), undosBefore + 1);
    EXPECT_EQ(Received("CraftingMachineCanvasPage")
                  .GetValue<std::shared_ptr<document::ICraftingDocument>>(QStringLiteral("CraftingDocument")),
              editorDocument);
    EXPECT_FALSE(cloud::EditorInsertMode::IsFromCanvasPage) << "the insert ends insert mode";
    ASSERT_TRUE(editorDocument->ApplyUndo());
    EXPECT_EQ(Count(editorDocument->Elements()), 1) << "one undo step takes the whole insert back";
    ASSERT_TRUE(editorDocument->ApplyRedo());
    EXPECT_EQ(Count(editorDocument->Elements()), inserted);

    cloud::EditorInsertMode::IsFromCanvasPage = true;
    cloud::EditorInsertMode::CraftingDocuments = editorDocument;
    Open(QStringLiteral("Wreath"));
    const auto wizard = Received("InsertImageWizardPage");
    EXPECT_EQ(wizard.GetValue<QString>(QStringLiteral("FileName")), QStringLiteral("Wreath"));
    EXPECT_EQ(wizard.GetValue<QByteArray>(QStringLiteral("FileBytes")), kSvg);
    EXPECT_EQ(wizard.GetValue<shell::ui::InsertImageFileType>(QStringLiteral("Type")),
              shell::ui::InsertImageFileType::SVG);

    // With an empty editor design an SVG opens as a new project.
    cloud::EditorInsertMode::CraftingDocuments = std::make_shared<document::CraftingDocument>();
    log.clear();
    Open(QStringLiteral("Shape"));
    EXPECT_TRUE(log.contains(QStringLiteral("CraftingMachineCanvasPage Initialize")));
    EXPECT_FALSE(log.contains(QStringLiteral("InsertImageWizardPage Initialize")));
}

// Browsing (to the editor) and inserting into a design (an SVG straight to the wizard): each
// damaged picture gets the insert refusal and neither page opens.
TEST_F(VaultPageModel, DamagedPicturesAreRefusedBeforeTheEditorAndTheWizard) {
    const std::vector<testing_support::DamagedPicture> damaged = testing_support::DamagedPictures();
    for (const testing_support::DamagedPicture& picture : damaged)
        Put(QString::fromLatin1(picture.file), picture.bytes);
    Arrive();
    auto editorDocument = std::make_shared<document::CraftingDocument>();
    editorDocument->SetupEmptyDocument(300, 300);
    editorDocument->AddPath("M1 1 l5 0 l0 5 Z", document::CraftingDocumentRGB{0, 0, 200}, document::FillRule::nonzero,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    for (const bool inserting : {false, true}) {
        for (const testing_support::DamagedPicture& picture : damaged) {
            const QString title = QFileInfo(QString::fromLatin1(picture.file)).completeBaseName();
            SCOPED_TRACE((title + (inserting ? " inserted" : " browsed")).toStdString());
            cloud::EditorInsertMode::IsFromCanvasPage = inserting;
            cloud::EditorInsertMode::CraftingDocuments = inserting ? editorDocument : nullptr;
            Select(QStringLiteral("RECENT"));
            ASSERT_NE(Card(title), nullptr);
            vm->SelectedItemCommand(Card(title));
            auto opening = vm->OnOpenInCanvasCommand();
            EXPECT_EQ(testing_support::AnswerAlerts(*harness, {{}, 1, 10000, 300}),
                      QStringList{testing_support::kInsertRefusal});
            Wait(std::move(opening));
            EXPECT_FALSE(vm->IsFileOpening());
        }
    }
    EXPECT_FALSE(log.contains(QStringLiteral("CraftingMachineCanvasPage Initialize")));
    EXPECT_FALSE(log.contains(QStringLiteral("InsertImageWizardPage Initialize")));
    EXPECT_EQ(Count(editorDocument->Elements()), 1);
}

// A big picture and a big design: decoded and read on a worker, so the
// window never stalls for as long as the decoding takes while the card opens,
// and the editor gets what the worker made.
TEST_F(VaultPageModel, BigCardsOpenWhileTheWindowAnswers) {
    constexpr int kRows = 2'000'000;
    constexpr int kPaths = 12000;
    const QByteArray tall = testing_support::TallGreyPng(kRows);
    const QByteArray many = testing_support::ManyPathsKyx(kPaths);
    Put(QStringLiteral("Tall.png"), tall);
    Put(QStringLiteral("Many.kyx"), many);
    Arrive();
    const struct {
        const char* title;
        std::function<void()> work; // what the open does with the bytes, run here to time it
    } cards[] = {
        {"Tall", [&] { (void)cloud::InsertablePicture::Read(tall, cloud::InsertImageFileType::JPG); }},
        {"Many",
         [&] {
             std::istringstream stream(many.toStdString());
             (void)cloud::KyxReading::Read(stream);
         }},
    };
    for (const auto& card : cards) {
        SCOPED_TRACE(card.title);
        const qint64 workMs = testing_support::MillisecondsOf(card.work);
        testing_support::WindowStallWatch watch;
        Open(QString::fromLatin1(card.title));
        EXPECT_LT(watch.Stop(), workMs / 2) << "the work took " << workMs << " ms";
        const shell::NavigationParameters received = Received("CraftingMachineCanvasPage");
        if (QByteArray(card.title) == "Tall") {
            EXPECT_EQ(received.GetValue<gfx::Image>(QStringLiteral("FileImage")).height(), kRows);
        } else {
            const auto opened = received.GetValue<std::shared_ptr<document::ICraftingDocument>>(
                QStringLiteral("CraftingDocument"));
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(Count(opened->Elements()), kPaths);
        }
    }
}

TEST_F(VaultPageModel, AFailedDownloadShowsTheOpenErrorAndReleasesTheOpenCommand) {
    const QString design = Put(QStringLiteral("Design.kyx"), DesignKyx(1));
    Arrive();
    Select(QStringLiteral("RECENT"));
    vm->SelectedItemCommand(Card(QStringLiteral("Design")));
    Fault(cloudtest::Service::Vault, QStringLiteral("/api/v1/files/download/") + design,
          [](cloudtest::FaultScript& script) { script.status = 500; }, cloudtest::FaultScript::Always);
    auto opening = vm->OnOpenInCanvasCommand();
    EXPECT_TRUE(vm->IsFileOpening());
    Wait(vm->OnOpenInCanvasCommand()); // refused while the first runs
    const QStringList alerts = testing_support::AnswerAlerts(*harness, {{}, 1, 10000, 300});
    EXPECT_EQ(alerts, QStringList{"Open KYX Error|Cannot load KYX file data|OK"});
    Wait(std::move(opening));
    EXPECT_FALSE(vm->IsFileOpening());
    EXPECT_FALSE(log.contains(QStringLiteral("CraftingMachineCanvasPage Initialize")));
}

// --- the grid's scroll rules ---------------------------------------------------------

TEST(VaultFilesScroll, PagingAsksOnlyOnADownwardScrollNearTheEndAtAnUnchangedWidth) {
    struct Step {
        const char* what;
        double y, content, view, width;
        bool asks;
    };
    // A grid 1000 high in a view 400 high: the end is at 600.
    const Step steps[] = {
        {"the first event only records the width", 100, 1000, 400, 800, false},
        {"down, but 11 short of the end", 589, 1000, 400, 800, false},
        {"down, within 10 of the end", 596, 1000, 400, 800, true},
        {"up near the end", 594, 1000, 400, 800, false},
        {"down to the end", 600, 1000, 400, 800, true},
        {"a new width (the preview opened) never asks", 601, 1000, 400, 528, false},
        {"down again at that width", 605, 1000, 400, 528, true},
        {"a taller grid moves the end away", 606, 1600, 400, 528, false},
    };
    pages::VaultFilesScroll scroll;
    for (const Step& step : steps)
        EXPECT_EQ(scroll.Scrolled(step.y, step.content, step.view, step.width), step.asks) << step.what;
}

TEST(VaultFilesScroll, TheSelectedRowGoesToTheTopWithinTheContent) {
    EXPECT_EQ(pages::VaultFilesScroll::OffsetToShow(512, 2000, 700), 512);
    EXPECT_EQ(pages::VaultFilesScroll::OffsetToShow(1800, 2000, 700), 1300) << "no further than the end";
    EXPECT_EQ(pages::VaultFilesScroll::OffsetToShow(256, 500, 700), 0) << "a grid shorter than the view";
}

// --- the region view model -----------------------------------------------------------

struct PickOne final : shell::IOpenFilePicker {
    std::optional<QString> path;
    std::optional<QString> PickOpenFile(const QString&, const QStringList&) override { return path; }
};

TEST_F(VaultPageModel, TheRegionListsStarredAndTheFirstAlbumUploadsRenamesAndDeletes) {
    const QStringList cards = PutMany(2, QStringLiteral("Card"), QStringLiteral("album-cards"));
    const QStringList loose = PutMany(1, QStringLiteral("Loose"));
    ASSERT_TRUE(server->Vault().Star(kEmail, loose[0]));
    auto picker = std::make_shared<PickOne>();
    pages::VaultFilesViewModel region(vault, vaultFiles, harness->Registry().resolve<shell::INavigationService>(),
                                      harness->Registry().resolve<shell::IPageDialogService>(), files.i18n, colours,
                                      picker);
    Wait(region.OnGetStarredAlbumCommand());
    ASSERT_EQ(region.VaultFiles()->Count(), 1);
    EXPECT_EQ(region.VaultFiles()->At(0)->FileId(), loose[0]);
    EXPECT_FALSE(region.IsBusy());
    Wait(region.OnGetFirstAlbumCommand());
    ASSERT_EQ(region.VaultFiles()->Count(), 2);
    EXPECT_EQ(region.VaultFiles()->At(0)->FileId(), cards[1]) << "the newest first";
    EXPECT_FALSE(region.VaultFiles()->At(0)->IsSupported());
    region.OnSelectItemCommand(region.VaultFiles()->At(0));
    EXPECT_EQ(region.SelectedFile(), nullptr) << "its own cards are not selectable";

    // Rename and delete act on the selected card: select one the way a host would.
    cloud::FileCardViewModel* card = region.VaultFiles()->At(0);
    card->SetIsSupported(true);
    region.OnSelectItemCommand(card);
    ASSERT_EQ(region.SelectedFile(), card);
    Wait(region.OnFileRenameCommand());
    EXPECT_EQ(card->Title(), QStringLiteral("Card 01renamed"));
    EXPECT_EQ(VaultFile(card->FileId())->name, QStringLiteral("Card 01renamed"));
    Wait(region.OnFileDeleteCommand());
    EXPECT_TRUE(VaultFile(card->FileId())->inTrash);
    EXPECT_EQ(region.VaultFiles()->Count(), 2) << "the card stays";

    QTemporaryDir dir;
    picker->path = dir.filePath(QStringLiteral("Picked.svg"));
    QFile picked(*picker->path);
    ASSERT_TRUE(picked.open(QIODevice::WriteOnly));
    picked.write(kSvg);
    picked.close();
    Wait(region.OnFileUploadCommand());
    const auto stored = server->Vault().Files(kEmail);
    EXPECT_EQ(stored.back().name, QStringLiteral("Picked"));
    EXPECT_EQ(stored.back().content, kSvg);

    region.OnNavigatedFrom({});
    EXPECT_EQ(region.VaultFiles()->Count(), 0);
    auto albums = region.OnGetAlbumsCommand();
    EXPECT_EQ(testing_support::AnswerAlerts(*harness, {{}, 1, 5000, 300}),
              QStringList{"Albums|3 received from Vault|Ok"});
    Wait(std::move(albums));
}

} // namespace
