// The saved machines' view model on the real machines service over the
// window's preferences, with the window's real dialog and navigation services.
#include "AppTableSupport.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "core/CompletionSource.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "pages/machines/DefaultMachineScroll.h"
#include "pages/machines/ManageMachinesViewModel.h"
#include "shell/dialogs/DialogService.h"
#include "shell/navigation/NavigationService.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using cutter::CraftingMachinesItem;
using cutter::CraftingMachinesItemPtr;
using pages::ManageMachinesViewModel;
using shell::ServiceRegistry;
using testing_support::QuickHarness;

namespace {

using Text = std::optional<QString>;

// A navigation whose page opens only once the test lets it; help and the rest go to the window.
struct HeldNavigation final : shell::INavigationService {
    explicit HeldNavigation(shell::INavigationService& real) : real(real) {}
    QCoro::Task<shell::NavigationResult> NavigateAsync(QString name, shell::NavigationParameters parameters,
                                                       std::optional<bool> modal, bool animated) override {
        navigated << name;
        if (held)
            co_await gate.Wait();
        co_return co_await real.NavigateAsync(std::move(name), std::move(parameters), modal, animated);
    }
    QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters parameters) override {
        return real.GoBackAsync(std::move(parameters));
    }
    shell::INavigationService& real;
    bool held = false;
    core::CompletionSource<bool> gate;
    QStringList navigated;
};

class ManageMachinesVM : public ::testing::Test {
protected:
    void SetUp() override {
        shell::NavigationTable table = AppTableWithout({QStringLiteral("NewConnection"), QStringLiteral("HelpButtonDialog")});
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        for (const char* name : {"Opener", "NewConnection", "HelpButtonDialog"})
            table.page(name, probes, "ProbePage", [this, name](ServiceRegistry&) {
                auto probe = std::make_unique<testpages::ProbeViewModel>(QString::fromLatin1(name), log);
                opened[QString::fromLatin1(name)] = probe.get();
                return probe;
            });
        harness = std::make_unique<QuickHarness>(std::move(table), [this](ServiceRegistry& r, const QString&) {
            r.addSingleton<cutter::ICraftingMachinesService>([this](ServiceRegistry& s) {
                service = std::make_shared<cutter::CraftingMachinesService>(s.resolve<core::IPreferences>(), nullptr);
                return service;
            });
            r.addInstance<shell::ClickHandler>(clicks);
        });
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/Opener")).Success);
        harness->Registry().resolve<cutter::ICraftingMachinesService>();
        navigation = std::make_shared<HeldNavigation>(harness->Navigation());
    }
    std::unique_ptr<ManageMachinesViewModel> Make() {
        auto vm = std::make_unique<ManageMachinesViewModel>(
            harness->Registry().resolve<shell::IAnalytics>(), harness->Registry().resolve<shell::IDialogService>(),
            service, navigation, *clicks);
        vm->Initialize({});
        return vm;
    }
    CraftingMachinesItemPtr Add(Text name, Text accessPoint, QString mac) {
        CraftingMachinesItem item;
        item.SetMachineName(std::move(name));
        item.SetAccessPointName(std::move(accessPoint));
        item.SetMacAddress(mac);
        item.SetLastKnownIPAddress(QStringLiteral("127.9.85.1"));
        item.SetConnectionType(cutter::CraftingMachineConnectionType::wifi);
        const CraftingMachinesItemPtr stored = service->AddOrMergeMachine(item);
        service->ReplaceMachine(stored);
        return stored;
    }
    // What a new service reads from the preferences.
    std::vector<CraftingMachinesItemPtr> Stored() {
        return cutter::CraftingMachinesService(harness->Registry().resolve<core::IPreferences>(), nullptr).Machines();
    }
    // A dialog's own view model, opened with the machine; counts its close requests.
    std::unique_ptr<ManageMachinesViewModel> Dialog(const CraftingMachinesItemPtr& machine, int* closes) {
        auto dialog = Make();
        dialog->RequestClose = [closes](const shell::NavigationParameters& p) {
            EXPECT_EQ(p.Count(), 0);
            ++*closes;
        };
        dialog->OnDialogOpened({{QStringLiteral("SelectedMachineItem"), QVariant::fromValue(machine)}});
        return dialog;
    }

