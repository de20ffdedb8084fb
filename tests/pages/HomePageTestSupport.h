#pragma once
// The crafting home page in a real offscreen window: the application's own
// row and layout, recording pages for where it leads (editor, vault, library,
// settings, the page below) or the application's editor, a recording
// recent-files region view, a units dialog the test answers (or the
// application's own), a picker returning the test's paths, and the real
// navigation, dialogs, alerts, project store and colours.
#include "PageNames.h"
#include "AlertAnswers.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "cloud/store/RecentFilesService.h"
#include "core/IPreferences.h"
#include "core/SystemClock.h"
#include "pages/home/CraftingMachineHomePageViewModel.h"
#include "editor/prepare/ObjectListModel.h"
#include "editor/viewmodel/ToolbarItems.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/navigation/NavigationService.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

const QString kProbes = QStringLiteral("Stitchwork.TestPages");
const QString kHomePage = QStringLiteral("CraftingMachineHomePage");

// Answers each pick with the next path the test queued (none: cancelled).
struct QueuedOpenPicker final : shell::IOpenFilePicker {
    std::deque<std::optional<QString>> answers;
    QStringList filters; // the choices each pick was asked with, joined
    std::optional<QString> PickOpenFile(const QString& name, const QStringList& choices) override {
        filters << name + choices.join(u',');
        if (answers.empty())
            return std::nullopt;
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class HomePageFixture {
public:
    using Registrations = testing_support::QuickHarness::Registrations;
    // "RequestDefaultsModal": a recording stand-in, or the application's row on its own layout.
    enum class UnitsDialog { StandIn, App };
    // "CraftingMachineCanvasPage": a recording page, or the application's editor.
    enum class Editor { Recording, App };
    // "RecentFilesViewModel": a recording stand-in, or the application's panel
    // (with the application's delete question and a recording new-canvas popup).
    enum class Recent { Recording, App };

    explicit HomePageFixture(QSize window = {1280, 800}, Registrations extra = {},
                             UnitsDialog unitsRow = UnitsDialog::StandIn, Editor editorRow = Editor::Recording,
                             Recent recentRow = Recent::Recording, QStringList appPages = {})
        : units(unitsRow), editor(editorRow), recentPanel(recentRow), appRows(std::move(appPages)) {
        harness = std::make_unique<testing_support::QuickHarness>(
            Table(), [this, extra](shell::ServiceRegistry& r, const QString& folder) {
                r.addInstance<shell::IOpenFilePicker>(picker);
                r.addInstance<shell::ClickHandler>(clicks);
                r.addInstance<shell::ICraftingLastUsedColors>(colours);
                cloud::RecentFilesContext context;
                context.rootFolder = folder + QStringLiteral("/store");
                context.clock = std::make_shared<core::SystemClock>();
                storeFolder = context.rootFolder;
                r.addInstance<cloud::IRecentFilesService>(
                    std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context));
                if (extra)
                    extra(r, folder);
            },
            window);
        Preferences().Set(QStringLiteral("DefaultDefined"), true);
    }

    core::IPreferences& Preferences() { return *harness->Registry().resolve<core::IPreferences>(); }

    // The home page over the start page; waits until its arrival has shown the recent files.
    editor::CraftingMachineHomePageViewModel* OpenHome(const shell::NavigationParameters& parameters = {},
                                                       bool waitForRecent = true) {
        EXPECT_TRUE(harness->Navigate(QStringLiteral("/NavigationPage/Start")).Success);
        const int recentBefore = recentCount;
        EXPECT_TRUE(harness->Navigate(kHomePage, parameters).Success);
        home = qobject_cast<editor::CraftingMachineHomePageViewModel*>(harness->Navigation().TopViewModel());
        if (waitForRecent) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return recentCount > recentBefore; }, 5000));
        }
        harness->Settle();
        return home;
    }

    // The shown element of an item in the left panel: the menu's ("menu_<class id>")
    // or the rail's ("rail_<class id>").
    QQuickItem* Entry(const QString& classId) const {
        for (const char* presentation : {"menu_", "rail_"}) {
            QQuickItem* item = harness->Find(QLatin1String(presentation) + classId);
            if (item && item->isVisible())
                return item;
        }
        return nullptr;
    }

    // Presses an item in the left panel; the guard's clock moves past the double-press window first.
    void Press(const QString& classId, bool later = true) {
        if (later)
            now += 1500;
        QQuickItem* item = Entry(classId);
        ASSERT_NE(item, nullptr) << classId.toStdString();
        harness->Click(item);
    }

    // Sends the item at index to the menu's command as the page would, past the guard.
    void Command(int index) {
        now += 1500;
        home->TopLeftBarSelectedCommand(home->TopLeftBarItemSource()->itemAt<editor::ToolbarItems>(std::size_t(index)));
    }

    // Answers every open alert with the next of answers ("alertAccept" or
    // "alertCancel"; cancel once they run out), keeping "title|message|buttons".
    // Waits up to waitMs for each of the first expected alerts, 300 ms for any further one.
    QStringList Alerts(int waitMs = 3000, QStringList answers = {}, int expected = 1) {
        return testing_support::AnswerAlerts(*harness, {std::move(answers), expected, waitMs, 300, &alertShot});
    }

    QStringList Pages() const { return harness->Navigation().Names(shell::NavigationService::Layer::Main); }
    bool WaitForPage(const QString& name, int ms = 5000) {
        return QTest::qWaitFor([&] { return harness->Navigation().CurrentPageName() == name; }, ms);
    }

    std::shared_ptr<QueuedOpenPicker> picker = std::make_shared<QueuedOpenPicker>();
    qint64 now = 0;
    std::shared_ptr<shell::ClickHandler> clicks = std::make_shared<shell::ClickHandler>([this] { return now; });
    std::shared_ptr<shell::CraftingLastUsedColors> colours = std::make_shared<shell::CraftingLastUsedColors>();
    QString storeFolder;
    QStringList log;
    // The recent-files region view last shown and how many were shown.
    QPointer<testpages::ProbeViewModel> recent;
    int recentCount = 0;
    QPointer<testpages::ProbeViewModel> unitsDialog;
    QPointer<testpages::ProbeViewModel> editorPage;
    editor::CraftingMachineHomePageViewModel* home = nullptr;
    QString alertShot;
    UnitsDialog units;
    Editor editor;
    Recent recentPanel;
    // Pages taken from the application's table instead of recording ones.
    QStringList appRows;
    QPointer<testpages::ProbeViewModel> emptyCanvas;
    std::unique_ptr<testing_support::QuickHarness> harness;

