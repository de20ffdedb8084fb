// The crafting home page's menu, arrivals, unit question and busy wrapper in
// a real offscreen window with the real navigation and dialog services.
#include "HomePageTestSupport.h"
#include "WaitTask.h"

#include "pages/home/RequestDefaultsModalViewModel.h"
#include "editor/prepare/ObjectListModel.h"
#include "editor/viewmodel/ToolbarItems.h"
#include "shell/dialogs/DialogService.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSizeF>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

namespace {

using editor::CraftingMachineHomePageViewModel;
using editor::ToolbarItems;

QStringList States(CraftingMachineHomePageViewModel& vm) {
    QStringList states;
    for (int i = 0; i < vm.TopLeftBarItemSource()->rowCount(); ++i) {
        const auto* item = vm.TopLeftBarItemSource()->itemAt<ToolbarItems>(std::size_t(i));
        states << (item->ItemClassID().isEmpty() ? QStringLiteral("-") : item->ItemClassID()) + u' ' +
                      QLatin1Char(item->IsActive() ? 'A' : 'a') + QLatin1Char(item->ItemVisible() ? 'V' : 'v') +
                      QLatin1Char(item->IsEnabled() ? 'E' : 'e');
    }
    return states;
}

QString ActiveEntry(CraftingMachineHomePageViewModel& vm) {
    QStringList active;
    for (const auto& item : vm.TopLeftBarItemSource()->items()) {
        const auto* entry = static_cast<ToolbarItems*>(item.get());
        if (entry->IsActive())
            active << entry->ItemClassID();
    }
    return active.join(u',');
}

class HomePageMenu : public ::testing::Test, public HomePageFixture {};

TEST_F(HomePageMenu, NineEntriesInTheirFixedOrderWithTheirGlyphs) {
    CraftingMachineHomePageViewModel* vm = OpenHome();
    ASSERT_NE(vm, nullptr);
    // Entries 0, 7 and 8 start active and visible; arriving made Home active as well.
    CraftingMachineHomePageViewModel fresh(editor::CraftingMachineHomePageServices{});
    EXPECT_EQ(States(fresh), (QStringList{"MenuExpand AVE", "Home avE", "- avE", "Open avE", "LoadVault avE",
                                          "LoadLibrary avE", "OtherApps avE", "MenuCollapse AVE", "Settings AVE"}));
    QString glyphs;
    for (const auto& item : fresh.TopLeftBarItemSource()->items())
        glyphs += static_cast<ToolbarItems*>(item.get())->ItemIcon();
    EXPECT_EQ(glyphs, QString::fromUtf16(u"\uE931\uE94A\uE9B2\uE971\uE9B1\uE973\uE9EC\uE930\uE94E"));
    EXPECT_TRUE(fresh.IsMenuExpanded());
    EXPECT_EQ(ActiveEntry(*vm), "Home");
    harness->Screenshot(QStringLiteral("home-01-menu-wide"));
}

TEST_F(HomePageMenu, EachEntryLeadsWhereItSays) {
    struct Case {
        const char* entry;
        const char* page; // the current page afterwards
    };
    const Case cases[] = {
        {"LoadVault", "CraftingMachineVaultPage"},
        {"LoadLibrary", "CraftingMachineLibraryPage"},
        {"Settings", "SettingsPage"},
        {"OtherApps", "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        CraftingMachineHomePageViewModel* vm = OpenHome();
        ASSERT_NE(vm, nullptr);
        QPointer<CraftingMachineHomePageViewModel> alive(vm);
        // The desktop panel offers no "Other Apps": the command alone reaches it.
        if (QLatin1String(c.entry) == QLatin1String("OtherApps"))
            Command(6);
        else
            Press(QString::fromLatin1(c.entry));
        EXPECT_TRUE(WaitForPage(QString::fromLatin1(c.page)));
        if (alive) { // the page stays below the one it opened
            EXPECT_EQ(ActiveEntry(*vm), QString::fromLatin1(c.entry));
        } else {
            EXPECT_STREQ(c.entry, "OtherApps");
        }
    }
    // Home shows the recent files again and is the active entry.
    CraftingMachineHomePageViewModel* vm = OpenHome();
    Press(QStringLiteral("LoadLibrary"));
    ASSERT_TRUE(WaitForPage(QStringLiteral("CraftingMachineLibraryPage")));
    harness->Navigation().GoBackAsync();
    ASSERT_TRUE(WaitForPage(kHomePage));
    const int before = recentCount;
    Command(1); // the menu's home icon takes no taps
    EXPECT_TRUE(QTest::qWaitFor([&] { return recentCount > before; }, 3000));
    EXPECT_EQ(ActiveEntry(*vm), "Home");
}

TEST_F(HomePageMenu, ADoublePressNavigatesOnce) {
    CraftingMachineHomePageViewModel* vm = OpenHome();
    ToolbarItems* vault = vm->TopLeftBarItemSource()->itemAt<ToolbarItems>(4);
    now += 1500;
    vm->TopLeftBarSelectedCommand(vault);
    now += 999;
    vm->TopLeftBarSelectedCommand(vault);
    ASSERT_TRUE(WaitForPage(QStringLiteral("CraftingMachineVaultPage")));
    harness->Settle();
    EXPECT_EQ(Pages(), (QStringList{"Start", kHomePage, "CraftingMachineVaultPage"}));
    // A second later the guard lets a press through again.
    now += 1000;
    vm->TopLeftBarSelectedCommand(vault);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Pages().count("CraftingMachineVaultPage") == 2; }, 3000));
}

