// Desktop menus, shortcut keys and the context menu as the editor's view
// model takes them: one table over every menu member and shortcut code to
// what it reaches, exact names only, the enabled maps, the right-click and
// key subscriptions and their suspension around the colour dialog.
#include "ToolbarTestSupport.h"

#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/usb/PavonisUsbFactoryNull.h"
#include "shell/IWindowCharListenerService.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/menu/RightClickEvent.h"
#include "shell/menu/ShortCutKeyEvent.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using M = shell::AppMenuItem;

// What a dispatch reached: the recorded commands, the history, the selection,
// the touch mode, the context-menu flag and the view settings raised.
struct Reached {
    QStringList calls;
    int undos;
    int redos;
    int selected;
    int touchMode;
    bool contextMenu;
    QStringList settings;
    QString tree; // elements in order: name (or "?"), "h" hidden, "l" locked
    bool paste;   // the clipboard file holds something
};

QString Tree(document::ICraftingDocument& doc) {
    QStringList parts;
    for (document::ICraftingDocumentElement* element : doc.Elements()) {
        QString part = QString::fromStdString(element->Name().value_or("?"));
        if (element->IsHidden())
            part += 'h';
        if (element->IsLocked())
            part += 'l';
        parts << part;
    }
    return parts.join(',');
}

// Three squares aligned to the top, one undo and one redo state, the first selected.
struct Scenario {
    ToolbarFixture f;
    QStringList raised;

    Scenario() {
        f.Open(OpenKyx(ThreeSquares()));
        f.vm->OnSelectAll();
        f.vm->OnAlignSelected(editor::AlignSelectedEnum::VerticalTop);
        f.vm->OnAlignSelected(editor::AlignSelectedEnum::HorizontalLeft);
        f.vm->OnUndo();
        f.vm->OnSelectNone();
        f.vm->SetSelectedElement(f.Doc().Elements().toVector()[0], false);
        for (shell::BindableBase* source : {static_cast<shell::BindableBase*>(f.vm.get()),
                                            static_cast<shell::BindableBase*>(f.vm->ViewPanel())})
            QObject::connect(source, &shell::BindableBase::propertyRaised, f.vm.get(),
                             [this](const QString& name) { raised << name; });
    }
    Reached State() {
        editor::CraftingMachineCanvasPageViewModel& vm = *f.vm;
        QStringList settings;
        const auto text = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
        for (const QString& name : std::exchange(raised, {})) {
            if (name == QLatin1String("ZoomByPercentage"))
                settings << QStringLiteral("zoom %1").arg(vm.ViewPanel()->ZoomByPercentage());
            else if (name == QLatin1String("GridSizeInMm"))
                settings << QStringLiteral("grid size %1").arg(vm.ViewPanel()->GridSizeInMm());
            else if (name == QLatin1String("IsRulerVisible"))
                settings << QStringLiteral("ruler ") + text(vm.ViewPanel()->IsRulerVisible());
            else if (name == QLatin1String("IsGridVisible"))
                settings << QStringLiteral("grid ") + text(vm.ViewPanel()->IsGridVisible());
        }
        return {f.vm->TakeCalls(),
                f.Doc().UndoRedoManager().UndoCount(),
                f.Doc().UndoRedoManager().RedoCount(),
                static_cast<int>(f.Doc().SelectedObjects().toVector().size()),
                static_cast<int>(f.vm->CraftingTouchMode()),
                f.vm->IsContextMenuDisplayed(),
                settings,
                Tree(f.Doc()),
                f.vm->CanPaste()};
    }
};

// What changed between two states, as text.
QString Difference(const Reached& before, const Reached& after) {
    QStringList changes = after.calls;
    const auto note = [&changes](bool changed, const QString& what) {
        if (changed)
            changes << what;
    };
    note(after.undos != before.undos, QStringLiteral("undos %1").arg(after.undos));
    note(after.redos != before.redos, QStringLiteral("redos %1").arg(after.redos));
    note(after.selected != before.selected, QStringLiteral("selected %1").arg(after.selected));
    note(after.touchMode != before.touchMode, QStringLiteral("mode %1").arg(after.touchMode));
    note(after.contextMenu != before.contextMenu,
         after.contextMenu ? QStringLiteral("context menu open") : QStringLiteral("context menu closed"));
    note(after.tree != before.tree, QStringLiteral("tree ") + after.tree);
    note(after.paste != before.paste, QStringLiteral("clipboard"));
    changes << after.settings;
    return changes.join(QStringLiteral("; "));
}