private:
    shell::NavigationTable Table() {
        shell::NavigationTable table;
        const shell::NavigationTable app = app::MakeNavigationTable();
        const auto* row = app.findPage(kHomePage);
        EXPECT_NE(row, nullptr);
        if (row)
            table.page(kHomePage, row->module, row->type, row->makeViewModel);
        auto probe = [this](const QString& name, QPointer<testpages::ProbeViewModel>* keep = nullptr) {
            return [this, name, keep](shell::ServiceRegistry&) {
                auto made = std::make_unique<testpages::ProbeViewModel>(name, log);
                if (keep)
                    *keep = made.get();
                return made;
            };
        };
        for (const char* name : {"Start", "CraftingMachineVaultPage", "CraftingMachineLibraryPage", "SettingsPage",
                                 "LoginPage", "AppIntroPage", "InsertImageWizardPage"}) {
            const QString page = QString::fromLatin1(name);
            if (const auto* row = app.findPage(page); row && appRows.contains(page))
                table.page(page, row->module, row->type, row->makeViewModel);
            else
                table.page(page, kProbes, "ProbePage", probe(page));
        }
        const auto* editorRow = app.findPage(kEditor);
        if (editor == Editor::App && editorRow)
            table.page(kEditor, editorRow->module, editorRow->type, editorRow->makeViewModel);
        else
            table.page(kEditor, kProbes, "ProbePage", probe(kEditor, &editorPage));
        if (const auto* panel = app.findRegionView(QStringLiteral("RecentFilesViewModel"));
            recentPanel == Recent::App && panel) {
            table.regionView(panel->name, panel->module, panel->type,
                             [this, make = panel->makeViewModel](shell::ServiceRegistry& r) {
                                 ++recentCount;
                                 return make(r);
                             });
            if (const auto* question = app.findDialog(QStringLiteral("CommonDialogView")))
                table.dialog(question->name, question->module, question->type, question->makeViewModel);
            table.popup(QStringLiteral("CraftingEmptyCanvas"), kProbes, "ProbePopup",
                        probe("CraftingEmptyCanvas", &emptyCanvas));
        } else {
            table.regionView(QStringLiteral("RecentFilesViewModel"), kProbes, "ProbePage",
                             [this](shell::ServiceRegistry&) {
                                 auto made = std::make_unique<testpages::ProbeViewModel>("Recent", log);
                                 recent = made.get();
                                 ++recentCount;
                                 return made;
                             });
        }
        const auto* unitsRow = app.findDialog(QStringLiteral("RequestDefaultsModal"));
        EXPECT_NE(unitsRow, nullptr);
        if (units == UnitsDialog::App && unitsRow)
            table.dialog(unitsRow->name, unitsRow->module, unitsRow->type, unitsRow->makeViewModel);
        else
            table.dialog(QStringLiteral("RequestDefaultsModal"), kProbes, "ProbeDialog", probe("Units", &unitsDialog));
        table.navigationContainer();
        return table;
    }
};

} // namespace
