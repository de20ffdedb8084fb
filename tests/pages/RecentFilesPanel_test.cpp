// The home page's recent-files panel on the real home page in an offscreen
// window: the application's panel row, the local cloud's vault on loopback
// with a signed-in account, the real project store, synchroniser, file
// actions and alerts, connectivity forced online or offline; only the
// system's save dialog is scripted and the editor records its arrival.
#include "FlickableWheel.h"
#include "RecentFilesTestSupport.h"
#include "HomePageTestSupport.h"
#include "PushTestSupport.h"
#include "PngBytes.h"
#include "ScriptedSavePicker.h"

#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/files/FilesCommonActionsService.h"
#include "cloud/files/VaultFileService.h"
#include "editor/popups/NewProjectSize.h"
#include "pages/home/RecentFilesViewModel.h"
#include "shell/platform/AppFileService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

namespace {

using pages::RecentFilesViewModel;

// A design of one path, as the editor saves it.
QByteArray Kyx() {
    static const QByteArray bytes = QByteArray::fromStdString(push_support::Kyx(1));
    return bytes;
}

class RecentFilesPanel : public SyncTest {
protected:
    void SetUp() override {
        serverBlock = QStringLiteral("127.9.191");
        SyncTest::SetUp();
        if (IsSkipped())
            return;
        vaultFiles = MakeVaultFiles(*this, downloads.path() + QStringLiteral("/vault-download"));
    }
    void TearDown() override {
        page.reset();
        SyncTest::TearDown();
    }

    void Open(bool online, QSize window = {1280, 800}) {
        Online(online);
        page = std::make_unique<HomePageFixture>(
            window,
            [this](shell::ServiceRegistry& r, const QString&) {
                RegisterRecentFilesCloud(r, *this, connectivity, vaultFiles);
                r.addInstance<shell::IAppFileService>(std::make_shared<shell::AppFileService>(savePicker));
                r.addSingleton<cloud::IFilesCommonActionsService>([this](shell::ServiceRegistry& registry) {
                    cloud::FilesCommonActionsContext actions;
                    actions.appFileService = registry.resolve<shell::IAppFileService>();
                    actions.clock = files.clock;
                    return std::make_shared<cloud::FilesCommonActionsService>(
                        registry.resolve<shell::II18n>(), registry.resolve<shell::IPageDialogService>(),
                        registry.resolve<shell::IDialogService>(), vaultFiles, preferences, recent,
                        std::move(actions));
                });
            },
            HomePageFixture::UnitsDialog::StandIn, HomePageFixture::Editor::Recording, HomePageFixture::Recent::App);
        page->OpenHome();
        panel = Panel();
        ASSERT_NE(panel, nullptr);
    }

