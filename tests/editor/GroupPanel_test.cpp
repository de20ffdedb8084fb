// The right panel's choice of edit panel and the multiple-selection tabs,
// driven through the canvas page's controller over a design made with the
// document's own calls: which tabs each selection gets, the first tab's
// heading, flags and help topics, the chosen tab across selections, and
// renaming the selected group; and, without a window, how the tabs share the
// right panel: real Qt Quick items loaded from QML files, the bar's frame nested
// under a right panel (or not), the tabs in a row with their repeater.
#include "EditorTestSupport.h"

#include "../document/LetteringTestHelper.h"

#include "document/CraftingDocument.h"
#include "document/PathProperties.h"
#include "editor/canvas/EditPanelTabWidths.h"
#include "editor/canvas/EditorCanvasController.h"
#include "editor/prepare/ObjectListModel.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include "TestPaths.h"

namespace {

using document::ICraftingDocumentElement;
using editor::CraftingEditPanelTabItem;
using editor::CraftingSelectionEnum;
using Tab = editor::CraftingEditPanelTabType;

// Two paths, a group of a picture and a lettering, an attached pair of paths,
// a lone lettering and two SVG images, on a 300 x 300 mm sheet. Elements are
// named as they come and found again by name: inserting may replace the tree.
struct Design {
    std::shared_ptr<document::CraftingDocument> doc = std::make_shared<document::CraftingDocument>();
    ICraftingDocumentElement *a, *b, *group, *attached, *lettering, *svg1, *svg2;

    Design() {
        doc->SetupEmptyDocument(300, 300);
        doc->SetCraftingLetteringHelper(std::make_shared<document::test::DejaVuLetteringHelper>());
        Square("A", 20, 20);
        Square("B", 80, 20);
        document::PathProperties cut;
        doc->AddLettering("Hi", document::test::letteringProperties("20"), cut, {255, 255, 255});
        NameLast("Hi");
        QFile png(testing_support::TestDataPath(QStringLiteral("/document/images/picture-100x50.png")));
        EXPECT_TRUE(png.open(QIODevice::ReadOnly));
        std::istringstream stream(png.readAll().toStdString());
        doc->InsertPngOrJpg(stream, std::string("picture"));
        Square("E", 200, 20);
        Square("F", 250, 20);
        doc->AddLettering("Yo", document::test::letteringProperties("20"), cut, {255, 255, 255});
        NameLast("Yo");
        Svg("S1", 20, 220);
        Svg("S2", 120, 220);
        group = Join({"Hi", "picture"}, false);
        attached = Join({"E", "F"}, true);
        a = Named("A");
        b = Named("B");
        lettering = Named("Yo");
        svg1 = Named("S1");
        svg2 = Named("S2");
        doc->SetSelectedNone();
    }
    // The element of that name, groups included, searched depth first.
    ICraftingDocumentElement* Named(const std::string& name, ICraftingDocumentElement* under = nullptr) const {
        for (const auto& child : (under ? under : doc->RootElement())->Children()) {
            if (child->Name() == name)
                return child.get();
            if (ICraftingDocumentElement* found = Named(name, child.get()))
                return found;
        }
        return nullptr;
    }
    void NameLast(const char* name) {
        doc->SetSelectedNone();
        doc->SetSelectedElement(doc->RootElement()->Children().back().get(), false);
        if (!doc->SetSelectedPathsName(name))
            doc->SetSelectedImagesName(name);
    }
    void Square(const char* name, float x, float y) {
        char data[120];
        std::snprintf(data, sizeof data, "M %g %g L %g %g L %g %g L %g %g Z", x, y, x + 40, y, x + 40, y + 40, x, y + 40);
        doc->AddPath(data, std::nullopt, document::FillRule::nonzero, document::CraftingDocumentRGB{0, 0, 0}, 0.5f,
                     std::nullopt, std::nullopt);
        NameLast(name);
    }
    void Svg(const char* name, float x, float y) {
        doc->AddEmbeddedSvg("<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='30mm' viewBox='0 0 40 30'>"
                            "<rect width='40' height='30' fill='#20a040'/></svg>",
                            std::nullopt, document::CraftingMatrix(1, 0, 0, 1, x, y));
        NameLast(name);
    }
    // Groups the named elements and returns the group holding them.
    ICraftingDocumentElement* Join(std::initializer_list<const char*> names, bool attach) {
        doc->SetSelectedNone();
        for (const char* name : names)
            doc->SetSelectedElement(Named(name), true);
        EXPECT_TRUE(doc->Group(attach));
        ICraftingDocumentElement* member = Named(*names.begin());
        return member ? member->Parent() : nullptr;
    }
};

struct GroupPanelTest : ::testing::Test {
    std::shared_ptr<shell::RemoteConfigStatic> config = std::make_shared<shell::RemoteConfigStatic>();
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, nullptr);
    QTemporaryDir dir;
    Design design;
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> vm;
    long long now = 1000;
    editor::EditorCanvasController page{1, [this] { return std::chrono::milliseconds(now); }};

