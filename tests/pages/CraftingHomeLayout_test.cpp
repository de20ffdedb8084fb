// The crafting home page's layout on a real offscreen window: the left panel
// as a rail or a menu, the shadow strip, the main region and the loading
// overlay, driven by clicks through the real view model and navigation.
#include "BigDesigns.h"
#include "HomePageTestSupport.h"

#include "editor/canvas/EditorCanvasItem.h"

#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/navigation/RegionHost.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QJSValue>
#include <QQmlListReference>
#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

namespace {

using editor::CraftingMachineHomePageViewModel;
using editor::ToolbarItems;

const QString kRegion = QStringLiteral("CraftingMainRegion");

QRectF SceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QColor ColorOf(const QQuickItem* item) { return item->property("color").value<QColor>(); }

class HomeLayout : public HomePageFixture {
public:
    explicit HomeLayout(QSize window = {1280, 800}, Editor editorRow = Editor::Recording)
        : HomePageFixture(window,
                          [](shell::ServiceRegistry& r, const QString&) {
                              // What the application's editor needs beyond the home page's services.
                              r.addSingleton<shell::EventAggregator>(
                                  [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
                              r.addSingleton<shell::MessageCenter>(
                                  [](shell::ServiceRegistry&) { return std::make_shared<shell::MessageCenter>(); });
                          },
                          UnitsDialog::StandIn, editorRow) {}

    // The spinner fades in by an animator, which only moves as frames are drawn.
    void FadeIn() {
        for (int frame = 0; frame < 8; ++frame) {
            (void)harness->Window().grabWindow();
            QTest::qWait(40);
        }
    }
    // The view of the current home view model (a page left behind may linger until released).
    QQuickItem* HomeView(QQuickItem* item = nullptr) const {
        item = item ? item : harness->Window().contentItem();
        if (item->property("vm").value<QObject*>() == home)
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = HomeView(child))
                return found;
        return nullptr;
    }
    QQuickItem* Item(const char* name) const { return harness->Find(QString::fromLatin1(name), HomeView()); }
    ToolbarItems* MenuItem(int index) const {
        return home->TopLeftBarItemSource()->itemAt<ToolbarItems>(std::size_t(index));
    }
    shell::RegionHost* Host() const { return qobject_cast<shell::RegionHost*>(Item("CraftingMainRegion")); }
    bool Expanded() const { return Item("homeLeftMenu")->isVisible(); }
    bool Collapsed() const { return Item("homeLeftRail")->isVisible(); }
    // Where the region begins, measured on screen.
    qreal RegionLeft() const { return SceneRect(Item("CraftingMainRegion")).left(); }
    QString Screenshot(const QString& state, const char* theme) {
        const QSize size = harness->Window().size();
        const QString name = QStringLiteral("home-layout-%1-%2x%3-%4-%5")
                                 .arg(Expanded() ? "menu" : "rail")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(state, QLatin1String(theme));
        harness->Screenshot(name);
        return name;
    }
};

// The presentation is chosen once, by the main page's width at arrival.
TEST(HomeLayoutWidth, TheWindowAtArrivalChoosesRailOrMenuAndAResizeKeepsIt) {
    struct Case {
        QSize window;
        bool menu;
        QSize resizedTo; // across 1120
    };
    const Case cases[] = {
        {{1024, 768}, false, {1600, 900}},
        {{1119, 768}, false, {1300, 800}},
        {{1120, 800}, true, {1024, 768}},
        {{1600, 900}, true, {1100, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        HomeLayout page(c.window);
        ASSERT_NE(page.OpenHome(), nullptr);
        const QQuickItem* panel = page.Item("homeLeftPanel");
        const qreal panelWidth = c.menu ? 288 : 76;
        EXPECT_EQ(page.Expanded(), c.menu);
        EXPECT_EQ(page.Collapsed(), !c.menu);
        EXPECT_EQ(panel->width(), panelWidth);
        EXPECT_EQ(panel->height(), c.window.height());
        const QRectF strip = SceneRect(page.Item("shadowStrip"));
        EXPECT_EQ(strip, QRectF(panelWidth, 0, 8, c.window.height()));
        EXPECT_EQ(SceneRect(page.Item("CraftingMainRegion")),
                  QRectF(panelWidth + 8, 0, c.window.width() - panelWidth - 8, c.window.height()));
        // The region shows the view the view model asked for, across the region.
        ASSERT_TRUE(page.recent);
        const auto* host = page.Host();
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->viewName(), "RecentFilesViewModel");
        EXPECT_EQ(host->view()->width(), c.window.width() - panelWidth - 8);

        if (c.window.width() == 1024 || c.window.width() == 1600) {
            for (const auto& [theme, name] : {std::pair{shell::AppTheme::Light, "light"},
                                              std::pair{shell::AppTheme::Dark, "dark"}}) {
                page.harness->SetTheme(theme);
                page.Screenshot(QStringLiteral("idle"), name);
                page.home->SetLoadingCanvasPage(true);
                page.FadeIn();
                page.Screenshot(QStringLiteral("loading"), name);
                page.home->SetLoadingCanvasPage(false);
            }
        }

        page.harness->Resize(c.resizedTo);
        EXPECT_EQ(page.Expanded(), c.menu);
        EXPECT_EQ(panel->width(), panelWidth);
        EXPECT_EQ(page.RegionLeft(), panelWidth + 8);
        EXPECT_EQ(page.Item("CraftingMainRegion")->width(), c.resizedTo.width() - panelWidth - 8);
    }
}

class HomeRail : public ::testing::Test, public HomeLayout {
public:
    HomeRail() : HomeLayout({1024, 768}) {}
};

TEST_F(HomeRail, ExpandIconThenThreeLoadTilesThenSettingsGlyphsOnly) {
    ASSERT_NE(OpenHome(), nullptr);
    ASSERT_TRUE(Collapsed());
    const QQuickItem* expand = Item("rail_MenuExpand");
    ASSERT_NE(expand, nullptr);
    EXPECT_EQ(ColorOf(expand), QColor("#753E7C")); // EmbroideryHighlightColor, whatever the item's state
    EXPECT_EQ(expand->property("text").toString(), QString(QChar(0xE931)));
    EXPECT_EQ(SceneRect(expand), QRectF(8 + 8, 16, 44, 44));

    // Top to bottom, 44 x 44 each, centred in the 60-wide rail: the three sources 8 apart, then
    // settings 32 + 8 below them.
    const char* tiles[] = {"rail_Open", "rail_LoadVault", "rail_LoadLibrary", "rail_Settings"};
    const qreal tops[] = {16 + 76 + 40, 16 + 76 + 40 + 52, 16 + 76 + 40 + 104, 16 + 76 + 40 + 148 + 40};
    const char16_t glyphs[] = {0xE971, 0xE9B1, 0xE973, 0xE94E};
    for (std::size_t i = 0; i < std::size(tiles); ++i) {
        SCOPED_TRACE(tiles[i]);
        const QQuickItem* tile = Item(tiles[i]);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->isVisible());
        EXPECT_EQ(SceneRect(tile), QRectF(16, tops[i], 44, 44));
        QStringList texts;
        for (const QQuickItem* child : tile->childItems())
            if (child->property("text").isValid())
                texts << child->property("text").toString();
        EXPECT_EQ(texts, QStringList{QString(QChar(glyphs[i]))}) << "a glyph, no caption";
    }
    // Nothing of the rail shows text: exactly the five glyphs.
    int labels = 0;
    const std::function<void(const QQuickItem*)> count = [&](const QQuickItem* item) {
        if (!item->isVisible())
            return;
        if (!item->property("text").toString().isEmpty())
            ++labels;
        for (const QQuickItem* child : item->childItems())
            count(child);
    };
    count(Item("homeLeftRail"));
    EXPECT_EQ(labels, 5);
}

TEST_F(HomeRail, ExpandShowsTheMenuInPlaceAndCollapseTheRailAgain) {
    ASSERT_NE(OpenHome(), nullptr);
    const QPointer<testpages::ProbeViewModel> shown = recent;
    const QPointer<QQuickItem> view = Host()->view();
    const int made = recentCount;
    const QString active = MenuItem(1)->IsActive() ? "Home" : "";

    Press(QStringLiteral("MenuExpand"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->IsMenuExpanded(); }, 2000));
    harness->Settle();
    EXPECT_TRUE(Expanded());
    EXPECT_FALSE(Collapsed());
    EXPECT_EQ(Item("homeLeftPanel")->width(), 288);
    EXPECT_EQ(RegionLeft(), 296);
    // The region's view stayed: only its width changed.
    EXPECT_EQ(recentCount, made);
    EXPECT_EQ(recent, shown);
    EXPECT_EQ(Host()->view(), view);
    EXPECT_EQ(view->width(), 1024 - 296);
    EXPECT_EQ(active, "Home");
    EXPECT_TRUE(MenuItem(1)->IsActive()) << "expanding changes no highlight";

