// The vault page in a real offscreen window, reached from the real home page's
// Vault entry (or from the application's editor), over the local cloud's vault
// on loopback with a signed-in account: clicks, typing and the mouse wheel
// only; the web vault's address is caught by a URL handler.
#include "VaultPageTestSupport.h"
#include "OpenFaults.h"

#include "FlickableWheel.h"
#include "HomePageTestSupport.h"
#include "HttpStatus.h"
#include "UrlCatcher.h"
#include "cloud/config/CloudEndpoints.h"
#include "gfx/DetachedWork.h"

#include "cloud/files/EditorInsertMode.h"
#include "cloud/files/FilesCommonActionsService.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "pages/vault/CraftingMachineVaultPageViewModel.h"

#include <QDesktopServices>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

using pages::CraftingMachineVaultPageViewModel;
const QString kVaultPage = QStringLiteral("CraftingMachineVaultPage");

class VaultPage : public VaultTest {
protected:
    void TearDown() override {
        cloud::EditorInsertMode::Clear();
        page.reset();
        VaultTest::TearDown();
    }

    // The home page, then the vault page by its Vault entry.
    void Open(QSize window = {1280, 800}, HomePageFixture::Editor editor = HomePageFixture::Editor::Recording) {
        page = std::make_unique<HomePageFixture>(
            window,
            [this](shell::ServiceRegistry& r, const QString&) {
                r.addInstance<cloud::IVault2API>(vault);
                r.addInstance<cloud::IVaultFileService>(vaultFiles);
            },
            HomePageFixture::UnitsDialog::StandIn, editor, HomePageFixture::Recent::Recording, QStringList{kVaultPage});
        page->OpenHome();
        page->Press(QStringLiteral("LoadVault"));
        ASSERT_TRUE(page->WaitForPage(kVaultPage));
        vm = qobject_cast<CraftingMachineVaultPageViewModel*>(page->harness->Navigation().TopViewModel());
        ASSERT_NE(vm, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm->IsMenuExpanded(); }, 10000)) << "the albums arrived";
        page->harness->Settle();
    }
    // An item of the page on top (an earlier vault page may lie below it).
    QQuickItem* Item(const QString& name) const {
        return page->harness->Find(name, page->harness->Navigation().CurrentPage());
    }
    bool Shown(const char* name) const {
        QQuickItem* item = Item(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    void Click(const char* name) {
        QQuickItem* item = Item(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isVisible()) << name;
        page->harness->Click(item);
        page->harness->Settle();
    }
    QString TextOf(const char* name) const {
        QQuickItem* item = Item(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    QQuickItem* Card(int index) const { return Item(QStringLiteral("vaultCard_%1").arg(index)); }
    int Cards() const { return vm->VaultFiles()->Count(); }
    bool WaitUntilIdle() {
        const bool idle = QTest::qWaitFor([&] { return !vm->IsBusy(); }, 10000);
        page->harness->Settle();
        return idle;
    }
    // The album tree's row frame of the album id.
    QQuickItem* AlbumRow(const QString& id, QQuickItem* from = nullptr) const {
        from = from ? from : Item(QStringLiteral("albumTree"));
        for (QQuickItem* child : from->childItems()) {
            if (child->objectName() == QLatin1String("treeFrame") && child->isVisible()) {
                const auto* node = qvariant_cast<controls::AppTreeNode*>(
                    child->parentItem()->parentItem()->property("node"));
                if (node && node->ItemClassId() == id)
                    return child;
            }
            if (QQuickItem* found = AlbumRow(id, child))
                return found;
        }
        return nullptr;
    }
    // Clicks the album's row in the tree and waits for its files.
    void ChooseAlbum(const QString& id) {
        QQuickItem* row = AlbumRow(id);
        ASSERT_NE(row, nullptr) << id.toStdString();
        page->harness->Click(row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vm->PrevSelectedAlbumNode() == Node(id) && !vm->IsBusy(); }, 10000));
        page->harness->Settle();
    }
    controls::AppTreeNode* Node(const QString& id, controls::AppTreeNode* from = nullptr) const {
        controls::AppTreeNode* node = from ? from : vm->AlbumTreeNode();
        if (!node || node->ItemClassId() == id)
            return node;
        for (controls::AppTreeNode* child : Kids(node)) {
            if (controls::AppTreeNode* found = Node(id, child))
                return found;
        }
        return nullptr;
    }
    void Shots(const QString& name) {
        for (const auto theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            page->harness->SetTheme(theme);
            page->harness->Settle();
            page->harness->Screenshot(name + (theme == shell::AppTheme::Light ? "-light" : "-dark"));
        }
        page->harness->SetTheme(shell::AppTheme::Light);
        page->harness->Settle();
    }

    std::unique_ptr<HomePageFixture> page;
    CraftingMachineVaultPageViewModel* vm = nullptr;
};

TEST_F(VaultPage, FromTheHomePageAnAlbumSearchAndPagingByWheel) {
    PutMany(45, QStringLiteral("Card"), QStringLiteral("album-cards"));
    PutMany(3, QStringLiteral("Rose"));
    Open();
    EXPECT_TRUE(Shown("vaultPanel"));
    EXPECT_FALSE(Shown("vaultRail"));
    EXPECT_EQ(TextOf("categoryPath"), QStringLiteral("All Files"));
    EXPECT_EQ(TextOf("panelBackText"), QStringLiteral("Back"));
    EXPECT_EQ(TextOf("panelBackGlyph"), QStringLiteral("\ue94a"));
    EXPECT_EQ(TextOf("browseToVaultText"), QStringLiteral("Browse to Vault"));

    ChooseAlbum(QStringLiteral("album-cards"));
    EXPECT_EQ(TextOf("categoryPath"), QStringLiteral("Cards (45)"));
    ASSERT_NE(Card(19), nullptr);
    EXPECT_EQ(Card(0)->width(), 168);
    EXPECT_EQ(Card(0)->height(), 256);
    // 1280 - 304 - 8 - 8 - 32 leaves 928: five cells a row.
    EXPECT_EQ(Card(5)->y(), 256);
    Shots("vault-page-1280");

    // Down to the end asks for the next page once; a notch up and down again, the one after.
    server->ClearLog();
    testing_support::FlickableWheel wheel(*page->harness, QStringLiteral("ScrollControl"));
    for (int i = 0; i < 40 && Searches().isEmpty(); ++i)
        wheel.Step(-360);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Cards(), 40);
    ASSERT_EQ(Searches().size(), 1);
    EXPECT_EQ(Searches()[0].value("pageIndex").toInt(), 2);
    for (int i = 0; i < 40 && Searches().size() < 2; ++i)
        wheel.Step(-360);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Cards(), 45);
    EXPECT_EQ(Searches()[1].value("pageIndex").toInt(), 3);
    const qsizetype asked = Searches().size();
    wheel.Step(240);
    EXPECT_EQ(Searches().size(), asked) << "scrolling up asks for nothing";

    // The search box: typing searches.
    Click("searchButton");
    EXPECT_FALSE(Shown("categoryPath"));
    EXPECT_TRUE(Shown("searchBox"));
    page->harness->Click(page->harness->Find(QStringLiteral("EntryControl"), Item(QStringLiteral("searchBox"))));
    page->harness->Type(QStringLiteral("rose"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cards() == 3 && !vm->IsBusy(); }, 10000));
    page->harness->Settle();
    EXPECT_EQ(TextOf("searchTextResults"), QStringLiteral("Search Result (3)"));
    EXPECT_TRUE(Shown("searchTextResults"));
    Shots("vault-page-search-1280");
}