    void Online(bool online) { network->Set(online ? cloud::NetworkAccess::Internet : cloud::NetworkAccess::None, online); }
    RecentFilesViewModel* Panel() const {
        QQuickItem* view = page->harness->Find(QStringLiteral("RecentFilesViewModel"));
        return view ? view->property("vm").value<RecentFilesViewModel*>() : nullptr;
    }
    int Shown() const { return panel->RecentFiles()->Count(); }
    bool WaitForCards(int count) {
        const bool shown = QTest::qWaitFor([&] { return Shown() == count; }, 10000);
        page->harness->Settle();
        return shown;
    }
    QQuickItem* Item(const QString& name) const { return page->harness->Find(name); }
    QQuickItem* Card(int index) const { return Item(QStringLiteral("fileCard_%1").arg(index)); }
    bool Visible(const char* name) const {
        QQuickItem* item = Item(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    std::unique_ptr<testing_support::FlickableWheel> wheels;
    QString ValueOf(const char* row) const {
        QQuickItem* item = Item(QString::fromLatin1(row) + QStringLiteral("Value"));
        return item ? item->property("text").toString() : QString();
    }
    // A tap that the panel takes once its tap window has closed.
    void Tap(QQuickItem* item) {
        page->harness->Click(item);
        QTest::qWait(350);
        page->harness->Settle();
    }
    // Presses a button of the page, past the double-press guard.
    void Press(const char* name) {
        page->now += 1500;
        QQuickItem* item = Item(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        page->harness->Click(item);
    }
    testing_support::FlickableWheel& Wheels() {
        if (!wheels)
            wheels = std::make_unique<testing_support::FlickableWheel>(*page->harness, QStringLiteral("ScrollControl"));
        return *wheels;
    }
    void Wheel(int delta) { Wheels().Wheel(delta); }
    // Wheels one way until the list's end, letting each step's flick run out.
    void ScrollToEnd(bool down = true) { Wheels().ToEnd(down); }
    void Step(int delta) { Wheels().Step(delta); }
    // A notch up and down to the end, each time the fetch of a page has ended,
    // until at least `count` cards show (at most four rounds).
    bool ScrollUntilShown(int count) {
        for (int round = 0; round < 4 && Shown() < count; ++round) {
            Step(240);
            ScrollToEnd();
            if (!QTest::qWaitFor([&] { return !panel->IsShowingDownloadMoreFilesSpinner(); }, 5000))
                return false;
        }
        return Shown() >= count;
    }
    QList<int> PagesAsked() const {
        QList<int> asked;
        for (const auto& request : Sent(cloudtest::Service::Vault, kSearch))
            asked << QJsonDocument::fromJson(request.body).object().value("pageIndex").toInt(-1);
        return asked;
    }
    bool WaitForEditor() {
        const bool arrived = page->WaitForPage(kEditor);
        page->harness->Settle();
        return arrived;
    }
    void BackHome() {
        page->harness->Navigation().GoBackAsync();
        ASSERT_TRUE(page->WaitForPage(kHomePage));
        panel = Panel();
        page->harness->Settle();
    }
    void Shots(const QString& name) {
        for (const auto theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            page->harness->SetTheme(theme);
            page->harness->Settle();
            page->harness->Screenshot(name + (theme == shell::AppTheme::Light ? "-light" : "-dark"));
        }
        page->harness->SetTheme(shell::AppTheme::Light);
    }

    QTemporaryDir downloads;
    std::shared_ptr<cloud::VaultFileService> vaultFiles;
    std::shared_ptr<cloud::AppConnectivityService> connectivity =
        std::make_shared<cloud::AppConnectivityService>(network, aggregator);
    std::shared_ptr<testing_support::ScriptedSavePicker> savePicker =
        std::make_shared<testing_support::ScriptedSavePicker>();
    std::unique_ptr<HomePageFixture> page;
    RecentFilesViewModel* panel = nullptr;
};

TEST_F(RecentFilesPanel, OnlineTheVaultPagesInAsTheUserScrollsAndATapShowsThePreview) {
    for (int i = 0; i < 45; ++i)
        InVault(QStringLiteral("card-%1.kyx").arg(i, 2, 10, QLatin1Char('0')), Kyx());
    Open(true);
    ASSERT_TRUE(WaitForCards(20));
    EXPECT_TRUE(panel->IsOnline());
    EXPECT_EQ(Card(0)->width(), 160);
    EXPECT_EQ(Card(0)->height(), 248);
    Shots("recent-files-online-1280");

    // Down to the end: page 1 repeats the first page; a notch up and down to the
    // end again asks for page 2, which brings 20 more.
    ASSERT_TRUE(ScrollUntilShown(40));
    EXPECT_EQ(PagesAsked().mid(0, 3), (QList<int>{-1, 1, 2}));
    QStringList titles;
    for (int i = 0; i < Shown(); ++i)
        titles << panel->RecentFiles()->At(i)->Title();
    titles.removeDuplicates();
    EXPECT_EQ(titles.size(), Shown()) << "every file once";
    // Scrolling up near the end asks for nothing.
    const qsizetype asked = PagesAsked().size();
    Wheel(120);
    QTest::qWait(100);
    EXPECT_EQ(PagesAsked().size(), asked);

    // A tap selects after the tap window and shows the preview with the rows a design file has.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->IsShowingDownloadMoreFilesSpinner(); }, 5000));
    ScrollToEnd(false);
    QQuickItem* third = Card(2);
    page->harness->Click(third);
    EXPECT_FALSE(panel->IsRecentFileSelected()) << "not before the tap window closes";
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->IsRecentFileSelected(); }, 2000));
    page->harness->Settle();
    ASSERT_EQ(panel->SelectedFile(), panel->RecentFiles()->At(2));
    EXPECT_TRUE(Visible("previewColumn"));
    EXPECT_TRUE(Visible("previewActions")) << "online: rename, download and delete";
    EXPECT_EQ(Item("previewTitle")->property("text").toString(), panel->SelectedFile()->Title());
    for (const char* row : {"rowFileType", "rowFileSize", "rowHeight", "rowWidth", "rowOperations", "rowLayers",
                            "rowModified"})
        EXPECT_TRUE(Visible(row)) << row;
    EXPECT_EQ(ValueOf("rowLayers"), "1");
    EXPECT_EQ(ValueOf("rowFileType"), "kyx");
    Shots("recent-files-preview-1280");

