// View-model bases, help mode, the click guard and fire-and-forget reporting,
// against the real navigation service of an offscreen window.
#include "shell/crash/ICrashReporter.h"
#include "shell/navigation/INavigationService.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/ThemeColorSets.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"
#include "shell/viewmodels/ViewModelBase.h"
#include "shell/viewmodels/ViewModelBaseEx.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace shell;

namespace vmtest {

class LoginPageViewModel : public ViewModelBase {
    Q_OBJECT
public:
    using ViewModelBase::ViewModelBase;
};

class RenamedViewModel : public ViewModelBaseEx {
    Q_OBJECT
public:
    using ViewModelBaseEx::ViewModelBaseEx;
    QString ScreenName() const override { return QStringLiteral("Renamed"); }
};

} // namespace vmtest

namespace {

using vmtest::LoginPageViewModel;
using vmtest::RenamedViewModel;

// Records what reaches the analytics service.
struct RecordingAnalytics : IAnalytics {
    QStringList screens;
    void SetEnabled(bool) override {}
    void TrackEvent(const QString&, const QVariantMap&) override {}
    void TrackScreenView(const QMetaObject* type, const QString& name) override {
        screens << QString::fromLatin1(type->className()) + " " + name;
    }
};

// A navigation service that records requests: help pages are opened by name only.
struct RecordingNavigation : INavigationService {
    QStringList requests;
    QCoro::Task<NavigationResult> NavigateAsync(QString name, NavigationParameters p, std::optional<bool>,
                                                bool) override {
        requests << name + " " + p.GetValue<QString>(QStringLiteral("HelpButtonDialogIdUrlKey"));
        co_return NavigationResult::Failed(QStringLiteral("Failed to load Page ") + name);
    }
    QCoro::Task<NavigationResult> GoBackAsync(NavigationParameters) override { co_return NavigationResult::Ok(); }
};

struct RecordingReporter : ICrashReporter {
    QStringList errors;
    void TrackError(const QString& error, const Properties&, const std::vector<ErrorAttachment>&) override {
        errors << error;
    }
    void SetAttachmentsCallback(AttachmentsCallback) override {}
};

class ViewModelBasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ThemeColorSets::Load(colors));
        AppColors::SetResources(&colors);
        QObject::connect(&vm, &BindableBase::propertyRaised, [this](const QString& name) { raised << name; });
    }
    void TearDown() override { AppColors::SetResources(nullptr); }
    void Help(const QVariant& topic, qint64 at) {
        now = at;
        vm.HelpCommand(topic);
    }

    ColorResources colors;
    qint64 now = 1'000'000;
    ClickHandler clicks{[this] { return now; }};
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    RecordingNavigation navigation;
    RenamedViewModel vm{analytics, navigation, clicks};
    QStringList raised;
};

TEST_F(ViewModelBasesTest, InitializeReportsTheScreenByClassNameOrOverride) {
    LoginPageViewModel login(analytics);
    login.Initialize({{"ignored", 1}});
    vm.Initialize({});
    EXPECT_EQ(analytics->screens, (QStringList{"vmtest::LoginPageViewModel LoginPageViewModel",
                                               "vmtest::RenamedViewModel Renamed"}));
}

TEST_F(ViewModelBasesTest, HelpModeRaisesTheColoursEvenWhenUnchanged) {
    vm.SetIsInHelpMode(false);
    EXPECT_EQ(raised, (QStringList{"HelpButtonBackgroundColor", "HelpButtonIconColor"}));
    EXPECT_EQ(vm.HelpButtonBackgroundColor(), AppColors::GetColor("PanelBackground"));
    EXPECT_EQ(vm.HelpButtonIconColor(), AppColors::GetColor("PrimaryTextColor"));
    raised.clear();
    vm.ToggleHelpMode();
    EXPECT_EQ(raised, (QStringList{"IsInHelpMode", "HelpButtonBackgroundColor", "HelpButtonIconColor"}));
    EXPECT_EQ(vm.HelpButtonBackgroundColor(), AppColors::GetColor("EmbroideryMenuButtonIconColor"));
    EXPECT_EQ(vm.HelpButtonIconColor(), AppColors::GetColor("EmbroideryMenuButtonActiveIconColor"));
    EXPECT_TRUE(vm.property("canHelpCommand").toBool());
}

