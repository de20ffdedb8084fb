// The film strip on the editor page in a real offscreen window, driven by the
// mouse alone: each kind of entry on screen, headers opening groups in place,
// taps and canvas clicks selecting, the lock and eye toggles, drags onto
// every kind of drop target, scrolling while a tile is held over either end,
// showing and hiding, and help mode.
#include "CutOffItems.h"
#include "EditorPageFixture.h"
#include "HelpTopicProbe.h"

#include "core/IPreferences.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/ICraftingDocumentElement.h"
#include "editor/filmstrip/CraftingFilmstrip.h"
#include "editor/filmstrip/FilmstripThumbnail.h"
#include "shell/theme/AppColors.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <functional>

#include "TestPagesPlugin.h"

namespace {

using document::ICraftingDocumentElement;
using editor::FilmStripCraftingHeader;

std::string Shape(const char* name, const char* colour, const char* d, const char* use = "print") {
    return std::string("<path crafting-type=\"") + use + "\" fill=\"" + colour +
           "\" stroke=\"none\" material-color=\"#ffffff\" name=\"" + name + "\" d=\"" + d + "\" />";
}
std::string Group(const char* name, const std::string& members, bool attached = false) {
    return std::string("<g name=\"") + name + "\" attached=\"" + (attached ? "true" : "false") + "\">" + members +
           "</g>";
}

// A square; a group holding a bar, a group of two and another bar; a group of
// one; an attached group of a square and a group of one; a cut line. Leaves
// are numbered A 1, P 2, R 3, S 4, Q 5, T 6, U 7, V 8, C 9.
std::shared_ptr<document::ICraftingDocument> Fixture() {
    return testing_support::KyxDesign(
        Shape("A", "#d02020", "M20 20 L60 20 L60 60 L20 60 Z") +
        Group("G", Shape("P", "#20a040", "M80 20 L90 20 L90 90 L80 90 Z") +
                       Group("H", Shape("R", "#2040d0", "M100 20 L120 20 L110 40 Z") +
                                      Shape("S", "#2040d0", "M100 50 L120 50 L110 70 Z")) +
                       Shape("Q", "#20a040", "M130 20 L140 20 L140 90 L130 90 Z")) +
        Group("One", Shape("T", "#8020a0", "M160 20 L190 20 L190 50 L160 50 Z")) +
        Group("K",
              Shape("U", "#d08020", "M210 20 L240 20 L240 50 L210 50 Z") +
                  Group("L", Shape("V", "#d08020", "M250 20 L280 20 L280 50 L250 50 Z")),
              true) +
        Shape("C", "none", "M20 150 L280 150", "cut"));
}
constexpr int FixtureRows = 21;

// Twenty squares in a row: more tiles than the strip shows; before them, the given elements.
std::shared_ptr<document::ICraftingDocument> ManySquares(std::string elements = {}) {
    for (int i = 0; i < 20; ++i) {
        const int x = 5 + i * 14;
        const std::string name = "N" + std::to_string(i + 1);
        const std::string d = "M" + std::to_string(x) + " 20 L" + std::to_string(x + 10) + " 20 L" +
                              std::to_string(x + 10) + " 30 L" + std::to_string(x) + " 30 Z";
        elements += Shape(name.c_str(), "#2040d0", d.c_str());
    }
    return testing_support::KyxDesign(elements);
}

QString TreeText(const ICraftingDocumentElement& parent) {
    QStringList words;
    for (const auto& child : parent.Children()) {
        QString word = QString::fromStdString(child->Name().value_or("?"));
        if (!child->Children().empty())
            word += QStringLiteral("[%1]").arg(TreeText(*child));
        words << word;
    }
    return words.join(QLatin1Char(' '));
}

ICraftingDocumentElement* Named(ICraftingDocumentElement& parent, const QString& name) {
    for (const auto& child : parent.Children()) {
        if (QString::fromStdString(child->Name().value_or("")) == name)
            return child.get();
        if (ICraftingDocumentElement* found = Named(*child, name))
            return found;
    }
    return nullptr;
}

class EditorFilmStrip : protected testing_support::HelpTopicProbe, public testing_support::EditorPageTest {
protected:
    EditorFilmStrip()
        : EditorPageTest([](shell::ServiceRegistry& r,
                            const QString& dataFolder) { testing_support::RegisterEditorServices(r, dataFolder); },
                         Table()) {}