    // A smaller window: the header stacks and the selected card stays in view.
    page->harness->Resize({900, 640});
    QTest::qWait(400);
    page->harness->Settle();
    QQuickItem* scroll = Item("ScrollControl");
    const qreal top = third->mapToItem(scroll, QPointF(0, 0)).y();
    EXPECT_GE(top, -1);
    EXPECT_LT(top, scroll->height());
    Shots("recent-files-preview-900");
    page->harness->Resize({1280, 800});
    QTest::qWait(400);

    // The close glyph hides the preview again.
    page->harness->Click(Item("closePreview"));
    EXPECT_FALSE(panel->IsRecentFileSelected());
    EXPECT_FALSE(Visible("previewColumn"));
}

TEST_F(RecentFilesPanel, OnlineTheVaultCardsAreOpenedRenamedDownloadedAndDeletedByClicks) {
    const QString rose = InVault(QStringLiteral("rose.kyx"), Kyx());
    InVault(QStringLiteral("tulip.kyx"), Kyx());
    Open(true);
    ASSERT_TRUE(WaitForCards(2));
    const int roseIndex = panel->RecentFiles()->IndexOfFileId(rose);
    ASSERT_GE(roseIndex, 0);

    // Rename through the prompt: the vault file and the card take the new name.
    Tap(Card(roseIndex));
    ASSERT_NE(panel->SelectedFile(), nullptr);
    ASSERT_EQ(panel->SelectedFile()->FileId(), rose);
    Press("renameButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Item("alertInput") != nullptr; }, 5000));
    page->harness->Settle();
    Item("alertInput")->setProperty("text", QString());
    page->harness->Click(Item("alertInput"));
    page->harness->Type("lily");
    page->harness->Click(Item("alertAccept"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->SelectedFile() && panel->SelectedFile()->Title() == "lily"; },
                                5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return VaultFile(rose) && VaultFile(rose)->name.startsWith("lily"); }, 5000));

    // Download: the vault file goes to the place the save dialog answers.
    const QString target = page->harness->DataFolder() + QStringLiteral("/saved-lily.kyx");
    savePicker->answer = target;
    Press("downloadButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target); }, 5000));
    EXPECT_EQ(savePicker->asked, 1);

    // Delete after the question: the vault file and the card go, the preview closes.
    Press("deleteButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Item("leftButton") != nullptr; }, 5000));
    page->harness->Settle();
    page->harness->Screenshot("recent-files-delete-question");
    page->harness->Click(Item("leftButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == 1; }, 5000));
    EXPECT_TRUE(VaultFile(rose)->inTrash);
    EXPECT_FALSE(panel->IsRecentFileSelected());

    // A double tap opens the card in the editor under its title; the panel then goes deaf.
    const QString title = panel->RecentFiles()->At(0)->Title();
    Tap(Card(0));
    QTest::mouseDClick(&page->harness->Window(), Qt::LeftButton, Qt::NoModifier,
                       Card(0)->mapToScene(QPointF(80, 80)).toPoint());
    ASSERT_TRUE(WaitForEditor()) << page->Alerts(100).join(';').toStdString() << panel->IsRecentFileSelected()
                                 << Shown();
    EXPECT_EQ(page->editorPage->lastParameters.GetValue<QString>("SetNewProjectName"), title);
    EXPECT_TRUE(page->editorPage->lastParameters.ContainsKey("CraftingDocument"));
    EXPECT_FALSE(panel->IsFileOpening());
}

TEST_F(RecentFilesPanel, OpeningAVaultFileDisablesTheOpenButtonAndAFailedDownloadSaysSoOnce) {
    const QString rose = InVault(QStringLiteral("rose.kyx"), Kyx());
    Open(true);
    ASSERT_TRUE(WaitForCards(1));
    Tap(Card(0));
    // The vault refuses the file.
    Fault(cloudtest::Service::Vault, QStringLiteral("/api/v1/files/download/") + rose,
          [](cloudtest::FaultScript& s) { s.status = 500; });
    Press("openInCanvas");
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->IsFileOpening(); }, 3000));
    EXPECT_FALSE(Item("openInCanvas")->isEnabled());
    const QStringList alerts = page->Alerts(5000);
    EXPECT_EQ(alerts, QStringList{"Open KYX Error|Cannot load KYX file data|OK"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->IsFileOpening(); }, 3000));
    EXPECT_TRUE(Item("openInCanvas")->isEnabled());
    EXPECT_TRUE(panel->IsSubscribedToEvents()) << "a failed open keeps the panel in step";
    EXPECT_EQ(page->harness->Navigation().CurrentPageName(), kHomePage);
}