    QStringList log;
    std::map<QString, testpages::ProbeViewModel*> opened;
    std::unique_ptr<QuickHarness> harness;
    std::shared_ptr<cutter::CraftingMachinesService> service;
    std::shared_ptr<HeldNavigation> navigation;
    qint64 now = 1'000'000;
    std::shared_ptr<shell::ClickHandler> clicks = std::make_shared<shell::ClickHandler>([this] { return now; });
};

} // namespace

TEST_F(ManageMachinesVM, ReloadSelectsTheFlaggedMachineTheLaterOfTwo) {
    auto vm = Make();
    vm->GetAvailableMachines();
    EXPECT_EQ(vm->MachinesModel()->rowCount(), 0);
    EXPECT_FALSE(vm->IsRenameAndDeleteBtnEnabled());

    const auto a = Add("A", std::nullopt, "AA:00:00:00:00:01");
    const auto b = Add("B", std::nullopt, "AA:00:00:00:00:02");
    const auto c = Add("C", std::nullopt, "AA:00:00:00:00:03");
    vm->GetAvailableMachines();
    EXPECT_EQ(vm->MachinesModel()->rowCount(), 3);
    EXPECT_EQ(vm->MachinesModel()->Items()[0], a) << "the service's own records";
    EXPECT_EQ(vm->SelectedMachineItem(), nullptr);
    EXPECT_FALSE(vm->IsRenameAndDeleteBtnEnabled());

    b->SetIsSelected(true);
    vm->GetAvailableMachines();
    EXPECT_EQ(vm->SelectedMachineItem(), b);
    EXPECT_TRUE(vm->IsRenameAndDeleteBtnEnabled());

    a->SetIsSelected(true);
    c->SetIsSelected(true);
    vm->GetAvailableMachines();
    EXPECT_EQ(vm->SelectedMachineItem(), c);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(c->IsSelected());

    vm->OnNavigatedFrom({});
    EXPECT_FALSE(c->IsSelected()) << "leaving clears the flags";
}

TEST_F(ManageMachinesVM, RenameAndDeleteNeedASelectionAndRestWhileADialogIsOpen) {
    const auto a = Add("A", std::nullopt, "AA:00:00:00:00:01");
    auto vm = Make();
    vm->GetAvailableMachines();
    vm->RenameMachineCommand();
    EXPECT_TRUE(harness->Services().Dialogs().OpenDialogs().isEmpty()) << "nothing selected: nothing opens";

    vm->MachineItemTappedCmd(QVariant::fromValue(a));
    EXPECT_TRUE(vm->IsRenameAndDeleteBtnEnabled());
    EXPECT_TRUE(a->IsSelected());
    for (const char* dialog : {"RenameMachineView", "DeleteMachineConfirmationView"}) {
        SCOPED_TRACE(dialog);
        const bool rename = qstrcmp(dialog, "RenameMachineView") == 0;
        rename ? vm->RenameMachineCommand() : vm->DeleteMachineCommand();
        harness->Settle();
        EXPECT_EQ(harness->Services().Dialogs().OpenDialogs(), QStringList(dialog));
        EXPECT_FALSE(vm->IsRenameAndDeleteBtnEnabled());
        auto* open = qobject_cast<ManageMachinesViewModel*>(harness->Services().Dialogs().TopViewModel());
        ASSERT_NE(open, nullptr);
        EXPECT_NE(open, vm.get()) << "a view model of its own";
        EXPECT_EQ(open->SelectedMachineItem(), a);
        open->CloseRenameDialogCmd(rename ? 0 : -1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Services().Dialogs().OpenDialogs().isEmpty(); }, 3000));
        EXPECT_TRUE(vm->IsRenameAndDeleteBtnEnabled()) << "reloaded, still selected";
        EXPECT_EQ(vm->SelectedMachineItem(), a);
    }
}