// What one menu pick or key code changes in a fresh scenario.
std::string Dispatch(std::int32_t keyCode, const QString& item, const std::function<void(Scenario&)>& prepare = {}) {
    Scenario s;
    if (prepare)
        prepare(s);
    const Reached before = s.State();
    s.f.vm->HandleMenuItemEvents(QString(), keyCode, item, QString());
    // Commands that write the clipboard file finish on a later turn.
    QTest::qWait(50);
    return Difference(before, s.State()).toStdString();
}

TEST(MenuDispatch, EveryMenuMemberReachesItsCommand) {
    // Each member by its name, from a fresh view model in the state SetUp made.
    const std::map<M, QString> expected{
        {M::Home, "HomeButtonClickCommand"},
        {M::InsertFromDevice, "OnInsertFromDeviceAsync"},
        {M::InsertFromVault, "OnInsertFromVaultAsync"},
        {M::InsertFromLibrary, "OnInsertFromLibraryAsync"},
        {M::Exit, "OnHomeButtonClickCommand(exit)"},
        {M::Undo, "undos 0; redos 2; selected 3"},
        {M::Redo, "undos 2; redos 0; selected 3"},
        {M::Cut, "undos 2; redos 0; selected 0; tree B,C; clipboard"},
        {M::Copy, "clipboard"},
        {M::Duplicate, "undos 2; redos 0; tree A,A,B,C"},
        {M::Delete, "undos 2; redos 0; selected 0; tree B,C"},
        {M::SelectAll, "selected 3"},
        {M::SelectNone, "selected 0"},
        {M::BoxSelect, "mode 3"},
        {M::Settings, "NavigateToPageAsync(SettingsPage)"},
        {M::AddLettering, "OnAddLettering"},
        {M::AddSampleDesign, "OnInsertSampleDesign"},
        {M::AddBasicShape, "OnInsertShape"},
        {M::AddVerticalLine, "OnInsertLine(vertical)"},
        {M::AddHorizontalLine, "OnInsertLine(horizontal)"},
        {M::Group, "undos 2; redos 0; tree ?,A,B,C"},
        {M::Attach, "undos 2; redos 0; tree ?,A,B,C"},
        {M::Hide, "undos 2; redos 0; selected 0; tree Ah,B,C"},
        {M::ShowAll, "undos 2; redos 0"},
        {M::Lock, "undos 2; redos 0; selected 0; tree Al,B,C"},
        {M::UnlockAll, "undos 2; redos 0"},
        {M::MoveToFront, "undos 2; redos 0; tree B,C,A"},
        {M::MoveForward, "undos 2; redos 0; tree B,A,C"},
        {M::MoveBackward, "undos 2; redos 0"},
        {M::MoveToBack, "undos 2; redos 0"},
        {M::AddBorder, "OnAddBorders"},
        {M::Size5mm, "grid size 5"},
        {M::Size10mm, "grid size 10"},
        {M::Size1_4inch, "grid size 6.35"},
        {M::Size1_2inch, "grid size 12.7"},
        {M::Size1inch, "grid size 25.4"},
        {M::DisplayRuler, "ruler false"},
        {M::DisplayGrid, "grid false"},
        {M::ZoomIn, "zoom 110"},
        {M::ZoomOut, "zoom 90.9091"},
        {M::ManageMachines, "OnCuttingMachineButton"},
        {M::ContextMenuOpen, "context menu open"},
    };
    for (int value = 0; value < shell::AppMenuItemCount; ++value) {
        const auto member = static_cast<M>(value);
        const QString name = shell::AppMenuItemName(member);
        SCOPED_TRACE(name.toStdString());
        // Save and Save As open the save picker, which belongs to the files tests.
        if (member == M::Save || member == M::SaveAs)
            continue;
        const auto it = expected.find(member);
        EXPECT_EQ(Dispatch(-1, name), it == expected.end() ? std::string() : it->second.toStdString());
    }
    // With all three selected: weld and holes make one path, align and
    // distribute make one entry when something moved and none when all
    // already stood so (their tops are level).
    const std::map<M, QString> aligned{
        {M::Weld, "undos 2; redos 0; selected 1; tree A"},
        {M::MakeHoles, "undos 2; redos 0; selected 1; tree A"},
        {M::BreakOutHoles, ""},
        {M::Ungroup, ""},
        {M::Detach, ""},
        {M::HorizontalAlignLeft, "undos 2; redos 0"},   {M::HorizontalAlignCenter, "undos 2; redos 0"},
        {M::HorizontalAlignRight, "undos 2; redos 0"},  {M::HorizontallyDistribute, "undos 2; redos 0"},
        {M::VerticalAlignTop, ""},                      {M::VerticalAlignCenter, ""},
        {M::VerticalAlignBottom, ""},                   {M::VerticallyDistribute, ""},
    };
    // Paste places the clipboard file's elements.
    EXPECT_EQ(Dispatch(-1, QStringLiteral("Paste"),
                       [](Scenario& s) {
                           QCoro::waitFor(s.f.store->SaveTextToClipDataFile(
                               QString::fromStdString(SaveKyx(*OpenKyx(Path("cut", "M0 0 L5 0 L5 5 Z", "name=\"P\""))))));
                       }),
              "undos 2; redos 0; tree A,P,B,C");
    for (const auto& [member, reached] : aligned) {
        SCOPED_TRACE(shell::AppMenuItemName(member).toStdString());
        EXPECT_EQ(Dispatch(-1, shell::AppMenuItemName(member), [](Scenario& s) { s.f.vm->OnSelectAll(); }),
                  reached.toStdString());
    }
    // The undoing commands over what their counterpart made of all three.
    struct Undoing {
        M member;
        void (editor::CraftingMachineCanvasPageViewModel::*made)();
        const char* reached;
    };
    using VM = editor::CraftingMachineCanvasPageViewModel;
    const Undoing undoing[] = {{M::Ungroup, &VM::OnGroupSelected, "undos 3; tree A,B,C"},
                               {M::Detach, &VM::OnAttachSelected, "undos 3; tree A,B,C"},
                               {M::BreakOutHoles, &VM::OnCombineSelected, "undos 3; selected 3; tree A,A,A"}};
    for (const Undoing& row : undoing) {
        SCOPED_TRACE(shell::AppMenuItemName(row.member).toStdString());
        EXPECT_EQ(Dispatch(-1, shell::AppMenuItemName(row.member),
                           [&row](Scenario& s) {
                               s.f.vm->OnSelectAll();
                               (s.f.vm.get()->*row.made)();
                           }),
                  row.reached);
    }
}