TEST_F(RecentFilesPanel, OfflineTheLocalProjectsShowWithoutTheOnlineActionsAndOpen) {
    RecentProject kite;
    kite.name = QStringLiteral("Kite");
    const QString kiteId = AddRecent(kite, Kyx());
    RecentProject broken;
    broken.name = QStringLiteral("Broken");
    const QString brokenId = AddRecent(broken, "not a design");
    Open(false);
    ASSERT_TRUE(WaitForCards(2));
    EXPECT_FALSE(panel->IsOnline());
    Shots("recent-files-offline-1280");
    const int kiteIndex = panel->RecentFiles()->IndexOfFileId(kiteId);
    const int brokenIndex = panel->RecentFiles()->IndexOfFileId(brokenId);

    // Offline: the preview offers only the open button; local cards show no design rows.
    Tap(Card(brokenIndex));
    EXPECT_TRUE(Visible("openInCanvas"));
    EXPECT_FALSE(Visible("previewActions"));
    EXPECT_FALSE(Visible("rowHeight"));
    EXPECT_TRUE(Visible("rowModified"));
    Shots("recent-files-offline-preview-1280");

    // A project that does not read: the open service's own alert, and the panel stays in step.
    Press("openInCanvas");
    EXPECT_EQ(page->Alerts(5000).size(), 1);
    EXPECT_EQ(page->harness->Navigation().CurrentPageName(), kHomePage);
    EXPECT_TRUE(panel->IsSubscribedToEvents());

    // A project that does: the editor under the project's name; the panel goes deaf.
    Tap(Card(kiteIndex));
    Press("openInCanvas");
    ASSERT_TRUE(WaitForEditor());
    EXPECT_EQ(page->editorPage->lastParameters.GetValue<QString>("SetNewProjectName"), "Kite");
    EXPECT_FALSE(panel->IsSubscribedToEvents());
}

TEST_F(RecentFilesPanel, OfflineALocalProjectIsRenamedDownloadedAndDeletedOnTheStore) {
    RecentProject kite;
    kite.name = QStringLiteral("Kite");
    const QString kiteId = AddRecent(kite, Kyx());
    Open(false);
    ASSERT_TRUE(WaitForCards(1));
    Tap(Card(0));
    cloud::FileCardViewModel* card = panel->SelectedFile();
    ASSERT_NE(card, nullptr);

    // Rename through the prompt; "/" and ":" stay in the name, the sidecar takes it.
    panel->RenameCommand();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Item("alertInput") != nullptr; }, 5000));
    page->harness->Settle();
    EXPECT_EQ(Item("alertInput")->property("text").toString(), "Kite");
    Item("alertInput")->setProperty("text", QStringLiteral("../Sky: kite"));
    page->harness->Click(Item("alertAccept"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->Title() == "../Sky: kite"; }, 5000));
    EXPECT_EQ(Sidecar(kiteId).Name.value_or(QString()), "../Sky: kite");
    EXPECT_EQ(panel->RecentFiles()->At(0), card) << "the card keeps its place and object";

    // Download: the cache copy stays inside the download folder whatever the title, then the save dialog.
    const QString stale = downloads.path() + QStringLiteral("/vault-download/old.kyx");
    QDir().mkpath(QFileInfo(stale).path());
    storetest::WriteFile(stale, "old");
    const QString target = downloads.path() + QStringLiteral("/saved.kyx");
    savePicker->answer = target;
    page->now += 1500;
    testing_support::Wait(panel->OnDownloadCommand());
    EXPECT_EQ(storetest::ReadFile(target), Kyx());
    EXPECT_FALSE(QFile::exists(stale)) << "the folder is emptied first";
    EXPECT_EQ(QDir(downloads.path() + QStringLiteral("/vault-download")).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files), QStringList{"saved.kyx"});
    // A second press within the guard's second asks nothing.
    panel->DownloadCommand();
    QTest::qWait(100);
    EXPECT_EQ(savePicker->asked, 1);

    // Delete: "No" keeps everything, "Yes" removes the project and its card.
    for (const char* answer : {"rightButton", "leftButton"}) {
        panel->DeleteCommand();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Item(answer) != nullptr; }, 5000));
        page->harness->Settle();
        page->harness->Click(Item(answer));
        page->harness->Settle();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == 0; }, 5000));
    EXPECT_FALSE(QFile::exists(Document(kiteId)));
    EXPECT_FALSE(panel->IsRecentFileSelected());
}

