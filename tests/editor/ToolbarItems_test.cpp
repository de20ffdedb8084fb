// The editor's bar buttons and flyout entries: the lists in their order with
// glyphs of the icon font, texts and help topics; the active state's colour
// notifications; theme switches; flyout states fixed when the flyout opens.
#include "ToolbarTestSupport.h"

#include "controls/help/HelpViewId.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/ThemeColorSets.h"

#include <QRawFont>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using editor::CraftingToolbars;
using editor::ObjectListModel;
using editor::SubMenuItem;
using editor::ToolbarItems;

QStringList Ids(const ObjectListModel* list) {
    QStringList ids;
    for (const auto& object : list->items())
        ids << static_cast<ToolbarItems*>(object.get())->ItemClassID();
    return ids;
}

QStringList Raised(QSignalSpy& spy) {
    QStringList names;
    for (const QList<QVariant>& call : spy)
        names << call.first().toString();
    spy.clear();
    return names;
}

class ToolbarItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shell::ThemeColorSets::Load(colors));
        ASSERT_TRUE(shell::ThemeColorSets::Apply(colors, shell::AppTheme::Light));
        shell::AppColors::SetResources(&colors);
    }
    void TearDown() override { shell::AppColors::SetResources(nullptr); }
    shell::ColorResources colors;
};

TEST_F(ToolbarItemsTest, TheBarsListTheirButtonsInOrderWithTooltipsGlyphsAndFirstStates) {
    ToolbarFixture f;
    const CraftingToolbars& bars = *f.vm->Toolbars();
    struct Row {
        const char* bar;
        ObjectListModel* list;
        QStringList ids;
        QString firstGlyph;
        QString firstTooltip;
        QStringList withSubMenu;
        QStringList disabled;
    };
    const Row rows[] = {
        {"top left", bars.TopLeftBarItemSource(),
         {"UndoButton", "RedoButton", "SaveButton", "SettingsButton", "HelpButton"}, QString(QChar(0xE94F)), "Undo",
         {}, {"UndoButton", "RedoButton"}},
        {"top right", bars.TopRightBarItemSource(), {"EditButton", "MultiplyButton", "ViewButton", "OutputButton"},
         QString(QChar(0xE945)), "Edit", {}, {}},
        {"zoom", bars.ZoomToolbarItemSource(),
         {"ZoomButtonPAN", "ZoomToRectangle", "ZoomToCanvas", "ZoomToSelection", "ZoomIn", "ZoomOut"},
         QString(QChar(0xE9F3)), "Pan", {}, {"ZoomToSelection"}},
        {"selection", bars.SelectionToolgroupItemSource(),
         {"MultipleSelect", "BoxSelect", "SelectAll", "SelectNone", "Alignment"}, QString(QChar(0xE9AB)),
         "Multiple Select", {"Alignment"}, {}},
        {"clipboard", bars.ClipboardToolgroupItemSource(), {"Cut", "Copy", "Paste", "Duplicate", "Delete"},
         QString(QChar(0xE95B)), "Cut", {}, {}},
        {"final", bars.FinalToolgroupItemSource(), {"GroupMenu", "InsertEmbroideryMenu", "AddElementMenu"},
         QString(QChar(0xE95F)), "Grouping", {"GroupMenu", "InsertEmbroideryMenu", "AddElementMenu"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bar);
        ASSERT_NE(row.list, nullptr);
        EXPECT_EQ(Ids(row.list), row.ids);
        auto* first = row.list->itemAt<ToolbarItems>(0);
        EXPECT_EQ(first->ItemIcon(), row.firstGlyph);
        EXPECT_EQ(first->TooltipText(), row.firstTooltip);
        for (const auto& object : row.list->items()) {
            auto* item = static_cast<ToolbarItems*>(object.get());
            SCOPED_TRACE(item->ItemClassID().toStdString());
            EXPECT_EQ(item->HasSubMenu(), row.withSubMenu.contains(item->ItemClassID()));
            EXPECT_EQ(item->IsEnabled(), !row.disabled.contains(item->ItemClassID()));
            EXPECT_FALSE(item->IsActive());
            EXPECT_FALSE(item->ItemVisible());
            EXPECT_TRUE(item->HelpId().isEmpty());
            EXPECT_FALSE(item->TooltipText().startsWith(QLatin1String("common_"))) << "a text, not its key";
        }
    }
    // The desktop toolbar is the three groups: no main list.
    EXPECT_EQ(f.vm->Toolbars()->ToolbarItemSource(), nullptr);
    // The list model shows each property as a role that follows it.
    ObjectListModel* zoom = f.vm->Toolbars()->ZoomToolbarItemSource();
    QSignalSpy changed(zoom, &QAbstractItemModel::dataChanged);
    f.Zoom("ZoomToSelection")->SetIsEnabled(true);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).value<QModelIndex>().row(), 3);
    const int isEnabledRole = zoom->roleNames().key("IsEnabled");
    EXPECT_EQ(zoom->data(zoom->index(3), isEnabledRole), QVariant(true));
}