TEST(MenuDispatch, ExactNamesOnlyAndContextMenuArrowsMove) {
    Scenario s;
    ToolbarFixture& f = s.f;
    const Reached before = s.State();
    for (const char* text : {"undo", "UNDO", " Undo", "Undo ", "", "NoSuchItem", "0", "14"})
        f.vm->HandleMenuItemEvents(QString(), -1, QString::fromLatin1(text), QString());
    EXPECT_EQ(Difference(before, s.State()), QString());
    f.vm->HandleMenuItemEvents(QString(), -1, QStringLiteral("Undo"), QString());
    EXPECT_EQ(Difference(before, s.State()), "undos 0; redos 2; selected 3");
    // Arrow keys are not menu members; through the right-click event they move by a millimetre.
    f.vm->Toolbars()->SubscribeRightClick();
    auto& event = f.events->GetEvent<shell::RightClickEvent>();
    f.vm->OnSelectNone();
    f.vm->SetSelectedElement(f.Doc().Elements().toVector()[1], false);
    const auto topLeft = [&f] {
        const gfx::Rect box = *BoundsOf({f.Doc().Elements().toVector()[1]});
        return QPointF(box.left, box.top);
    };
    const QPointF start = topLeft();
    f.vm->HandleMenuItemEvents(QString(), -1, QStringLiteral("RightKey"), QString());
    EXPECT_EQ(topLeft(), start);
    struct Arrow {
        M key;
        QPointF moved;
    };
    for (const Arrow& arrow : {Arrow{M::RightKey, {1, 0}}, Arrow{M::LeftKey, {0, 0}}, Arrow{M::DownKey, {0, 1}},
                               Arrow{M::UpKey, {0, 0}}}) {
        SCOPED_TRACE(shell::AppMenuItemName(arrow.key).toStdString());
        event.Publish(arrow.key);
        EXPECT_NEAR(topLeft().x(), start.x() + arrow.moved.x(), 1e-3);
        EXPECT_NEAR(topLeft().y(), start.y() + arrow.moved.y(), 1e-3);
    }
    const int undos = f.Doc().UndoRedoManager().UndoCount();
    shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = true;
    event.Publish(M::RightKey);
    EXPECT_EQ(topLeft(), start) << "a panel is open";
    EXPECT_EQ(f.Doc().UndoRedoManager().UndoCount(), undos);
    shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;
    // Context-menu picks, opening and closing.
    event.Publish(M::ContextMenuOpen);
    EXPECT_TRUE(f.vm->IsContextMenuDisplayed());
    event.Publish(M::Duplicate);
    event.Publish(M::Duplicate);
    event.Publish(M::ContextMenuClosed);
    EXPECT_FALSE(f.vm->IsContextMenuDisplayed());
    EXPECT_EQ(f.Doc().Elements().toVector().size(), 5u) << "no filter on this road: both duplicates ran";
}