TEST_F(HomePageMenu, WidenAndNarrowEntriesBothToggle) {
    CraftingMachineHomePageViewModel* vm = OpenHome();
    const QString active = ActiveEntry(*vm);
    Press(QStringLiteral("MenuCollapse"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->IsMenuExpanded(); }, 2000));
    harness->Settle();
    harness->Screenshot(QStringLiteral("home-02-menu-narrow"));
    EXPECT_EQ(harness->Find(QStringLiteral("homeLeftPanel"))->width(), 76);
    Press(QStringLiteral("MenuExpand"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->IsMenuExpanded(); }, 2000));
    // "MenuExpand" sent while wide narrows as well; nothing else changes.
    Command(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vm->IsMenuExpanded(); }, 2000));
    EXPECT_EQ(ActiveEntry(*vm), active);
}

TEST(HomePageWidth, TheMenuStartsNarrowBelow1120) {
    const std::pair<int, bool> cases[] = {{1100, false}, {1119, false}, {1120, true}, {1280, true}};
    for (const auto& [width, wide] : cases) {
        SCOPED_TRACE(width);
        HomePageFixture page(QSize(width, 760));
        CraftingMachineHomePageViewModel* vm = page.OpenHome();
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->IsMenuExpanded(), wide);
    }
}

class HomePageArrival : public ::testing::Test, public HomePageFixture {
protected:
    bool WaitForUnitsDialog() { return QTest::qWaitFor([&] { return unitsDialog != nullptr; }, 5000); }
    void CloseUnitsDialog(const shell::NavigationParameters& answer) {
        ASSERT_TRUE(WaitForUnitsDialog());
        harness->Screenshot(QStringLiteral("home-03-units-question"));
        QPointer<testpages::ProbeViewModel> dialog = unitsDialog;
        dialog->RequestClose(answer);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog; }, 5000));
    }
};

TEST_F(HomePageArrival, RecentFilesGetTheAutoSavedProjectOnlyWhenItsFileExists) {
    const QString id = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    Preferences().Set(QStringLiteral("CraftingProjectID"), id);
    OpenHome();
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->lastParameters.GetValue<QString>("AutoSaveFile", "<none>"), "");
    EXPECT_TRUE(recent->lastParameters.Value("ShowSpinnerAndRunTask").canConvert<editor::ShowSpinnerAndRunTaskFn>());

    ASSERT_TRUE(QDir().mkpath(storeFolder));
    QFile file(storeFolder + "/" + id + ".kyx");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<kyx/>");
    file.close();
    OpenHome();
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->lastParameters.GetValue<QString>("AutoSaveFile"), id);
    harness->Screenshot(QStringLiteral("home-04-recent-files"));
}

TEST_F(HomePageArrival, ANewProjectSizeOnlyOpensTheEditor) {
    Preferences().Set(QStringLiteral("DefaultDefined"), false);
    OpenHome({{"NewProjectSize", QSizeF(210, 297)}}, false);
    ASSERT_TRUE(WaitForPage(kEditor));
    ASSERT_TRUE(editorPage);
    EXPECT_EQ(editorPage->lastParameters.GetValue<QString>("SetNewProjectName"), "Untitled");
    EXPECT_EQ(editorPage->lastParameters.Value("NewProjectSize").toSizeF(), QSizeF(210, 297));
    harness->Settle();
    EXPECT_EQ(recentCount, 0);
    EXPECT_EQ(unitsDialog, nullptr);
    EXPECT_FALSE(home->IsHookedForDesigns());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !home->LoadingCanvasPage(); }, 3000));
}