TEST_F(ToolbarItemsTest, EveryEditorHasBarsOfItsOwn) {
    ToolbarFixture first;
    ToolbarFixture second;
    ASSERT_NE(first.vm->Toolbars()->TopLeftBarItemSource(), second.vm->Toolbars()->TopLeftBarItemSource());
    // An active help or save mark of one editor does not show in the next one.
    for (const char* id : {"SaveButton", "HelpButton"}) {
        first.TopLeft(id)->SetIsActive(true);
        EXPECT_FALSE(second.TopLeft(id)->IsActive()) << id;
    }
    EXPECT_NE(first.vm->Toolbars()->ZoomToolbarItemSource(), second.vm->Toolbars()->ZoomToolbarItemSource());
    EXPECT_NE(first.vm->Toolbars()->TopRightBarItemSource(), second.vm->Toolbars()->TopRightBarItemSource());
}

TEST_F(ToolbarItemsTest, TheActiveStateRaisesItsColoursOnlyWhenItChanges) {
    ToolbarItems item;
    QSignalSpy raised(&item, &shell::BindableBase::propertyRaised);
    item.SetIsActive(false);
    EXPECT_TRUE(Raised(raised).isEmpty());
    EXPECT_EQ(item.IconColor(), colors.Color(QStringLiteral("PrimaryTextColor")));
    EXPECT_EQ(item.IconBackgroundColor(), colors.Color(QStringLiteral("EmbroideryMenuButtonColor")));
    item.SetIsActive(true);
    EXPECT_EQ(Raised(raised), (QStringList{"IsActive", "IconBackgroundColor", "IconColor"}));
    EXPECT_EQ(item.IconColor(), colors.Color(QStringLiteral("EmbroideryMenuButtonActiveIconColor")));
    EXPECT_EQ(item.IconBackgroundColor(), colors.Color(QStringLiteral("EmbroideryMenuButtonIconColor")));
    item.SetIsActive(true);
    EXPECT_TRUE(Raised(raised).isEmpty());
    item.SetIsActive(false);
    EXPECT_EQ(Raised(raised), (QStringList{"IsActive", "IconBackgroundColor", "IconColor"}));
}

TEST_F(ToolbarItemsTest, AThemeSwitchRecoloursLivingItemsOnly) {
    auto living = std::make_unique<ToolbarItems>();
    living->SetIsActive(true);
    auto released = std::make_unique<ToolbarItems>();
    auto cleaned = std::make_unique<ToolbarItems>();
    cleaned->CleanupObservers();
    cleaned->CleanupObservers();
    EXPECT_FALSE(cleaned->HasThemeObserver());
    QSignalSpy livingRaised(living.get(), &shell::BindableBase::propertyRaised);
    QSignalSpy cleanedRaised(cleaned.get(), &shell::BindableBase::propertyRaised);
    released.reset();
    const QColor lightActive = living->IconColor();

    ASSERT_TRUE(shell::ThemeColorSets::Apply(colors, shell::AppTheme::Dark));
    EXPECT_EQ(Raised(livingRaised), (QStringList{"IconBackgroundColor", "IconColor"}));
    EXPECT_TRUE(Raised(cleanedRaised).isEmpty());
    EXPECT_EQ(living->IconColor(), colors.Color(QStringLiteral("EmbroideryMenuButtonActiveIconColor")));
    EXPECT_NE(living->IconColor(), lightActive);
}