    void OpenDesign(std::shared_ptr<document::ICraftingDocument> design = Fixture()) {
        // The first arrival would show the help information over the page.
        harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), true);
        Open(std::move(design));
        QObject::connect(Vm()->Filmstrip()->FilmStrip(), &QAbstractItemModel::rowsInserted, &context, [this] { ++insertions; });
        harness.Settle();
    }
    editor::CraftingFilmstrip* Strip() { return qobject_cast<editor::CraftingFilmstrip*>(harness.Find("FilmStrip")); }
    QQuickItem* Item(const char* name, QQuickItem* root = nullptr) {
        return harness.Find(QString::fromLatin1(name), root);
    }
    ICraftingDocumentElement* Element(const char* name) { return Named(*Doc().RootElement(), QLatin1String(name)); }
    QString Tree() { return TreeText(*Doc().RootElement()); }
    bool Expanded(const char* name) { return document::CraftingElementTypeExtension::IsGroupExpanded(Element(name)); }

    // Until the strip holds its rows, each drawn by its template, and the
    // thumbnails have landed.
    void WaitForStrip(int rows) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (Vm()->Filmstrip()->FilmStrip()->count() != rows || Vm()->Filmstrip()->IsFilmstripSpinnerVisible())
                    return false;
                // Only the rows near the shown part have cells.
                int cells = 0;
                for (int i = 0; i < rows; ++i) {
                    QQuickItem* row = Item(QStringLiteral("filmStripRow_%1").arg(i).toLatin1());
                    if (row && !row->property("item").value<QQuickItem*>())
                        return false;
                    cells += row ? 1 : 0;
                }
                return cells > 0;
            },
            10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Strip()->Thumbnails()->Idle(); }, 10000));
        harness.Settle();
    }
    // Runs the action and waits until the strip it starts to rebuild is in.
    void Rebuilt(const std::function<void()>& action, int rows = FixtureRows) {
        const int before = insertions;
        action();
        ASSERT_TRUE(QTest::qWaitFor([&] { return insertions > before; }, 5000));
        WaitForStrip(rows);
    }
    void ShowStrip(int rows = FixtureRows) {
        Rebuilt([&] { harness.Click(Item("showFilmStrip")); }, rows);
    }
    // The loaded row of the element's entry, or of its group's header.
    QQuickItem* Row(const char* name, bool header = false) {
        for (int i = 0; i < Vm()->Filmstrip()->FilmStrip()->count(); ++i) {
            editor::FilmStripCraftingItem* entry = Vm()->Filmstrip()->FilmStrip()->at(i);
            const bool isHeader = qobject_cast<FilmStripCraftingHeader*>(entry) != nullptr;
            ICraftingDocumentElement* element = entry->CraftingElement();
            if (isHeader == header && element && element->Name() == std::optional<std::string>(name))
                return Item(QStringLiteral("filmStripRow_%1").arg(i).toLatin1());
        }
        return nullptr;
    }
    QQuickItem* Cell(const char* name) { return Loaded(Row(name)); }
    QQuickItem* Header(const char* name) { return Loaded(Row(name, true)); }
    QQuickItem* EndRow() { return Item(QStringLiteral("filmStripRow_%1").arg(Vm()->Filmstrip()->FilmStrip()->count() - 1).toLatin1()); }
    static QQuickItem* Loaded(QQuickItem* row) { return row ? row->property("item").value<QQuickItem*>() : nullptr; }
    static QString TemplateOf(QQuickItem* row) { return row->property("source").toUrl().fileName(); }
    QString Text(QQuickItem* cell, const char* part) { return Item(part, cell)->property("text").toString(); }
    QColor Colour(QQuickItem* item, const char* property = "color") { return item->property(property).value<QColor>(); }
    QPointF Centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

    // Presses on the tile, drags to the point in steps, runs `hovering`, releases.
    void DragTo(QQuickItem* tile, QPointF to, const std::function<void()>& hovering = {}) {
        const QPoint a = Centre(Item("tileArea", tile)).toPoint(), b = to.toPoint();
        QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, a);
        for (int i = 1; i <= 10; ++i) {
            QTest::mouseMove(&harness.Window(), a + (b - a) * i / 10);
            QTest::qWait(15);
        }
        if (hovering)
            hovering();
        QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, b);
        harness.Settle();
    }
    // A canvas click at a point of the design.
    void ClickDesign(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        harness.ClickAt(Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio)));
        harness.Settle();
    }
    static QColor Key(const char* key) { return shell::AppColors::GetColor(QLatin1String(key)); }

    QObject context;
    int insertions = 0;
};