    GroupPanelTest() {
        editor::EditorServices services;
        services.preferences = std::make_shared<shell::SettingsPreferences>(dir.filePath(QStringLiteral("settings.ini")));
        services.i18n = i18n;
        vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"),
                       QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(design.doc)));
        vm->Initialize(parameters);
        page.SetViewModel(vm.get());
        page.SetViewSize(QSizeF(1000, 800));
        page.ZoomToCanvas();
    }
    ~GroupPanelTest() override { shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false; }

    // Selects the elements as taps with multiple selection on would; the page rebuilds the panel.
    void Select(std::initializer_list<ICraftingDocumentElement*> elements) {
        vm->OnSelectNone();
        for (ICraftingDocumentElement* element : elements)
            vm->SetSelectedElement(element, true);
    }
    std::vector<CraftingEditPanelTabItem*> Tabs() const {
        std::vector<CraftingEditPanelTabItem*> tabs;
        if (editor::ObjectListModel* list = vm->GroupPanel()->MultiOrGroupTabItems())
            for (int row = 0; row < list->rowCount(); ++row)
                tabs.push_back(qobject_cast<CraftingEditPanelTabItem*>(list->at(row)));
        return tabs;
    }
    std::vector<Tab> TabTypes() const {
        std::vector<Tab> types;
        for (CraftingEditPanelTabItem* tab : Tabs())
            types.push_back(tab->Tab());
        return types;
    }
    std::vector<Tab> Checked() const {
        std::vector<Tab> checked;
        for (CraftingEditPanelTabItem* tab : Tabs())
            if (tab->IsChecked())
                checked.push_back(tab->Tab());
        return checked;
    }
    CraftingEditPanelTabItem* TabOf(Tab type) const {
        for (CraftingEditPanelTabItem* tab : Tabs())
            if (tab->Tab() == type)
                return tab;
        return nullptr;
    }
    std::vector<bool> Flags() const {
        return {vm->GroupPanel()->IsGroupSelected(), vm->CanGroup(), vm->CanUngroup(), vm->CanAttach(), vm->CanDetach()};
    }
    QString Tr(const char* key) const { return i18n->GetString(QString::fromLatin1(key)); }
    ICraftingDocumentElement* TopGroup() const {
        for (ICraftingDocumentElement* element : vm->CraftingDocument()->Elements())
            if (element->ElementKind() == document::CraftingElementType::group)
                return element;
        return nullptr;
    }
};

