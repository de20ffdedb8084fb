// The film strip on the editor page in a real offscreen window: showing it
// unfolds it across the page and fills it 250 ms later with thumbnails, a
// header tap opens a group, and a mouse drag of one cell onto another
// reorders the design.
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "document/CraftingDocument.h"
#include "document/ICraftingDocumentElement.h"
#include "document/UndoRedoManager.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/filmstrip/CraftingFilmstrip.h"
#include "editor/filmstrip/FilmstripThumbnail.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/ioc/ServiceRegistry.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>

using testing_support::QuickHarness;

namespace {

std::string Shape(const char* name, const char* colour, const char* d) {
    return std::string("<path crafting-type=\"print\" fill=\"") + colour +
           "\" stroke=\"none\" material-color=\"#ffffff\" name=\"" + name + "\" d=\"" + d + "\" />";
}

// A red square, a blue triangle, a group of two green bars, a long black line.
std::shared_ptr<document::ICraftingDocument> Design() {
    const std::string elements =
        Shape("A", "#d02020", "M20 20 L80 20 L80 80 L20 80 Z") + Shape("B", "#2040d0", "M120 80 L180 80 L150 20 Z") +
        "<g name=\"G\" attached=\"false\">" + Shape("P", "#20a040", "M200 20 L210 20 L210 90 L200 90 Z") +
        Shape("Q", "#20a040", "M230 20 L240 20 L240 60 L230 60 Z") + "</g>" +
        "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" material-color=\"#ffffff\" "
        "name=\"C\" d=\"M20 150 L280 150\" />";
    std::istringstream stream("<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
                              "xmlns=\"http://www.w3.org/2000/svg\">" +
                              elements + "</kyx>");
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

QString TreeText(const document::ICraftingDocumentElement& parent) {
    QStringList words;
    for (const auto& child : parent.Children()) {
        QString word = QString::fromStdString(child->Name().value_or("?"));
        if (!child->Children().empty())
            word += QStringLiteral("[%1]").arg(TreeText(*child));
        words << word;
    }
    return words.join(QLatin1Char(' '));
}

class EditorFilmStripPage : public ::testing::Test {
protected:
    QuickHarness harness{app::MakeNavigationTable(), [](shell::ServiceRegistry& r, const QString&) {
                             r.addSingleton<shell::EventAggregator>(
                                 [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
                             r.addSingleton<shell::MessageCenter>(
                                 [](shell::ServiceRegistry&) { return std::make_shared<shell::MessageCenter>(); });
                         }};

    void Open() {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(Design()));
        ASSERT_TRUE(harness.Navigate(QStringLiteral("CraftingMachineCanvasPage"), parameters).Success);
        auto* canvas = qobject_cast<editor::EditorCanvasItem*>(harness.Find("CanvasView"));
        ASSERT_TRUE(canvas);
        m_vm = canvas->ViewModel();
        EXPECT_TRUE(QTest::qWaitFor(
            [canvas] { return canvas->LandedRenders() > 0 && !canvas->IsRendering() && canvas->Renderer().Idle(); },
            30000));
        harness.Settle();
    }
    editor::CraftingMachineCanvasPageViewModel& Vm() { return *m_vm; }
    editor::CraftingFilmstrip* Strip() { return qobject_cast<editor::CraftingFilmstrip*>(harness.Find("FilmStrip")); }
    void Click(QQuickItem* item) {
        ASSERT_TRUE(item);
        QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, Centre(item));
    }
    QPoint Centre(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // Shows the strip and waits until every entry and visible thumbnail is in.
    void ShowStrip(int rows) {
        Click(harness.Find("showFilmStrip"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Vm().FilmStrip()->count() == rows; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Strip()->Thumbnails()->Idle(); }, 10000));
        harness.Settle();
    }
    editor::CraftingMachineCanvasPageViewModel* m_vm = nullptr;
};

TEST_F(EditorFilmStripPage, ShowingUnfoldsTheStripAndFillsIt250MsLater) {
    Open();
    editor::CraftingFilmstrip* strip = Strip();
    ASSERT_TRUE(strip);
    EXPECT_DOUBLE_EQ(strip->width(), 52);
    harness.Screenshot("filmstrip-01-folded");

    QElapsedTimer clock;
    QList<qint64> arrivals;
    QObject context;
    QObject::connect(Vm().FilmStrip(), &QAbstractItemModel::rowsInserted, &context,
                     [&] { arrivals << clock.elapsed(); });
    clock.start();
    Click(harness.Find("showFilmStrip"));
    EXPECT_TRUE(Vm().ShowFilmStrip());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vm().FilmStrip()->count() == 9; }, 10000));
    ASSERT_FALSE(arrivals.isEmpty());
    EXPECT_GE(arrivals.first(), 250 + 100) << "the refresh 250 ms after showing, then two ticks";
    auto* content = harness.Find("content");
    EXPECT_DOUBLE_EQ(strip->width(), content->width() - 32) << "unfolded to the page's width less 32";

    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->Thumbnails()->Idle(); }, 10000));
    harness.Settle();
    for (int index : {1, 2, 3, 6}) {
        auto* thumbnail = qobject_cast<editor::FilmstripThumbnail*>(harness.Find(QStringLiteral("thumbnail_%1").arg(index)));
        ASSERT_TRUE(thumbnail) << index;
        EXPECT_TRUE(QTest::qWaitFor([&] { return thumbnail->HasImage(); }, 5000)) << index;
    }
    harness.Settle();
    harness.Screenshot("filmstrip-02-shown");

    Click(harness.Find("hideFilmStrip"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->width() == 52; }, 3000));
}