TEST_F(EditorFilmStrip, ShowingUnfoldsTheStripAndFillsIt250MsLater) {
    OpenDesign();
    editor::CraftingFilmstrip* strip = Strip();
    ASSERT_TRUE(strip);
    EXPECT_DOUBLE_EQ(strip->width(), 92) << "the icon and the show button";
    QElapsedTimer clock;
    QList<qint64> arrivals;
    QObject context;
    QObject::connect(Vm()->Filmstrip()->FilmStrip(), &QAbstractItemModel::rowsInserted, &context,
                     [&] { arrivals << clock.elapsed(); });
    clock.start();
    harness.Click(Item("showFilmStrip"));
    EXPECT_TRUE(Vm()->Filmstrip()->ShowFilmStrip());
    WaitForStrip(FixtureRows);
    ASSERT_FALSE(arrivals.isEmpty());
    EXPECT_GE(arrivals.first(), 250 + 100) << "the refresh 250 ms after showing, then two ticks";
    EXPECT_DOUBLE_EQ(strip->width(), Item("content")->width() - 32) << "unfolded to the page's width less 32";
    for (const char* name : {"A", "G", "One", "K", "C"}) {
        auto* thumbnail = qobject_cast<editor::FilmstripThumbnail*>(Item("thumbnail", Cell(name)));
        ASSERT_TRUE(thumbnail) << name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return thumbnail->HasImage(); }, 5000)) << name;
    }
    harness.Click(Item("hideFilmStrip"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->width() == 92; }, 3000));
}

TEST_F(EditorFilmStrip, ACtrlClickAddsTheTileToTheSelection) {
    OpenDesign();
    ShowStrip();
    harness.Click(Item("tileArea", Cell("A")));
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, Qt::ControlModifier,
                      Centre(Item("tileArea", Cell("C"))).toPoint());
    harness.Settle();
    EXPECT_TRUE(Element("A")->IsSelected()) << "the first stays selected";
    EXPECT_TRUE(Element("C")->IsSelected());
    // A plain click selects only its own.
    harness.Click(Item("tileArea", Cell("A")));
    harness.Settle();
    EXPECT_TRUE(Element("A")->IsSelected());
    EXPECT_FALSE(Element("C")->IsSelected());
}