    Press(QStringLiteral("MenuCollapse"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !home->IsMenuExpanded(); }, 2000));
    harness->Settle();
    EXPECT_TRUE(Collapsed());
    EXPECT_EQ(RegionLeft(), 84);
    EXPECT_EQ(recent, shown);
}

TEST_F(HomeRail, ATileLeadsWhereItsEntryDoesAndADisabledOneDoesNothing) {
    ASSERT_NE(OpenHome(), nullptr);
    Press(QStringLiteral("LoadVault"));
    ASSERT_TRUE(WaitForPage(QStringLiteral("CraftingMachineVaultPage")));
    EXPECT_TRUE(MenuItem(4)->IsActive());
    EXPECT_FALSE(MenuItem(1)->IsActive());
    harness->Navigation().GoBackAsync();
    ASSERT_TRUE(WaitForPage(kHomePage));

    MenuItem(5)->SetIsEnabled(false);
    harness->Settle();
    Press(QStringLiteral("LoadLibrary"));
    harness->Settle();
    QTest::qWait(200);
    EXPECT_EQ(harness->Navigation().CurrentPageName(), kHomePage);
    EXPECT_FALSE(MenuItem(5)->IsActive());
}

class HomeMenu : public ::testing::Test, public HomeLayout {};

TEST_F(HomeMenu, TitleLoadSectionAndSettingsInOrder) {
    ASSERT_NE(OpenHome(), nullptr);
    ASSERT_TRUE(Expanded());
    EXPECT_EQ(Item("menuTitle")->property("text").toString(), "Home");
    EXPECT_EQ(ColorOf(Item("menuTitle")), QColor("#753E7C"));
    EXPECT_EQ(SceneRect(Item("menu_Home")), QRectF(16, 16, 44, 44));
    EXPECT_EQ(SceneRect(Item("menu_MenuCollapse")), QRectF(16 + 256 - 44, 16, 44, 44));
    EXPECT_EQ(Item("menuHeadingLoad")->property("text").toString(), "Load");
    EXPECT_EQ(SceneRect(Item("menuHeadingLoad")).top(), 16 + 44 + 48);
    EXPECT_EQ(Item("menuHeadingSettings")->property("text").toString(), "App Settings");

    const std::pair<const char*, const char*> entries[] = {
        {"menu_Open", "From Device"},
        {"menu_LoadVault", "From Vault"},
        {"menu_LoadLibrary", "From Library"},
        {"menu_Settings", "App Settings"},
    };
    qreal below = SceneRect(Item("menuHeadingLoad")).bottom();
    for (const auto& [name, text] : entries) {
        SCOPED_TRACE(name);
        const QQuickItem* entry = Item(name);
        ASSERT_NE(entry, nullptr);
        const QRectF box = SceneRect(entry);
        EXPECT_EQ(box.left(), 16);
        EXPECT_EQ(box.width(), 256);
        EXPECT_EQ(box.height(), 44);
        EXPECT_GE(box.top(), below + 8);
        below = box.bottom();
        EXPECT_EQ(harness->Find(QStringLiteral("entryText"), const_cast<QQuickItem*>(entry))->property("text"),
                  QString::fromLatin1(text));
    }
    // The first source 16 below its heading, the others 8 apart; settings below its heading.
    EXPECT_EQ(SceneRect(Item("menu_Open")).top(), SceneRect(Item("menuHeadingLoad")).bottom() + 16);
    EXPECT_EQ(SceneRect(Item("menu_LoadVault")).top(), SceneRect(Item("menu_Open")).bottom() + 8);
    EXPECT_GT(SceneRect(Item("menu_Settings")).top(), SceneRect(Item("menuHeadingSettings")).top());
    EXPECT_TRUE(harness->TextsInOtherFaces(Item("homeLeftMenu")).isEmpty())
        << harness->TextsInOtherFaces(Item("homeLeftMenu")).join('\n').toStdString();
}

