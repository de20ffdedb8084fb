#pragma once
// The editor stand-in in a real offscreen window with the real desktop
// services, a real event aggregator and the real saved-machines list over the
// harness's temporary settings. Included by the desktop tests of this folder.
#include "PageNames.h"
#include "EditorStandIn.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/usb/PavonisUsbFactoryNull.h"
#include "shell/IMenuService.h"
#include "shell/IWindowCharListenerService.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/events/EventAggregator.h"
#include "shell/menu/RightClickEvent.h"
#include "shell/navigation/WindowServices.h"
#include "shell/platform/DesktopWindowServices.h"
#include "shell/platform/MenuService.h"
#include "shell/platform/WindowCharListenerService.h"
#include "shell/platform/WindowPointerListenerService.h"

#include <QWindow>

#include <QTest>
#include <gtest/gtest.h>

namespace {

using shell::AppMenuItem;
using testing_support::QuickHarness;
using testpages::EditorStandIn;


class DesktopTest : public ::testing::Test {
protected:
    DesktopTest() {
        events()->GetEvent<shell::RightClickEvent>().Subscribe(
            [this](const AppMenuItem& member) { published.push_back(member); });
    }

    static shell::NavigationTable Table() {
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        shell::NavigationTable table;
        table.page(kEditor, probes, "EditorStandInPage", [](shell::ServiceRegistry& r) {
            return std::make_unique<EditorStandIn>(r.resolve<shell::IMenuService>(),
                                                   r.tryResolve<cutter::ICraftingMachinesService>());
        });
        table.page("LoadingPage", probes, "PlainPage");
        table.page("Other", probes, "PlainPage");
        table.popup("Covering", probes, "ProbePopup", [](shell::ServiceRegistry&) {
            static QStringList log;
            return std::make_unique<testpages::ProbeViewModel>(QStringLiteral("Covering"), log);
        });
        table.navigationContainer();
        return table;
    }
    static void Register(shell::ServiceRegistry& r, const QString&) {
        r.addSingleton<shell::EventAggregator>(
            [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
        r.addSingleton<cutter::ICraftingMachinesService, cutter::CraftingMachinesService>(
            [](shell::ServiceRegistry& registry) {
                return std::make_shared<cutter::CraftingMachinesService>(
                    registry.resolve<core::IPreferences>(), std::make_shared<cutter::PavonisUsbFactoryNull>());
            });
    }

    // The editor as the only page of the navigation container.
    EditorStandIn* OpenEditor() {
        EXPECT_TRUE(harness.Navigate("/NavigationPage/" + kEditor).Success);
        return qobject_cast<EditorStandIn*>(harness.Navigation().TopViewModel());
    }

    std::shared_ptr<shell::EventAggregator> events() { return harness.Registry().resolve<shell::EventAggregator>(); }
    shell::DesktopWindowServices& desktop() { return harness.Services().Desktop(); }
    QWindow* window() { return &harness.Window(); }

    // Before the harness: the window's end may still publish.
    std::vector<AppMenuItem> published;
    QuickHarness harness{Table(), Register};
};

} // namespace