// What a user reads off each kind of entry: template, width, number or
// range, kind and use glyphs; nested groups have no header.
TEST_F(EditorFilmStrip, EachKindOfEntryShowsItsNumberGlyphsAndWidth) {
    OpenDesign();
    ShowStrip();
    harness.Click(Item("headerArea", Header("G")));
    harness.Click(Item("headerArea", Header("K")));
    harness.Settle();
    struct Case {
        const char* name;
        bool header;
        const char* file;
        double width;
        const char* number;
        const char* kind;
    };
    const Case cases[] = {
        {"A", false, "CraftingFilmstripElement.qml", 104, "1", "\uEA17"},
        {"G", true, "CraftingFilmstripGroupHeader.qml", 36, nullptr, "\uE939"},
        {"G", false, "CraftingFilmstripGroup.qml", 0, "2-5", ""},
        {"P", false, "CraftingFilmstripElementInGroup.qml", 98, "2", "\uEA17"},
        {"H", true, "CraftingFilmstripGroupHeader.qml", 0, nullptr, "\uE939"},
        {"H", false, "CraftingFilmstripSubGroupElement.qml", 98, "3-4", "\uE939"},
        {"R", false, "CraftingFilmstripElementInGroup.qml", 0, "3", "\uEA17"},
        {"S", false, "CraftingFilmstripElementInGroupLast.qml", 0, "4", "\uEA17"},
        {"Q", false, "CraftingFilmstripElementInGroupLast.qml", 102, "5", "\uEA17"},
        {"One", true, "CraftingFilmstripGroupHeader.qml", 36, nullptr, "\uE939"},
        {"One", false, "CraftingFilmstripGroup.qml", 102, "6-6", ""},
        {"T", false, "CraftingFilmstripElementInGroupLast.qml", 0, "6", "\uEA17"},
        {"K", true, "CraftingFilmstripGroupHeader.qml", 36, nullptr, "\uE9F7"},
        {"U", false, "CraftingFilmstripElementInGroup.qml", 98, "7", "\uEA17"},
        {"L", true, "CraftingFilmstripGroupHeader.qml", 0, nullptr, "\uE939"},
        {"L", false, "CraftingFilmstripSubGroupLastElement.qml", 102, "8-8", "\uE939"},
        {"C", false, "CraftingFilmstripElement.qml", 104, "9", "\uEA17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.header ? " header" : ""));
        QQuickItem* row = Row(c.name, c.header);
        ASSERT_TRUE(row);
        EXPECT_EQ(TemplateOf(row), QLatin1String(c.file));
        QQuickItem* cell = Loaded(row);
        EXPECT_EQ(cell->width(), c.width);
        EXPECT_EQ(row->width(), c.width) << "a hidden entry takes no room";
        if (c.number) {
            EXPECT_EQ(Text(cell, "numberLabel"), QString::fromUtf8(c.number));
        }
        EXPECT_EQ(Text(cell, c.header ? "headerIcon" : "kindIcon"), QString::fromUtf8(c.kind));
    }
    // Use glyphs: print for the squares, cut for the line; none on group tiles.
    EXPECT_EQ(Text(Cell("A"), "actionIcon"), QStringLiteral("\uE9FF"));
    EXPECT_EQ(Text(Cell("C"), "actionIcon"), QStringLiteral("\uEA08"));
    EXPECT_FALSE(Item("actionIcon", Cell("H"))->isVisible());
    // The cards: a leaf's inset by 4 and 8, a member's flush left and one unit
    // into the next cell, a sub-group's full height, a last one 4 short of the edge.
    struct Card {
        const char* name;
        QRectF rect;
    };
    const Card cards[] = {{"A", {4, 8, 96, 72}},
                          {"P", {0, 8, 99, 72}},
                          {"H", {0, 0, 98, 88}},
                          {"Q", {0, 8, 98, 72}},
                          {"L", {0, 8, 98, 72}}};
    for (const Card& c : cards) {
        QQuickItem* tile = Item("tile", Cell(c.name));
        EXPECT_EQ(QRectF(tile->position(), tile->size()), c.rect) << c.name;
    }
    QQuickItem* frame = Item("headerFrame", Header("G"));
    EXPECT_EQ(frame->x() + frame->width(), 37) << "the header reaches one unit into its group";
    // The slots and the start of the row.
    QQuickItem* start = Item("filmStripRow_0");
    EXPECT_EQ(TemplateOf(start), QStringLiteral("CraftingFilmstripEmptyStart.qml"));
    EXPECT_EQ(start->width(), 2) << "even with its bar hidden";
    EXPECT_EQ(TemplateOf(EndRow()), QStringLiteral("CraftingFilmstripEmptyEnd.qml"));
    EXPECT_EQ(EndRow()->width(), 50);
    EXPECT_EQ(Row("P")->x(), Row("G", true)->x() + 36) << "the open group's members follow its header";
    Shot("filmstrip-kinds");
}

TEST_F(EditorFilmStrip, AHeaderOpensAndClosesItsGroupInPlace) {
    OpenDesign();
    ShowStrip();
    std::vector<QQuickItem*> before;
    for (int i = 0; i < FixtureRows; ++i)
        before.push_back(Loaded(Item(QStringLiteral("filmStripRow_%1").arg(i).toLatin1())));
    QQuickItem* header = Header("G");
    const double headerX = Row("G", true)->x();
    EXPECT_TRUE(Cell("G")->isVisible());
    EXPECT_FALSE(Cell("P")->isVisible());

    for (const bool open : {true, false}) {
        SCOPED_TRACE(open);
        harness.Click(Item("headerArea", header));
        harness.Settle();
        EXPECT_EQ(Cell("G")->isVisible(), !open);
        for (const char* member : {"P", "H", "Q"})
            EXPECT_EQ(Cell(member)->isVisible(), open) << member;
        EXPECT_FALSE(Cell("R")->isVisible()) << "the nested group stays closed";
        EXPECT_EQ(Header("G"), header);
        EXPECT_EQ(Row("G", true)->x(), headerX);
        EXPECT_EQ(Text(header, "headerIcon"), QStringLiteral("\uE939"));
        for (int i = 0; i < FixtureRows; ++i)
            EXPECT_EQ(Loaded(Item(QStringLiteral("filmStripRow_%1").arg(i).toLatin1())), before[i]) << "not rebuilt";
        if (open)
            Shot("filmstrip-group-open");
    }
}

TEST_F(EditorFilmStrip, ATapSelectsOnTheCanvasAndACanvasClickMarksTileAndHeader) {
    OpenDesign();
    ShowStrip();
    harness.Click(Item("tileArea", Cell("A")));
    harness.Settle();
    EXPECT_TRUE(Element("A")->IsSelected());
    EXPECT_EQ(Colour(Item("card", Cell("A")), "backgroundColor"),
              Key("EmbroideryMenuButtonIconColor"));
    EXPECT_EQ(Colour(Item("numberLabel", Cell("A"))), Key("EmbroideryMenuButtonActiveIconColor"));

    ClickDesign({225, 35});
    QStringList selected;
    for (ICraftingDocumentElement* element : Doc().SelectedObjectsAndGroups().toVector())
        selected << QString::fromStdString(element->Name().value_or("?"));
    ASSERT_EQ(selected.join(' '), QStringLiteral("K U L V")) << "the square belongs to the attached group";
    EXPECT_EQ(Colour(Item("headerFrame", Header("K")), "backgroundColor"), Key("EmbroideryHighlightColor"));
    EXPECT_EQ(Colour(Item("headerIcon", Header("K"))), Key("EmbroideryMenuButtonActiveIconColor"));
    EXPECT_EQ(Colour(Item("card", Cell("K")), "backgroundColor"), Key("EmbroideryMenuButtonIconColor"));
    EXPECT_EQ(Colour(Item("card", Cell("A")), "backgroundColor"), Key("EmbroideryPanelColor"));
    EXPECT_NE(Colour(Item("headerFrame", Header("G")), "backgroundColor"), Key("EmbroideryHighlightColor"));
    Shot("filmstrip-group-selected");
}

// The toggles keep no undo entry (the lock and eye of a tile never did); a
// group's lock reaches its members, a member's unlock its group.
TEST_F(EditorFilmStrip, LockAndEyeTogglesActOnTheElementAndItsGroup) {
    OpenDesign();
    ShowStrip();
    const int undos = Undos();
    Rebuilt([&] { harness.Click(Item("lockToggle", Cell("A"))); });
    EXPECT_TRUE(Element("A")->IsLocked());
    EXPECT_EQ(Text(Cell("A"), "lockToggle"), QStringLiteral("\uEA47"));
    EXPECT_EQ(Colour(Item("lockToggle", Cell("A"))), Key("EmbroideryFilmstripDividerColor"));
    EXPECT_EQ(Text(Cell("A"), "eyeToggle"), QStringLiteral("\uEA45"));

    Rebuilt([&] { harness.Click(Item("eyeToggle", Cell("C"))); });
    EXPECT_TRUE(Element("C")->IsHidden());
    EXPECT_FALSE(Element("C")->IsLocked());
    EXPECT_EQ(Text(Cell("C"), "eyeToggle"), QStringLiteral("\uEA46"));

    Rebuilt([&] { harness.Click(Item("lockToggle", Cell("K"))); });
    for (const char* name : {"K", "U", "L", "V"})
        EXPECT_TRUE(Element(name)->IsLocked()) << name;
    harness.Click(Item("headerArea", Header("K")));
    harness.Settle();
    Rebuilt([&] { harness.Click(Item("lockToggle", Cell("U"))); });
    EXPECT_FALSE(Element("U")->IsLocked());
    EXPECT_FALSE(Element("K")->IsLocked()) << "unlocking a member unlocks its group";
    EXPECT_TRUE(Element("L")->IsLocked());
    EXPECT_TRUE(Element("V")->IsLocked());
    EXPECT_EQ(Text(Cell("L"), "lockToggle"), QStringLiteral("\uEA47"));
    EXPECT_EQ(Undos(), undos);
    Shot("filmstrip-locked-and-hidden");
}

// Each drop target's place in the design, the 2-unit marker while hovering.
TEST_F(EditorFilmStrip, ADropLandsWhereItsTargetSays) {
    OpenDesign();
    ShowStrip();
    struct Case {
        const char* what;
        const char* dragged;
        std::function<QQuickItem*()> target;  // the item the pointer ends on
        std::function<QQuickItem*()> marker;  // the cell whose marker shows
        bool openG;
        const char* tree;
    };
    const Case cases[] = {
        {"onto an element", "C", [&] { return Cell("A"); }, [&] { return Cell("A"); }, false,
         "A C G[P H[R S] Q] One[T] K[U L[V]]"},
        {"onto an open header", "A", [&] { return Header("G"); }, [&] { return Header("G"); }, true,
         "G[A P H[R S] Q] One[T] K[U L[V]] C"},
        {"onto a closed header", "A", [&] { return Header("One"); }, [&] { return Header("One"); }, false,
         "G[P H[R S] Q] One[T A] K[U L[V]] C"},
        {"onto the end slot", "A", [&] { return EndRow(); }, [&] { return Loaded(EndRow()); }, false,
         "G[P H[R S] Q] One[T] K[U L[V]] C A"},
        {"onto the icon", "C", [&] { return Item("filmStripIcon"); },
         [&] { return Loaded(Item("filmStripRow_0")); }, false, "C A G[P H[R S] Q] One[T] K[U L[V]]"},
    };
    const QString original = Tree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Tree(), original);
        if (Expanded("G") != c.openG) {
            harness.Click(Item("headerArea", Header("G")));
            harness.Settle();
        }
        const int undos = Undos();
        QQuickItem* marker = nullptr;
        Rebuilt([&] {
            DragTo(Cell(c.dragged), Centre(c.target()), [&] {
                marker = Item("dropMarker", c.marker());
                ASSERT_TRUE(marker);
                EXPECT_TRUE(marker->isVisible());
                EXPECT_EQ(marker->width(), 2);
                EXPECT_FALSE(Item("dropMarker", Cell(c.dragged))->isVisible()) << "never on the dragged tile";
            });
            EXPECT_EQ(Tree(), QLatin1String(c.tree));
            EXPECT_EQ(Undos(), undos + 1);
        });
        for (int i = 0; i < FixtureRows; ++i)
            EXPECT_FALSE(Vm()->Filmstrip()->FilmStrip()->at(i)->IsDragOver()) << i;
        Rebuilt([&] { Vm()->OnUndo(); });
    }
    // Dropped back on itself: nothing moves, and every mark goes.
    DragTo(Cell("A"), Centre(Cell("A")) + QPointF(30, 0));
    EXPECT_EQ(Tree(), original);
    EXPECT_FALSE(Item("dropMarker", Cell("A"))->isVisible());
}