TEST_F(HomeMenu, EachEntryReachesTheViewModelWithItsItemAndIsHighlightedAcrossItsWidth) {
    struct Case {
        const char* classId;
        int index;
        const char* page; // where the click leads; none: the picker is asked
    };
    const Case cases[] = {
        {"LoadVault", 4, "CraftingMachineVaultPage"},
        {"LoadLibrary", 5, "CraftingMachineLibraryPage"},
        {"Settings", 8, "SettingsPage"},
        {"Open", 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        ASSERT_NE(OpenHome(), nullptr);
        const qsizetype picks = picker->filters.size();
        Press(QString::fromLatin1(c.classId));
        if (c.page) {
            ASSERT_TRUE(WaitForPage(QString::fromLatin1(c.page)));
            EXPECT_EQ(picker->filters.size(), picks);
        } else {
            // The scripted picker was asked and cancelled: the recent files again.
            EXPECT_TRUE(QTest::qWaitFor([&] { return picker->filters.size() == picks + 1; }, 3000));
            EXPECT_EQ(harness->Navigation().CurrentPageName(), kHomePage);
        }
        if (!c.page)
            continue;
        // Only the clicked item is active; the covered page shows it highlighted.
        for (int i = 1; i < 9; ++i)
            EXPECT_EQ(MenuItem(i)->IsActive(), i == c.index) << i;
        const QColor active = MenuItem(c.index)->IconBackgroundColor();
        EXPECT_EQ(active, QColor("#753E7C"));
        EXPECT_EQ(MenuItem(c.index)->IconColor(), QColor("#FFFFFF"));
        QQuickItem* entry = Item((std::string("menu_") + c.classId).c_str());
        EXPECT_EQ(ColorOf(entry), active);
        EXPECT_EQ(ColorOf(harness->Find(QStringLiteral("entryText"), entry)), MenuItem(c.index)->IconColor());
        // The rail's tile of the same item follows.
        EXPECT_EQ(ColorOf(Item((std::string("rail_") + c.classId).c_str())), active);
    }
    // On screen: both ends of a highlighted entry carry the highlight, text in its colour.
    ASSERT_NE(OpenHome(), nullptr);
    MenuItem(4)->SetIsActive(true);
    const QRectF box = SceneRect(Item("menu_LoadVault"));
    const QImage shot = harness->Screenshot(QStringLiteral("home-layout-menu-active-entry"));
    for (const qreal x : {box.left() + 6, box.center().x(), box.right() - 6})
        EXPECT_EQ(shot.pixelColor(QPoint(int(x), int(box.top()) + 4)), QColor("#753E7C")) << x;
    EXPECT_EQ(shot.pixelColor(QPoint(int(box.left()) + 150, int(box.top()) + 4)), QColor("#753E7C"));
}

TEST_F(HomeMenu, TheTitleAndTheHomeIconIgnoreTaps) {
    ASSERT_NE(OpenHome(), nullptr);
    const int made = recentCount;
    for (const char* name : {"menu_Home", "menuTitle"}) {
        now += 1500;
        harness->Click(Item(name));
    }
    QTest::qWait(200);
    EXPECT_EQ(recentCount, made);
    EXPECT_TRUE(home->IsMenuExpanded());
    EXPECT_TRUE(MenuItem(1)->IsActive());
    // The whole right-hand header cell collapses the panel, its corner too.
    now += 1500;
    const QRectF cell = SceneRect(Item("menu_MenuCollapse"));
    harness->ClickAt(cell.topLeft() + QPointF(2, 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !home->IsMenuExpanded(); }, 2000));
}

