// Navigation, regions, dialogs and alerts on test pages in a real offscreen window.
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "shell/dialogs/PageAlertModel.h"

#include <QPointer>
#include <QTest>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using shell::NavigationParameters;
using shell::NavigationService;
using testing_support::QuickHarness;
using testpages::ProbeViewModel;
using Layer = NavigationService::Layer;

namespace {

const QString probes = QStringLiteral("Stitchwork.TestPages");

class NavigationTest : public ::testing::Test {
protected:
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        for (const char* name : {"A", "B", "C"})
            table.page(name, probes, "ProbePage", Probe(name));
        table.page("Plain", probes, "PlainPage");
        table.page("Texts", probes, "TextsPage");
        table.page("Broken", probes, "BrokenPage", Probe("Broken"));
        table.page("Regions", probes, "RegionPage", Probe("Regions"));
        table.popup("Pop", probes, "ProbePopup", Probe("Pop"));
        table.dialog("Ask", probes, "ProbeDialog", Probe("Ask"));
        table.regionView("RecentFilesViewModel", probes, "ProbePage", Probe("Recent"));
        table.regionView("VaultFilesViewModel", probes, "ProbePage", Probe("Vault"));
        table.navigationContainer();
        return table;
    }
    shell::NavigationTable::ViewModelFactory Probe(const char* label) {
        return [this, label](shell::ServiceRegistry&) {
            return std::make_unique<ProbeViewModel>(QString::fromLatin1(label), log);
        };
    }
    ProbeViewModel* Top() { return qobject_cast<ProbeViewModel*>(harness.Navigation().TopViewModel()); }
    // The log since the last call.
    QStringList Take() { return std::exchange(log, {}); }

    QStringList log;
    QuickHarness harness{MakeTable()};
};

template <class T>
std::optional<T> Finish(QCoro::Task<T>&& task, std::function<void()> drive = {}) {
    std::optional<T> result;
    std::move(task).then([&result](T value) { result = std::move(value); });
    if (drive)
        drive();
    EXPECT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, 5000));
    return result;
}

TEST_F(NavigationTest, AbsoluteNamesReplaceTheWindowAndBuildStacksInTheContainer) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    EXPECT_EQ(harness.Navigation().Names(Layer::Main), QStringList{"A"});
    EXPECT_FALSE(harness.Navigation().InNavigationContainer());
    QPointer<QQuickItem> firstItem = harness.Navigation().TopItem();

    ASSERT_TRUE(harness.Navigate("/NavigationPage/A/B", {{"key", "1"}}).Success);
    EXPECT_EQ(harness.Navigation().Names(Layer::Main), (QStringList{"A", "B"}));
    EXPECT_TRUE(harness.Navigation().InNavigationContainer());
    EXPECT_TRUE(firstItem.isNull()) << "the replaced page's item is freed";
    // Both new view models are built and initialised before the old page is left;
    // the old one is freed after its item.
    EXPECT_EQ(Take(), (QStringList{"A built", "A Initialize", "A OnNavigatedTo", "A built", "A Initialize key=1",
                                   "B built", "B Initialize key=1", "A OnNavigatedFrom key=1",
                                   "A OnNavigatedTo key=1", "B OnNavigatedTo key=1", "A freed"}));
    EXPECT_TRUE(harness.Navigation().TopItem()->isVisible());
    harness.Screenshot("navigation-stack");
}

TEST_F(NavigationTest, PushCoversAndGoBackRevealsWithParameters) {
    ASSERT_TRUE(harness.Navigate("/NavigationPage/A").Success);
    QQuickItem* a = harness.Navigation().TopItem();
    ASSERT_TRUE(harness.Navigate("B", {{"key", "pushed"}}).Success);
    EXPECT_EQ(harness.Navigation().Names(Layer::Main), (QStringList{"A", "B"}));
    EXPECT_FALSE(a->isVisible());
    QPointer<QQuickItem> b = harness.Navigation().TopItem();
    Take();

    const auto back = Finish(harness.Navigation().GoBackAsync({{"key", "back"}}));
    harness.Settle();
    ASSERT_TRUE(back && back->Success);
    EXPECT_EQ(Take(), (QStringList{"B OnNavigatedFrom key=back", "A OnNavigatedTo key=back", "B freed"}));
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(Top()->lastParameters.GetValue<QString>("key"), "back");

    const auto nothing = Finish(harness.Navigation().GoBackAsync());
    EXPECT_FALSE(nothing->Success);
}