TEST_F(EditorFilmStrip, ATileHeldOverEitherEndScrollsTheRow) {
    OpenDesign(ManySquares());
    ShowStrip(2 + 20);
    auto* collection = Item("collection");
    ASSERT_GT(collection->property("contentWidth").toDouble(), collection->width());
    EXPECT_EQ(collection->property("contentX").toDouble(), 0);

    DragTo(Cell("N2"), Centre(Item("hideFilmStrip")), [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return collection->property("contentX").toDouble() >= 200; }, 3000));
        harness.Screenshot("filmstrip-scrolling");
    });
    const double reached = collection->property("contentX").toDouble();
    QTest::qWait(150);
    EXPECT_EQ(collection->property("contentX").toDouble(), reached) << "the release stopped it";
    EXPECT_EQ(Tree().section(' ', 0, 2), QStringLiteral("N1 N2 N3")) << "the hide button takes no drop";

    QQuickItem* visible = nullptr;
    for (int i = 20; i >= 1 && !visible; --i) {
        QQuickItem* cell = Cell(QStringLiteral("N%1").arg(i).toLatin1());
        if (!cell)
            continue;
        const double x = cell->mapToItem(collection, QPointF(0, 0)).x();
        if (x >= 0 && x + cell->width() <= collection->width())
            visible = cell;
    }
    ASSERT_TRUE(visible);
    DragTo(visible, Centre(Item("filmStripIcon")) + QPointF(0, 20), [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return collection->property("contentX").toDouble() == 0; }, 5000));
        QTest::qWait(200);
        EXPECT_EQ(collection->property("contentX").toDouble(), 0) << "it stays at the start";
    });
}

