// The measurement-defaults dialog on its own layout through the real dialog
// service: the unit preset by the user-interface culture (a table of culture
// names, and the system's under a set LANG in a child process), switching
// the choice with real taps, and OK's result.
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "pages/home/RequestDefaultsModalViewModel.h"
#include "core/IPreferences.h"
#include "shell/dialogs/HelpButtonDialogViewModel.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/navigation/NavigationService.h"
#include "shell/theme/AppColors.h"

#include <QCoreApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using editor::RequestDefaultsModalViewModel;
using editor::SelectedDefaultMeasurementUnitEnum;
using shell::DialogResult;
using shell::ServiceRegistry;
using testing_support::QuickHarness;

namespace {

const char* const kChildMarker = "STITCHWORK_UNITS_CHILD";

class RequestDefaultsModalTest : public ::testing::Test {
protected:
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* row = app.findDialog(QStringLiteral("RequestDefaultsModal"));
        EXPECT_NE(row, nullptr);
        EXPECT_EQ(row ? row->kind : shell::NavigationTable::Kind::Page, shell::NavigationTable::Kind::Dialog);
        // The application's layout, with the culture the test names.
        table.dialog("RequestDefaultsModal", row ? row->module : QString(), row ? row->type : QString(),
                     [this](ServiceRegistry& r) {
                         auto vm = std::make_unique<RequestDefaultsModalViewModel>(
                             *r.resolve<shell::INavigationService>(), clicks, culture);
                         dialog = vm.get();
                         return vm;
                     });
        table.page("Plain", QStringLiteral("Stitchwork.TestPages"), "PlainPage");
        table.popup("HelpButtonDialog", QStringLiteral("Stitchwork.TestPages"), "TestHelpPage", [](ServiceRegistry& r) {
            return std::make_unique<shell::HelpButtonDialogViewModel>(r.resolve<shell::INavigationService>(),
                                                                     r.resolve<core::IPreferences>());
        });
        table.navigationContainer();
        return table;
    }
    void SetUp() override {
        harness.SetLanguage(QStringLiteral("en"));
        ASSERT_TRUE(harness.Navigate("/Plain").Success);
    }
    void Open() {
        result.reset();
        dialog = nullptr;
        harness.Services().Dialogs().ShowDialogAsync("RequestDefaultsModal", {}).then([this](DialogResult r) {
            result = r;
        });
        harness.Settle();
    }
    bool WaitForResult() {
        return QTest::qWaitFor([this] { return result.has_value(); }, 5000);
    }
    void Click(const char* objectName) {
        QQuickItem* item = harness.Find(QString::fromLatin1(objectName));
        ASSERT_NE(item, nullptr) << objectName;
        harness.Click(item);
    }
    bool Checked(const char* objectName) {
        return harness.Find(QString::fromLatin1(objectName))->property("selected").toBool();
    }

    QString culture;
    shell::ClickHandler clicks;
    RequestDefaultsModalViewModel* dialog = nullptr;
    std::optional<DialogResult> result;
    QuickHarness harness{MakeTable(), {}, {800, 600}};
};

TEST_F(RequestDefaultsModalTest, TheCulturePresetsTheUnitAndOkReportsIt) {
    struct Row {
        const char* culture; // as QLocale names it
        bool imperial;
    };
    const Row rows[] = {
        {"en_US", true}, {"es_US", true},  {"en_CA", false}, {"fr_CA", false},
        {"en_GB", false}, {"de_DE", false}, {"C", false},    {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.culture);
        culture = QString::fromLatin1(row.culture);
        Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->IsUnitImperialSelected(), row.imperial);
        EXPECT_EQ(dialog->IsUnitMetricSelected(), !row.imperial);
        EXPECT_EQ(Checked("requestDefaultsImperial"), row.imperial);
        EXPECT_EQ(Checked("requestDefaultsMetric"), !row.imperial);
        if (culture == QLatin1String("en_US"))
            harness.Screenshot("units-dialog-inches");
        // OK without touching the choice reports the preset.
        Click("requestDefaultsOk");
        ASSERT_TRUE(WaitForResult());
        EXPECT_FALSE(result->Dismissed);
        EXPECT_EQ(result->Parameters.Count(), 2);
        EXPECT_EQ(result->Parameters.Value("DefaultDefined"), QVariant(true));
        EXPECT_EQ(result->Parameters.Value("Units"), QVariant(row.imperial ? "inch" : "mm"));
    }
}

