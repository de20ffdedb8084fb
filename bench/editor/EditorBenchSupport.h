#pragma once
// A large design in the editor: the view model with its canvas controller on
// a 1280 x 752 dip view fitted to the sheet.
#include "cloud/store/RecentFilesService.h"
#include "core/InvariantNumber.h"
#include "core/SystemClock.h"
#include "document/CraftingDocument.h"
#include "document/PathElement.h"
#include "document/RootElement.h"
#include "editor/canvas/EditorCanvasController.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/navigation/INavigationService.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QTemporaryDir>

#include <memory>

namespace editor_bench {

// Nothing in the benchmarks navigates; view models only need a service to hold.
class NoNavigation final : public shell::INavigationService {
public:
    QCoro::Task<shell::NavigationResult> NavigateAsync(QString, shell::NavigationParameters, std::optional<bool>,
                                                       bool) override {
        co_return shell::NavigationResult::Ok();
    }
    QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters) override {
        co_return shell::NavigationResult::Ok();
    }
};

// count filled print and cut shapes of a few curves on a 3 mm grid over a 300 mm sheet.
inline std::shared_ptr<document::CraftingDocument> Design(int count) {
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->SetupEmptyDocument(300, 300);
    auto& root = dynamic_cast<document::RootElement&>(*doc->RootElement());
    for (int i = 0; i < count; ++i) {
        const float x = float(i % 98) * 3 + 2, y = float(i / 98) * 3 + 2;
        auto path = std::make_unique<document::PathElement>();
        path->SetPathD("M" + core::formatFloat(x) + " " + core::formatFloat(y) +
                       " c 0.5 -0.5 1.5 -0.5 2 0 l 0 2 q -1 0.6 -2 0 z");
        path->SetPathType(i % 2 ? document::CraftingPathType::cut : document::CraftingPathType::print);
        path->SetFill(document::CraftingDocumentRGB{200, 30, 30});
        root.Add(std::move(path));
    }
    return doc;
}

// The editor's services over preferences and a local project store in dir.
inline editor::EditorServices ServicesWithStore(const QTemporaryDir& dir) {
    cloud::RecentFilesContext context;
    context.rootFolder = dir.filePath(QStringLiteral("store"));
    context.clock = std::make_shared<core::SystemClock>();
    editor::EditorServices services;
    services.preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
    services.recentFiles = std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context);
    return services;
}

struct Editor {
    explicit Editor(int count) : vm(editor::EditorServices{}) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"),
                       QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(Design(count))));
        vm.Initialize(parameters);
        controller.SetViewModel(&vm);
        controller.SetViewSize(QSizeF(1280, 752));
        controller.ZoomToCanvas();
    }
    editor::CraftingMachineCanvasPageViewModel vm;
    editor::EditorCanvasController controller;
};

// What the whole editor page reaches beyond the page services: events, the
// message centre and a local project store in dir.
inline void AddEditorPageServices(shell::ServiceRegistry& r, const QTemporaryDir& dir) {
    r.addSingleton<shell::EventAggregator>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
    r.addSingleton<shell::MessageCenter>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::MessageCenter>(); });
    r.addInstance<cloud::IRecentFilesService>(ServicesWithStore(dir).recentFiles);
}

} // namespace editor_bench