// Thumbnails are drawn for the cells in view, a cell scrolled out once it
// scrolls in; every wait ends, also one whose drawing a newer one left behind
// or which had nothing to draw; a hidden strip holds no images.
TEST_F(EditorFilmStrip, ThumbnailsAreDrawnInViewAndNoCellStaysBusy) {
    OpenDesign(ManySquares(Group("E", "")));
    ShowStrip(2 + 2 + 20);
    const auto thumbnail = [&](const char* name) {
        return qobject_cast<editor::FilmstripThumbnail*>(Item("thumbnail", Cell(name)));
    };
    auto* collection = Item("collection");
    // A cell built just past the edge of the shown part.
    QPointer<editor::FilmstripThumbnail> past;
    for (int i = 1; i <= 20 && !past; ++i) {
        editor::FilmstripThumbnail* candidate = thumbnail(QStringLiteral("N%1").arg(i).toLatin1());
        if (candidate && candidate->mapToItem(collection, QPointF(0, 0)).x() > collection->width())
            past = candidate;
    }
    QPointer<editor::FilmstripThumbnail> first = thumbnail("N1");
    editor::FilmstripThumbnail* empty = thumbnail("E");
    ASSERT_TRUE(first && past && empty);
    EXPECT_FALSE(Cell("N20")) << "far out of view, no cell";
    EXPECT_TRUE(first->HasImage());
    EXPECT_FALSE(empty->HasImage()) << "an empty group has nothing to draw";
    EXPECT_FALSE(empty->IsBusy()) << "its wait ended all the same";
    EXPECT_FALSE(past->HasImage()) << "out of view, not drawn";
    EXPECT_FALSE(past->IsBusy());

    // New generations while drawings are under way: the earlier ones land superseded.
    for (int i = 0; i < 3; ++i) {
        Vm()->BumpSvgElementCounter();
        ASSERT_TRUE(QTest::qWaitFor([&] { return first->IsBusy() && empty->IsBusy(); }, 3000)) << i;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first->IsBusy() && !empty->IsBusy(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Strip()->Thumbnails()->Idle(); }, 10000));
    EXPECT_FALSE(past->IsBusy());
    EXPECT_TRUE(first->HasImage());

    QMetaObject::invokeMethod(collection, "positionViewAtEnd");
    QPointer<editor::FilmstripThumbnail> last;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (last = thumbnail("N20")) && last->HasImage(); }, 5000))
        << "scrolled in, drawn";
    harness.Screenshot("filmstrip-scrolled-to-end");

    harness.Click(Item("hideFilmStrip"));
    // Hidden, it keeps no picture: its cells go with its entries.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (!first || !first->HasImage()) && (!last || !last->HasImage()); }, 3000));
}

