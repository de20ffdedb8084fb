// The library page on screen: reached from the home page's Library entry and
// from the editor's insert action, driven by clicks, typing and the wheel
// against the local cloud's library; screenshots in both themes and sizes.
#include "FlickableWheel.h"
#include "LibraryPageTestSupport.h"

#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "UrlCatcher.h"
#include "AlertAnswers.h"
#include "HttpStatus.h"
#include "OpenFaults.h"
#include "cloud/config/CloudEndpoints.h"

#include "shell/theme/AppTheme.h"

#include <QDesktopServices>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using cloudtest::Service;

class LibraryPage : public LibraryPageTest {
protected:
    QQuickItem* Item(const QString& name) const { return harness->FindShown(name); }
    bool Shown(const QString& name) const {
        QQuickItem* item = Item(name);
        return item && item->isVisible();
    }
    QString TextOf(const QString& name) const {
        QQuickItem* item = Item(name);
        return item ? item->property("text").toString() : QString();
    }
    // The shown tree row titled title.
    QQuickItem* Row(const QString& title) const {
        QQuickItem* found = nullptr;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (found || !item->isVisible())
                return;
            if (item->objectName() == QLatin1String("treeTitle") && item->property("text").toString() == title)
                found = item;
            for (QQuickItem* child : item->childItems())
                visit(child);
        };
        visit(harness->Window().contentItem());
        // Brought into the tree's scroll view first, as a user would scroll to it.
        QQuickItem* scroll = Item(QStringLiteral("categoryTreeScroll"));
        if (found && scroll) {
            QQuickItem* content = scroll->property("contentItem").value<QQuickItem*>();
            const qreal y = found->mapToItem(content, QPointF(0, 0)).y();
            const qreal last = std::max<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height());
            scroll->setProperty("contentY", std::clamp<qreal>(y - scroll->height() / 2, 0, last));
            harness->Settle();
        }
        return found;
    }
    void Wheel(int delta) {
        if (!wheel)
            wheel = std::make_unique<testing_support::FlickableWheel>(*harness, QStringLiteral("LibraryFileScrollVw"));
        wheel->Step(delta);
    }
    // Wheels down until the grid's end asks for a page.
    void ScrollToEnd(CraftingMachineLibraryPageViewModel* vm) {
        for (int i = 0; i < 40 && Searches().isEmpty() && !vm->IsBusy(); ++i)
            Wheel(-360);
    }
    // The first card wholly inside the grid's visible band; -1 when none.
    int FirstVisibleCard(int count) const {
        QQuickItem* scroll = Item(QStringLiteral("LibraryFileScrollVw"));
        for (int i = 0; i < count; ++i) {
            const qreal top = CardTopInView(i);
            if (top >= 0 && top + 256 <= scroll->height())
                return i;
        }
        return -1;
    }
    // The card's row top within the visible band of the grid.
    qreal CardTopInView(int index) const {
        QQuickItem* scroll = Item(QStringLiteral("LibraryFileScrollVw"));
        QQuickItem* card = Item(QStringLiteral("libraryCard_%1").arg(index));
        return card->mapToItem(scroll, QPointF(0, 0)).y();
    }
    void Shots(const QString& name) {
        for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness->SetTheme(theme);
            harness->Settle();
            harness->Screenshot(QStringLiteral("library/%1-%2x%3-%4")
                                    .arg(name)
                                    .arg(harness->Window().width())
                                    .arg(harness->Window().height())
                                    .arg(theme == shell::AppTheme::Light ? "light" : "dark"));
        }
        harness->SetTheme(shell::AppTheme::Light);
    }

    std::unique_ptr<testing_support::FlickableWheel> wheel;
};