TEST_F(ManageMachinesVM, CloseCodesRenameDeleteOrLeaveTheMachine) {
    struct Row {
        const char* name;
        Text machineName, accessPoint;
        int code;
        Text typed;              // none: the dialog's own start text
        const char* shownFirst;  // the dialog's start text
        bool closes;
        Text storedName;         // what MachineName holds afterwards
        Text storedAccessPoint;
        bool deleted;
    };
    const Row rows[] = {
        {"rename cancelled", "Old", std::nullopt, 0, "New", "Old", true, "Old", std::nullopt, false},
        {"renamed", "Old", std::nullopt, 1, "New", "Old", true, "New", std::nullopt, false},
        {"renamed, access point only", std::nullopt, "pavonis_a1b2", 1, "Studio", "pavonis_a1b2", true, "Studio",
         "pavonis_a1b2", false},
        {"renamed, no names", std::nullopt, std::nullopt, 1, std::nullopt, "???", true, "???", std::nullopt, false},
        {"empty name", "Old", std::nullopt, 1, "", "Old", true, "Old", std::nullopt, false},
        {"delete cancelled", "Old", std::nullopt, -1, std::nullopt, "Old", true, "Old", std::nullopt, false},
        {"deleted", "Old", std::nullopt, 2, std::nullopt, "Old", true, "Old", std::nullopt, true},
        {"unknown code", "Old", std::nullopt, 5, "New", "Old", false, "Old", std::nullopt, false},
    };
    int mac = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString address = QStringLiteral("a4:c1:38:0f:22:%1").arg(++mac, 2, 10, QLatin1Char('0'));
        const auto machine = Add(row.machineName, row.accessPoint, address);
        auto page = Make();
        page->GetAvailableMachines();
        page->MachineItemTappedCmd(QVariant::fromValue(machine));
        int closes = 0;
        auto dialog = Dialog(machine, &closes);
        EXPECT_EQ(dialog->MachineName(), row.shownFirst);
        if (row.typed)
            dialog->SetMachineName(*row.typed);
        dialog->CloseRenameDialogCmd(row.code);
        EXPECT_EQ(closes, row.closes ? 1 : 0);
        page->GetAvailableMachines();

        std::optional<CraftingMachinesItemPtr> stored;
        for (const auto& m : Stored())
            if (m->MacAddress() == address)
                stored = m;
        EXPECT_EQ(!stored, row.deleted);
        EXPECT_EQ(page->SelectedMachineItem() == nullptr, row.deleted) << "what stays selected";
        if (!stored)
            continue;
        EXPECT_EQ((*stored)->MachineName(), row.storedName);
        EXPECT_EQ((*stored)->AccessPointName(), row.storedAccessPoint);
        EXPECT_EQ(machine->MachineName(), row.storedName) << "the service's own record";
    }

    // The name given to an access-point-only cutter outlives its next discovery.
    const auto found = std::make_shared<CraftingMachinesItem>();
    found->SetMacAddress(QStringLiteral("a4:c1:38:0f:22:03"));
    found->SetLastKnownIPAddress(QStringLiteral("127.9.85.7"));
    found->SetAccessPointNameFromMacAddress();
    found->SetConnectionType(cutter::CraftingMachineConnectionType::wifi);
    const auto merged = service->AddOrMergeMachine(*found);
    service->ReplaceMachine(merged);
    EXPECT_EQ(merged->DisplayName(), "Studio");
}

