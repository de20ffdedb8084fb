#pragma once
// The editor page offscreen on a small design: navigation with the design,
// the canvas and its view model, waiting until the canvas shows it all, and
// what panel tests read off the page.
#include "AppTableSupport.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "core/IPreferences.h"
#include "cloud/store/RecentFilesService.h"
#include "core/SystemClock.h"
#include "document/CraftingDocument.h"
#include "document/UndoRedoManager.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/platform/AppFileService.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace testing_support {

// A design read from kyx text: these elements on a sheet of the given size in millimetres.
inline std::shared_ptr<document::ICraftingDocument> KyxDesign(const std::string& elements, int widthMm = 300,
                                                              int heightMm = 200) {
    const std::string w = std::to_string(widthMm), h = std::to_string(heightMm);
    std::istringstream stream("<kyx version=\"1.0\" width=\"" + w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w +
                              " " + h + "\" xmlns=\"http://www.w3.org/2000/svg\">" + elements + "</kyx>");
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

// What an editor reaches beyond the harness's services: events, the message
// centre, the local project store under dataFolder/store and, given the
// system's save dialog, the file service.
inline void RegisterEditorServices(shell::ServiceRegistry& r, const QString& dataFolder,
                                   std::shared_ptr<shell::ISaveFilePicker> savePicker = nullptr) {
    r.addSingleton<shell::EventAggregator>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
    r.addSingleton<shell::MessageCenter>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::MessageCenter>(); });
    cloud::RecentFilesContext context;
    context.rootFolder = dataFolder + "/store";
    context.clock = std::make_shared<core::SystemClock>();
    r.addInstance<cloud::IRecentFilesService>(
        std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context));
    if (savePicker)
        r.addInstance<shell::IAppFileService>(std::make_shared<shell::AppFileService>(std::move(savePicker)));
}

// Opens the right panel's page of a top-right tab ("EditButton", "MultiplyButton",
// "ViewButton", "OutputButton") with a click on the tab and waits out its fade.
inline bool OpenRightPanelPage(QuickHarness& harness, const char* tab) {
    QQuickItem* button = harness.Find(QStringLiteral("bar_") + QLatin1String(tab));
    QQuickItem* panel = harness.Find(QStringLiteral("rightPanel"));
    if (!button || !panel)
        return false;
    harness.Click(button);
    const bool open = QTest::qWaitFor([panel] { return panel->isVisible() && panel->opacity() == 1.0; }, 2000);
    harness.Settle();
    return open;
}

// Scrolls the tool column until the button of the item shows whole: in a
// short window the column scrolls, and offscreen its Flickable takes no wheel.
inline void ShowToolButton(QuickHarness& harness, const char* classId) {
    QQuickItem* column = harness.Find(QStringLiteral("scrollView"), harness.Find(QStringLiteral("toolBar")));
    QQuickItem* button = harness.Find(QStringLiteral("bar_") + QLatin1String(classId), column);
    ASSERT_TRUE(column && button) << classId;
    const double bottom = button->mapToItem(column, QPointF(0, button->height())).y();
    if (bottom > column->height())
        column->setProperty("contentY", column->property("contentY").toDouble() + bottom - column->height());
    harness.Settle();
}

// The application's table with a recording page as the help page: each help
// request makes one, which help then points at.
inline shell::NavigationTable TableWithHelpProbe(QStringList& log, testpages::ProbeViewModel*& help) {
    shell::NavigationTable table = AppTableWithout({QStringLiteral("HelpButtonDialog")});
    table.page(QStringLiteral("HelpButtonDialog"), QStringLiteral("Stitchwork.TestPages"), QStringLiteral("ProbePage"),
               [&log, &help](shell::ServiceRegistry&) {
                   auto vm = std::make_unique<testpages::ProbeViewModel>("Help", log);
                   help = vm.get();
                   return vm;
               });
    return table;
}

// The topic the help page was opened with (empty when none opened within 3 s);
// the page is closed again, and help forgotten with it.
inline QString ShownHelpTopic(QuickHarness& harness, testpages::ProbeViewModel*& help) {
    if (!QTest::qWaitFor([&help] { return help != nullptr; }, 3000))
        return QString();
    const QString topic = help->lastParameters.GetValue<QString>(QStringLiteral("HelpButtonDialogIdUrlKey"));
    help = nullptr;
    bool back = false;
    harness.Navigation().GoBackAsync().then([&back](shell::NavigationResult) { back = true; });
    EXPECT_TRUE(QTest::qWaitFor([&back] { return back; }, 3000));
    harness.Settle();
    return topic;
}

class EditorPageTest : public ::testing::Test {
protected:
    explicit EditorPageTest(QuickHarness::Registrations extra = {},
                            shell::NavigationTable table = app::MakeNavigationTable())
        : harness(std::move(table), std::move(extra)) {
        // The once-per-installation help notice would cover the page.
        harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), true);
    }

    // Opens the editor on the design and waits for its first full frame.
    void Open(std::shared_ptr<document::ICraftingDocument> design) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(std::move(design)));
        ASSERT_TRUE(harness.Navigate(QStringLiteral("CraftingMachineCanvasPage"), parameters).Success);
        ASSERT_TRUE(Canvas());
        Settle();
    }
    bool OpenRightPanelPage(const char* tab) { return testing_support::OpenRightPanelPage(harness, tab); }
    editor::EditorCanvasItem* Canvas() { return qobject_cast<editor::EditorCanvasItem*>(harness.Find("CanvasView")); }
    editor::CraftingMachineCanvasPageViewModel* Vm() { return Canvas() ? Canvas()->ViewModel() : nullptr; }
    document::ICraftingDocument& Doc() { return *Vm()->CraftingDocument(); }
    // Until every visible tile is current and shown, and the ring is drawn.
    void Settle() {
        editor::EditorCanvasItem* canvas = Canvas();
        EXPECT_TRUE(QTest::qWaitFor(
            [canvas] { return canvas->LandedRenders() > 0 && !canvas->IsRendering() && canvas->Renderer().Idle(); },
            30000));
    }

    // A bar's button on the page on screen: an earlier editor's page may still be in the scene.
    QQuickItem* Button(const char* classId) {
        const QString name = QStringLiteral("bar_") + QLatin1String(classId);
        for (QQuickItem* up = Canvas(); up; up = up->parentItem())
            if (QQuickItem* found = harness.Find(name, up))
                return found;
        return nullptr;
    }
    int Undos() { return Doc().UndoRedoManager().UndoCount(); }
    static bool Shown(const QQuickItem* item) { return item && item->isVisible(); }
    bool Shown(const char* objectName) const { return Shown(harness.Find(QString::fromLatin1(objectName))); }
    QString TextOf(const char* objectName) const {
        return harness.Find(QString::fromLatin1(objectName))->property("text").toString();
    }
    // Saves the page once the canvas and the window have settled.
    void Shot(const QString& name) {
        Settle();
        harness.Settle();
        harness.Screenshot(name);
    }

    QuickHarness harness;
};

} // namespace testing_support