TEST_F(HomeMenu, AThemeSwitchRecoloursInPlaceButNotTheShadow) {
    ASSERT_NE(OpenHome(), nullptr);
    home->SetLoadingCanvasPage(true);
    harness->Settle();
    QQuickItem* panel = Item("homeLeftPanel");
    QQuickItem* spinner = Item("loadingSpinner");
    auto shadowStops = [&] {
        QObject* gradient = Item("shadowStrip")->property("gradient").value<QJSValue>().toQObject();
        QStringList stops;
        QQmlListReference list(gradient, "stops");
        for (qsizetype i = 0; i < list.count(); ++i)
            stops << list.at(i)->property("color").value<QColor>().name(QColor::HexArgb);
        return stops;
    };
    struct Look {
        QColor grid, dim, heading, spinner;
        QStringList shadow;
    };
    auto look = [&] {
        return Look{ColorOf(Item("homeMainGrid")), ColorOf(Item("loadingDim")), ColorOf(Item("menuHeadingLoad")),
                    QQmlProperty::read(spinner, "palette.dark").value<QColor>(), shadowStops()};
    };
    const Look light = look();
    EXPECT_EQ(light.grid, QColor("#FFFFFF"));
    EXPECT_EQ(light.dim, QColor("#FFFFFF"));
    EXPECT_EQ(light.heading, QColor("#121212"));
    EXPECT_EQ(light.shadow, (QStringList{"#80121212", "#00000000"}));
    EXPECT_EQ(Item("loadingDim")->opacity(), 0.75);

    harness->SetTheme(shell::AppTheme::Dark);
    const Look dark = look();
    EXPECT_EQ(Item("homeLeftPanel"), panel) << "recoloured, not rebuilt";
    EXPECT_EQ(Item("loadingSpinner"), spinner);
    EXPECT_EQ(dark.grid, QColor("#383838"));
    EXPECT_EQ(dark.dim, QColor("#383838"));
    EXPECT_EQ(dark.heading, QColor("#FFFFFF"));
    EXPECT_EQ(ColorOf(Item("menuHeadingSettings")), QColor("#FFFFFF"));
    EXPECT_NE(dark.spinner, light.spinner);
    EXPECT_EQ(dark.shadow, light.shadow);

    harness->SetTheme(shell::AppTheme::Light);
    EXPECT_EQ(look().spinner, light.spinner);
    EXPECT_EQ(look().heading, QColor("#121212"));
}