TEST_F(GroupPanelTest, EachSelectionGetsItsTabsAndFirstTab) {
    struct Row {
        const char* name;
        std::initializer_list<ICraftingDocumentElement*> selected;
        std::vector<Tab> tabs;
        const char* heading; // of the first tab
        std::vector<bool> flags; // IsGroupSelected, CanGroup, CanUngroup, CanAttach, CanDetach
        const char* helpId;
        const char* icon;
    };
    const Row rows[] = {
        {"two paths", {design.a, design.b}, {Tab::multiSelection, Tab::path, Tab::transform},
         "crafting_edit_panel_label_multiSelection", {false, true, true, true, true},
         "helpid_crafting_multi_selection_tab", "\uEA23"},
        {"group of a picture and a lettering", {design.group},
         {Tab::multiSelection, Tab::image, Tab::lettering, Tab::path, Tab::transform}, "common_label_group",
         {true, false, true, false, false}, "helpid_crafting_group_selection_tab", "\uE960"},
        {"attached group", {design.attached}, {Tab::multiSelection, Tab::path, Tab::transform},
         "crafting_panel_edit_attach_title", {true, false, false, false, true}, "helpid_crafting_attach_selection_tab",
         "\uEA1D"},
        {"paths with images", {design.a, design.svg1, design.svg2},
         {Tab::multiSelection, Tab::image, Tab::path, Tab::transform}, "crafting_edit_panel_label_multiSelection",
         {false, true, true, true, true}, "helpid_crafting_multi_selection_tab", "\uEA23"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Select(row.selected);
        EXPECT_EQ(vm->CraftingSelectionState(), CraftingSelectionEnum::Multiple);
        EXPECT_EQ(TabTypes(), row.tabs);
        EXPECT_EQ(Checked(), std::vector<Tab>{Tab::multiSelection});
        EXPECT_EQ(vm->GroupPanel()->MultiOrGroupTab(), Tab::multiSelection);
        EXPECT_EQ(vm->GroupPanel()->MultiOrGroupEditHeading(), Tr(row.heading));
        EXPECT_EQ(Flags(), row.flags);
        EXPECT_EQ(vm->GroupPanel()->MultipleOrGroupHelpId(), QLatin1String(row.helpId));
        EXPECT_EQ(Tabs().front()->ItemIcon(), QString::fromUtf8(row.icon));
        EXPECT_EQ(Tabs().back()->Heading(), Tr("crafting_edit_panel_label_transform"));
        EXPECT_EQ(Tabs().back()->MultipleOrGroupHelpId(), QLatin1String("helpid_crafting_path_element_transform_tab"));
        for (CraftingEditPanelTabItem* tab : Tabs())
            EXPECT_FALSE(tab->IsGroupTab() && tab->Tab() != Tab::multiSelection);
    }
    // The group's content tabs: the lettering tab has no heading.
    Select({design.group});
    EXPECT_EQ(TabOf(Tab::image)->Heading(), Tr("crafting_edit_panel_label_imageSelection"));
    EXPECT_EQ(TabOf(Tab::image)->ItemIcon(), QStringLiteral("\uE9F6"));
    EXPECT_EQ(TabOf(Tab::lettering)->Heading(), QString());
    EXPECT_EQ(TabOf(Tab::lettering)->MultipleOrGroupHelpId(),
              QLatin1String("helpid_crafting_multi_or_group_selection_tab_text"));
    EXPECT_EQ(TabOf(Tab::path)->Heading(), Tr("crafting_edit_panel_label_pathSelection"));
    EXPECT_EQ(TabOf(Tab::path)->ItemIcon(), QStringLiteral("\uEA28"));
    vm->GroupPanel()->OnMultiOrGroupTabPanelIsClicked(TabOf(Tab::lettering));
    EXPECT_EQ(vm->GroupPanel()->MultiOrGroupEditHeading(), QString());
    EXPECT_EQ(vm->GroupPanel()->MultipleOrGroupHelpId(), QLatin1String("helpid_crafting_multi_or_group_selection_tab_text"));
    // A content tab offers none of the four and is no group tab.
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(GroupPanelTest, TheFirstTabSetsTheHelpTopicsOfItsButtons) {
    Select({design.a, design.b});
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectUngroupHelpId(), QLatin1String("helpid_crafting_machine_multiple_selection_panel_ungroup_button"));
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectDetachHelpId(), QLatin1String("helpid_crafting_machine_multiple_selection_panel_detach_button"));
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectAddBorderHelpId(),
              QLatin1String("helpid_crafting_machine_multiple_selection_panel_add_border_button"));
    Select({design.group});
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectNameLabelHelpId(), QLatin1String("helpid_crafting_machine_canvas_group_panel_name_of_group_title"));
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectNameEntryHelpId(), QLatin1String("helpid_crafting_machine_canvas_group_panel_name_of_group_entry"));
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectUngroupHelpId(), QLatin1String("helpid_crafting_machine_canvas_group_panel_ungroup_button"));
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectAddBorderHelpId(), QLatin1String("helpid_crafting_machine_canvas_group_panel_add_border_button"));
    // The group tab names no detach topic: the last one stays.
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectDetachHelpId(), QLatin1String("helpid_crafting_machine_multiple_selection_panel_detach_button"));
    Select({design.attached});
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectNameLabelHelpId(), QLatin1String("helpid_crafting_machine_canvas_attach_panel_name_of_group_title"));
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectNameEntryHelpId(), QLatin1String("helpid_crafting_machine_canvas_attach_panel_name_of_group_entry"));
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectDetachHelpId(), QLatin1String("helpid_crafting_machine_canvas_attach_panel_detach_button"));
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectAddBorderHelpId(), QLatin1String("helpid_crafting_machine_canvas_attach_panel_add_border_button"));
    EXPECT_EQ(vm->GroupPanel()->MultipleSelectUngroupHelpId(), QLatin1String("helpid_crafting_machine_canvas_group_panel_ungroup_button"));
}

