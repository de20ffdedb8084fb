#pragma once
// The editor's view model for the toolbar and menu tests: real preferences,
// texts, events and local store over a temporary folder. Commands whose
// features come with later work are recorded by name instead of run.
#include "EditorTestSupport.h"

#include "cloud/store/RecentFilesService.h"
#include "core/SystemClock.h"
#include "cutter/machines/ICraftingMachinesService.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QCoro/QCoroTask>
#include <QTest>

namespace {

#define STITCHWORK_RECORD(name)                                                                                        \
    void name() override { calls << QStringLiteral(#name); }
#define STITCHWORK_RECORD_TASK(name)                                                                                   \
    QCoro::Task<> name() override {                                                                                    \
        calls << QStringLiteral(#name);                                                                                \
        co_return;                                                                                                     \
    }

class RecordingViewModel : public editor::CraftingMachineCanvasPageViewModel {
public:
    using editor::CraftingMachineCanvasPageViewModel::CraftingMachineCanvasPageViewModel;

    QStringList calls;

    STITCHWORK_RECORD(OnAddLettering)
    STITCHWORK_RECORD(OnCuttingMachineButton)
    STITCHWORK_RECORD(HomeButtonClickCommand)
    STITCHWORK_RECORD_TASK(OnAddBorders)
    STITCHWORK_RECORD_TASK(OnInsertShape)
    STITCHWORK_RECORD_TASK(OnInsertSampleDesign)
    STITCHWORK_RECORD_TASK(OnInsertFromDeviceAsync)
    STITCHWORK_RECORD_TASK(OnInsertFromVaultAsync)
    STITCHWORK_RECORD_TASK(OnInsertFromLibraryAsync)
    void OnInsertLine(bool horizontal) override {
        calls << QStringLiteral("OnInsertLine(%1)").arg(horizontal ? "horizontal" : "vertical");
    }
    QCoro::Task<bool> OnFileRename() override {
        calls << QStringLiteral("OnFileRename");
        co_return true;
    }
    QCoro::Task<> OnHomeButtonClickCommand(bool exit) override {
        calls << QStringLiteral("OnHomeButtonClickCommand(%1)").arg(exit ? "exit" : "home");
        co_return;
    }
    QCoro::Task<> NavigateToPageAsync(QString name) override {
        calls << QStringLiteral("NavigateToPageAsync(%1)").arg(name);
        co_return;
    }
    void OnHelpSelectCommand(const QString& topic) override { calls << QStringLiteral("help:") + topic; }

    QStringList TakeCalls() { return std::exchange(calls, {}); }
};

#undef STITCHWORK_RECORD
#undef STITCHWORK_RECORD_TASK

struct ToolbarFixture {
    QTemporaryDir dir;
    std::shared_ptr<shell::SettingsPreferences> preferences =
        std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
    std::shared_ptr<shell::RemoteConfigStatic> config = std::make_shared<shell::RemoteConfigStatic>();
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, nullptr);
    std::shared_ptr<shell::EventAggregator> events = std::make_shared<shell::EventAggregator>();
    std::shared_ptr<cloud::RecentFilesService> store = MakeStore();
    // None: no machine service (a test sets one and makes the view model again).
    std::shared_ptr<cutter::ICraftingMachinesService> machines;
    std::unique_ptr<RecordingViewModel> vm = Make();
    // The guards read this clock (milliseconds); tests move it past them.
    qint64 now = 1'000'000;

    ToolbarFixture() {
        shell::ClickHandler::Instance() = shell::ClickHandler([this] { return now; });
        editor::CraftingToolbars::TopLeftBarClickHandler() = shell::ClickHandler([this] { return now; });
    }
    ~ToolbarFixture() {
        // Commands that write the clipboard file finish before the view model goes.
        QTest::qWait(30);
        shell::ClickHandler::Instance() = shell::ClickHandler();
        editor::CraftingToolbars::TopLeftBarClickHandler() = shell::ClickHandler();
        shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;
    }

    std::shared_ptr<cloud::RecentFilesService> MakeStore() {
        cloud::RecentFilesContext context;
        context.rootFolder = dir.filePath(QStringLiteral("LocalState"));
        context.clock = std::make_shared<core::SystemClock>();
        return std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context);
    }
    std::unique_ptr<RecordingViewModel> Make() {
        editor::EditorServices services;
        services.preferences = preferences;
        services.i18n = i18n;
        services.events = events;
        services.recentFiles = store;
        services.machines = machines;
        return std::make_unique<RecordingViewModel>(std::move(services));
    }
    void Open(std::shared_ptr<document::ICraftingDocument> doc) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(doc));
        vm->Initialize(parameters);
    }
    document::ICraftingDocument& Doc() { return *vm->CraftingDocument(); }
    // A second past the guards.
    void Later() { now += 1001; }

    static editor::ToolbarItems* Item(editor::ObjectListModel* list, const char* id) {
        return editor::CraftingToolbars::FindItem(list, QLatin1String(id));
    }
    editor::ToolbarItems* Toolbar(const char* id) {
        for (editor::ObjectListModel* list :
             {vm->Toolbars()->SelectionToolgroupItemSource(), vm->Toolbars()->ClipboardToolgroupItemSource(),
              vm->Toolbars()->FinalToolgroupItemSource()}) {
            if (editor::ToolbarItems* item = Item(list, id))
                return item;
        }
        return nullptr;
    }
    editor::ToolbarItems* Zoom(const char* id) { return Item(vm->Toolbars()->ZoomToolbarItemSource(), id); }
    editor::ToolbarItems* TopLeft(const char* id) { return Item(vm->Toolbars()->TopLeftBarItemSource(), id); }
    editor::ToolbarItems* TopRight(const char* id) { return Item(vm->Toolbars()->TopRightBarItemSource(), id); }
    QString SelectedToolbarId() const {
        return vm->Toolbars()->SelectedToolbarItem() ? vm->Toolbars()->SelectedToolbarItem()->ItemClassID() : QString();
    }
    editor::SubMenuItem* Entry(int row) {
        return vm->Toolbars()->SubMenuItemSource()->itemAt<editor::SubMenuItem>(row);
    }
    // Chooses a flyout entry and lets the command finish.
    void Choose(editor::SubMenuItem* entry) {
        QCoro::waitFor(vm->Toolbars()->OnSubMenuItemCommandAsync(entry));
        Later();
    }
};

// Three squares, apart, and a lettering.
inline std::string ThreeSquares() {
    return Path("cut", "M10 10 L30 10 L30 30 L10 30 Z", "name=\"A\"") +
           Path("cut", "M50 60 L70 60 L70 80 L50 80 Z", "name=\"B\"") +
           Path("cut", "M150 20 L170 20 L170 40 L150 40 Z", "name=\"C\"");
}

} // namespace
