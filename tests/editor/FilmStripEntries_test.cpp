// The film strip's entries for designs of our own: numbering, visibility,
// highlight, the template chosen for each entry and the words and colours the
// cells show.
#include "FilmStripTestSupport.h"

#include "editor/filmstrip/CraftingElementToNameConverter.h"
#include "editor/filmstrip/CraftingMachineCanvasPageFilmStripTemplateSelector.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/ThemeColorSets.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using editor::FilmStripCraftingElement;
using editor::FilmStripCraftingItem;
namespace Selector = editor::CraftingMachineCanvasPageFilmStripTemplateSelector;

bool VisibleOnly(const FilmStripCraftingItem& item) { return item.IsVisible(); }
bool SelectedOnly(const FilmStripCraftingItem& item) { return item.IsSelected(); }

TEST(FilmStripEntries, LeavesAreNumberedInPreOrderAndGroupsSpanTheirLeaves) {
    EditorFixture f;
    f.Open(OpenKyx(NestedDesign()));
    const auto list = Entries(*f.vm);
    EXPECT_EQ(Words(list).join(' '),
              "start A <G> G P <S> S Q R W <S2> S2 Y <H> H U V T end");
    struct Row {
        const char* name;
        int index, sequence, last;
    };
    const Row rows[] = {{"A", 1, 1, 1},  {"G", 2, 2, 6},  {"P", 3, 2, 2},  {"S", 4, 3, 4}, {"Q", 5, 3, 3},
                        {"R", 6, 4, 4},  {"W", 7, 5, 5},  {"S2", 8, 6, 6}, {"Y", 9, 6, 6}, {"H", 10, 7, 8},
                        {"U", 11, 7, 7}, {"V", 12, 8, 8}, {"T", 13, 9, 9}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* entry = Find<FilmStripCraftingElement>(list, QString::fromLatin1(row.name));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Index(), row.index);
        EXPECT_EQ(entry->SequenceNumber(), row.sequence);
        EXPECT_EQ(entry->GroupLastSequence(), row.last);
    }
    EXPECT_EQ(Find(list, "G")->ElementType(), document::CraftingElementType::group);
    EXPECT_EQ(Find(list, "A")->ElementType(), document::CraftingElementType::path);
}

TEST(FilmStripEntries, TopLevelGroupsShowTheirMembersOnlyWhileOpen) {
    EditorFixture f;
    f.Open(OpenKyx(NestedDesign()));
    EXPECT_EQ(Words(Entries(*f.vm), VisibleOnly).join(' '), "A <G> G <H> H T") << "closed groups";

    document::CraftingElementTypeExtension::SetGroupExpanded(Named(f.Doc(), "G"));
    EXPECT_EQ(Words(Entries(*f.vm), VisibleOnly).join(' '), "A <G> P S W S2 <H> H T")
        << "an open group hides its own cell; members of inner groups and inner headers stay hidden";

    // Opening an inner group changes nothing in a fresh list: only top-level groups open.
    document::CraftingElementTypeExtension::SetGroupExpanded(Named(f.Doc(), "S"));
    EXPECT_EQ(Words(Entries(*f.vm), VisibleOnly).join(' '), "A <G> P S W S2 <H> H T");
}

TEST(FilmStripEntries, AHeaderTapOpensAndClosesItsGroupInTheShownStrip) {
    EditorFixture f;
    f.Open(OpenKyx(NestedDesign()));
    f.vm->Filmstrip()->SetShowFilmStrip(true);
    f.vm->Update_PopulateFilmstrip_SaveKYX();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.vm->Filmstrip()->FilmStrip()->count() == 19; }, 5000));
    auto* strip = f.vm->Filmstrip()->FilmStrip();
    const auto visible = [&] { return Words(strip->items(), VisibleOnly).join(' '); };
    const int undo = UndoCount(f.Doc());

    f.vm->Filmstrip()->OnSelectGroupItemCommand(Find(strip->items(), "<G>"));
    EXPECT_EQ(visible(), "A <G> P S W S2 <H> H T");
    f.vm->Filmstrip()->OnSelectGroupItemCommand(Find(strip->items(), "<G>"));
    EXPECT_EQ(visible(), "A <G> G <H> H T");
    f.vm->Filmstrip()->OnSelectGroupItemCommand(Find(strip->items(), "G")) ;
    EXPECT_EQ(visible(), "A <G> G <H> H T") << "only a header opens a group";
    EXPECT_EQ(UndoCount(f.Doc()), undo);
}