TEST_F(LibraryPage, FromTheHomePageThroughCategoriesSearchPagingAndThePreview) {
    MakeHarness();
    ASSERT_TRUE(harness->Navigate(QStringLiteral("/NavigationPage/Start")).Success);
    ASSERT_TRUE(harness->Navigate(QStringLiteral("CraftingMachineHomePage")).Success);
    harness->Settle();
    QQuickItem* entry = Shown(QStringLiteral("menu_LoadLibrary")) ? Item(QStringLiteral("menu_LoadLibrary"))
                                                                   : Item(QStringLiteral("rail_LoadLibrary"));
    ASSERT_NE(entry, nullptr);
    harness->Click(entry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Navigation().CurrentPageName() == kLibraryPage; }, 5000));
    auto* vm = qobject_cast<CraftingMachineLibraryPageViewModel*>(harness->Navigation().TopViewModel());
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Row(QStringLiteral("Cards")) != nullptr; }, 5000));
    harness->Settle();
    EXPECT_EQ(Item(QStringLiteral("libraryLeftPanel"))->width(), 304);
    EXPECT_EQ(TextOf(QStringLiteral("menuHeading")), "Open from Library");
    EXPECT_EQ(TextOf(QStringLiteral("browseToLibraryText")), "Browse to Library");
    EXPECT_EQ(TextOf(QStringLiteral("browseToLibraryGlyph")), "\ue973");
    EXPECT_EQ(TextOf(QStringLiteral("menuBackText")), "Back");
    EXPECT_EQ(TextOf(QStringLiteral("menuBackGlyph")), "\ue94a");
    EXPECT_EQ(TextOf(QStringLiteral("categoryPath")), "Categories");
    Shots(QStringLiteral("panel-empty"));

    // A category: its designs and those of its sub-categories; the heading stays.
    harness->Click(Row(QStringLiteral("Winter")));
    ASSERT_TRUE(WaitIdle(vm));
    EXPECT_EQ(Skus(vm->LibraryFiles()).size(), 12);
    EXPECT_TRUE(Shown(QStringLiteral("libraryCard_11")));
    EXPECT_EQ(TextOf(QStringLiteral("categoryPath")), "Categories");
    harness->Click(Row(QStringLiteral("Cards")));
    ASSERT_TRUE(WaitIdle(vm));
    EXPECT_EQ(Skus(vm->LibraryFiles()).first(), "CR-0051");
    EXPECT_FALSE(Shown(QStringLiteral("libraryCard_9")));

    // Typing a search.
    harness->Click(Item(QStringLiteral("showSearch")));
    EXPECT_TRUE(Shown(QStringLiteral("searchBox")));
    EXPECT_FALSE(Shown(QStringLiteral("categoryPath")));
    harness->Click(harness->Find(QStringLiteral("EntryControl"), Item(QStringLiteral("searchBox"))));
    harness->Type(QStringLiteral("Owl"));
    ASSERT_TRUE(WaitIdle(vm));
    EXPECT_EQ(Skus(vm->LibraryFiles()), (QStringList{"CR-0037", "CR-0019", "CR-0001"}));
    EXPECT_EQ(TextOf(QStringLiteral("searchTextResults")), "Search Result (3)");
    Shots(QStringLiteral("search"));
    // Closing the box empties the text, which lists every design again.
    harness->Click(harness->Find(QStringLiteral("CloseButton"), Item(QStringLiteral("searchBox"))));
    ASSERT_TRUE(WaitIdle(vm));
    EXPECT_FALSE(Shown(QStringLiteral("searchBox")));
    EXPECT_FALSE(Shown(QStringLiteral("searchTextResults")));
    EXPECT_EQ(vm->LibraryFiles()->Count(), 24);

    // Scrolling to the end asks for the next page once.
    server->ClearLog();
    ScrollToEnd(vm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->LibraryFiles()->Count() == 48; }, 5000));
    ASSERT_TRUE(WaitIdle(vm));
    EXPECT_EQ(Searches().size(), 1);
    EXPECT_TRUE(Searches().value(0).contains("offset=47"));

    // A card shows the preview with its five lines, and stays in view when the grid narrows.
    const int shown = FirstVisibleCard(48);
    ASSERT_GE(shown, 0);
    harness->Click(Item(QStringLiteral("libraryCard_%1").arg(shown)));
    ASSERT_TRUE(vm->IsPreviewVisible());
    const QString sku = vm->SelectedFile()->Sku();
    EXPECT_EQ(TextOf(QStringLiteral("rowFileNameValue")), sku);
    EXPECT_FALSE(TextOf(QStringLiteral("rowHeightValue")).isEmpty());
    EXPECT_TRUE(TextOf(QStringLiteral("rowWidthValue")).endsWith(" mm"));
    EXPECT_EQ(TextOf(QStringLiteral("rowLayersValue")), "1");
    EXPECT_EQ(Item(QStringLiteral("techniques"))->childItems().size(), 5) << "four glyphs and the repeater";
    EXPECT_EQ(TextOf(QStringLiteral("previewTitle")), vm->SelectedFile()->Title());
    const qreal top = CardTopInView(shown);
    EXPECT_GE(top, -1.0);
    EXPECT_LT(top, Item(QStringLiteral("LibraryFileScrollVw"))->height());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Item(QStringLiteral("previewImage"))->property("status").toInt() == 1; },
                                3000))
        << "the library entry's picture";
    Shots(QStringLiteral("preview"));
    harness->Resize({900, 640});
    harness->Settle();
    EXPECT_NEAR(CardTopInView(shown), 0, 1.0) << "the selected card's row at the top";
    Shots(QStringLiteral("preview"));

    // The rail: folding and opening the panel.
    harness->Click(Item(QStringLiteral("collapseFlyout")));
    EXPECT_EQ(Item(QStringLiteral("libraryLeftPanel"))->width(), 76);
    EXPECT_TRUE(Shown(QStringLiteral("libraryRail")));
    EXPECT_EQ(TextOf(QStringLiteral("railBackGlyph")), "\ue94a");
    Shots(QStringLiteral("rail"));
    harness->Click(Item(QStringLiteral("closePreview")));
    EXPECT_FALSE(vm->IsPreviewVisible());
    harness->Resize({1280, 800});
    Shots(QStringLiteral("rail"));
    harness->Click(Item(QStringLiteral("expandFlyout")));
    EXPECT_EQ(Item(QStringLiteral("libraryLeftPanel"))->width(), 304);
    EXPECT_NE(Row(QStringLiteral("Snowflakes")), nullptr);
    Shots(QStringLiteral("panel"));

    // Browse to Library opens the library's site.
    testing_support::UrlCatcher browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "handle");
    harness->Click(Item(QStringLiteral("browseToLibrary")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(browser.opened, QStringList{"https://library.larkspur.invalid/"});
    // The local cloud's endpoints file names its library's page, which it serves;
    // without a browser (offscreen opens nothing) the click says where it is.
    const QString endpoints = folder.filePath(QStringLiteral("endpoints.json"));
    ASSERT_TRUE(server->WriteEndpointsFile(endpoints));
    qputenv(cloud::CloudEndpoints::EnvironmentVariable, endpoints.toLocal8Bit());
    const QString address = server->Origin(cloudtest::Service::Library) + "/";
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "handle");
    harness->Click(Item(QStringLiteral("browseToLibrary")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_EQ(browser.opened.value(1), address);
    EXPECT_EQ(testing_support::HttpStatusOf(address), 200);
    harness->Click(Item(QStringLiteral("browseToLibrary")));
    EXPECT_EQ(testing_support::AnswerAlerts(*harness, {{}, 1, 3000, 300}),
              QStringList{"|No web browser could open the page. Its address is " + address + "|OK"});
    qunsetenv(cloud::CloudEndpoints::EnvironmentVariable);

    // Both back buttons go back.
    harness->Click(Item(QStringLiteral("menuBack")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Navigation().CurrentPageName() != kLibraryPage; }, 3000));
    EXPECT_EQ(harness->Navigation().CurrentPageName(), "CraftingMachineHomePage");
}

TEST_F(LibraryPage, OpenInCanvasReachesTheEditorOrInsertsIntoIt) {
    MakeHarness({1280, 800}, Editor::App);
    ASSERT_TRUE(harness->Navigate(QStringLiteral("/NavigationPage/Start")).Success);
    shell::NavigationParameters project;
    project.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Untitled"));
    project.Add(QStringLiteral("NewProjectSize"), QStringLiteral("300x300"));
    ASSERT_TRUE(harness->Navigate(kLibraryEditor, project).Success);
    auto* editor = qobject_cast<editor::CraftingMachineCanvasPageViewModel*>(harness->Navigation().TopViewModel());
    ASSERT_NE(editor, nullptr);
    harness->Settle();
    testing_support::AnswerAlerts(*harness, {{}, 0, 0, 500, nullptr});
    document::ICraftingDocument* document = editor->CraftingDocument();

    // The editor's insert action: the page offers Cancel, and OPEN IN CANVAS inserts.
    Wait(editor->OnInsertFromLibraryAsync());
    ASSERT_EQ(harness->Navigation().CurrentPageName(), kLibraryPage);
    auto* vm = qobject_cast<CraftingMachineLibraryPageViewModel*>(harness->Navigation().TopViewModel());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Row(QStringLiteral("Cards")) != nullptr; }, 5000));
    harness->Settle();
    EXPECT_EQ(TextOf(QStringLiteral("menuBackText")), "Cancel");
    EXPECT_EQ(TextOf(QStringLiteral("menuBackGlyph")), "\ue9ae");
    harness->Click(Item(QStringLiteral("collapseFlyout")));
    EXPECT_EQ(TextOf(QStringLiteral("railBackGlyph")), "\ue9ae");
    harness->Click(Item(QStringLiteral("expandFlyout")));
    harness->Click(Row(QStringLiteral("Lettering")));
    ASSERT_TRUE(WaitIdle(vm));
    harness->Click(Item(QStringLiteral("libraryCard_0")));
    Shots(QStringLiteral("insert"));
    harness->Click(Item(QStringLiteral("openInCanvas")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Navigation().CurrentPageName() == kLibraryEditor; }, 5000));
    harness->Settle();
    auto* shown = qobject_cast<editor::CraftingMachineCanvasPageViewModel*>(harness->Navigation().TopViewModel());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->CraftingDocument(), document) << "the editor's own design";
    EXPECT_EQ(document->Elements().toVector().size(), 1u);
    EXPECT_FALSE(cloud::EditorInsertMode::IsFromCanvasPage);
    harness->Screenshot(QStringLiteral("library/inserted"));

    // Browse mode: the design opens as a project of its own.
    harness->Navigate(QStringLiteral("/NavigationPage/Start"));
    vm = OpenLibrary();
    harness->Click(Row(QStringLiteral("Cards")));
    ASSERT_TRUE(WaitIdle(vm));
    harness->Click(Item(QStringLiteral("libraryCard_0")));
    const QString title = vm->SelectedFile()->Title();
    harness->Click(Item(QStringLiteral("openInCanvas")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Navigation().CurrentPageName() == kLibraryEditor; }, 5000));
    harness->Settle();
    testing_support::AnswerAlerts(*harness, {{}, 0, 0, 500, nullptr});
    auto* opened = qobject_cast<editor::CraftingMachineCanvasPageViewModel*>(harness->Navigation().TopViewModel());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->ProjectName(), title);
    EXPECT_EQ(opened->CraftingDocument()->Elements().toVector().size(), 1u);

    // The rail's back button leaves too.
    harness->Navigate(QStringLiteral("/NavigationPage/Start"));
    OpenLibrary();
    harness->Click(Item(QStringLiteral("collapseFlyout")));
    harness->Click(Item(QStringLiteral("railBack")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Navigation().CurrentPageName() == "Start"; }, 3000));
}

