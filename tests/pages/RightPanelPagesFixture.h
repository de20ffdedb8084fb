#pragma once
// The editor page for the right panel's output, view, transform and
// no-selection pages: the real editor view model and document, temporary
// settings, the real machines service over those settings (machines saved as
// JSON under "CraftingMachines"), and recording pages under the names the
// pages' buttons lead to (machine pages, the prepare popup, help).
#include "AppTableSupport.h"
#include "EditorPageFixture.h"
#include "ProbeViewModel.h"

#include "core/IPreferences.h"
#include "cutter/discovery/ReachableDevices.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/usb/PavonisUsbFactoryNull.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/theme/AppTheme.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace testing_support {

// Two squares on the sheet; "cut" paths unless told otherwise.
inline std::string Square(int left, int top, int side, const char* type = "cut") {
    const std::string l = std::to_string(left), t = std::to_string(top), r = std::to_string(left + side),
                      b = std::to_string(top + side);
    return std::string("<path crafting-type=\"") + type +
           "\" fill=\"none\" stroke=\"#2040d0\" stroke-width=\"1\" material-color=\"#ffffff\" d=\"M" + l + " " + t +
           " L" + r + " " + t + " L" + r + " " + b + " L" + l + " " + b + " Z\" />";
}

// What the recording pages write; it outlives the window, whose pages go last.
struct RecordedPages {
    QStringList log;
    std::map<std::string, testpages::ProbeViewModel*> opened;
};

class RightPanelPagesTest : protected RecordedPages, public EditorPageTest {
protected:
    // Rows the pages lead to, as recording pages and popups.
    static constexpr const char* kProbePages[] = {"ManageMachines", "NewConnection", "HelpButtonDialog"};
    static constexpr const char* kProbePopups[] = {"PrepareProjectPopup", "CraftingMachineInformationPopup",
                                                   "CraftingFirmwareUpdatePopup"};

    RightPanelPagesTest()
        : EditorPageTest(
              [](shell::ServiceRegistry& r, const QString& dataFolder) {
                  RegisterEditorServices(r, dataFolder);
                  r.addSingleton<cutter::ICraftingMachinesService, cutter::CraftingMachinesService>(
                      [](shell::ServiceRegistry& registry) {
                          return std::make_shared<cutter::CraftingMachinesService>(
                              registry.resolve<core::IPreferences>(), std::make_shared<cutter::PavonisUsbFactoryNull>());
                      });
                  r.addInstance<shell::ICraftingLastUsedColors>(std::make_shared<shell::CraftingLastUsedColors>());
                  r.addSingleton<cutter::ReachableDevices>(
                      [](shell::ServiceRegistry&) { return std::make_shared<cutter::ReachableDevices>(nullptr); });
              },
              Table()) {
        // The view model's tap guards read the test's clock.
        shell::ClickHandler::Instance() = shell::ClickHandler([this] { return now; });
        harness.SetLanguage(QStringLiteral("en"));
        // The first arrival would show the help information over the page.
        Preferences()->Set(QStringLiteral("HelpInfoPopupShown"), true);
    }
    ~RightPanelPagesTest() override { shell::ClickHandler::Instance() = shell::ClickHandler(); }

    shell::NavigationTable Table() {
        QStringList names;
        for (const char* name : kProbePages)
            names << QString::fromLatin1(name);
        for (const char* name : kProbePopups)
            names << QString::fromLatin1(name);
        shell::NavigationTable table = AppTableWithout(names);
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        for (const char* name : kProbePages)
            table.page(QString::fromLatin1(name), probes, QStringLiteral("ProbePage"), Probe(name));
        for (const char* name : kProbePopups)
            table.popup(QString::fromLatin1(name), probes, QStringLiteral("ProbePopup"), Probe(name));
        return table;
    }
    shell::NavigationTable::ViewModelFactory Probe(const char* name) {
        return [this, name](shell::ServiceRegistry&) {
            auto probe = std::make_unique<testpages::ProbeViewModel>(QString::fromLatin1(name), log);
            opened[name] = probe.get();
            return probe;
        };
    }

    std::shared_ptr<core::IPreferences> Preferences() { return harness.Registry().resolve<core::IPreferences>(); }
    std::shared_ptr<cutter::ICraftingMachinesService> Machines() {
        return harness.Registry().resolve<cutter::ICraftingMachinesService>();
    }
    void SaveMachines(const QString& json) {
        if (!json.isEmpty())
            Preferences()->Set(QStringLiteral("CraftingMachines"), json);
    }