TEST(FilmStripEntries, SelectedEntriesAreMarkedAtPopulationAndOnTheNextSelectionChange) {
    EditorFixture f;
    f.Open(OpenKyx(NestedDesign()));
    f.vm->SetSelectedElement(Named(f.Doc(), "A"), true);
    f.vm->SetSelectedElement(Named(f.Doc(), "Q"), true);
    f.vm->SetSelectedElement(Named(f.Doc(), "R"), true);
    f.vm->SetSelectedElement(Named(f.Doc(), "T"), true);
    Named(f.Doc(), "T")->SetIsLocked(true); // the document lets go of a locked leaf
    EXPECT_EQ(Words(Entries(*f.vm), SelectedOnly).join(' '), "A <S> S Q R") << "a fully selected group with its header";

    f.vm->Filmstrip()->SetShowFilmStrip(true);
    f.vm->Update_PopulateFilmstrip_SaveKYX();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.vm->Filmstrip()->FilmStrip()->count() == 19; }, 5000));
    auto* strip = f.vm->Filmstrip()->FilmStrip();
    f.Doc().SetSelectedElement(Named(f.Doc(), "W"), false);
    EXPECT_EQ(Words(strip->items(), SelectedOnly).join(' '), "A <S> S Q R") << "until the page says so";
    f.vm->Filmstrip()->FilmStripItemsHighlightAfterSelectionChange();
    EXPECT_EQ(Words(strip->items(), SelectedOnly).join(' '), "W");
}

TEST(FilmStripEntries, EveryEntryGetsItsTemplateAndGroupsTheirGlyph) {
    EditorFixture f;
    f.Open(OpenKyx(NestedDesign()));
    const auto list = Entries(*f.vm);
    using T = Selector::Template;
    const QString attached(QChar(Selector::AttachedGroupGlyph));
    const QString plain(QChar(Selector::GroupGlyph));
    struct Row {
        const char* entry;
        T expected;
        QString glyph;
    };
    const Row rows[] = {
        {"start", T::EmptyStartItemTemplate, {}},
        {"A", T::ElementTemplate, {}},
        {"<G>", T::GroupHeaderTemplate, plain},
        {"G", T::GroupElementTemplate, {}},
        {"P", T::ElementInGroupTemplate, {}},
        {"<S>", T::GroupHeaderTemplate, attached},
        {"S", T::SubGroupElementTemplate, attached},
        {"Q", T::ElementInGroupTemplate, {}},
        {"R", T::ElementInGroupLastTemplate, {}},
        {"S2", T::SubGroupElementLastTemplate, plain},
        {"Y", T::ElementInGroupLastTemplate, {}},
        {"<H>", T::GroupHeaderTemplate, attached},
        {"H", T::GroupElementTemplate, {}},
        {"V", T::ElementInGroupLastTemplate, {}},
        {"T", T::ElementTemplate, {}},
        {"end", T::EmptyEndItemTemplate, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        FilmStripCraftingItem* item = Find(list, QString::fromLatin1(row.entry));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Selector::OnSelectTemplate(*item), row.expected);
        EXPECT_EQ(item->CellFirstIcon(), row.glyph);
    }
    // A top-level group keeps the glyph it had.
    FilmStripCraftingItem* group = Find(list, "H");
    group->SetCellFirstIcon(QStringLiteral("x"));
    Selector::OnSelectTemplate(*group);
    EXPECT_EQ(group->CellFirstIcon(), QStringLiteral("x"));
}

TEST(FilmStripEntries, AnUnexpectedEntryIsRefusedAndShownAsAnEmptyCell) {
    editor::FilmStripCraftingIcon icon;
    try {
        Selector::OnSelectTemplate(icon);
        ADD_FAILURE() << "the icon entry has no template";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "Unexpected type for 'item' in CraftingMachineCanvasPageFilmStripTemplateSelector.OnSelectTemplate");
    }
    editor::FilmStripCollection strip;
    strip.append(std::make_shared<editor::FilmStripCraftingIcon>());
    strip.append(std::make_shared<editor::FilmStripCraftingEndItem>());
    ASSERT_EQ(strip.count(), 2);
    EXPECT_EQ(strip.data(strip.index(0), editor::FilmStripCollection::TemplateRole).toString(), QString());
    EXPECT_EQ(strip.data(strip.index(1), editor::FilmStripCollection::TemplateRole).toString(),
              QStringLiteral("EmptyEndItemTemplate"));
}

// The view's rows: while holding, appends arrive together after the hold;
// letting go, a clear and the entries' data pass at once.
TEST(FilmStripEntries, TheViewsRowsTakeHeldAppendsTogetherAndAllElseAtOnce) {
    editor::FilmStripCollection strip;
    strip.append(std::make_shared<editor::FilmStripCraftingEndItem>());
    editor::FilmStripRows rows;
    rows.SetSource(&strip);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.data(rows.index(0), editor::FilmStripCollection::TemplateRole).toString(),
              QStringLiteral("EmptyEndItemTemplate"));
    EXPECT_EQ(rows.roleNames(), strip.roleNames());

    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    strip.append(std::make_shared<editor::FilmStripCraftingEndItem>());
    EXPECT_EQ(rows.rowCount(), 2) << "not holding: at once";
    rows.SetHolding(true);
    for (int i = 0; i < 3; ++i)
        strip.append(std::make_shared<editor::FilmStripCraftingEndItem>());
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_FALSE(rows.data(rows.index(2), editor::FilmStripCollection::TemplateRole).isValid());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows.rowCount() == 5; }, editor::FilmStripRows::HoldMs * 4));
    EXPECT_EQ(inserted.count(), 2) << "the held three in one insertion";
    EXPECT_EQ(inserted.last().at(1).toInt(), 2);
    EXPECT_EQ(inserted.last().at(2).toInt(), 4);

    strip.append(std::make_shared<editor::FilmStripCraftingEndItem>());
    EXPECT_EQ(rows.rowCount(), 5);
    rows.SetHolding(false);
    EXPECT_EQ(rows.rowCount(), 6) << "letting go shows what was held";

    rows.SetHolding(true);
    strip.append(std::make_shared<editor::FilmStripCraftingEndItem>());
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    strip.clear();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(rows.rowCount(), 0);
    QTest::qWait(editor::FilmStripRows::HoldMs * 2);
    EXPECT_EQ(rows.rowCount(), 0) << "nothing held survives a clear";
}