// The overlay blocks the page while a task runs behind the spinner.
TEST_F(HomeMenu, TheLoadingOverlayCoversEverythingAndSwallowsClicks) {
    ASSERT_NE(OpenHome(), nullptr);
    EXPECT_FALSE(Item("loadingOverlay")->isVisible());
    EXPECT_FALSE(Item("loadingSpinner")->property("running").toBool());

    auto release = std::make_shared<bool>(false);
    const auto runner = recent->lastParameters.Value("ShowSpinnerAndRunTask").value<editor::ShowSpinnerAndRunTaskFn>();
    runner([release]() -> QCoro::Task<QVariant> {
        while (!*release)
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        co_return QVariant(true);
    });
    harness->Settle();
    QQuickItem* overlay = Item("loadingOverlay");
    QQuickItem* spinner = Item("loadingSpinner");
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(SceneRect(overlay), QRectF(0, 0, 1280, 800));
    EXPECT_EQ(SceneRect(Item("loadingDim")), QRectF(0, 0, 1280, 800));
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_TRUE(spinner->property("running").toBool());
    EXPECT_EQ(SceneRect(spinner), QRectF(640 - 48, 400 - 48, 96, 96));
    // Laid over the panel, the strip and the region.
    for (const char* name : {"homeLeftPanel", "shadowStrip", "CraftingMainRegion"}) {
        const QRectF under = SceneRect(Item(name));
        EXPECT_TRUE(SceneRect(overlay).contains(under)) << name;
    }
    const int made = recentCount;
    Press(QStringLiteral("LoadVault"));
    Press(QStringLiteral("MenuCollapse"));
    QTest::qWait(200);
    EXPECT_EQ(harness->Navigation().CurrentPageName(), kHomePage);
    EXPECT_TRUE(home->IsMenuExpanded());
    EXPECT_EQ(recentCount, made);

    *release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !home->LoadingCanvasPage(); }, 3000));
    harness->Settle();
    EXPECT_FALSE(overlay->isVisible());
    Press(QStringLiteral("MenuCollapse"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !home->IsMenuExpanded(); }, 2000));
}

// From the device into the application's editor and home again.
class HomeToEditor : public ::testing::Test, public HomeLayout {
public:
    HomeToEditor() : HomeLayout({1280, 800}, Editor::App) {
        // The editor's first arrival would show the help information once per installation.
        Preferences().Set(QStringLiteral("HelpInfoPopupShown"), true);
    }
};