    // How often a recording page or popup was opened.
    int Opened(const char* name) const { return static_cast<int>(log.count(QString::fromLatin1(name) + " Initialize")); }
    // Back from the top page or popup to the editor.
    void Back() {
        bool back = false;
        harness.Navigation().GoBackAsync().then([&back](shell::NavigationResult) { back = true; });
        EXPECT_TRUE(QTest::qWaitFor([&back] { return back; }, 3000));
        harness.Settle();
    }
    // Past the view model's double-tap guard.
    void NextTap() { now += 2000; }

    QQuickItem* Item(const char* name) const {
        QQuickItem* shown = harness.FindShown(QString::fromLatin1(name));
        return shown ? shown : harness.Find(QString::fromLatin1(name));
    }
    // Scrolls the page holding the item until the item shows whole, as a user would.
    void Reveal(QQuickItem* item) {
        for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            QQuickItem* flickable = up;
            const QRectF inView = item->mapRectToItem(flickable, QRectF(0, 0, item->width(), item->height()));
            const double contentY = flickable->property("contentY").toDouble();
            double target = contentY;
            if (inView.bottom() > flickable->height())
                target += inView.bottom() - flickable->height() + 16;
            if (inView.top() + (target - contentY) < 0)
                target = contentY + inView.top() - 16;
            const double most = std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height());
            flickable->setProperty("contentY", std::clamp(target, 0.0, most));
            harness.Settle();
            return;
        }
    }
    void Click(const char* name) {
        QQuickItem* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        Reveal(item);
        harness.Click(item);
        harness.Settle();
    }
    // Clicks the item, selects its text and types a new one, taken with Enter.
    void TypeInto(QQuickItem* input, const QString& text) {
        ASSERT_NE(input, nullptr);
        Reveal(input);
        QQuickItem* entry = harness.Find(QStringLiteral("Text"), input);
        harness.Click(entry ? entry : input);
        QTest::keyClick(&harness.Window(), Qt::Key_A, Qt::ControlModifier);
        harness.Type(text);
        QTest::keyClick(&harness.Window(), Qt::Key_Return);
        harness.Settle();
    }
    // The text an input shows.
    QString TextIn(QQuickItem* input) const {
        QQuickItem* entry = harness.Find(QStringLiteral("Text"), input);
        return (entry ? entry : input)->property("text").toString();
    }
    // A theme colour as the page's QML reads it.
    QColor ThemeColor(QQuickItem* item, const char* key) {
        QQmlExpression expression(qmlContext(item), item, QStringLiteral("Theme.") + QLatin1String(key));
        return expression.evaluate().value<QColor>();
    }
    // A row of the open picker dialog by its text; null when none shows it.
    QQuickItem* PickerRow(const QString& text) {
        for (int i = 0; i < 40; ++i) {
            QQuickItem* row = harness.Find(QStringLiteral("row_%1").arg(i));
            if (!row)
                return nullptr;
            QQuickItem* label = harness.Find(QStringLiteral("RowText"), row);
            if (label && label->property("text").toString() == text)
                return row;
        }
        return nullptr;
    }
    // Opens the picker and chooses the row showing the text.
    void Choose(const char* picker, const QString& text) {
        Click(picker);
        ASSERT_TRUE(QTest::qWaitFor([&] { return PickerRow(text) != nullptr; }, 3000)) << text.toStdString();
        harness.Settle();
        harness.Click(PickerRow(text));
        harness.Settle();
        NextTap();
    }
    // Screenshots of the open page in both themes at two window sizes.
    void Shots(const QString& name) {
        for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
            harness.Resize(size);
            for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
                harness.SetTheme(theme);
                Shot(QStringLiteral("%1-%2-%3x%4")
                         .arg(name, theme == shell::AppTheme::Light ? QStringLiteral("light") : QStringLiteral("dark"))
                         .arg(size.width())
                         .arg(size.height()));
            }
        }
        harness.SetTheme(shell::AppTheme::Light);
        harness.Resize({1280, 800});
        harness.Settle();
    }

    qint64 now = 1'000'000;
};

} // namespace testing_support