TEST(MenuDispatch, ShortcutCodesReachTheirCommands) {
    struct Row {
        int code;
        const char* reached;
    };
    const Row rows[] = {
        {1, "selected 3"},          {3, "clipboard"},              {4, "undos 2; redos 0; tree A,A,B,C"},
        {7, "grid false"},          {18, "ruler false"},           {22, ""},
        {23, "HomeButtonClickCommand"}, {24, "undos 2; redos 0; selected 0; tree B,C; clipboard"},     {26, "undos 0; redos 2; selected 3"},
        {31, "zoom 90.9091"},       {48, ""},                      {57, ""},
        {127, "undos 2; redos 0; selected 0; tree B,C"},  {187, "zoom 110"},             {10002, "selected 0"},
        {10027, "undos 2; redos 0; selected 3"}, {2, ""},                      {10005, ""},
        {-2, ""},                   {65, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Dispatch(row.code, QStringLiteral("Cut")), std::string(row.reached));
    }
}

TEST(MenuDispatch, EnabledMapsFollowDocumentSelectionAndSavedCutters) {
    Scenario s;
    ToolbarFixture& f = s.f;
    using States = shell::ICraftingMachineCanvasPageViewModel::EnabledStates;
    ToolbarFixture empty;
    empty.Open(OpenKyx(""));
    EXPECT_EQ(empty.vm->FileMenuEnabledActions(), (States{{M::Save, false}, {M::SaveAs, false}}));
    EXPECT_EQ(f.vm->FileMenuEnabledActions(), (States{{M::Save, true}, {M::SaveAs, true}}));

    // One element selected, one undo and one redo state, nothing on the clipboard.
    EXPECT_EQ(f.vm->EditMenuEnabledActions(),
              (States{{M::Undo, true}, {M::Redo, true}, {M::Cut, true}, {M::Copy, true}, {M::Paste, false},
                      {M::Duplicate, true}, {M::Delete, true}}));
    f.vm->OnSelectNone();
    QCoro::waitFor(f.store->SaveTextToClipDataFile(QString::fromStdString(SaveKyx(*OpenKyx(ThreeSquares())))));
    EXPECT_EQ(f.vm->EditMenuEnabledActions(),
              (States{{M::Undo, true}, {M::Redo, true}, {M::Cut, false}, {M::Copy, false}, {M::Paste, true},
                      {M::Duplicate, false}, {M::Delete, false}}));

    const auto object = [&f] { return f.vm->ObjectMenuEnabledActions(); };
    States none = object();
    EXPECT_EQ(none.size(), 22u) << "four group entries, seven selection entries, eight align entries, three more";
    for (const auto& [member, enabled] : none)
        EXPECT_FALSE(enabled) << shell::AppMenuItemName(member).toStdString();
    EXPECT_EQ(none.count(M::ShowAll) + none.count(M::UnlockAll), 0u) << "always enabled";
    f.vm->OnSelectAll();
    const States all = object();
    for (M member : {M::Group, M::Attach, M::Hide, M::Lock, M::MoveToFront, M::MoveForward, M::MoveBackward,
                     M::MoveToBack, M::AddBorder, M::HorizontalAlignLeft, M::VerticallyDistribute, M::Weld,
                     M::MakeHoles})
        EXPECT_TRUE(all.at(member)) << shell::AppMenuItemName(member).toStdString();
    for (M member : {M::Ungroup, M::Detach, M::BreakOutHoles})
        EXPECT_FALSE(all.at(member)) << shell::AppMenuItemName(member).toStdString();

    // Output without a machine service: no cutter saved, only the set-up is offered.
    EXPECT_EQ(f.vm->OutputMenuEnabledActions(), (States{{M::SetupConnection, true},
                                                        {M::MachineInformation, false},
                                                        {M::UpdateFirmware, false},
                                                        {M::Start, false}}));
}