TEST_F(HomePageArrival, TheUnitQuestionComesFirstUntilAnswered) {
    Preferences().Set(QStringLiteral("DefaultDefined"), false);
    OpenHome({}, false);
    // Asked before the recent files are shown; a second request while it is open is refused.
    ASSERT_TRUE(WaitForUnitsDialog());
    EXPECT_EQ(recentCount, 0);
    EXPECT_FALSE(testing_support::Wait(home->RequestDefaultsAsync()));
    EXPECT_EQ(harness->Services().Dialogs().OpenDialogs().size(), 1);

    // Closed without a choice: nothing stored, the recent files follow, and the next arrival asks again.
    CloseUnitsDialog({});
    EXPECT_TRUE(QTest::qWaitFor([&] { return recentCount == 1; }, 3000));
    EXPECT_FALSE(Preferences().ContainsKey(QStringLiteral("Units")));
    EXPECT_FALSE(Preferences().Get(QStringLiteral("DefaultDefined"), false));

    OpenHome({}, false);
    CloseUnitsDialog({{"DefaultDefined", true}, {"Units", "inch"}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return recentCount == 2; }, 3000));
    EXPECT_EQ(Preferences().Get(QStringLiteral("Units"), "mm"), "inch");
    EXPECT_TRUE(Preferences().Get(QStringLiteral("DefaultDefined"), false));
    EXPECT_EQ(home->MeasurementUnits(), shell::MeasurementUnitsEnum::Imperial);

    // Answered once, never asked again.
    OpenHome();
    harness->Settle();
    EXPECT_EQ(harness->Services().Dialogs().OpenDialogs().size(), 0);
}

// The application's own units dialog on its own layout, answered by taps.
class UnitsQuestion : public HomePageFixture {
public:
    UnitsQuestion() : HomePageFixture({1280, 800}, {}, UnitsDialog::App) {
        Preferences().Set(QStringLiteral("DefaultDefined"), false);
    }
    shell::DialogService& Dialogs() { return harness->Services().Dialogs(); }
    // Arrives on the home page; true once the real dialog asks, before the recent files are shown.
    bool Arrive() {
        const int recentBefore = recentCount;
        OpenHome({}, false);
        const bool asked = QTest::qWaitFor(
            [&] { return Dialogs().OpenDialogs() == QStringList{QStringLiteral("RequestDefaultsModal")}; }, 5000);
        harness->Settle();
        EXPECT_EQ(recentCount, recentBefore) << "the recent files wait for the answer";
        return asked && qobject_cast<editor::RequestDefaultsModalViewModel*>(Dialogs().TopViewModel());
    }
    void Click(const char* objectName) {
        QQuickItem* item = harness->Find(QString::fromLatin1(objectName), Dialogs().TopView());
        ASSERT_NE(item, nullptr) << objectName;
        harness->Click(item);
    }
    bool Checked(const char* objectName) {
        return harness->Find(QString::fromLatin1(objectName), Dialogs().TopView())->property("selected").toBool();
    }
};

TEST(HomePageUnitsQuestion, AUnitChosenByTapsIsStoredAndNotAskedAgain) {
    struct Row {
        const char* other; // tapped first, so the choice is the user's whatever the culture presets
        const char* chosen;
        const char* stored;
        shell::MeasurementUnitsEnum units;
    };
    const Row rows[] = {
        {"requestDefaultsMetric", "requestDefaultsImperial", "inch", shell::MeasurementUnitsEnum::Imperial},
        {"requestDefaultsImperial", "requestDefaultsMetric", "mm", shell::MeasurementUnitsEnum::Metric},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        UnitsQuestion page;
        ASSERT_TRUE(page.Arrive());
        page.Click(row.other);
        page.Click(row.chosen);
        page.harness->Settle();
        EXPECT_TRUE(page.Checked(row.chosen));
        EXPECT_FALSE(page.Checked(row.other));
        EXPECT_FALSE(page.Preferences().ContainsKey(QStringLiteral("Units"))) << "stored only on OK";
        page.harness->Screenshot(QStringLiteral("home-09-units-dialog-") + row.stored);

        page.Click("requestDefaultsOk");
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.recentCount == 1; }, 5000));
        EXPECT_TRUE(page.Dialogs().OpenDialogs().isEmpty());
        EXPECT_EQ(page.Preferences().Get(QStringLiteral("Units"), QString()), row.stored);
        EXPECT_TRUE(page.Preferences().Get(QStringLiteral("DefaultDefined"), false));
        EXPECT_EQ(page.home->MeasurementUnits(), row.units);

        // The next arrival goes straight to the recent files.
        page.OpenHome();
        page.harness->Settle();
        EXPECT_TRUE(page.Dialogs().OpenDialogs().isEmpty());
        EXPECT_EQ(page.recentCount, 2);
    }
}