TEST(FilmStripEntries, EntriesOfARetiredTreeAnswerNoElement) {
    EditorFixture f;
    f.Open(OpenKyx(NestedDesign()));
    const auto list = Entries(*f.vm);
    ASSERT_NE(Find(list, "A"), nullptr);
    f.vm->SetSelectedElement(Named(f.Doc(), "A"), false);
    f.vm->OnDeleteSelected();
    for (const auto& item : list)
        EXPECT_EQ(item->CraftingElement(), nullptr);
    const int undo = UndoCount(f.Doc());
    f.vm->Filmstrip()->OnHiddenCommand(list[2].get());
    f.vm->Filmstrip()->OnLockFilmStripItem(list[2].get());
    EXPECT_EQ(UndoCount(f.Doc()), undo);
    EXPECT_FALSE(Named(f.Doc(), "P")->IsHidden());
    EXPECT_FALSE(Named(f.Doc(), "P")->IsLocked());
}

TEST(FilmStripEntries, ConverterWordsAndPathSubTypes) {
    using document::CraftingElementType;
    const std::pair<QVariant, const char*> words[] = {
        {int(CraftingElementType::group), "Group"},     {int(CraftingElementType::embeddedSvg), "SVG"},
        {int(CraftingElementType::image), "Image"},     {int(CraftingElementType::path), "Path"},
        {int(CraftingElementType::lettering), "Lettering"}, {int(CraftingElementType::root), "Unknown"},
        {int(CraftingElementType::unknown), "Unknown"}, {QStringLiteral("path"), "Unknown"},
        {4.0, "Path"}, {4.5, "Unknown"},
    };
    for (const auto& [value, word] : words)
        EXPECT_EQ(editor::CraftingElementToNameConverter::convert(value), QString::fromLatin1(word)) << word;

    EditorFixture f;
    f.Open(OpenKyx(Path("score", "M0 0 L10 10", "name=\"score\"") + Leaf("cut") +
                   Group("G", Path("pen", "M0 0 L5 5", "name=\"pen\""))));
    const auto list = Entries(*f.vm);
    EXPECT_EQ(Find(list, "score")->PathSubType(), document::CraftingPathType::score);
    EXPECT_EQ(Find(list, "cut")->PathSubType(), document::CraftingPathType::cut);
    EXPECT_EQ(Find(list, "pen")->PathSubType(), document::CraftingPathType::pen);
    EXPECT_EQ(Find(list, "G")->PathSubType(), document::CraftingPathType::cut) << "a group";
}

TEST(FilmStripEntries, SelectingRecoloursAtOnceAndAThemeSwitchRecoloursLivingEntries) {
    shell::ColorResources resources;
    ASSERT_TRUE(shell::ThemeColorSets::Load(resources));
    ASSERT_TRUE(shell::ThemeColorSets::Apply(resources, shell::AppTheme::Light));
    shell::AppColors::SetResources(&resources);
    FilmStripCraftingItem item;
    QSignalSpy raised(&item, &shell::BindableBase::propertyRaised);
    const QColor plain = item.AreaBackgroundColor();
    item.SetIsSelected(true);
    EXPECT_EQ(raised.count(), 3);
    EXPECT_NE(item.AreaBackgroundColor(), plain);
    EXPECT_EQ(item.AreaBackgroundColor(), shell::AppColors::GetColor(QStringLiteral("EmbroideryMenuButtonIconColor")));
    EXPECT_EQ(item.IconColor(), shell::AppColors::GetColor(QStringLiteral("EmbroideryMenuButtonActiveIconColor")));
    item.SetIsSelected(true);
    EXPECT_EQ(raised.count(), 3) << "the same value raises nothing";

    raised.clear();
    shell::AppColors::BumpUpdateCounter();
    EXPECT_EQ(raised.count(), 2);
    item.CleanupObservers();
    item.CleanupObservers();
    shell::AppColors::BumpUpdateCounter();
    EXPECT_EQ(raised.count(), 2) << "no longer observing";
    shell::AppColors::SetResources(nullptr);
}

} // namespace