// A design that takes its canvas a while to draw: the editor shows its busy
// sign from its arrival until the canvas has drawn the design whole once.
TEST_F(HomeToEditor, AnOpenedDesignShowsTheBusySignUntilItsFirstDrawing) {
    ASSERT_NE(OpenHome(), nullptr);
    const QString path = harness->DataFolder() + "/picked/many.kyx";
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testing_support::ManyPathsKyx(4000));
    file.close();
    picker->answers.push_back(path);
    Press(QStringLiteral("Open"));
    ASSERT_TRUE(WaitForPage(kEditor, 15000));
    editor::EditorCanvasItem* canvas = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        canvas = qobject_cast<editor::EditorCanvasItem*>(harness->Find(QStringLiteral("CanvasView")));
        return canvas != nullptr;
    }, 10000));
    const auto busy = [&] {
        const QQuickItem* indicator = harness->Find(QStringLiteral("savingIndicator"));
        return indicator && indicator->isVisible();
    };
    // Every look before the first whole drawing finds the busy sign.
    int looks = 0, bare = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (canvas->LandedRenders() > 0)
            return true;
        ++looks;
        bare += busy() ? 0 : 1;
        if (looks == 1)
            harness->Screenshot(QStringLiteral("editor-busy-until-first-drawing"));
        return false;
    }, 60000));
    EXPECT_GT(looks, 0) << "the design was drawn before the editor could be looked at";
    EXPECT_EQ(bare, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !busy(); }, 2000)) << "the busy sign goes with the first drawing";
}

TEST_F(HomeToEditor, AnOpenedKyxShowsTheOverlayUntilTheEditorAndHomeBuildsAFreshPage) {
    ASSERT_NE(OpenHome(), nullptr);
    const QString path = harness->DataFolder() + "/picked/card.kyx";
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
               "xmlns=\"http://www.w3.org/2000/svg\"><path crafting-type=\"cut\" fill=\"none\" stroke=\"#2040d0\" "
               "stroke-width=\"1\" material-color=\"#ff8000\" d=\"M60 60 L140 60 L140 140 L60 140 Z\" /></kyx>");
    file.close();
    picker->answers.push_back(path);

    const QPointer<CraftingMachineHomePageViewModel> first = home;
    bool sawOverlay = false;
    QObject::connect(home, &CraftingMachineHomePageViewModel::LoadingCanvasPageChanged, home, [&] {
        if (first && first->LoadingCanvasPage())
            sawOverlay = Item("loadingOverlay") && Item("loadingOverlay")->isVisible();
    });
    Press(QStringLiteral("Open"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && first->LoadingCanvasPage(); }, 3000));
    harness->Settle();
    EXPECT_TRUE(Item("loadingOverlay")->isVisible());
    EXPECT_TRUE(Item("loadingSpinner")->property("running").toBool());
    EXPECT_TRUE(sawOverlay);
    FadeIn();
    harness->Screenshot(QStringLiteral("home-layout-opening-kyx"));

    ASSERT_TRUE(WaitForPage(kEditor, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Find(QStringLiteral("homeButton")) != nullptr; }, 10000));
    harness->Settle();
    // Busy until the design is first drawn.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QQuickItem* busy = harness->Find(QStringLiteral("savingIndicator"));
        return !busy || !busy->isVisible();
    }, 30000));
    const int made = recentCount;
    harness->Click(harness->Find(QStringLiteral("homeButton")));
    ASSERT_TRUE(WaitForPage(kHomePage, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recentCount > made; }, 5000));
    harness->Settle();
    auto* again = qobject_cast<CraftingMachineHomePageViewModel*>(harness->Navigation().TopViewModel());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first.data());
    home = again;
    EXPECT_EQ(Pages(), QStringList{kHomePage});
    EXPECT_FALSE(again->LoadingCanvasPage());
    EXPECT_FALSE(Item("loadingOverlay")->isVisible());
    EXPECT_EQ(Host()->viewName(), "RecentFilesViewModel");
    harness->Screenshot(QStringLiteral("home-layout-back-from-editor"));
}

} // namespace
