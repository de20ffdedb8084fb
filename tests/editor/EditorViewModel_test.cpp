// The editor's view model on real documents: the edit pattern, the Start
// button, the canvas size, selection and the view-to-document mapping.
#include "EditorTestSupport.h"

#include "document/ICraftingDocumentElement.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>
#include "TestPaths.h"


namespace {

using editor::CraftingMachineCanvasPageViewModel;

const std::string Square = Path("cut", "M10 10 L30 10 L30 30 L10 30 Z");

TEST(EditorViewModel, ARefusedEditChangesNothingAnAcceptedOneAddsOneEntryAndRunsTheTail) {
    EditorFixture f;
    f.Open(OpenKyx(Square));
    QStringList raised;
    QObject::connect(f.vm.get(), &shell::BindableBase::propertyRaised, [&](const QString& name) { raised << name; });
    const int elementCounter = f.vm->SvgElementCounter();
    const int selectionCounter = f.vm->SelectedSvgElementCounter();
    const document::ICraftingDocumentElement* tree = f.Doc().RootElement();
    ASSERT_TRUE(f.vm->StartButtonEnabled());

    // Nothing selected: the delete is refused.
    EXPECT_FALSE(f.vm->EditDocument([](document::ICraftingDocument& doc) { return doc.Delete(); }));
    EXPECT_EQ(UndoCount(f.Doc()), 0);
    EXPECT_EQ(f.vm->SvgElementCounter(), elementCounter);
    EXPECT_EQ(f.vm->SelectedSvgElementCounter(), selectionCounter);
    EXPECT_EQ(f.Doc().RootElement(), tree) << "the restore puts the very tree back";
    EXPECT_TRUE(raised.isEmpty()) << raised.join(u',').toStdString();

    f.Doc().SetSelectedAll();
    EXPECT_TRUE(f.vm->EditDocument([](document::ICraftingDocument& doc) { return doc.Delete(); }));
    EXPECT_EQ(UndoCount(f.Doc()), 1);
    EXPECT_EQ(f.vm->SvgElementCounter(), elementCounter + 1);
    EXPECT_EQ(f.vm->SelectedSvgElementCounter(), selectionCounter + 1);
    EXPECT_FALSE(f.vm->StartButtonEnabled()) << "the tail recomputed what can be cut";
    const QStringList order{QStringLiteral("SvgElementCounter"), QStringLiteral("SelectedSvgElementCounter"),
                            QStringLiteral("StartButtonEnabled")};
    QStringList seen;
    for (const QString& name : raised)
        if (order.contains(name))
            seen << name;
    EXPECT_EQ(seen, order);
}

TEST(EditorViewModel, StartButtonNeedsSomethingToCutInsideTheCanvas) {
    QFile png(testing_support::TestDataPath(QStringLiteral("/document/images/picture-100x50.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const std::string pngBytes = png.readAll().toStdString();
    struct Row {
        const char* name;
        std::string elements;
        bool withBitmap;
        bool hidden;
        bool elementsOutside;
        bool enabled;
    };
    const Row rows[] = {
        {"print only", Path("print", "M0 0 L10 0 L10 10 Z"), false, false, false, false},
        {"bitmap only", "", true, false, false, false},
        {"hidden cut", Path("cut", "M0 0 L10 0 L10 10 Z"), false, true, false, true},
        {"cut and print", Path("cut", "M0 0 L10 0 L10 10 Z") + Path("print", "M0 0 L5 5"), false, false, false, true},
        {"cut outside", Path("cut", "M0 0 L10 0 L10 10 Z"), false, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorFixture f;
        f.Open(OpenKyx(row.elements));
        if (row.withBitmap) {
            std::istringstream stream(pngBytes);
            f.Doc().InsertPngOrJpg(stream, std::nullopt);
        }
        if (row.hidden)
            for (document::ICraftingDocumentElement* element : f.Doc().Elements())
                element->SetIsHidden(true);
        f.vm->SetIsGridElementOutside(row.elementsOutside);
        f.vm->UpdateCuttableElements();
        EXPECT_EQ(f.vm->StartButtonEnabled(), row.enabled);
    }
}

TEST(EditorViewModel, CanvasSizeChangesAreDebouncedRoundedAndBounded) {
    struct Row {
        const char* name;
        std::vector<float> widths; // typed one after another, within the debounce
        float documentWidth;
        float fieldWidth;
        int undoEntries;
    };
    const Row rows[] = {
        {"the last of two values", {250, 260}, 260, 260, 1},
        {"too small after rounding", {0.04f}, 300, 300, 0},
        {"too large after rounding", {4000.06f}, 300, 300, 0},
        {"largest allowed", {4000.04f}, 4000, 4000.04f, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorFixture f;
        f.Open(OpenKyx(Square));
        for (float width : row.widths)
            f.vm->SetSvgCanvasWidth(width);
        QTest::qWait(CraftingMachineCanvasPageViewModel::CanvasSizeDebounceMs + 150);
        EXPECT_FLOAT_EQ(f.Doc().WidthInMm(), row.documentWidth);
        EXPECT_FLOAT_EQ(f.vm->SvgCanvasWidth(), row.fieldWidth) << "a refused size shows the document's again";
        EXPECT_EQ(UndoCount(f.Doc()), row.undoEntries);
    }
}

TEST(EditorViewModel, UndoToAnotherCanvasSizeAddsNoEntry) {
    EditorFixture f;
    f.Open(OpenKyx(Square));
    f.vm->UpdateCraftingDocumentSize(200, 100);
    ASSERT_EQ(UndoCount(f.Doc()), 1);
    const int selectionCounter = f.vm->SelectedSvgElementCounter();

    f.vm->OnUndo();
    EXPECT_FLOAT_EQ(f.vm->SvgCanvasWidth(), 300);
    EXPECT_FLOAT_EQ(f.vm->SvgCanvasHeight(), 300);
    QTest::qWait(CraftingMachineCanvasPageViewModel::CanvasSizeDebounceMs + 150);
    EXPECT_EQ(UndoCount(f.Doc()), 0);
    EXPECT_EQ(f.Doc().UndoRedoManager().RedoCount(), 1);
    EXPECT_GT(f.vm->SelectedSvgElementCounter(), selectionCounter);
    EXPECT_FALSE(f.vm->UndoIsAvailable());
    EXPECT_TRUE(f.vm->RedoIsAvailable());

    f.vm->OnRedo();
    EXPECT_FLOAT_EQ(f.vm->SvgCanvasWidth(), 200);
    EXPECT_FLOAT_EQ(f.Doc().HeightInMm(), 100);
}

TEST(EditorViewModel, SelectionSizeRoundsUpWithoutFloatNoise) {
    struct Row {
        const char* name;
        std::string element;
        float width;
    };
    const Row rows[] = {
        {"10.01 wide", Path("cut", "M0 0 L10.01 0 L10.01 5 Z"), 10.1f},
        // 10.1f - 0.1f is a hair above 10 in floats.
        {"10 wide, shifted", Path("cut", "M0 0 L10 0 L10 5 Z", "transform=\"matrix(1 0 0 1 0.1 0)\""), 10.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorFixture f;
        f.Open(OpenKyx(row.element));
        f.Doc().SetSelectedAll();
        f.vm->BumpSelectedSvgElementCounter();
        EXPECT_FLOAT_EQ(f.vm->SelectedElementWidth(), row.width);
        EXPECT_TRUE(f.vm->HasSelection());
    }
    EditorFixture f;
    f.Open(OpenKyx(Square, 210, 297));
    f.vm->BumpSelectedSvgElementCounter();
    EXPECT_FLOAT_EQ(f.vm->SelectedElementWidth(), 210) << "nothing selected shows the canvas";
    EXPECT_FALSE(f.vm->HasSelection());
}

TEST(EditorViewModel, TapSelectsTheOutermostGroupAndTapOnNothingFollowsTheFlag) {
    EditorFixture f;
    f.Open(OpenKyx("<g name=\"Outer\"><g name=\"Inner\">" + Path("cut", "M0 0 L20 0 L20 20 L0 20 Z") + "</g></g>" +
                   Path("cut", "M100 100 L120 100 L120 120 Z")));
    document::ICraftingDocumentElement* outer = f.Doc().RootElement()->Children()[0].get();
    const int counter = f.vm->SelectedSvgElementCounter();

    EXPECT_FALSE(f.vm->SelectSvgElement({200, 200}, false));
    EXPECT_EQ(f.vm->SelectedSvgElementCounter(), counter);

    EXPECT_TRUE(f.vm->SelectSvgElement({5, 5}, false));
    const auto selected = f.Doc().SelectedObjectsAndGroups().toVector();
    EXPECT_NE(std::find(selected.begin(), selected.end(), outer), selected.end());
    EXPECT_EQ(f.Doc().SelectedObjects().toVector().size(), 1u) << "the other path stays unselected";
    EXPECT_EQ(f.vm->SelectedSvgElementCounter(), counter + 1);
    EXPECT_EQ(UndoCount(f.Doc()), 0) << "no panel loaded names, so nothing is renamed";

    EXPECT_TRUE(f.vm->SelectSvgElement({200, 200}, true));
    EXPECT_TRUE(f.Doc().SelectedObjects().toVector().empty());
}

TEST(EditorViewModel, ViewPixelsMapToTheCentredSheet) {
    struct Row {
        QRect bounds;
        gfx::Point view;
        gfx::Point document;
    };
    const Row rows[] = {
        {QRect(0, 0, 800, 600), {400, 300}, {150, 150}},
        {QRect(0, 0, 800, 600), {0, 0}, {-250, -150}},
        {QRect(0, 0, 801, 601), {400, 300}, {150, 150}},
    };
    EditorFixture f;
    for (const Row& row : rows) {
        f.vm->SetDrawBounds(row.bounds);
        const gfx::Point p = f.vm->CanvasViewDrawCoordToDocument(row.view);
        EXPECT_FLOAT_EQ(p.x, row.document.x);
        EXPECT_FLOAT_EQ(p.y, row.document.y);
    }
    f.vm->SetDrawMatrix(gfx::Matrix::then(gfx::Matrix::scale(2, 2), gfx::Matrix::translate(10, 20)));
    f.vm->SetDrawBounds(QRect(0, 0, 800, 600));
    const gfx::Point p = f.vm->CanvasViewDrawCoordToDocument({410, 320});
    // (410 - 10, 320 - 20) / 2, then shifted by the centring (-250, -150).
    EXPECT_FLOAT_EQ(p.x, -50);
    EXPECT_FLOAT_EQ(p.y, 0);
}

TEST(EditorViewModel, InitializeTakesTheSizeOrTheDocument) {
    EditorFixture sized;
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Garden"));
    parameters.Add(QStringLiteral("NewProjectSize"), QStringLiteral("210x297"));
    sized.vm->Initialize(parameters);
    EXPECT_FLOAT_EQ(sized.Doc().WidthInMm(), 210);
    EXPECT_FLOAT_EQ(sized.vm->SvgCanvasHeight(), 297);
    EXPECT_EQ(sized.vm->ProjectName(), QStringLiteral("Garden"));
    EXPECT_EQ(sized.vm->Files()->CraftingProjectID().size(), 36);

    EditorFixture opened;
    auto doc = OpenKyx(Square, 120, 80);
    opened.Open(doc);
    EXPECT_EQ(opened.vm->CraftingDocument(), doc.get());
    EXPECT_FLOAT_EQ(opened.vm->SvgCanvasWidth(), 120);
    EXPECT_FLOAT_EQ(opened.vm->SvgCanvasHeight(), 80);
    QTest::qWait(CraftingMachineCanvasPageViewModel::CanvasSizeDebounceMs + 150);
    EXPECT_EQ(UndoCount(*doc), 0) << "the debounced size finds the document at that size";
}

} // namespace