TEST_F(ViewModelBasesTest, HelpTopicsOpenTheHelpPageOnceAndLeaveHelpMode) {
    struct Case {
        const char* what;
        QVariant topic;
        bool startInHelpMode;
        QStringList requests;
        bool helpModeAfter;
    };
    const Case cases[] = {
        {"a topic opens the help page", QString("helpid_a"), true, {"HelpButtonDialog helpid_a"}, false},
        {"the toggle text opens nothing", QString("not_a_helpid_toggle_help_mode"), true, {}, false},
        {"not a topic changes nothing", QVariant(42), true, {}, true},
        {"outside help mode the command cannot run", QString("helpid_a"), false, {}, false},
    };
    for (const Case& c : cases) {
        navigation.requests.clear();
        vm.SetIsInHelpMode(c.startInHelpMode);
        Help(c.topic, now + 5000);
        EXPECT_EQ(navigation.requests, c.requests) << c.what;
        EXPECT_EQ(vm.IsInHelpMode(), c.helpModeAfter) << c.what;
    }
}

TEST_F(ViewModelBasesTest, ASecondHelpTapWithinASecondChangesNothing) {
    vm.SetIsInHelpMode(true);
    Help(QString("helpid_a"), 10'000);
    vm.SetIsInHelpMode(true);
    Help(QString("helpid_b"), 10'400);
    EXPECT_EQ(navigation.requests, QStringList{"HelpButtonDialog helpid_a"});
    EXPECT_TRUE(vm.IsInHelpMode());
}

// The help dialog stays open until `closed` times out, which takes the event
// loop; the view model may be gone by then.
struct HeldNavigation : INavigationService {
    QTimer closed;
    QCoro::Task<NavigationResult> NavigateAsync(QString, NavigationParameters, std::optional<bool>, bool) override {
        co_await qCoro(closed).waitForTimeout();
        co_return NavigationResult::Ok();
    }
    QCoro::Task<NavigationResult> GoBackAsync(NavigationParameters) override { co_return NavigationResult::Ok(); }
};

TEST(ViewModelBasesLifetime, AHelpDialogClosingAfterItsViewModelWentTouchesNothing) {
    HeldNavigation held;
    held.closed.setSingleShot(true);
    ClickHandler clicks{[] { return qint64(1'000'000); }};
    auto* vm = new RenamedViewModel(std::make_shared<RecordingAnalytics>(), held, clicks);
    vm->SetIsInHelpMode(true);
    held.closed.start(0);
    vm->HelpCommand(QString("helpid_a"));
    delete vm;
    // Without the guard the resumed help command writes into the freed view
    // model (AddressSanitizer stops the test there).
    while (held.closed.isActive())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TEST(ClickHandlerTest, TapsCloserThanASecondToThePreviousAreRepeats) {
    qint64 now = 0;
    ClickHandler clicks([&] { return now; });
    QList<bool> repeats;
    for (qint64 at : {0, 600, 1200, 2300, 3299, 4400}) {
        now = at;
        repeats << clicks.IsDoubleClick();
    }
    // The first tap is never a repeat; each is measured from the tap before it.
    EXPECT_EQ(repeats, (QList<bool>{false, true, true, false, true, false}));
}

TEST(FireAndForgetTest, AFailureGoesToTheReporterAndNeverToTheCaller) {
    RecordingReporter reporter;
    ICrashReporter::SetCurrent(&reporter);
    auto failing = []() -> QCoro::Task<> {
        throw std::runtime_error("sync failed");
        co_return;
    };
    EXPECT_NO_THROW(FireAndForgetSafeAsync(failing()));
    ICrashReporter::SetCurrent(nullptr);
    EXPECT_EQ(reporter.errors, QStringList{"sync failed"});
}

} // namespace

#include "ViewModelBases_test.moc"
