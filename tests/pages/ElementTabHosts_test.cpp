// The tabs over one selected path, lettering or image on the editor page
// offscreen, driven by real clicks: each host opens on its first tab, keeps the
// tab chosen last for the next element of its kind and leaves the other hosts
// alone; a new path type or image usage replaces the tab's glyph and help
// topic without switching the tab; in help mode every tab and panel control
// answers with its topic and acts on nothing; screenshots in both themes and
// at two sizes.
#include "CutOffItems.h"
#include "ElementPanelsFixture.h"

#include <functional>
#include <vector>

namespace {

using ElementTabHosts = ElementPanelsTest;

struct HostRow {
    const char* host;
    std::vector<const char*> tabs;   // in strip order; the first is checked at first
    std::vector<const char*> pages;  // the page of each tab
    const char* first;               // two elements of the host's kind
    const char* second;
};

const std::vector<HostRow>& HostRows() {
    static const std::vector<HostRow> rows = {
        {"CraftingPathElement", {"pathTab", "transformTab"}, {"pathEditPanel", "transformView"}, "Cut one", "Cut two"},
        {"CraftingLetteringElement",
         {"letteringTab", "pathTab", "transformTab"},
         {"letteringEditPanel", "pathEditPanel", "transformView"},
         "Two lines",
         "Short"},
        {"CraftingImageElement", {"pathTab", "transformTab"}, {"imageEditPanel", "transformView"}, "Photo", "Tracing"},
    };
    return rows;
}

TEST_F(ElementTabHosts, EachHostKeepsTheTabChosenLastAndLeavesTheOthersAlone) {
    // Which page of the host shows: the index of the one visible page, -1 unless exactly one is.
    auto shownPage = [this](const HostRow& row) {
        int shown = -1, count = 0;
        for (std::size_t i = 0; i < row.pages.size(); ++i) {
            if (Shown(In(Host(row.host), row.pages[i]))) {
                shown = static_cast<int>(i);
                ++count;
            }
        }
        return count == 1 ? shown : -1;
    };
    for (const HostRow& row : HostRows()) {
        SCOPED_TRACE(row.host);
        Select({row.first});
        ASSERT_TRUE(Shown(Host(row.host)));
        // A host never shown before opens on its first tab, whatever the others chose.
        EXPECT_TRUE(Checked(In(Host(row.host), row.tabs.front())));
        EXPECT_EQ(shownPage(row), 0);
        Press(In(Host(row.host), row.tabs.back()));
        EXPECT_EQ(shownPage(row), static_cast<int>(row.tabs.size()) - 1);
        for (std::size_t i = 0; i + 1 < row.tabs.size(); ++i)
            EXPECT_FALSE(Checked(In(Host(row.host), row.tabs[i])));
        Select({row.second});
        EXPECT_TRUE(Checked(In(Host(row.host), row.tabs.back())));
        EXPECT_EQ(shownPage(row), static_cast<int>(row.tabs.size()) - 1);
    }
    // The lettering's middle tab shows its own path panel; the path host keeps its transform tab.
    const HostRow& lettering = HostRows()[1];
    Select({lettering.first});
    Press(In(Host(lettering.host), "pathTab"));
    EXPECT_EQ(shownPage(lettering), 1);
    for (const HostRow& row : {HostRows()[0], HostRows()[2]}) {
        Select({row.first});
        EXPECT_TRUE(Checked(In(Host(row.host), "transformTab"))) << row.host;
        EXPECT_EQ(shownPage(row), static_cast<int>(row.pages.size()) - 1) << row.host;
    }
    EXPECT_EQ(Undos(), 0);
}

// The editor of a kind of selection never shown before is built as the
// selection arrives: it shows with the selection, in the same turn.
TEST_F(ElementTabHosts, TheEditorOfANewKindOfSelectionShowsAtOnce) {
    for (const HostRow& row : HostRows()) {
        SCOPED_TRACE(row.host);
        EXPECT_EQ(harness.FindShown(QString::fromLatin1(row.host)), nullptr) << "not shown before";
        Vm()->SetSelectedElement(Named(row.first), false);
        QQuickItem* host = harness.FindShown(QString::fromLatin1(row.host));
        ASSERT_NE(host, nullptr);
        EXPECT_NE(In(host, row.pages.front()), nullptr) << "with its first page";
        harness.Settle();
    }
}

TEST_F(ElementTabHosts, ANewTypeReplacesTheGlyphAndTopicButNotTheTab) {
    struct Row {
        const char* host;
        const char* element;
        std::function<void()> retype;
        QString glyphBefore, glyphAfter;
        const char* topicBefore;
        const char* topicAfter;
    };
    const Row rows[] = {
        {"CraftingPathElement", "Cut one",
         [this] {
             Vm()->PathPanel()->SetSelectedCraftingPathItem(Vm()->PathPanel()->CraftingPathItemSource().at(4));  // score
             Vm()->PathPanel()->MakeCraftingPathTypeChanged()->execute();
         },
         QString(), QString(), "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_cut",
         "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_score"},
        {"CraftingImageElement", "Photo",
         [this] {
             Vm()->ImagePanel()->SetSelectedImagePathItem(Vm()->ImagePanel()->ImagePathItemSource().at(1));  // guide
             Vm()->ImagePanel()->MakeImagePathTypeChanged()->execute();
         },
         QStringLiteral("\uEA01"), QStringLiteral("\uE9F8"), "helpid_crafting_machine_canvas_edit_panel_image_print",
         "helpid_crafting_machine_canvas_edit_panel_image_guide"},
    };
    int undos = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.host);
        Select({row.element});
        QQuickItem* tab = In(Host(row.host), "pathTab");
        Press(In(Host(row.host), "transformTab"));
        EXPECT_EQ(Topic(tab), QLatin1String(row.topicBefore));
        const QString before = Text(tab);
        if (!row.glyphBefore.isEmpty()) {
            EXPECT_EQ(before, row.glyphBefore);
        }
        row.retype();
        WaitForUndos(++undos);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Text(tab) != before; }, 3000));
        if (!row.glyphAfter.isEmpty()) {
            EXPECT_EQ(Text(tab), row.glyphAfter);
        }
        EXPECT_EQ(Topic(tab), QLatin1String(row.topicAfter));
        EXPECT_TRUE(Checked(In(Host(row.host), "transformTab")));
        EXPECT_FALSE(Checked(tab));
    }
}