TEST_F(GroupPanelTest, OneElementShowsItsPanelWithoutTabsAndKeepsTheChosenTab) {
    Select({design.a, design.b});
    vm->GroupPanel()->OnMultiOrGroupTabPanelIsClicked(TabOf(Tab::path));
    ASSERT_EQ(vm->GroupPanel()->MultiOrGroupTab(), Tab::path);
    struct Row {
        const char* name;
        ICraftingDocumentElement* element;
        CraftingSelectionEnum state;
    };
    const Row rows[] = {
        {"path", design.a, CraftingSelectionEnum::Path},
        {"lettering", design.lettering, CraftingSelectionEnum::Lettering},
        {"SVG image", design.svg1, CraftingSelectionEnum::Image},
        {"nothing", nullptr, CraftingSelectionEnum::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.element)
            Select({row.element});
        else
            vm->OnSelectNone();
        EXPECT_EQ(vm->CraftingSelectionState(), row.state);
        EXPECT_EQ(vm->GroupPanel()->MultiOrGroupTabItems(), nullptr);
        EXPECT_EQ(vm->GroupPanel()->MultiOrGroupTab(), Tab::path);
    }
    // The path panel was read for the single path.
    Select({design.a});
    EXPECT_TRUE(vm->PathPanel()->IsSelectedCraftingPathTypeCut());
}

TEST_F(GroupPanelTest, TheChosenTabSurvivesSelectionsOfItsKindOnly) {
    Select({design.a, design.b});
    vm->GroupPanel()->OnMultiOrGroupTabPanelIsClicked(TabOf(Tab::path));
    EXPECT_EQ(Checked(), std::vector<Tab>{Tab::path});
    EXPECT_EQ(vm->GroupPanel()->MultiOrGroupEditHeading(), Tr("crafting_edit_panel_label_pathSelection"));
    // Lettering counts as a path: the group keeps the path tab.
    Select({design.group});
    EXPECT_EQ(vm->GroupPanel()->MultiOrGroupTab(), Tab::path);
    EXPECT_EQ(Checked(), std::vector<Tab>{Tab::path});
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false, false, false}));
    // Two images and no path: back to the first tab, with its flags.
    Select({design.svg1, design.svg2});
    EXPECT_EQ(TabTypes(), (std::vector<Tab>{Tab::multiSelection, Tab::image, Tab::transform}));
    EXPECT_EQ(vm->GroupPanel()->MultiOrGroupTab(), Tab::multiSelection);
    EXPECT_EQ(Checked(), std::vector<Tab>{Tab::multiSelection});
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true, true, true, true}));
    // The transform tab is everywhere.
    vm->GroupPanel()->OnMultiOrGroupTabPanelIsClicked(TabOf(Tab::transform));
    Select({design.attached});
    EXPECT_EQ(Checked(), std::vector<Tab>{Tab::transform});
    EXPECT_EQ(vm->GroupPanel()->MultiOrGroupEditHeading(), Tr("crafting_edit_panel_label_transform"));
}