// The row keeps cells only near its shown part: a cell scrolled out and back
// is built anew with its entry's thumbnail and selection, and a tile dragged
// until its own cell scrolled far out still drops where it is let go.
TEST_F(EditorFilmStrip, CellsScrolledOutAndBackKeepTheirLookAndADragOutlivesItsCell) {
    OpenDesign(ManySquares());
    ShowStrip(2 + 20);
    auto* collection = Item("collection");
    harness.Click(Item("tileArea", Cell("N1")));
    harness.Settle();
    ASSERT_TRUE(Element("N1")->IsSelected());
    const QColor selected = Key("EmbroideryMenuButtonIconColor");
    ASSERT_EQ(Colour(Item("card", Cell("N1")), "backgroundColor"), selected);

    QMetaObject::invokeMethod(collection, "positionViewAtEnd");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Cell("N1") && Cell("N20"); }, 3000)) << "the first cell let go";
    QMetaObject::invokeMethod(collection, "positionViewAtBeginning");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cell("N1") != nullptr; }, 3000));
    auto* thumbnail = qobject_cast<editor::FilmstripThumbnail*>(Item("thumbnail", Cell("N1")));
    ASSERT_TRUE(thumbnail);
    EXPECT_TRUE(QTest::qWaitFor([&] { return thumbnail->HasImage(); }, 5000));
    EXPECT_EQ(Colour(Item("card", Cell("N1")), "backgroundColor"), selected);
    EXPECT_NE(Colour(Item("card", Cell("N2")), "backgroundColor"), selected);
    Shot("filmstrip-scrolled-back");

    // Held over the hide button, the row scrolls to its end and no further.
    const int undos = Undos();
    Rebuilt(
        [&] {
            const QPoint a = Centre(Item("tileArea", Cell("N1"))).toPoint();
            const QPoint b = Centre(Item("hideFilmStrip")).toPoint();
            QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, a);
            for (int i = 1; i <= 10; ++i) {
                QTest::mouseMove(&harness.Window(), a + (b - a) * i / 10);
                QTest::qWait(15);
            }
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    QQuickItem* end = EndRow();
                    return end && end->mapToItem(collection, QPointF(end->width(), 0)).x() <= collection->width();
                },
                10000));
            QTest::qWait(200);
            QQuickItem* end = EndRow();
            ASSERT_TRUE(end);
            EXPECT_LE(end->mapToItem(collection, QPointF(end->width(), 0)).x(), collection->width() + 1)
                << "not past the end";
            QQuickItem* dragged = Cell("N1");
            EXPECT_TRUE(!dragged || dragged->mapToItem(collection, QPointF(dragged->width(), 0)).x() < -400)
                << "the dragged tile's cell is far out of view";
            const QPoint c = Centre(end).toPoint();
            for (int i = 1; i <= 5; ++i) {
                QTest::mouseMove(&harness.Window(), b + (c - b) * i / 5);
                QTest::qWait(15);
            }
            QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, c);
        },
        2 + 20);
    EXPECT_EQ(Tree().section(' ', -2), QStringLiteral("N20 N1"));
    EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(EditorFilmStrip, ShowAndHideLeaveOneButtonAndNoSpinnerWhileHidden) {
    OpenDesign();
    QQuickItem* show = Item("showFilmStrip");
    QQuickItem* hide = Item("hideFilmStrip");
    QQuickItem* spinner = Item("filmStripSpinner");
    EXPECT_TRUE(show->isVisible());
    EXPECT_FALSE(hide->isVisible());
    EXPECT_FALSE(Item("collection")->isVisible());
    Shot("filmstrip-folded");

    harness.Click(show);
    EXPECT_FALSE(show->isVisible());
    EXPECT_TRUE(hide->isVisible());
    EXPECT_TRUE(Item("collection")->isVisible());
    // Nine leaves make the strip wait before it fills: hide it meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return spinner->isVisible(); }, 3000));
    Shot("filmstrip-filling");
    harness.Click(hide);
    EXPECT_TRUE(show->isVisible());
    EXPECT_FALSE(hide->isVisible());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1500) {
        EXPECT_FALSE(spinner->isVisible());
        QTest::qWait(50);
    }
    ShowStrip();
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_FALSE(show->isVisible());
    EXPECT_TRUE(hide->isVisible());
}