TEST_F(ElementTabHosts, InHelpModeTabsAndControlsShowTheirTopicsAndActOnNothing) {
    struct Row {
        const char* element;
        const char* host;
        const char* item;  // under the host
        const char* topic;
    };
    const char* path = "CraftingPathElement";
    const char* lettering = "CraftingLetteringElement";
    const char* image = "CraftingImageElement";
    const Row rows[] = {
        {"Cut one", path, "pathTab", "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_cut"},
        {"Cut one", path, "transformTab", "helpid_crafting_path_element_transform_tab"},
        {"Two lines", lettering, "letteringTab", "helpid_crafting_machine_canvas_edit_panel_tab_lettering"},
        {"Two lines", lettering, "pathTab", "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_cut"},
        {"Two lines", lettering, "transformTab", "helpid_crafting_machine_canvas_edit_panel_tab_transform"},
        {"Two lines", lettering, "letteringTitle", "helpid_crafting_machine_canvas_lettering_panel_lettering_title"},
        {"Two lines", lettering, "textFrame", "helpid_crafting_machine_canvas_lettering_panel_text_editor"},
        {"Two lines", lettering, "fontButton", "helpid_crafting_machine_canvas_lettering_panel_font_selection_button"},
        {"Two lines", lettering, "fontStyle", "helpid_crafting_machine_canvas_lettering_panel_font_style_picker"},
        {"Two lines", lettering, "letteringSize", "helpid_crafting_machine_canvas_lettering_panel_size_controller"},
        {"Two lines", lettering, "letteringGap", "helpid_crafting_machine_canvas_lettering_panel_gap_controller"},
        {"Two lines", lettering, "letteringLineHeight",
         "helpid_crafting_machine_canvas_lettering_panel_line_height_controller"},
        {"Two lines", lettering, "alignCenter", "helpid_crafting_machine_canvas_lettering_panel_center_allignment"},
        {"Two lines", lettering, "convertToPaths",
         "helpid_crafting_machine_canvas_lettering_panel_convert_to_paths_button"},
        {"Photo", image, "pathTab", "helpid_crafting_machine_canvas_edit_panel_image_print"},
        {"Photo", image, "transformTab", "helpid_crafting_path_element_transform_tab"},
        {"Photo", image, "imageTitle", "helpid_crafting_machine_canvas_image_panel_image_print_title"},
        {"Photo", image, "ImageNameInput", "helpid_crafting_machine_canvas_image_panel_name_entry"},
        {"Photo", image, "imageUsage", "helpid_crafting_machine_canvas_image_panel_type_picker"},
        {"Photo", image, "removeBackground", "helpid_crafting_machine_canvas_image_panel_remove_background_button"},
        {"Photo", image, "addBorder", "helpid_crafting_machine_canvas_image_panel_add_border_button"},
        {"Tracing", image, "imageTitle", "helpid_crafting_machine_canvas_image_panel_image_guide_title"},
        {"Tracing", image, "imageOpacity", "helpid_crafting_machine_canvas_edit_panel_path_opacity_slider"},
        {"Drawing", image, "convertToCuttingPaths",
         "helpid_crafting_machine_canvas_image_panel_convert_to_cut_paths_button"},
        {"Drawing", image, "convertToPenPaths", "helpid_crafting_machine_canvas_image_panel_convert_to_pen_paths_button"},
        {"Drawing", image, "breakApart", "helpid_crafting_machine_canvas_image_panel_break_apart_button"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        SCOPED_TRACE(row.element);
        Select({row.element});
        QQuickItem* item = In(Host(row.host), row.item);
        ASSERT_TRUE(Shown(item));
        ShowWhole(item);
        QQuickItem* firstTab = In(Host(row.host), row.host == lettering ? "letteringTab" : "pathTab");
        HelpOn();
        Press(item);
        EXPECT_EQ(ShownTopic(), QLatin1String(row.topic));
        EXPECT_TRUE(Checked(firstTab)) << "the tab stays";
        EXPECT_EQ(Undos(), 0);
        EXPECT_EQ(wizard, nullptr);
        EXPECT_FALSE(log.join(' ').contains(QStringLiteral("Border built")));
    }
}

// What the right panel holds, its hidden tabs too: each item by its place and
// name, with whether it shows, its text, shown text, check and whether it
// takes input.
QStringList ShownState(QQuickItem* item, const QString& path = {}) {
    QStringList lines;
    if (!item)
        return lines;
    const QString here = path + QLatin1Char('/') +
                         (item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                       : item->objectName());
    QString line = here + (item->isVisible() ? QStringLiteral(" shown") : QString());
    for (const char* name : {"text", "shownText", "checked", "enabled"}) {
        const QVariant value = item->property(name);
        if (value.isValid())
            line += QStringLiteral(" %1=%2").arg(QLatin1String(name), value.toString());
    }
    lines << line;
    const QList<QQuickItem*> children = item->childItems();
    for (int i = 0; i < children.size(); ++i)
        lines << ShownState(children[i], here + QLatin1Char('.') + QString::number(i));
    return lines;
}

// A host built on a selection, the panel's first sight of its kind, shows
// what it shows once it is built and the same selection comes back to it.
TEST_F(ElementTabHosts, AHostBuiltOnASelectionShowsWhatAHostBuiltBeforeItShows) {
    struct Row {
        const char* host;
        std::vector<const char*> selection;
    };
    const Row rows[] = {{"CraftingPathElement", {"Cut one"}},
                        {"CraftingLetteringElement", {"Two lines"}},
                        {"CraftingImageElement", {"Photo"}},
                        {"CraftingMultipleSelection", {"Cut one", "Score", "Two lines"}},
                        {"CraftingMultipleSelection", {"Photo", "Tracing"}}};
    auto select = [this](const std::vector<const char*>& names) {
        for (std::size_t i = 0; i < names.size(); ++i)
            Vm()->SetSelectedElement(Named(names[i]), i > 0);
        harness.Settle();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.selection.front() + std::string(" and ") + std::to_string(row.selection.size() - 1) + " more");
        select(row.selection);
        const QStringList built = ShownState(harness.FindShown(QString::fromLatin1(row.host)));
        Vm()->OnSelectNone();
        harness.Settle();
        select(row.selection);
        const QStringList again = ShownState(harness.FindShown(QString::fromLatin1(row.host)));
        EXPECT_GT(built.size(), 20);
        EXPECT_EQ(built.join(QLatin1Char('\n')).toStdString(), again.join(QLatin1Char('\n')).toStdString());
    }
}