TEST_F(GroupPanelTest, ChoosingTheChosenTabAgainRefreshesItsFlagsOnly) {
    Select({design.group});
    editor::ObjectListModel* const list = vm->GroupPanel()->MultiOrGroupTabItems();
    // Something else changed the flags meanwhile (the Object menu's abilities).
    vm->SetGroupAbilities(true, true, true, true);
    QStringList raised;
    QObject::connect(vm->GroupPanel(), &shell::BindableBase::propertyRaised,
                     [&](const QString& name) { raised << name; });
    QSignalSpy tabChanged(vm->GroupPanel(), &editor::CraftingGroupPanel::MultiOrGroupTabChanged);
    vm->GroupPanel()->MultiOrGroupTabPanelIsClicked()->execute(
        QVariant::fromValue<QObject*>(TabOf(Tab::multiSelection)));
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(raised, (QStringList{"CanGroup", "CanAttach", "CanDetach"}));
    EXPECT_EQ(tabChanged.count(), 0);
    EXPECT_EQ(vm->GroupPanel()->MultiOrGroupTabItems(), list);
    EXPECT_EQ(Checked(), std::vector<Tab>{Tab::multiSelection});
    // Anything but a tab item changes nothing.
    vm->GroupPanel()->MultiOrGroupTabPanelIsClicked()->execute(QVariant::fromValue<QObject*>(vm.get()));
    EXPECT_EQ(vm->GroupPanel()->MultiOrGroupTab(), Tab::multiSelection);
}

TEST_F(GroupPanelTest, RenamingTheGroupIsOneUndoEntryOrNone) {
    Select({design.group});
    EXPECT_EQ(vm->GroupPanel()->GroupNameText(), QString());
    const int before = UndoCount(*vm->CraftingDocument());
    QSignalSpy repaint(vm.get(), &editor::CraftingMachineCanvasPageViewModel::SvgElementCounterChanged);

    vm->GroupPanel()->SetGroupNameText(QStringLiteral("Leaves"));
    vm->GroupPanel()->OnGroupNameChanged();
    EXPECT_EQ(UndoCount(*vm->CraftingDocument()), before + 1);
    EXPECT_EQ(TopGroup()->Name().value_or(""), "Leaves");
    EXPECT_EQ(repaint.count(), 0);

    // The same name again: no entry.
    vm->GroupPanel()->OnGroupNameChanged();
    EXPECT_EQ(UndoCount(*vm->CraftingDocument()), before + 1);

    // Line breaks go from both ends on completion; spaces and inner breaks stay.
    vm->GroupPanel()->SetGroupNameText(QStringLiteral("\r\n Two  words\nhere \u2028\n"));
    vm->GroupPanel()->GroupNameCompleted()->execute();
    EXPECT_EQ(vm->GroupPanel()->GroupNameText(), QStringLiteral(" Two  words\nhere "));
    vm->GroupPanel()->OnGroupNameChanged();
    EXPECT_EQ(UndoCount(*vm->CraftingDocument()), before + 2);
    EXPECT_EQ(TopGroup()->Name().value_or(""), " Two  words\nhere ");
    vm->OnUndo();
    EXPECT_EQ(TopGroup()->Name().value_or(""), "Leaves");

    // Two loose paths (found again: each edit replaced the tree): the document refuses, nothing is recorded.
    const auto& children = vm->CraftingDocument()->RootElement()->Children();
    Select({children[0].get(), children[1].get()});
    const std::string saved = SaveKyx(*vm->CraftingDocument());
    const int undos = UndoCount(*vm->CraftingDocument());
    vm->GroupPanel()->SetGroupNameText(QStringLiteral("Pair"));
    vm->GroupPanel()->OnGroupNameChanged();
    EXPECT_EQ(UndoCount(*vm->CraftingDocument()), undos);
    EXPECT_EQ(SaveKyx(*vm->CraftingDocument()), saved);
}

} // namespace

namespace {

using editor::EditPanelTabWidths;

class EditPanelTabWidthsTest : public ::testing::Test {
protected:
    EditPanelTabWidthsTest() {
        // The right panel as the editor names it; its content grid is whatever it is given.
        Write("CraftingRightPanel.qml", "import QtQuick\nItem { property Item contentGrid: null }\n");
    }