TEST_F(RecentFilesPanel, CardsShowTheirThumbnailsOnlineAndOfflineAndASynchronisedDesignItsSize) {
    // A project of this machine, synchronised, and one the vault had already.
    RecentProject kite;
    kite.name = QStringLiteral("Kite");
    AddRecent(kite, QByteArray::fromStdString(push_support::Kyx(3)));
    ASSERT_TRUE(Synchronize());
    InVault(QStringLiteral("rose.kyx"), Kyx());
    const auto everyPictureDrawn = [&](const QString& shotName) {
        for (int i = 0; i < Shown(); ++i) {
            QQuickItem* picture = page->harness->Find(QStringLiteral("cardThumbnail"), Card(i));
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([&] { return picture->property("status").toInt() == 1; }, 5000)) // Ready
                << i << " " << picture->property("source").toString().toStdString();
        }
        page->harness->Settle();
        const QImage shot = page->harness->Screenshot(shotName);
        for (int i = 0; i < Shown(); ++i) {
            QQuickItem* picture = page->harness->Find(QStringLiteral("cardThumbnail"), Card(i));
            EXPECT_GT(testing_support::DarkPixels(shot, picture->mapRectToScene(picture->boundingRect()).toRect()), 40)
                << "card " << i << " draws its design";
        }
    };
    Open(true);
    ASSERT_TRUE(WaitForCards(2));
    everyPictureDrawn(QStringLiteral("recent-files-thumbnails-online"));
    int kiteIndex = 0;
    while (kiteIndex < Shown() && panel->RecentFiles()->At(kiteIndex)->Title() != QLatin1String("Kite"))
        ++kiteIndex;
    ASSERT_LT(kiteIndex, Shown());
    Tap(Card(kiteIndex));
    // Three 10 mm triangles 20 mm apart.
    EXPECT_EQ(ValueOf("rowWidth"), QStringLiteral("50.0 mm"));
    EXPECT_EQ(ValueOf("rowHeight"), QStringLiteral("10.0 mm"));
    page.reset();

    // Offline: the projects kept on this machine.
    RecentProject tulip;
    tulip.name = QStringLiteral("Tulip");
    AddRecent(tulip, Kyx());
    Open(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() > 0; }, 10000));
    page->harness->Settle();
    everyPictureDrawn(QStringLiteral("recent-files-thumbnails-offline"));
}

// Twenty designs already in the vault and one saved on this machine since: the
// entry's run uploads it and the first page lists it first, then the vault's
// files from the newest down; the oldest waits on the next page.
TEST_F(RecentFilesPanel, OnlineTheNewestDesignComesFirstAndTheOldestLast) {
    for (int i = 0; i < 20; ++i)
        InVault(QStringLiteral("old-%1.kyx").arg(i, 2, 10, QLatin1Char('0')), Kyx());
    RecentProject fresh;
    fresh.name = QStringLiteral("Fresh");
    AddRecent(fresh, Kyx());
    Open(true);
    ASSERT_TRUE(WaitForCards(20));
    QStringList expected{QStringLiteral("Fresh")};
    for (int i = 19; i > 0; --i)
        expected << QStringLiteral("old-%1").arg(i, 2, 10, QLatin1Char('0'));
    QStringList shown;
    for (int i = 0; i < Shown(); ++i)
        shown << page->harness->Find(QStringLiteral("cardTitle"), Card(i))->property("text").toString();
    EXPECT_EQ(shown, expected);
    Shots("recent-files-newest-first");

    ASSERT_TRUE(ScrollUntilShown(21));
    ASSERT_EQ(Shown(), 21);
    EXPECT_EQ(panel->RecentFiles()->At(20)->Title(), QStringLiteral("old-00"));
}