TEST_F(NavigationTest, PushesOutsideTheContainerAreModalAndPopupsGoOverEverything) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    ASSERT_TRUE(harness.Navigate("B").Success);
    ASSERT_TRUE(harness.Navigate("C").Success);
    EXPECT_EQ(harness.Navigation().Names(Layer::Main), QStringList{"A"});
    EXPECT_EQ(harness.Navigation().Names(Layer::Modal), (QStringList{"B", "C"}));

    ASSERT_TRUE(harness.Navigate("Pop").Success);
    EXPECT_EQ(harness.Navigation().Names(Layer::Popup), QStringList{"Pop"});
    EXPECT_EQ(harness.Navigation().TopName(), "Pop");
    const QImage shot = harness.Screenshot("navigation-popup");
    // The page below shows through the popup's half-transparent black.
    const QColor corner = shot.pixelColor(5, 5);
    EXPECT_NEAR(corner.red(), 0xd8 / 2, 3);
    EXPECT_NEAR(corner.blue(), 0xf8 / 2, 3);

    Take();
    ASSERT_TRUE(Finish(harness.Navigation().GoBackAsync())->Success);
    ASSERT_TRUE(Finish(harness.Navigation().GoBackAsync())->Success);
    harness.Settle();
    EXPECT_EQ(Take(), (QStringList{"Pop OnNavigatedFrom", "C OnNavigatedTo", "C OnNavigatedFrom", "B OnNavigatedTo",
                                   "Pop freed", "C freed"}));
    EXPECT_EQ(harness.Navigation().Names(Layer::Modal), QStringList{"B"});
    ASSERT_TRUE(harness.Navigate("/A", {}).Success);
    EXPECT_TRUE(harness.Navigation().Names(Layer::Modal).isEmpty());
}

// What had the keyboard in a page that a pushed page hides (a button pressed
// on the way there) lets it go to the page on top, also when another window
// had the keyboard meanwhile and the window's focus chain would take it back.
TEST_F(NavigationTest, APageThatHidesGivesTheKeyboardToThePageOnTop) {
    for (const bool otherWindow : {false, true}) {
        SCOPED_TRACE(otherWindow ? "another window had the keyboard" : "the window kept the keyboard");
        ASSERT_TRUE(harness.Navigate("/NavigationPage/A").Success);
        QQuickItem button(harness.Navigation().TopItem());
        button.forceActiveFocus();
        ASSERT_EQ(harness.Window().activeFocusItem(), &button);
        QWindow other;
        if (otherWindow) {
            other.resize(200, 100);
            other.show();
            other.requestActivate();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        ASSERT_TRUE(harness.Navigate("B").Success);
        other.hide();
        harness.Window().requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.Window()));
        harness.Settle();
        QQuickItem* b = harness.Navigation().TopItem();
        const QQuickItem* focused = harness.Window().activeFocusItem();
        EXPECT_TRUE(focused == b || b->isAncestorOf(focused)) << focused;
    }
}

TEST_F(NavigationTest, EveryNavigationBuildsItsOwnViewModelAndRowsWithoutOneGetNone) {
    ASSERT_TRUE(harness.Navigate("/NavigationPage/A").Success);
    QObject* first = harness.Navigation().TopViewModel();
    ASSERT_TRUE(harness.Navigate("A").Success);
    EXPECT_NE(harness.Navigation().TopViewModel(), first);
    ASSERT_TRUE(harness.Navigate("Plain").Success);
    EXPECT_EQ(harness.Navigation().TopViewModel(), nullptr);
    EXPECT_EQ(harness.Navigation().TopName(), "Plain");
}