    void Write(const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Loads a QML file of the temporary folder; the engine owns nothing, the test does.
    QQuickItem* Load(const QString& name, const QByteArray& text) {
        Write(name, text);
        QQmlComponent component(&engine, QUrl::fromLocalFile(dir.filePath(name)));
        QObject* made = component.create();
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        objects.emplace_back(made);
        return qobject_cast<QQuickItem*>(made);
    }
    static QQuickItem* Named(QQuickItem* root, const char* name) {
        return root->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    QQmlEngine engine;
    std::vector<std::unique_ptr<QObject>> objects;
};

TEST_F(EditPanelTabWidthsTest, TheTabsShareTheNearestRightPanelsGrid) {
    struct Case {
        const char* what;
        const char* host;   // the bar's surroundings; %FRAME% is where the bar stands
        int tabs;
        double share;
    };
    const QByteArray frame = "Item { objectName: \"frame\"; Row { objectName: \"row\"; Repeater { model: %TABS%; "
                             "Item { height: 44 } } } }";
    const Case cases[] = {
        {"three tabs in 312 less 32 and 32", "CraftingRightPanel { width: 312; contentGrid: Grid { leftPadding: 32; "
                                             "rightPadding: 32 } Item { %FRAME% } }", 3, 248.0 / 3},
        {"two tabs", "CraftingRightPanel { width: 312; contentGrid: Grid { leftPadding: 32; rightPadding: 32 } "
                     "%FRAME% }", 2, 124},
        {"five tabs", "CraftingRightPanel { width: 312; contentGrid: Grid { leftPadding: 32; rightPadding: 32 } "
                      "%FRAME% }", 5, 49.6},
        {"top and bottom padding left out", "CraftingRightPanel { width: 312; contentGrid: Grid { leftPadding: 32; "
                                            "rightPadding: 32; topPadding: 90; bottomPadding: 7 } %FRAME% }", 3,
         248.0 / 3},
        {"uneven padding in a wider panel", "CraftingRightPanel { width: 400; contentGrid: Grid { leftPadding: 10; "
                                            "rightPadding: 50 } Item { x: 77; width: 12; %FRAME% } }", 4, 85},
        {"no right panel", "Item { width: 312; Item { %FRAME% } }", 2, 116},
        {"content not a grid", "CraftingRightPanel { width: 312; contentGrid: Item {} %FRAME% }", 4, 58},
        {"no content", "CraftingRightPanel { width: 312; %FRAME% }", 1, 232},
        {"only the nearest panel counts", "CraftingRightPanel { width: 500; contentGrid: Grid { leftPadding: 1; "
                                          "rightPadding: 1 } CraftingRightPanel { width: 312; contentGrid: Item {} "
                                          "%FRAME% } }", 2, 116},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bar = frame;
        bar.replace("%TABS%", QByteArray::number(c.tabs));
        QByteArray text = "import QtQuick\n" + QByteArray(c.host) + "\n";
        text.replace("%FRAME%", bar);
        QQuickItem* root = Load(QStringLiteral("Host%1.qml").arg(index++), text);
        ASSERT_NE(root, nullptr);
        QQuickItem* row = Named(root, "row");
        ASSERT_NE(row, nullptr);
        EXPECT_DOUBLE_EQ(EditPanelTabWidths::FrameWidth(Named(root, "frame")), c.share * c.tabs);
        EXPECT_EQ(EditPanelTabWidths::ShareWidths(row, EditPanelTabWidths::FrameWidth(Named(root, "frame"))), c.tabs);
        int tabs = 0;
        for (QQuickItem* tab : row->childItems()) {
            if (tab->inherits("QQuickRepeater"))
                continue;
            ++tabs;
            EXPECT_EQ(tab->width(), c.share);
        }
        EXPECT_EQ(tabs, c.tabs);
        // The next report finds every tab at its share and sets nothing.
        EXPECT_EQ(EditPanelTabWidths::ShareWidths(row, EditPanelTabWidths::FrameWidth(Named(root, "frame"))), 0);
    }
}

TEST_F(EditPanelTabWidthsTest, AnEmptyRowOrNoRowSetsNothing) {
    QQuickItem* root = Load(QStringLiteral("Empty.qml"),
                            "import QtQuick\nItem { Row { objectName: \"row\"; Repeater { model: 0; Item {} } } }\n");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(EditPanelTabWidths::ShareWidths(Named(root, "row"), 248), 0);
    EXPECT_EQ(EditPanelTabWidths::ShareWidths(nullptr, 248), 0);
    EXPECT_EQ(EditPanelTabWidths::FrameWidth(nullptr), 232);
}

} // namespace