TEST_F(RequestDefaultsModalTest, SwitchingTheChoiceKeepsExactlyOneAndOkReportsTheLast) {
    culture = QStringLiteral("en_US");
    Open();
    ASSERT_NE(dialog, nullptr);
    Click("requestDefaultsMetric");
    EXPECT_TRUE(dialog->IsUnitMetricSelected());
    EXPECT_FALSE(dialog->IsUnitImperialSelected());
    harness.Settle();
    EXPECT_TRUE(Checked("requestDefaultsMetric"));
    EXPECT_FALSE(Checked("requestDefaultsImperial"));
    harness.Screenshot("units-dialog-millimetres");
    Click("requestDefaultsImperial");
    Click("requestDefaultsMetric");
    EXPECT_TRUE(Checked("requestDefaultsMetric"));
    EXPECT_FALSE(Checked("requestDefaultsImperial"));
    // Only a unit is a unit; the command refuses anything else.
    shell::Command* command = dialog->SelectedMeasurementUnitCommand();
    EXPECT_TRUE(command->canExecute(QVariant::fromValue(SelectedDefaultMeasurementUnitEnum::Imperial)));
    EXPECT_FALSE(command->canExecute(QStringLiteral("inch")));
    EXPECT_FALSE(command->canExecute(7));
    command->execute(7);
    EXPECT_TRUE(dialog->IsUnitMetricSelected());
    Click("requestDefaultsOk");
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(result->Parameters.Value("Units"), QVariant("mm"));
}

TEST_F(RequestDefaultsModalTest, TheBackdropKeepsItOpenInBothThemesAndSizes) {
    culture = QStringLiteral("de_DE");
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        harness.Resize(size);
        Open();
        ASSERT_NE(dialog, nullptr);
        QQuickItem* card = harness.Find(QStringLiteral("RequestDefaultsModal"));
        ASSERT_NE(card, nullptr);
        const QColor panel = card->property("backgroundColor").value<QColor>();
        harness.ClickAt({5, 5});
        harness.Settle();
        EXPECT_FALSE(result.has_value());
        for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness.SetTheme(theme);
            harness.Screenshot(QStringLiteral("units-dialog-%1x%2-%3")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(theme == shell::AppTheme::Dark ? "dark" : "light"));
        }
        // The panel follows the theme with its texts, which stay readable on it.
        const QColor dark = card->property("backgroundColor").value<QColor>();
        EXPECT_NE(dark, panel);
        const QColor text = harness.Find(QStringLiteral("requestDefaultsTitle"))->property("color").value<QColor>();
        EXPECT_GT(std::abs(text.lightness() - dark.lightness()), 60);
        harness.SetTheme(shell::AppTheme::Light);
        Click("requestDefaultsOk");
        ASSERT_TRUE(WaitForResult());
    }
}

// Help mode inside the dialog: the help page shows above the dialog and its
// Close is reached by a click; the dialog is still there, and answers, after it.
TEST_F(RequestDefaultsModalTest, HelpOpensAboveTheDialogAndClosesByItsOwnButton) {
    using Layer = shell::NavigationService::Layer;
    Open();
    ASSERT_NE(dialog, nullptr);
    QTest::qWait(int(shell::ClickHandler::discardThresholdMilliseconds) + 50);
    Click("requestDefaultsHelp");
    ASSERT_TRUE(dialog->IsInHelpMode());
    Click("requestDefaultsMetric");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return harness.Navigation().Names(Layer::Popup) == QStringList{QStringLiteral("HelpButtonDialog")}; }, 5000));
    harness.Settle();
    QQuickItem* close = harness.Find(QStringLiteral("close"));
    ASSERT_NE(close, nullptr);
    harness.Screenshot(QStringLiteral("units-dialog-help-above"));
    harness.Click(close);
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().Names(Layer::Popup).isEmpty(); }, 3000))
        << "Close was under the dialog";
    harness.Settle();
    Click("requestDefaultsOk");
    ASSERT_TRUE(WaitForResult());
    EXPECT_FALSE(result->Dismissed);
}