TEST_F(NavigationTest, PagesBuildOverTurnsBehindTheShownOneAndNavigationsKeepTheirOrder) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    Take();
    std::vector<std::pair<QString, bool>> ended;
    const auto record = [&ended](const char* what) {
        return [&ended, what](shell::NavigationResult r) { ended.emplace_back(QString::fromLatin1(what), r.Success); };
    };
    harness.Navigation().NavigateAsync("B", {{"key", "1"}}).then(record("B"));
    harness.Navigation().NavigateAsync("C", {{"key", "2"}}).then(record("C"));
    harness.Navigation().NavigateAsync("Pop").then(record("Pop"));
    harness.Navigation().GoBackAsync({{"key", "3"}}).then(record("back"));
    // Nothing shown changes until the first page is built.
    EXPECT_EQ(harness.Navigation().TopName(), "A");
    EXPECT_TRUE(harness.Navigation().Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 4; }, 5000));
    harness.Settle();
    EXPECT_EQ(ended, (std::vector<std::pair<QString, bool>>{{"B", true}, {"C", true}, {"Pop", true}, {"back", true}}));
    EXPECT_EQ(harness.Navigation().Names(Layer::Modal), (QStringList{"B", "C"}));
    EXPECT_TRUE(harness.Navigation().Names(Layer::Popup).isEmpty());
    // Each starts once the one before it has arrived.
    EXPECT_EQ(Take(), (QStringList{"B built", "B Initialize key=1", "A OnNavigatedFrom key=1", "B OnNavigatedTo key=1",
                                   "C built", "C Initialize key=2", "B OnNavigatedFrom key=2", "C OnNavigatedTo key=2",
                                   "Pop built", "Pop Initialize", "C OnNavigatedFrom", "Pop OnNavigatedTo",
                                   "Pop OnNavigatedFrom key=3", "C OnNavigatedTo key=3", "Pop freed"}));
}

TEST_F(NavigationTest, ALeftPageLeavesTheWindowAtOnceAndGoesBeforeItsViewModel) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    QPointer<QQuickItem> a = harness.Navigation().TopItem();
    QObject::connect(a, &QObject::destroyed, [this] { log << "A view freed"; });
    Take();
    bool arrived = false;
    harness.Navigation().NavigateAsync("/B").then([&](shell::NavigationResult r) {
        arrived = r.Success;
        // Taken apart over the next turns, but out of the window already.
        EXPECT_TRUE(!a || (!a->parentItem() && !a->window() && !a->isVisible()));
        EXPECT_EQ(harness.Find("A"), nullptr);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("A freed"); }, 5000)) << "freed without the harness's help";
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(Take(), (QStringList{"B built", "B Initialize", "A OnNavigatedFrom", "B OnNavigatedTo", "A view freed",
                                   "A freed"}));
}

TEST(NavigationTeardown, AWindowThatGoesMidBuildEndsItsNavigationFailed) {
    QStringList log;
    shell::NavigationTable table;
    table.page("A", probes, "ProbePage", [&log](shell::ServiceRegistry&) {
        return std::make_unique<ProbeViewModel>(QStringLiteral("A"), log);
    });
    auto harness = std::make_unique<QuickHarness>(std::move(table));
    std::optional<shell::NavigationResult> result;
    harness->Navigation().NavigateAsync("/A").then([&result](shell::NavigationResult r) { result = r; });
    ASSERT_FALSE(result.has_value()) << "still building";
    harness.reset();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->Success);
    EXPECT_EQ(log, (QStringList{"A built", "A Initialize", "A freed"})) << "the half-built page goes with the window";
}

TEST_F(NavigationTest, UnknownOrBrokenPagesFailAsResultsAndLeaveTheWindowAsItWas) {
    harness.ExpectWarning("neverGiven");
    ASSERT_TRUE(harness.Navigate("/A").Success);
    struct Case {
        const char* name;
        const char* failure;
    };
    for (const Case& c : {Case{"Nope", "Failed to load Page Nope"}, Case{"/NavigationPage/A/Nope", "Failed to load Page Nope"},
                          Case{"Broken", "Failed to load Page Broken"}, Case{"", "Failed to load Page "}}) {
        const auto result = harness.Navigate(c.name);
        EXPECT_FALSE(result.Success) << c.name;
        EXPECT_EQ(result.Exception, c.failure) << c.name;
        EXPECT_EQ(harness.Navigation().Names(Layer::Main), QStringList{"A"}) << c.name;
        EXPECT_TRUE(harness.Navigation().Names(Layer::Modal).isEmpty()) << c.name;
    }
    harness.Settle();
    // The broken page's view model was built and freed; nothing else is left.
    EXPECT_TRUE(log.contains("Broken freed"));
}