// A library design that does not open is said as every road says it: the
// design's name and why, in the reader's words where it has them; the page stays.
TEST_F(LibraryPage, ADesignThatDoesNotOpenIsNamedWithWhy) {
    MakeHarness({1280, 800}, Editor::App);
    ASSERT_TRUE(harness->Navigate(QStringLiteral("/NavigationPage/Start")).Success);
    auto* vm = OpenLibrary();
    harness->Click(Row(QStringLiteral("Cards")));
    ASSERT_TRUE(WaitIdle(vm));
    for (const testing_support::OpenFault& fault : testing_support::OpenFaults()) {
        SCOPED_TRACE(fault.fault);
        harness->Click(Item(QStringLiteral("libraryCard_0")));
        ASSERT_NE(vm->SelectedFile(), nullptr);
        const QString title = vm->SelectedFile()->Title();
        const QByteArray bytes = fault.bytes;
        Fault(
            cloudtest::Service::Library, "/api/designs/" + vm->SelectedFile()->Sku() + "/kyx",
            [bytes](cloudtest::FaultScript& s) {
                s.status = 200;
                s.body = bytes;
            },
            1);
        harness->Click(Item(QStringLiteral("openInCanvas")));
        EXPECT_EQ(testing_support::AnswerAlerts(*harness, {{}, 1, 5000, 300}),
                  QStringList{QStringLiteral("Open KYX Error|%1 cannot be opened: %2|OK")
                                  .arg(title, QString::fromLatin1(fault.why))});
        EXPECT_EQ(harness->Navigation().CurrentPageName(), kLibraryPage);
    }
}

} // namespace