TEST_F(ManageMachinesVM, ReturnTrimsTrailingLineBreaksOnly) {
    const auto machine = Add("Old", std::nullopt, "AA:00:00:00:00:01");
    int closes = 0;
    auto dialog = Dialog(machine, &closes);
    dialog->OnMachineNameEditCompleted();
    EXPECT_EQ(dialog->MachineName(), "Old");
    dialog->SetMachineName(QStringLiteral("\n My cutter \r\n\u2028"));
    dialog->MachineNameEditCompleted();
    EXPECT_EQ(dialog->MachineName(), QStringLiteral("\n My cutter "));
    dialog->SetMachineName(QStringLiteral("Typed\r\n"));
    dialog->CloseRenameDialogCmd(1);
    EXPECT_EQ(Stored()[0]->MachineName(), QStringLiteral("Typed\r\n")) << "OK alone keeps the text as typed";

    auto empty = Make();
    empty->OnMachineNameEditCompleted();
    EXPECT_FALSE(empty->MachineNameText().has_value()) << "null stays null";
}

TEST_F(ManageMachinesVM, AddOpensTheWizardOnceForQuickOrOverlappingTaps) {
    auto vm = Make();
    vm->AddNewMachineCommand();
    now += 400;
    vm->AddNewMachineCommand();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count("NewConnection") != 0; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->IsAddingMachine(); }, 3000));
    EXPECT_EQ(navigation->navigated, QStringList("NewConnection"));

    navigation->held = true;
    now += 5000;
    vm->AddNewMachineCommand();
    now += 5000;
    vm->AddNewMachineCommand(); // the first is still on its way
    EXPECT_EQ(navigation->navigated.size(), 2);
    navigation->gate.TrySetResult(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->IsAddingMachine(); }, 3000));
    EXPECT_EQ(navigation->navigated.size(), 2);
}

TEST_F(ManageMachinesVM, HelpShowsTheTappedTopicAndTheSwitchOnlyToggles) {
    auto vm = Make();
    vm->ToggleHelpMode();
    ASSERT_TRUE(vm->IsInHelpMode());
    vm->HelpCommand(QStringLiteral("not_a_helpid_toggle_help_mode"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->IsInHelpMode(); }, 3000));
    EXPECT_EQ(opened.count("HelpButtonDialog"), 0u);

    now += 2000;
    vm->ToggleHelpMode();
    vm->HelpCommand(QStringLiteral("helpid_crafting_machine_manage_machines_rename_button"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count("HelpButtonDialog") != 0; }, 3000));
    EXPECT_EQ(opened["HelpButtonDialog"]->lastParameters.GetValue<QString>("HelpButtonDialogIdUrlKey"),
              "helpid_crafting_machine_manage_machines_rename_button");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->IsInHelpMode(); }, 3000));
}

TEST(DefaultMachineScroll, OffsetBringsTheOneDefaultRowIntoView) {
    using pages::MachineRowPlace;
    struct Row {
        const char* name;
        std::vector<MachineRowPlace> rows;
        double scrollHeight;
        std::optional<double> offset;
    };
    auto list = [](int count, int defaultRow, double height = 52) {
        std::vector<MachineRowPlace> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({100 + i * 52.0, i == defaultRow ? height : 52, i == defaultRow});
        return rows;
    };
    const Row rows[] = {
        {"visible at the top", list(5, 1), 164, std::nullopt},
        {"below the visible area", list(30, 29), 164, 29 * 52.0 + 52 - 164},
        {"above it (before the first row)", {{100, 52, false}, {40, 52, true}}, 164, 0.0},
        {"taller than the area", list(5, 2, 400), 164, 104.0},
        {"no default machine", list(5, -1), 164, std::nullopt},
        {"two default machines", {{100, 52, true}, {152, 52, true}}, 164, std::nullopt},
        {"not laid out yet", list(30, 29), 0, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pages::ScrollOffsetToDefaultMachine(row.rows, row.scrollHeight, 500, 0, 0), row.offset);
    }
}