TEST_F(VaultPage, ACardShowsThePreviewStaysInViewOnResizeAndCloses) {
    PutMany(30, QStringLiteral("Card"), QStringLiteral("album-cards"));
    Open({900, 640});
    ChooseAlbum(QStringLiteral("album-cards"));
    Click("collapsePanel");
    EXPECT_TRUE(Shown("vaultRail"));
    EXPECT_FALSE(Shown("vaultPanel"));
    EXPECT_EQ(Item(QStringLiteral("vaultLeftPanel"))->width(), 76);
    EXPECT_EQ(TextOf("railBackGlyph"), QStringLiteral("\ue94a"));
    Shots("vault-page-rail-900");

    // Second row beside the preview at 900, first at 1280.
    QQuickItem* card = Card(4);
    ASSERT_NE(card, nullptr);
    page->harness->Click(card);
    page->harness->Settle();
    ASSERT_TRUE(vm->IsPreviewVisible());
    EXPECT_TRUE(Shown("vaultFilePreview"));
    EXPECT_EQ(vm->SelectedFile(), vm->VaultFiles()->At(4));
    EXPECT_EQ(TextOf("previewTitle"), vm->SelectedFile()->Title());
    EXPECT_EQ(TextOf("rowFileTypeValue"), QStringLiteral("kyx"));
    EXPECT_TRUE(Shown("rowLayers"));
    QQuickItem* scroll = Item(QStringLiteral("ScrollControl"));
    const auto cardTop = [&] { return card->mapToItem(scroll, QPointF(0, 0)).y(); };
    const auto atTop = [&] { return QTest::qWaitFor([&] { return std::abs(cardTop()) < 1; }, 2000); };
    EXPECT_TRUE(atTop()) << "the selected card's row at the top after the grid narrowed: " << cardTop();
    page->harness->Settle();
    Shots("vault-page-preview-900");

    page->harness->Resize({1280, 800});
    page->harness->Settle();
    EXPECT_TRUE(atTop()) << "and after the window grew: " << cardTop();
    page->harness->Settle();
    Shots("vault-page-preview-1280");

    Click("closePreview");
    EXPECT_FALSE(vm->IsPreviewVisible());
    EXPECT_FALSE(Shown("vaultFilePreview"));
    EXPECT_EQ(vm->SelectedFile(), nullptr);
    Click("expandPanel");
    EXPECT_TRUE(Shown("vaultPanel"));
    EXPECT_EQ(Item(QStringLiteral("vaultLeftPanel"))->width(), 304);
    page->harness->Click(Card(1));
    page->harness->Settle();
    EXPECT_TRUE(Shown("vaultFilePreview"));
    Shots("vault-page-panel-preview-1280");
}