// A live theme switch recolours the open dialog's help button with the rest of it.
TEST_F(RequestDefaultsModalTest, TheHelpButtonFollowsALiveThemeSwitch) {
    harness.SetTheme(shell::AppTheme::Dark);
    Open();
    ASSERT_NE(dialog, nullptr);
    QQuickItem* help = harness.Find(QStringLiteral("requestDefaultsHelp"));
    ASSERT_NE(help, nullptr);
    const QColor dark = help->property("color").value<QColor>();
    EXPECT_EQ(dark, shell::AppColors::GetColor(QStringLiteral("PanelBackground")));
    harness.SetTheme(shell::AppTheme::Light);
    harness.Settle();
    const QColor light = shell::AppColors::GetColor(QStringLiteral("PanelBackground"));
    ASSERT_NE(light, dark);
    EXPECT_EQ(help->property("color").value<QColor>(), light);
    harness.Screenshot(QStringLiteral("units-dialog-help-button-after-dark"));
    Click("requestDefaultsOk");
    ASSERT_TRUE(WaitForResult());
}

TEST_F(RequestDefaultsModalTest, WithoutAViewModelTheDialogShowsAndWarnsOfNothing) {
    QQmlComponent component(&harness.Engine());
    component.setData("import Stitchwork.Pages\nRequestDefaultsModal { vm: null }", {});
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(view, nullptr) << component.errorString().toStdString();
    view->setParentItem(harness.Window().contentItem());
    harness.Settle();
    Click("requestDefaultsMetric");
    Click("requestDefaultsOk");
    Click("requestDefaultsHelp");
    EXPECT_TRUE(harness.QmlWarnings().isEmpty()) << harness.QmlWarnings().join('\n').toStdString();
    view.reset();
    harness.Settle();
}

// Run by the next test in a process of its own with LANG and LC_ALL set.
TEST(RequestDefaultsModalSystem, ChildReadsTheSystemCulture) {
    if (qEnvironmentVariableIsEmpty(kChildMarker))
        GTEST_SKIP() << "runs in the child process only";
    shell::ClickHandler clicks;
    struct NoNavigation : shell::INavigationService {
        QCoro::Task<shell::NavigationResult> NavigateAsync(QString, shell::NavigationParameters, std::optional<bool>,
                                                           bool) override {
            co_return shell::NavigationResult{};
        }
        QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters) override {
            co_return shell::NavigationResult{};
        }
    } navigation;
    const RequestDefaultsModalViewModel vm(navigation, clicks);
    const bool expectImperial = qEnvironmentVariable(kChildMarker) == QLatin1String("inch");
    EXPECT_EQ(vm.IsUnitImperialSelected(), expectImperial) << QLocale::system().name().toStdString();
}

TEST(RequestDefaultsModalSystem, TheSystemCultureUnderASetLang) {
    if (!qEnvironmentVariableIsEmpty(kChildMarker))
        GTEST_SKIP() << "the parent's test";
    for (const auto& [lang, unit] : {std::pair{"en_US.UTF-8", "inch"}, std::pair{"en_CA.UTF-8", "mm"}}) {
        SCOPED_TRACE(lang);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_MESSAGES", "LC_NUMERIC", "LC_MEASUREMENT"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(lang));
        environment.insert(QString::fromLatin1(kChildMarker), QString::fromLatin1(unit));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=RequestDefaultsModalSystem.ChildReadsTheSystemCulture")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

} // namespace