TEST_F(ToolbarItemsTest, FlyoutsListTheirEntriesWithTopicsAndStatesOfTheMomentTheyOpen) {
    ToolbarFixture f;
    f.Open(OpenKyx(ThreeSquares()));
    struct Row {
        const char* button;
        std::vector<int> ids; // ESubMenuItemID values in order
        QString firstText;
        QString firstGlyph;
    };
    const Row rows[] = {
        {"GroupMenu", {5, 6, 18, 19, 20, 21, 22}, "Group", QString(QChar(0xE95F))},
        {"InsertEmbroideryMenu", {7, 8, 9}, "Insert from Device", QString(QChar(0xE971))},
        {"AddElementMenu", {15, 25, 24, 16, 17, 23}, "Lettering", QString(QChar(0xE975))},
        {"Alignment", {26, 28, 27, 32, 29, 31, 30, 33}, "Align Left", QString(QChar(0xE963))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar(row.button));
        ObjectListModel* entries = f.vm->Toolbars()->SubMenuItemSource();
        ASSERT_NE(entries, nullptr);
        ASSERT_EQ(entries->rowCount(), static_cast<int>(row.ids.size()));
        EXPECT_EQ(f.Entry(0)->ItemText(), row.firstText);
        EXPECT_EQ(f.Entry(0)->ItemIcon(), row.firstGlyph);
        for (int i = 0; i < entries->rowCount(); ++i) {
            SubMenuItem* entry = f.Entry(i);
            EXPECT_EQ(entry->ItemClassID().toInt(), row.ids[static_cast<std::size_t>(i)]);
            EXPECT_TRUE(controls::HelpViewIds::FromName(entry->HelpID()).has_value()) << entry->HelpID().toStdString();
            EXPECT_EQ(entry->ItemColor(), colors.Color(QStringLiteral("PrimaryTextColor")));
        }
        f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar(row.button));
    }

    // Nothing selected: grouping, alignment and the border are off.
    const auto enabled = [&f](const char* button) {
        f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar(button));
        std::vector<bool> states;
        for (int i = 0; i < f.vm->Toolbars()->SubMenuItemSource()->rowCount(); ++i)
            states.push_back(f.Entry(i)->ItemEnabled());
        f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar(button));
        return states;
    };
    EXPECT_EQ(enabled("GroupMenu"), std::vector<bool>(7, false));
    EXPECT_EQ(enabled("Alignment"), std::vector<bool>(8, false));
    EXPECT_EQ(enabled("AddElementMenu"), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(enabled("InsertEmbroideryMenu"), std::vector<bool>(3, true));

    // One plain path: the document's answers when the flyout opens, kept
    // while it stays open whatever the selection does.
    f.vm->OnSelectAll();
    f.vm->OnSelectNone();
    f.vm->SetSelectedElement(f.Doc().Elements().toVector()[0], false);
    f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("GroupMenu"));
    std::vector<bool> opened;
    for (int i = 0; i < 7; ++i)
        opened.push_back(f.Entry(i)->ItemEnabled());
    EXPECT_EQ(opened, (std::vector<bool>{f.Doc().CanGroup(), f.Doc().CanUngroup(), f.Doc().CanGroup(),
                                         f.Doc().CanDetach(), f.Doc().CanWeldSelectedPaths(), f.Doc().CanCombine(),
                                         f.Doc().CanUncombine()}));
    f.vm->OnSelectAll();
    ASSERT_TRUE(f.Doc().CanGroup());
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.Entry(i)->ItemEnabled(), opened[static_cast<std::size_t>(i)]) << i;
    f.vm->Toolbars()->OnToolbarSelectedItemCommand(f.Toolbar("GroupMenu"));
    EXPECT_EQ(enabled("Alignment"), std::vector<bool>(8, true)) << "three selected";
    EXPECT_EQ(enabled("AddElementMenu"), std::vector<bool>(6, true));
}

TEST_F(ToolbarItemsTest, TheSaveFlyoutIsOffForAnEmptyDesign) {
    ToolbarFixture f;
    f.Open(OpenKyx(""));
    for (bool withElement : {false, true}) {
        SCOPED_TRACE(withElement);
        if (withElement)
            f.Open(OpenKyx(ThreeSquares()));
        f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("SaveButton"));
        f.Later();
        ASSERT_EQ(f.SelectedToolbarId(), "SaveButton");
        ASSERT_EQ(f.vm->Toolbars()->SubMenuItemSource()->rowCount(), 2);
        EXPECT_EQ(f.Entry(0)->ItemText(), "Save");
        EXPECT_EQ(f.Entry(1)->ItemText(), "Save file as");
        EXPECT_EQ(f.Entry(0)->ItemEnabled(), withElement);
        EXPECT_EQ(f.Entry(1)->ItemEnabled(), withElement);
        f.vm->Toolbars()->OnTopLeftBarSelectedCommand(f.TopLeft("SaveButton"));
        f.Later();
        EXPECT_EQ(f.vm->Toolbars()->SelectedToolbarItem(), nullptr);
        f.TopLeft("SaveButton")->SetIsActive(false);
    }
}

TEST_F(ToolbarItemsTest, EveryGlyphOnTheBarsAndFlyoutsIsInTheIconFont) {
    ASSERT_GE(shell::FontRegistry::Application().Register(), 1);
    const QRawFont icons = QRawFont::fromFont(shell::FontRegistry::Application().Font(QStringLiteral("FontIcons"), 48));
    ASSERT_TRUE(icons.isValid());
    ToolbarFixture f;
    f.Open(OpenKyx(ThreeSquares()));
    QStringList glyphs;
    const CraftingToolbars& bars = *f.vm->Toolbars();
    for (ObjectListModel* list :
         {bars.TopLeftBarItemSource(), bars.TopRightBarItemSource(), bars.ZoomToolbarItemSource(),
          bars.SelectionToolgroupItemSource(), bars.ClipboardToolgroupItemSource(), bars.FinalToolgroupItemSource()}) {
        for (const auto& item : list->items())
            glyphs << static_cast<ToolbarItems*>(item.get())->ItemIcon();
    }
    for (const auto& flyout : {bars.MakeGroupSubMenu(), bars.MakeInsertSubMenu(), bars.MakeAddElementSubMenu(),
                               bars.MakeAlignSubMenu(), bars.MakeSaveSubMenu()}) {
        for (const auto& entry : flyout->items())
            glyphs << static_cast<SubMenuItem*>(entry.get())->ItemIcon();
    }
    EXPECT_EQ(glyphs.size(), 28 + 26);
    for (const QString& glyph : glyphs) {
        ASSERT_EQ(glyph.size(), 1);
        EXPECT_TRUE(icons.supportsCharacter(glyph.at(0))) << std::hex << static_cast<int>(glyph.at(0).unicode());
    }
}

} // namespace