TEST_F(NavigationTest, NamedRegionsShowOneViewAtATime) {
    ASSERT_TRUE(harness.Navigate("/Regions").Success);
    auto& regions = harness.Navigation();
    ASSERT_TRUE(regions.RequestNavigate("CraftingMainRegion", "RecentFilesViewModel", {{"key", "r"}}).Success);
    harness.Settle();
    QQuickItem* host = harness.Find("regionHost");
    ASSERT_NE(host, nullptr);
    QPointer<QQuickItem> recent = harness.Find("RecentFilesViewModel", host);
    ASSERT_FALSE(recent.isNull());
    EXPECT_EQ(recent->size(), host->size());
    harness.Screenshot("navigation-region");

    ASSERT_TRUE(regions.RequestNavigate("CraftingMainRegion", "VaultFilesViewModel").Success);
    harness.Settle();
    EXPECT_TRUE(recent.isNull());
    EXPECT_NE(harness.Find("VaultFilesViewModel", host), nullptr);
    EXPECT_TRUE(regions.Remove("CraftingMainRegion"));
    harness.Settle();
    EXPECT_EQ(harness.Find("VaultFilesViewModel", host), nullptr);
    EXPECT_TRUE(log.contains("Recent freed") && log.contains("Vault freed"));

    EXPECT_FALSE(regions.Remove("CraftingMainRegion"));
    EXPECT_FALSE(regions.RequestNavigate("NoSuchRegion", "VaultFilesViewModel").Success);
    EXPECT_FALSE(regions.RequestNavigate("CraftingMainRegion", "NoSuchView").Success);

    // A page built later registers the name again: the newest host takes the view,
    // even while the older page still lives (below it, or until it is released).
    ASSERT_TRUE(harness.Navigate("/NavigationPage/Regions/Regions").Success);
    QQuickItem* newer = harness.Find("regionHost", harness.Navigation().CurrentPage());
    ASSERT_NE(newer, nullptr);
    ASSERT_TRUE(regions.RequestNavigate("CraftingMainRegion", "RecentFilesViewModel").Success);
    harness.Settle();
    EXPECT_NE(harness.Find("RecentFilesViewModel", newer), nullptr);
}

TEST_F(NavigationTest, DialogsAreAwaitedForTheirAnswer) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    Take();
    auto& dialogs = harness.Services().Dialogs();
    const auto answer = Finish(dialogs.ShowDialogAsync("Ask", {{"key", "q"}}), [&] {
        harness.Settle();
        harness.Screenshot("dialog-open");
        harness.Click(harness.Find("no"));
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Parameters.GetValue<QString>("answer"), "no");
    EXPECT_FALSE(answer->Dismissed);
    harness.Settle();
    EXPECT_EQ(Take(), (QStringList{"Ask built", "Ask OnDialogOpened key=q", "Ask OnDialogClosed", "Ask freed"}));
    EXPECT_TRUE(dialogs.OpenDialogs().isEmpty());
}

TEST_F(NavigationTest, ABackdropTapClosesADialogThatAllowsIt) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    auto& dialogs = harness.Services().Dialogs();
    std::optional<shell::DialogResult> result;
    dialogs.ShowDialogAsync("Ask").then([&](shell::DialogResult r) { result = r; });
    harness.Settle();
    auto* probe = qobject_cast<ProbeViewModel*>(dialogs.TopViewModel());
    ASSERT_NE(probe, nullptr);

    probe->canClose = false;
    harness.ClickAt({10, 10});
    EXPECT_FALSE(result.has_value()) << "a dialog that refuses stays open";
    harness.ClickAt(harness.Find("Ask")->mapToScene({5, 5}));
    EXPECT_FALSE(result.has_value()) << "a tap on the dialog itself is not a backdrop tap";

    probe->canClose = true;
    harness.ClickAt({10, 10});
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(result->Dismissed);
    EXPECT_EQ(result->Parameters.Count(), 0);
}