TEST_F(VaultPage, BrowseToVaultOpensTheAddressAndBothBackButtonsGoBack) {
    Open({900, 640});
    // The web vault's address from the local cloud's endpoints file, where it serves a page.
    const QString endpoints = folder.filePath(QStringLiteral("endpoints.json"));
    ASSERT_TRUE(server->WriteEndpointsFile(endpoints));
    qputenv(cloud::CloudEndpoints::EnvironmentVariable, endpoints.toLocal8Bit());
    const QString address = server->Origin(cloudtest::Service::Vault) + "/";
    testing_support::UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "handle");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "handle");
    Click("browseToVault");
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_EQ(catcher.opened, QStringList{address});
    EXPECT_EQ(testing_support::HttpStatusOf(address), 200);
    // Without a browser (offscreen opens nothing) it says so, with the address.
    Click("browseToVault");
    EXPECT_EQ(page->Alerts(), QStringList{"|No web browser could open the page. Its address is " + address + "|OK"});
    qunsetenv(cloud::CloudEndpoints::EnvironmentVariable);

    Click("panelBack");
    ASSERT_TRUE(page->WaitForPage(kHomePage));
    page->Press(QStringLiteral("LoadVault"));
    ASSERT_TRUE(page->WaitForPage(kVaultPage));
    page->harness->Settle();
    vm = qobject_cast<CraftingMachineVaultPageViewModel*>(page->harness->Navigation().TopViewModel());
    // The panel opens when the albums arrive: it is closed after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->IsMenuExpanded(); }, 10000)) << "the albums arrived";
    vm->CollapseFlyoutCommand();
    page->harness->Settle();
    Click("railBack");
    EXPECT_TRUE(page->WaitForPage(kHomePage));
}

TEST_F(VaultPage, OpenInCanvasReachesTheEditorAndFromTheEditorInsertsTheDesign) {
    Put(QStringLiteral("Flower.kyx"), DesignKyx(2));
    Open({1280, 800}, HomePageFixture::Editor::App);
    ChooseAlbum(QStringLiteral("RECENT"));
    page->harness->Click(Card(0));
    page->harness->Settle();
    Click("openInCanvas");
    ASSERT_TRUE(page->WaitForPage(kEditor, 10000));
    auto* editor =
        qobject_cast<editor::CraftingMachineCanvasPageViewModel*>(page->harness->Navigation().TopViewModel());
    ASSERT_NE(editor, nullptr);
    const auto count = [](const document::ICraftingDocument* doc) {
        int n = 0;
        for (auto* element : doc->Elements())
            n += element ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(editor->CraftingDocument()), 2);

    // The editor's insert action: the page says Cancel; the design comes back inserted.
    testing_support::Wait(editor->OnInsertFromVaultAsync());
    ASSERT_TRUE(page->WaitForPage(kVaultPage));
    vm = qobject_cast<CraftingMachineVaultPageViewModel*>(page->harness->Navigation().TopViewModel());
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->IsMenuExpanded(); }, 10000));
    page->harness->Settle();
    EXPECT_EQ(TextOf("panelBackText"), QStringLiteral("Cancel"));
    EXPECT_EQ(TextOf("panelBackGlyph"), QStringLiteral("\ue9ae"));
    Shots("vault-page-insert-1280");
    ChooseAlbum(QStringLiteral("RECENT"));
    page->harness->Click(Card(0));
    page->harness->Settle();
    Click("openInCanvas");
    ASSERT_TRUE(page->WaitForPage(kEditor, 10000));
    editor = qobject_cast<editor::CraftingMachineCanvasPageViewModel*>(page->harness->Navigation().TopViewModel());
    ASSERT_NE(editor, nullptr);
    EXPECT_GE(count(editor->CraftingDocument()), 4) << "the vault file's two paths were added to its two";
    EXPECT_FALSE(cloud::EditorInsertMode::IsFromCanvasPage);
}