// Each kind of element at the smallest, the default and a full-screen
// window in both themes: the host, its tabs and panel show whole (what lies
// below scrolls, with its bar drawn).
TEST_F(ElementTabHosts, EveryHostShowsWholeInBothThemesAndAtEverySize) {
    struct Case {
        std::vector<const char*> elements;
        const char* name;
    };
    const Case shots[] = {
        {{"Cut one"}, "element-path"},
        {{"Two lines"}, "element-lettering"},
        {{"Two lines", "Short"}, "element-lettering-mixed"},
        {{"Photo"}, "element-image-bitmap"},
        {{"Drawing"}, "element-image-drawing"},
        {{"Tracing"}, "element-image-guide"},
        {{"Photo", "Tracing"}, "element-image-mixed"},
    };
    for (const QSize size : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)}) {
        harness.Resize(size);
        for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness.SetTheme(theme);
            const QString tag =
                QStringLiteral("%1-%2").arg(theme == shell::AppTheme::Light ? "light" : "dark").arg(size.width());
            for (const Case& shot : shots) {
                bool more = false;
                for (const char* name : shot.elements) {
                    Vm()->SetSelectedElement(Named(name), more);
                    more = true;
                }
                harness.Settle();
                if (shot.elements.size() > 1) {
                    const bool images = std::string(shot.name).find("image") != std::string::npos;
                    ASSERT_NE(MultipleSelectionTab(images ? 5 : 3, images ? "multiImagePanel" : "multiLetteringPanel"),
                              nullptr);
                }
                QTest::qWait(100);
                Shot(QString::fromLatin1(shot.name) + QLatin1Char('-') + tag);
                const QStringList cut = testing_support::CutOffItems(harness.Window());
                EXPECT_TRUE(cut.isEmpty()) << shot.name << " " << tag.toStdString() << ":\n  "
                                           << cut.join(QStringLiteral("\n  ")).toStdString();
            }
        }
    }
    EXPECT_EQ(Undos(), 0);
}

} // namespace