TEST(HomePageUnitsQuestion, ClosedWithoutAChoiceItAsksAgainOnTheNextArrival) {
    UnitsQuestion page;
    ASSERT_TRUE(page.Arrive());
    // A tap beside the dialog does not close it: the question wants an answer.
    page.harness->ClickAt(QPointF(1200, 40));
    EXPECT_EQ(page.Dialogs().OpenDialogs(), QStringList{"RequestDefaultsModal"});
    page.Click("requestDefaultsImperial");

    // Ended without OK (as when the window closes under it): nothing stored, the recent files follow.
    page.Dialogs().DismissAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.recentCount == 1; }, 5000));
    EXPECT_FALSE(page.Preferences().ContainsKey(QStringLiteral("Units")));
    EXPECT_FALSE(page.Preferences().Get(QStringLiteral("DefaultDefined"), false));

    ASSERT_TRUE(page.Arrive()) << "asked again";
    page.Click("requestDefaultsOk");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.recentCount == 2; }, 5000));
    EXPECT_TRUE(page.Preferences().Get(QStringLiteral("DefaultDefined"), false));
}

// The busy wrapper as the recent-files panel receives it.
class HomePageSpinner : public ::testing::Test, public HomePageFixture {
protected:
    editor::ShowSpinnerAndRunTaskFn Runner() {
        return recent->lastParameters.Value("ShowSpinnerAndRunTask").value<editor::ShowSpinnerAndRunTaskFn>();
    }
    static QCoro::Task<QVariant> Step(std::shared_ptr<QStringList> steps, bool fail) {
        *steps << QStringLiteral("started");
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
        if (fail)
            throw std::runtime_error("wrapped task failed");
        *steps << QStringLiteral("finished");
        co_return QVariant(true);
    }
};

TEST_F(HomePageSpinner, ShowsTheIndicatorWaitsThenRunsAndClearsOnEveryEnd) {
    OpenHome();
    ASSERT_TRUE(recent);
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        auto steps = std::make_shared<QStringList>();
        QElapsedTimer clock;
        clock.start();
        bool returned = false;
        qint64 startedAfter = -1;
        Runner()([steps, fail] { return Step(steps, fail); }).then([&] {
            returned = true;
            startedAfter = clock.elapsed();
        });
        // The indicator is on at once; the task waits for the pause.
        EXPECT_TRUE(home->LoadingCanvasPage());
        EXPECT_TRUE(steps->isEmpty());
        if (!fail) {
            harness->Settle();
            EXPECT_TRUE(harness->Find(QStringLiteral("loadingOverlay"))->isVisible());
            harness->Screenshot(QStringLiteral("home-05-busy"));
        }
        // The wrapper returns once the task has started, before it finishes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return returned; }, 3000));
        EXPECT_GE(startedAfter, 250);
        EXPECT_EQ(*steps, QStringList{"started"});
        EXPECT_TRUE(home->LoadingCanvasPage());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !home->LoadingCanvasPage(); }, 3000));
        EXPECT_EQ(steps->size(), fail ? 1 : 2);
    }
}

TEST_F(HomePageSpinner, ShowingThePageAgainClearsTheIndicator) {
    OpenHome();
    auto steps = std::make_shared<QStringList>();
    Runner()([steps] { return Step(steps, false); });
    ASSERT_TRUE(home->LoadingCanvasPage());
    home->OnNavigatedTo({});
    EXPECT_FALSE(home->LoadingCanvasPage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps->size() == 2; }, 3000));
}

} // namespace