TEST_F(EditorFilmStrip, InHelpModeTheStripAnswersWithItsTopicsAndTogglesNothing) {
    OpenDesign();
    ShowStrip();
    struct Case {
        std::function<QQuickItem*()> item;
        const char* topic;
    };
    const Case cases[] = {
        {[&] { return Item("lockToggle", Cell("A")); }, "helpid_crafting_machine_canvas_filmstrip_area"},
        {[&] { return Item("eyeToggle", Cell("A")); }, "helpid_crafting_machine_canvas_filmstrip_area"},
        {[&] { return Item("headerArea", Header("G")); }, "helpid_crafting_machine_canvas_filmstrip_area"},
        {[&] { return Item("filmStripIcon"); }, "helpid_crafting_machine_canvas_filmstrip_area"},
        {[&] { return Item("hideFilmStrip"); }, "helpid_crafting_machine_canvas_close_filmstrip_button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        harness.Click(Item("bar_HelpButton"));
        ASSERT_TRUE(Vm()->Toolbars()->IsHelpModeActivated());
        harness.Click(c.item());
        EXPECT_EQ(ShownTopic(harness), QLatin1String(c.topic));
        help = nullptr;
        EXPECT_FALSE(Element("A")->IsLocked());
        EXPECT_FALSE(Element("A")->IsHidden());
        EXPECT_FALSE(Expanded("G"));
        EXPECT_TRUE(Vm()->Filmstrip()->ShowFilmStrip());
        if (Vm()->Toolbars()->IsHelpModeActivated())
            harness.Click(Item("bar_HelpButton"));
        // Past the tap guard of the help button.
        QTest::qWait(1100);
    }
}

// The strip folded, shown with the fixture and during a drag, in both themes
// and at every size: folded, the show button lies inside the strip; open,
// the page shows whole; a drag of A onto C (dark) moves A and an undo takes it back.
TEST_F(EditorFilmStrip, FoldedOpenAndDraggingTheStripShowsWholeInBothThemesAndAtEverySize) {
    OpenDesign();
    const auto inside = [](QQuickItem* item, QQuickItem* frame) {
        const QRectF a = item->mapRectToScene(item->boundingRect()), b = frame->mapRectToScene(frame->boundingRect());
        return b.contains(a);
    };
    const auto cutOff = [&] { return testing_support::CutOffItems(harness.Window()).join(QStringLiteral("; ")).toStdString(); };
    // Where A lies among the document's top elements.
    const auto placeOfA = [&] {
        int at = 0;
        for (auto* element : Vm()->CraftingDocument()->Elements()) {
            if (element == Element("A"))
                return at;
            ++at;
        }
        return -1;
    };
    for (const QSize size : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)}) {
        for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            const QString suffix = QStringLiteral("-%1-%2")
                                       .arg(theme == shell::AppTheme::Light ? "light" : "dark")
                                       .arg(size.width());
            SCOPED_TRACE(suffix.toStdString());
            harness.Resize(size);
            harness.SetTheme(theme);
            if (Vm()->Filmstrip()->ShowFilmStrip())
                harness.Click(Item("hideFilmStrip"));
            QTest::qWait(300);
            Shot("filmstrip-closed" + suffix);
            EXPECT_TRUE(inside(Item("showFilmStrip"), Strip())) << "the show button within the folded strip";
            EXPECT_EQ(cutOff(), "");
            ShowStrip();
            harness.Click(Item("headerArea", Header("K")));
            ClickDesign({225, 35});
            Shot("filmstrip-open" + suffix);
            EXPECT_TRUE(inside(Item("hideFilmStrip"), Strip()));
            EXPECT_EQ(cutOff(), "");
            // The drag once a size: the strip and its cells are the same in either theme.
            if (theme == shell::AppTheme::Dark) {
                const int before = placeOfA();
                Rebuilt([&] {
                    DragTo(Cell("A"), Centre(Cell("C")), [&] { harness.Screenshot("filmstrip-dragging" + suffix); });
                });
                EXPECT_NE(placeOfA(), before) << "A moved";
                Rebuilt([&] { Vm()->OnUndo(); });
                EXPECT_EQ(placeOfA(), before);
            }
            harness.Click(Item("headerArea", Header("K")));
        }
    }
}

} // namespace