// A read slowed by the tests' own hook at a document's read (the wait looks at
// no cancel, as Qt's SVG reader would not): Cancel on the busy sign gives the
// open up at once, and what the read brings later opens nothing.
TEST_F(VaultPage, TheBusySignsCancelGivesTheOpenUpAndWhatWasReadOpensNothing) {
    Put(QStringLiteral("Slow.kyx"), DesignKyx(2));
    Open();
    ChooseAlbum(QStringLiteral("RECENT"));
    page->harness->Click(Card(0));
    page->harness->Settle();
    qputenv("STITCHWORK_TEST_SLOW_READ_MS", "2500");
    struct Unset {
        ~Unset() { qunsetenv("STITCHWORK_TEST_SLOW_READ_MS"); }
    } unset;
    Click("openInCanvas");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gfx::DetachedWork::Running() > 0; }, 10000)) << "the read began";
    page->harness->Settle();
    ASSERT_TRUE(Shown("openingCancel"));
    EXPECT_EQ(TextOf("openingCancel"), QStringLiteral("Cancel"));
    Shots("vault-page-open-busy-with-cancel");
    Click("openingCancel");
    EXPECT_FALSE(vm->IsFileOpening()) << "given up at once, not when the read ends";
    EXPECT_FALSE(Shown("openingOverlay"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gfx::DetachedWork::Running() == 0; }, 15000));
    EXPECT_EQ(page->Alerts(300, {}, 0), QStringList());
    EXPECT_EQ(page->Pages(), (QStringList{"Start", kHomePage, kVaultPage})) << "no editor opened on what was read";
    // The next open is not given up.
    qunsetenv("STITCHWORK_TEST_SLOW_READ_MS");
    Click("openInCanvas");
    EXPECT_TRUE(page->WaitForPage(kEditor, 10000));
}

TEST_F(VaultPage, EveryCardShowsItsThumbnailFromTheVault) {
    PutMany(7, QStringLiteral("Card"), QStringLiteral("album-cards"));
    // A project of this machine, synchronised as the home page does.
    RecentProject kite;
    kite.name = QStringLiteral("Kite");
    AddRecent(kite, DesignKyx(3));
    ASSERT_TRUE(Synchronize());
    Open();
    ChooseAlbum(QStringLiteral("RECENT"));
    ASSERT_EQ(Cards(), 8);
    for (int i = 0; i < Cards(); ++i) {
        SCOPED_TRACE(i);
        QQuickItem* picture = page->harness->Find(QStringLiteral("cardThumbnail"), Card(i));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return picture->property("status").toInt() == 1; }, 5000)) // Image.Ready
            << picture->property("source").toString().toStdString();
    }
    EXPECT_EQ(Sent(cloudtest::Service::Vault, QStringLiteral("/api/v1/files/") + vm->VaultFiles()->At(0)->FileId() +
                                                  QStringLiteral("/thumbnail")).size(), 1);
    page->harness->Settle();
    const QImage shot = page->harness->Screenshot(QStringLiteral("vault-page-thumbnails"));
    for (int i = 0; i < Cards(); ++i) {
        SCOPED_TRACE(i);
        QQuickItem* picture = page->harness->Find(QStringLiteral("cardThumbnail"), Card(i));
        EXPECT_GT(testing_support::DarkPixels(shot, picture->mapRectToScene(picture->boundingRect()).toRect()), 40)
            << "the drawing's outline is shown in the card";
    }
}

// A vault design that does not open is said as every road says it: the
// card's name and why, in the reader's words where it has them; the page stays.
TEST_F(VaultPage, ADesignThatDoesNotOpenIsNamedWithWhy) {
    const std::vector<testing_support::OpenFault>& faults = testing_support::OpenFaults();
    for (const testing_support::OpenFault& fault : faults)
        Put(QString::fromLatin1(fault.fault) + QStringLiteral(".kyx"), fault.bytes);
    Open({1280, 800}, HomePageFixture::Editor::App);
    ChooseAlbum(QStringLiteral("RECENT"));
    ASSERT_EQ(Cards(), int(faults.size()));
    for (int i = 0; i < Cards(); ++i) {
        page->harness->Click(Card(i));
        page->harness->Settle();
        ASSERT_NE(vm->SelectedFile(), nullptr);
        const QString title = vm->SelectedFile()->Title();
        const auto fault = std::find_if(faults.begin(), faults.end(), [&](const testing_support::OpenFault& f) {
            return title.startsWith(QLatin1String(f.fault));
        });
        ASSERT_NE(fault, faults.end()) << title.toStdString();
        SCOPED_TRACE(fault->fault);
        Click("openInCanvas");
        EXPECT_EQ(page->Alerts(5000), QStringList{QStringLiteral("Open KYX Error|%1 cannot be opened: %2|OK")
                                                     .arg(title, QString::fromLatin1(fault->why))});
        EXPECT_EQ(page->harness->Navigation().CurrentPageName(), kVaultPage);
    }
}

} // namespace
