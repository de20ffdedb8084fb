// The menu bar's six menus in a real offscreen window: texts, enabled states
// from the editor, refreshing without a rebuild, and chosen items reaching
// the editor by their member names.
#include "DesktopFixture.h"

#include "shell/menu/MenuTables.h"
#include "shell/theme/AppTheme.h"

#include <QQuickItem>

namespace {

using Menu = shell::MenuService::Menu;
using M = AppMenuItem;

class DesktopMenusTest : public DesktopTest {
protected:
    shell::MenuService& menus() { return desktop().Menus(); }
    QObject* Item(Menu menu, M member) {
        QObject* flyout = menus().Flyout(menu);
        return flyout ? flyout->findChild<QObject*>("menuItem_" + shell::AppMenuItemName(member)) : nullptr;
    }
    bool Enabled(Menu menu, M member) {
        QObject* item = Item(menu, member);
        EXPECT_NE(item, nullptr) << shell::AppMenuItemName(member).toStdString();
        return item && item->property("enabled").toBool();
    }
    QString Text(Menu menu, M member) {
        QObject* item = Item(menu, member);
        return item ? item->property("text").toString() : QString();
    }
    bool IsOpen(Menu menu) {
        QObject* flyout = menus().Flyout(menu);
        return flyout && flyout->property("opened").toBool();
    }
    // Opens a menu as the user does: a click on its label in the page's bar.
    void ClickLabel(const char* name) { harness.Click(harness.Find(QString::fromLatin1(name) + "Menu")); }
    void CloseMenus() {
        QTest::keyClick(window(), Qt::Key_Escape);
        harness.Settle();
    }
    void Choose(Menu menu, M member) {
        auto* item = qobject_cast<QQuickItem*>(Item(menu, member));
        ASSERT_NE(item, nullptr);
        harness.Click(item);
    }
    // Opens the sub-menu whose item is in the open menu, by the sub-menu's text key.
    void OpenSubMenu(Menu menu, const char* textKey) {
        QObject* flyout = menus().Flyout(menu);
        QObject* sub = flyout->findChild<QObject*>(QStringLiteral("subMenu_") + textKey);
        ASSERT_NE(sub, nullptr);
        const int count = flyout->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* entry = nullptr;
            QMetaObject::invokeMethod(flyout, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
            if (entry && entry->property("subMenu").value<QObject*>() == sub) {
                harness.Click(entry);
                ASSERT_TRUE(sub->property("opened").toBool()) << textKey;
                return;
            }
        }
        FAIL() << "no item opens " << textKey;
    }
};

TEST_F(DesktopMenusTest, SaveAndSaveAsFollowTheDocumentAndShowTheirAccelerators) {
    EditorStandIn* editor = OpenEditor();
    editor->initializeMenus();
    ClickLabel("File");
    EXPECT_TRUE(IsOpen(Menu::File));
    EXPECT_FALSE(Enabled(Menu::File, M::Save));
    EXPECT_FALSE(Enabled(Menu::File, M::SaveAs));
    EXPECT_EQ(Text(Menu::File, M::SaveAs), "Save As...");
    EXPECT_EQ(Item(Menu::File, M::SaveAs)->property("acceleratorText").toString(), "Ctrl+Shift+S");
    EXPECT_EQ(Item(Menu::File, M::Home)->property("acceleratorText").toString(), "Ctrl+W");
    CloseMenus();
    EXPECT_FALSE(IsOpen(Menu::File));

    editor->elements = 1;
    ClickLabel("File");
    EXPECT_TRUE(Enabled(Menu::File, M::Save));
    EXPECT_TRUE(Enabled(Menu::File, M::SaveAs));
    harness.Screenshot("desktop-menu-file");
    // Below the label, left edges aligned.
    QQuickItem* label = harness.Find("FileMenu");
    auto* first = qobject_cast<QQuickItem*>(Item(Menu::File, M::Home));
    EXPECT_NEAR(first->mapToScene({0, 0}).x(), label->mapToScene({0, 0}).x(), 12);
    EXPECT_GE(first->mapToScene({0, 0}).y(), label->mapToScene({0, label->height()}).y() - 1);
}

TEST_F(DesktopMenusTest, EditMenuFollowsTheEditorInTheDarkTheme) {
    harness.SetTheme(shell::AppTheme::Dark);
    EditorStandIn* editor = OpenEditor();
    editor->undo = true;
    editor->paste = true;
    editor->initializeMenus();
    ClickLabel("Edit");
    EXPECT_TRUE(Enabled(Menu::Edit, M::Undo));
    EXPECT_FALSE(Enabled(Menu::Edit, M::Redo));
    EXPECT_FALSE(Enabled(Menu::Edit, M::Cut));
    EXPECT_TRUE(Enabled(Menu::Edit, M::Paste));
    EXPECT_TRUE(Enabled(Menu::Edit, M::BoxSelect));
    EXPECT_EQ(Item(Menu::Edit, M::Delete)->property("acceleratorText").toString(), "Ctrl+Delete");
    // The menu takes the theme's colours: light text on the dark panel.
    auto* undo = qobject_cast<QQuickItem*>(Item(Menu::Edit, M::Undo));
    const QImage shot = harness.Screenshot("desktop-menu-edit-dark");
    const QColor background = shot.pixelColor(undo->mapToScene({undo->width() - 4, 3}).toPoint());
    EXPECT_LT(background.lightness(), 128);
}

TEST_F(DesktopMenusTest, OutputRowsFollowTheSavedCuttersAndTheStartCondition) {
    EditorStandIn* editor = OpenEditor();
    editor->initializeMenus();
    struct Row {
        const char* what;
        bool saveCutter;
        bool startEnabled;
        bool setup, information, firmware, start;
    };
    auto machines = harness.Registry().resolve<cutter::ICraftingMachinesService>();
    for (const Row& row : {Row{"no saved cutter", false, true, true, false, false, false},
                           Row{"one saved cutter", true, true, false, true, true, true},
                           Row{"one saved cutter, start not possible", false, false, false, true, true, false}}) {
        if (row.saveCutter) {
            cutter::CraftingMachinesItem cutter;
            cutter.SetMachineName(QStringLiteral("Workshop"));
            cutter.SetLastKnownIPAddress(QStringLiteral("127.9.250.1"));
            machines->AddOrMergeMachine(cutter);
        }
        editor->startEnabled = row.startEnabled;
        ClickLabel("Output");
        EXPECT_TRUE(Enabled(Menu::Output, M::ManageMachines)) << row.what;
        EXPECT_EQ(Enabled(Menu::Output, M::SetupConnection), row.setup) << row.what;
        EXPECT_EQ(Enabled(Menu::Output, M::MachineInformation), row.information) << row.what;
        EXPECT_EQ(Enabled(Menu::Output, M::UpdateFirmware), row.firmware) << row.what;
        EXPECT_EQ(Enabled(Menu::Output, M::Start), row.start) << row.what;
        CloseMenus();
    }
}

TEST_F(DesktopMenusTest, ItemsWithoutAKeyAreNeverDisabledAndTheAlignItemsGoTogether) {
    EditorStandIn* editor = OpenEditor();
    editor->initializeMenus();
    const std::pair<Menu, std::span<const shell::MenuTables::Row>> tables[] = {
        {Menu::File, shell::MenuTables::File()},     {Menu::Edit, shell::MenuTables::Edit()},
        {Menu::Object, shell::MenuTables::Object()}, {Menu::View, shell::MenuTables::View()},
        {Menu::Output, shell::MenuTables::Output()}, {Menu::Help, shell::MenuTables::Help()}};
    const char* labels[] = {"File", "Edit", "Object", "View", "Output", "Help"};
    // Everything the editor reports is false.
    int i = 0;
    for (const auto& [menu, rows] : tables) {
        ClickLabel(labels[i++]);
        EXPECT_TRUE(IsOpen(menu));
        for (const auto& row : rows) {
            if (row.kind == shell::MenuTables::RowKind::Item && !row.tagged) {
                EXPECT_TRUE(Enabled(menu, row.action)) << shell::AppMenuItemName(row.action).toStdString();
            }
        }
        CloseMenus();
    }
    EXPECT_TRUE(Enabled(Menu::View, M::DisplayRuler)) << "the View menu is never disabled";

    const M align[] = {M::HorizontalAlignLeft,  M::HorizontalAlignCenter, M::HorizontalAlignRight,
                       M::HorizontallyDistribute, M::VerticalAlignTop,   M::VerticalAlignCenter,
                       M::VerticalAlignBottom,   M::VerticallyDistribute};
    for (const bool canAlign : {false, true}) {
        editor->canAlign = canAlign;
        ClickLabel("Object");
        for (const M member : align)
            EXPECT_EQ(Enabled(Menu::Object, member), canAlign) << shell::AppMenuItemName(member).toStdString();
        EXPECT_FALSE(Enabled(Menu::Object, M::Group)) << "other items keep their own value";
        OpenSubMenu(Menu::Object, "common_label_menu_group_item_align");
        if (canAlign)
            harness.Screenshot("desktop-menu-object-align");
        CloseMenus();
        CloseMenus();
    }
}

TEST_F(DesktopMenusTest, ViewTextsFollowTheRulerAndGridWithoutARebuild) {
    EditorStandIn* editor = OpenEditor();
    editor->initializeMenus();
    QObject* built = menus().Flyout(Menu::View);
    struct Row {
        bool ruler, grid;
        const char* rulerText;
        const char* gridText;
    };
    for (const Row& row : {Row{true, true, "Hide Ruler", "Hide Grid"}, Row{false, true, "Display Ruler", "Hide Grid"},
                           Row{false, false, "Display Ruler", "Display Grid"}}) {
        editor->rulerVisible = row.ruler;
        editor->gridVisible = row.grid;
        ClickLabel("View");
        EXPECT_EQ(menus().Flyout(Menu::View), built) << "not rebuilt";
        EXPECT_EQ(Text(Menu::View, M::DisplayRuler), row.rulerText);
        EXPECT_EQ(Text(Menu::View, M::DisplayGrid), row.gridText);
        CloseMenus();
    }

    // Without an editor page the texts offer to display.
    ASSERT_TRUE(harness.Navigate("/NavigationPage/Other").Success);
    menus().InitializeView([](const QString&) {});
    EXPECT_EQ(Text(Menu::View, M::DisplayRuler), "Display Ruler");
    EXPECT_EQ(Text(Menu::View, M::DisplayGrid), "Display Grid");
}

TEST_F(DesktopMenusTest, ChosenItemsReachTheEditorByTheirMemberNames) {
    EditorStandIn* editor = OpenEditor();
    editor->elements = 1;
    editor->initializeMenus();
    ClickLabel("File");
    // A choice may open a file dialog, which holds its caller: the menu has closed by then.
    std::optional<bool> openAtTheChoice;
    editor->onCall = [&] { openAtTheChoice = IsOpen(Menu::File); };
    Choose(Menu::File, M::SaveAs);
    harness.Settle();
    EXPECT_EQ(openAtTheChoice, false);
    editor->onCall = {};
    EXPECT_FALSE(IsOpen(Menu::File));
    ASSERT_EQ(editor->pageCalls.size(), 1u);
    EXPECT_EQ(editor->pageCalls[0].chosenItem, "SaveAs");
    EXPECT_EQ(editor->pageCalls[0].keyCode, -1);

    QTest::qWait(250);  // past the page's 200 ms rule
    ClickLabel("View");
    OpenSubMenu(Menu::View, "common_label_menu_group_item_grid_size");
    EXPECT_EQ(Text(Menu::View, M::Size1_4inch), QString::fromUtf8("¼ inch"));
    harness.Screenshot("desktop-menu-view-grid-size");
    Choose(Menu::View, M::Size1_4inch);
    ASSERT_EQ(editor->pageCalls.size(), 2u);
    EXPECT_EQ(editor->pageCalls[1].chosenItem, "Size1_4inch");
    EXPECT_EQ(editor->actions, (std::vector<M>{M::SaveAs, M::Size1_4inch}));
}

TEST_F(DesktopMenusTest, ALabelWhoseMenuWasNeverBuiltOpensNothing) {
    OpenEditor();
    for (const char* label : {"File", "Edit", "Object", "View", "Output", "Help"})
        ClickLabel(label);
    for (const Menu menu : {Menu::File, Menu::Edit, Menu::Object, Menu::View, Menu::Output, Menu::Help})
        EXPECT_EQ(menus().Flyout(menu), nullptr);
    // Nothing is open over the page.
    for (QObject* popup : window()->findChildren<QObject*>()) {
        if (popup->inherits("QQuickPopup")) {
            EXPECT_FALSE(popup->property("opened").toBool()) << popup->objectName().toStdString();
        }
    }
}

} // namespace