TEST_F(EditorFilmStripPage, AHeaderTapOpensTheGroupAndACellTapSelects) {
    Open();
    ShowStrip(9);
    EXPECT_FALSE(harness.Find("filmStripEntry_4")->isVisible()) << "a closed group shows its own cell only";
    Click(harness.Find("filmStripHeader_3"));
    harness.Settle();
    EXPECT_TRUE(harness.Find("filmStripEntry_4")->isVisible());
    EXPECT_FALSE(harness.Find("filmStripEntry_3")->isVisible());

    QQuickItem* b = harness.Find("dragArea_2");
    Click(b);
    harness.Settle();
    EXPECT_TRUE(Vm().CraftingDocument()->RootElement()->Children()[1]->IsSelected());
    EXPECT_TRUE(Vm().FilmStrip()->at(2)->IsSelected()) << "the highlight follows";
    harness.Screenshot("filmstrip-03-group-open");
}

TEST_F(EditorFilmStripPage, ACtrlClickAddsTheCellToTheSelection) {
    Open();
    ShowStrip(9);
    Click(harness.Find("dragArea_1"));
    harness.Settle();
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, Qt::ControlModifier, Centre(harness.Find("dragArea_2")));
    harness.Settle();
    const auto& children = Vm().CraftingDocument()->RootElement()->Children();
    EXPECT_TRUE(children[0]->IsSelected()) << "the first stays selected";
    EXPECT_TRUE(children[1]->IsSelected());
    // A plain click selects only its own.
    Click(harness.Find("dragArea_1"));
    harness.Settle();
    EXPECT_TRUE(children[0]->IsSelected());
    EXPECT_FALSE(children[1]->IsSelected());
}

TEST_F(EditorFilmStripPage, AMouseDragOfOneCellOntoAnotherReordersTheDesign) {
    Open();
    ShowStrip(9);
    const int undo = Vm().CraftingDocument()->UndoRedoManager().UndoCount();
    QQuickItem* line = harness.Find("dragArea_6");
    QQuickItem* square = harness.Find("filmStripEntry_1");
    ASSERT_TRUE(line && square);
    const QPoint from = Centre(line);
    const QPoint to = Centre(square);
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 12; ++i) {
        QTest::mouseMove(&harness.Window(), from + (to - from) * i / 12);
        QTest::qWait(20);
    }
    harness.Screenshot("filmstrip-04-dragging");
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, to);
    EXPECT_EQ(TreeText(*Vm().CraftingDocument()->RootElement()), "A C B G[P Q]");
    EXPECT_EQ(Vm().CraftingDocument()->UndoRedoManager().UndoCount(), undo + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vm().FilmStrip()->count() == 9; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Strip()->Thumbnails()->Idle(); }, 10000));
    harness.Settle();
    harness.Screenshot("filmstrip-05-reordered");
}

} // namespace