TEST_F(NavigationTest, TheCallbackRunsAlsoWhenTheDialogCannotBeMade) {
    std::optional<shell::DialogResult> result;
    harness.Services().Dialogs().ShowDialog("Nope", {}, [&](const shell::DialogResult& r) { result = r; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_EQ(result->Exception, "Failed to load Dialog Nope");
}

TEST_F(NavigationTest, ClosingTheWindowEndsOpenWaits) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    std::optional<shell::DialogResult> dialog;
    std::optional<bool> alert;
    harness.Services().Dialogs().ShowDialogAsync("Ask").then([&](shell::DialogResult r) { dialog = r; });
    harness.Services().PageDialogs().DisplayAlertAsync("Title", "Message", "OK", "Cancel").then([&](bool b) {
        alert = b;
    });
    harness.Settle();
    harness.Window().close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.has_value() && alert.has_value(); }));
    EXPECT_TRUE(dialog->Dismissed);
    EXPECT_FALSE(*alert);
}

TEST_F(NavigationTest, AlertsSheetsAndPromptsAnswerWithTheChosenButton) {
    ASSERT_TRUE(harness.Navigate("/A").Success);
    shell::IPageDialogService& alerts = harness.Services().PageDialogs();

    const auto accepted = Finish(alerts.DisplayAlertAsync("Delete?", "It cannot be undone.", "Delete", "Keep"), [&] {
        harness.Settle();
        harness.Screenshot("alert-two-buttons");
        harness.Click(harness.Find("alertAccept"));
    });
    EXPECT_EQ(accepted, true);

    const auto sheet = Finish(alerts.DisplayActionSheetAsync("Pick", "Cancel", "Remove", {"One", "Two"}), [&] {
        harness.Settle();
        harness.Screenshot("alert-sheet");
        harness.Click(harness.Find("alertButton_1"));
    });
    EXPECT_EQ(sheet, QString("Two"));

    const auto typed = Finish(alerts.DisplayPromptAsync("Rename", "New name", "OK", "Cancel", "name", 6,
                                                        shell::Keyboard::Text, "ab"),
                              [&] {
                                  harness.Settle();
                                  harness.Click(harness.Find("alertInput"));
                                  harness.Type("cdefgh");
                                  harness.Screenshot("alert-prompt");
                                  harness.Click(harness.Find("alertAccept"));
                              });
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(*typed, std::optional<QString>("abcdef")) << "the maximum length holds";

    const auto cancelled = Finish(alerts.DisplayPromptAsync("Rename", "New name"), [&] {
        harness.Settle();
        harness.Click(harness.Find("alertCancel"));
    });
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_EQ(*cancelled, std::nullopt);
    EXPECT_EQ(harness.Services().PageDialogs().OpenCount(), 0);
}

TEST_F(NavigationTest, TextsFollowALanguageChangeAndColoursAThemeSwitch) {
    harness.SetLanguage("en");
    harness.SetTheme(shell::AppTheme::Light);
    ASSERT_TRUE(harness.Navigate("/Texts").Success);
    QQuickItem* yes = harness.Find("yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->property("text").toString(), "Yes");
    EXPECT_EQ(harness.Find("missing")->property("text").toString(), "no_such_key_anywhere");
    // "Yes" holds no "{0}": the hint is shown framed.
    EXPECT_EQ(harness.Find("formatted")->property("text").toString(), "!!! yes hint !!!");
    const QColor light = yes->property("color").value<QColor>();

    harness.SetLanguage("de");
    harness.SetTheme(shell::AppTheme::Dark);
    harness.Screenshot("texts-de-dark");
    EXPECT_EQ(yes->property("text").toString(), "Ja");
    EXPECT_NE(yes->property("color").value<QColor>(), light);
    harness.SetLanguage("en");
}

} // namespace