TEST_F(RecentFilesPanel, AnIdNotInTheStoresFormNamesNoFile) {
    RecentProject kite;
    kite.name = QStringLiteral("Kite");
    AddRecent(kite, Kyx());
    const QString outside = downloads.path() + QStringLiteral("/outside.kyx");
    storetest::WriteFile(outside, Kyx());
    Open(false);
    ASSERT_TRUE(WaitForCards(1));
    Tap(Card(0));
    panel->SelectedFile()->SetFileId(QStringLiteral("../../../") + QFileInfo(outside).completeBaseName());
    // Opening it reports the project as unreadable; downloading it does nothing.
    panel->OpenInCanvasCommand();
    EXPECT_EQ(page->Alerts(5000), QStringList{"Open KYX Error|Cannot load KYX file data|OK"});
    EXPECT_EQ(page->harness->Navigation().CurrentPageName(), kHomePage);
    page->now += 1500;
    testing_support::Wait(panel->OnDownloadCommand());
    EXPECT_EQ(savePicker->asked, 0);
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(RecentFilesPanel, TheTilesStartProjectsAtTheMatSizesAndTheCustomSizeOpensItsPopupOnce) {
    Open(false);
    struct Tile {
        const char* name;
        float width, height;
    };
    const Tile tiles[] = {{"tileLargePortrait", 304.8f, 609.6f},
                          {"tileLargeLandscape", 609.6f, 304.8f},
                          {"tileLarge", 609.6f, 609.6f},
                          {"tileSmall", 304.8f, 304.8f}};
    for (const Tile& tile : tiles) {
        SCOPED_TRACE(tile.name);
        Press(tile.name);
        ASSERT_TRUE(WaitForEditor());
        const auto size = page->editorPage->lastParameters.Value("NewProjectSize").value<editor::NewProjectSize>();
        EXPECT_FLOAT_EQ(size.WidthInMm, tile.width);
        EXPECT_FLOAT_EQ(size.HeightInMm, tile.height);
        EXPECT_EQ(page->editorPage->lastParameters.GetValue<QString>("SetNewProjectName"), "Untitled");
        BackHome();
    }
    // Two presses within the guard's second open the popup once.
    Press("tileCustom");
    page->harness->Click(Item("tileCustom"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->emptyCanvas.isNull(); }, 5000));
    page->harness->Settle();
    EXPECT_EQ(page->log.filter("CraftingEmptyCanvas built").size(), 1);
    // Closed without a size, the home page stays as it was.
    page->harness->Navigation().GoBackAsync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->emptyCanvas.isNull(); }, 5000));
    EXPECT_EQ(page->harness->Navigation().CurrentPageName(), kHomePage);
}

TEST_F(RecentFilesPanel, TheHeaderFollowsTheWindowsShapeAndTheSyncNoticeShowsDuringARun) {
    AddRecent({}, Kyx());
    Open(false);
    QQuickItem* header = Item("welcomeHeader");
    QQuickItem* tiles = Item("outerStack");
    const auto arrangement = [&] { return header->property("columns").toInt() * 10 + tiles->property("columns").toInt(); };
    QTest::qWait(400);
    EXPECT_EQ(arrangement(), 32) << "wide: text, logo and text on a line, the tiles in one row";
    page->harness->Resize({700, 1000});
    QTest::qWait(400);
    EXPECT_EQ(arrangement(), 11) << "tall: stacked";
    page->harness->Screenshot("recent-files-portrait");
    page->harness->Resize({1280, 800});
    QTest::qWait(400);
    EXPECT_EQ(arrangement(), 32);

    // Online: the panel's run, held at the upload, shows the notice in place of the cards.
    Fault(cloudtest::Service::Vault, QStringLiteral("/api/v1/files"), [](cloudtest::FaultScript& s) { s.hold = true; });
    Online(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->IsShowingSyncSpinner(); }, 5000));
    page->harness->Settle();
    EXPECT_TRUE(Visible("syncNotice"));
    EXPECT_FALSE(Visible("RecentLabel"));
    Shots("recent-files-syncing-1280");
    server->ReleaseHeld(cloudtest::Service::Vault);
    WaitForRunEnd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->IsShowingSyncSpinner(); }, 5000));
    page->harness->Settle();
    EXPECT_TRUE(Visible("RecentLabel"));
}

} // namespace