TEST(MenuDispatch, TheOutputMapFollowsTheSavedCuttersAndTheDesign) {
    using States = shell::ICraftingMachineCanvasPageViewModel::EnabledStates;
    const auto states = [](bool noCutter, bool start) {
        return States{{M::SetupConnection, noCutter},
                      {M::MachineInformation, !noCutter},
                      {M::UpdateFirmware, !noCutter},
                      {M::Start, start}};
    };
    struct Design {
        const char* name;
        std::string kyx;
        bool cuttable;
    };
    const Design designs[] = {{"cut squares", ThreeSquares(), true},
                              {"print only", Path("print", "M10 10 L30 10 L30 30 L10 30 Z"), false}};
    for (const Design& design : designs) {
        SCOPED_TRACE(design.name);
        ToolbarFixture f;
        auto machines = std::make_shared<cutter::CraftingMachinesService>(
            f.preferences, std::make_shared<cutter::PavonisUsbFactoryNull>());
        f.machines = machines;
        f.vm = f.Make();
        f.Open(OpenKyx(design.kyx));
        EXPECT_EQ(f.vm->StartButtonEnabled(), design.cuttable);
        EXPECT_EQ(f.vm->OutputMenuEnabledActions(), states(true, false));

        cutter::CraftingMachinesItem workshop;
        workshop.SetMachineName(QStringLiteral("Workshop"));
        workshop.SetConnectionType(cutter::CraftingMachineConnectionType::wifi);
        workshop.SetLastKnownIPAddress(QStringLiteral("127.0.0.1"));
        workshop.SetMacAddress(QStringLiteral("02:00:00:00:00:01"));
        cutter::CraftingMachinesItem studio = workshop;
        studio.SetMachineName(QStringLiteral("Studio"));
        studio.SetMacAddress(QStringLiteral("02:00:00:00:00:02"));
        machines->AddOrMergeMachine(workshop);
        EXPECT_EQ(f.vm->OutputMenuEnabledActions(), states(false, design.cuttable)) << "one saved cutter";
        machines->AddOrMergeMachine(studio);
        ASSERT_EQ(machines->Machines().size(), 2u);
        EXPECT_EQ(f.vm->OutputMenuEnabledActions(), states(false, design.cuttable)) << "two saved cutters";

        machines->DeleteMachine(*machines->Machines().front());
        machines->DeleteMachine(*machines->Machines().front());
        EXPECT_EQ(f.vm->OutputMenuEnabledActions(), states(true, false)) << "all deleted";
    }
}

} // namespace
