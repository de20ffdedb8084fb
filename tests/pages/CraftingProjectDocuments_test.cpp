// The project page's laid-out documents, bounds checks and printing over the
// real navigation, alerts and print service (printing into a PDF file).
#include "ProjectTestSupport.h"

#include "editor/catalogue/MaterialSizeItem.h"
#include "editor/prepare/CraftingProjectMatItem.h"
#include "editor/prepare/ObjectListModel.h"

#include <QImage>
#include <QtQml/qqmlextensionplugin.h>

#include <array>
#include <set>

#include "TestPagesPlugin.h"

namespace {

class ProjectDocumentsTest : public ProjectPageTest {};

std::shared_ptr<document::ICraftingDocument> OnePieceEach() {
    return Design()
        .Piece(CraftingPathType::cut, kWhite, {150, 150, 200, 200})
        .PrintAndCut(kRed, {60, 60, 120, 120}, {50, 50, 130, 130})
        .Doc();
}

// The answer of the size popup.
NavigationParameters SizeAnswer(const char* key, float width, float height) {
    editor::CraftingMaterialColorSettings size{QString::fromLatin1(key)};
    size.MaterialSizeWidthInMm = width;
    size.MaterialSizeHeightInMm = height;
    return {{"PrepareMaterialSizeResultKey", QVariant::fromValue(size)}};
}

std::vector<document::ICraftingDocumentElement*> Leaves(document::ICraftingDocument& doc) {
    std::vector<document::ICraftingDocumentElement*> leaves;
    for (auto* element : doc.Elements())
        if (document::CraftingExtensions::IsLeafNode(element))
            leaves.push_back(element);
    return leaves;
}

// How many rows the pieces were laid out in: their distinct tops.
std::size_t Rows(document::ICraftingDocument& doc) {
    std::set<long> tops;
    for (auto* leaf : Leaves(doc)) {
        const std::vector<document::ICraftingDocumentElement*> one{leaf};
        tops.insert(std::lround(document::CraftingExtensions::CalculateTotalTransformedBounds(one)->top));
    }
    return tops.size();
}

TEST_F(ProjectDocumentsTest, TheSwitchesChooseTheDocumentType) {
    ASSERT_NE(Open(OnePieceEach(), Size::_12inch), nullptr);
    struct Case {
        int arrange;
        bool flip, manual, toTop;
        DocType type;
    };
    const Case cases[] = {
        {0, false, false, true, DocType::arrange},
        {0, false, true, false, DocType::arrange_manual},
        {0, true, false, false, DocType::arrange_with_flip},
        {0, true, true, true, DocType::arrange_with_flip_manual},
        {1, false, false, false, DocType::no_arrange},
        {1, false, true, true, DocType::no_arrange_to_top},
        {1, true, true, false, DocType::no_arrange_with_flip},
        {1, true, false, true, DocType::no_arrange_with_flip_to_top},
    };
    for (const Case& c : cases) {
        vm->CutPiecesCommand(c.arrange);
        if (vm->ManualSwitch() != c.manual)
            vm->OnManualSwitchToggled();
        if (vm->MoveToTopSwitch() != c.toTop)
            vm->ToggleMoveToTop();
        vm->SetFlipForReverseCutting(c.flip);
        EXPECT_EQ(vm->DocumentType(), c.type) << c.arrange << c.flip << c.manual << c.toTop;
    }
    // Manual arranging with flip, then manual off.
    vm->CutPiecesCommand(0);
    vm->SetFlipForReverseCutting(true);
    vm->OnManualSwitchToggled();
    EXPECT_EQ(vm->DocumentType(), DocType::arrange_with_flip_manual);
    vm->OnManualSwitchToggled();
    EXPECT_EQ(vm->DocumentType(), DocType::arrange_with_flip);
}

TEST_F(ProjectDocumentsTest, TheLayoutIsGivenTheMachinesWidthAndTheSheetsOrientation) {
    // Seven 100 mm pieces on a 900 mm wide sheet: the machine's width decides the rows.
    Design wide;
    for (int i = 0; i < 7; ++i)
        wide.Piece(CraftingPathType::cut, kWhite, {10.f, 30.f * i, 110.f, 30.f * i + 20}, 0);
    struct Case {
        std::optional<Size> machine;
        std::size_t rows;
    };
    for (const Case& c : {Case{Size::_12inch, 4}, Case{std::nullopt, 4}, Case{Size::_24inch, 2}, Case{Size::_c16inch, 1}}) {
        ASSERT_NE(Open(wide.Doc(), c.machine, "no-cutting-mat", "custom", 300, 300), nullptr);
        vm->OnNavigatedTo(SizeAnswer("custom", 900, 600));
        vm->CutPiecesCommand(0);
        EXPECT_EQ(Rows(*vm->CurrentCraftingDocument()), c.rows) << int(c.machine.value_or(Size::unknown));
    }

    // Two 125 mm print pieces on a 297 mm wide sheet fit one row only when the
    // right-hand reserve is the portrait one.
    const auto prints = Design()
                            .Piece(CraftingPathType::print, kWhite, {10, 10, 135, 30})
                            .Piece(CraftingPathType::print, kWhite, {10, 50, 135, 70})
                            .Doc();
    for (const auto& [key, rows] : {std::pair{"a3-portrait", 1u}, std::pair{"a4-landscape", 2u}}) {
        ASSERT_NE(Open(prints, Size::_24inch, "24-inch-by-24", key, 297, key[1] == '3' ? 420 : 210), nullptr);
        vm->CutPiecesCommand(0);
        EXPECT_EQ(Rows(*vm->CurrentCraftingDocument()), rows) << key;
        // Welded and laid out copies; the editor's document is untouched.
        EXPECT_NE(vm->CurrentCraftingDocument(), prints);
    }
    EXPECT_EQ(Rows(*prints), 2u);
}

TEST_F(ProjectDocumentsTest, LaidOutDocumentsAreKeptWithTheirManualMovesUntilTheirOwnResetOrASizeChange) {
    ASSERT_NE(Open(OnePieceEach(), Size::_12inch), nullptr);
    vm->CutPiecesCommand(0);
    vm->OnManualSwitchToggled();
    const auto manual = vm->CurrentCraftingDocument();
    vm->SetFlipForReverseCutting(true);
    vm->OnFlipForReverseCuttingToggled();
    const auto flipManual = vm->CurrentCraftingDocument();
    ASSERT_NE(manual, flipManual);
    auto* moved = Leaves(*flipManual).front();
    ASSERT_TRUE(document::CraftingExtensions::TranslateElement(moved, 7, 3));
    const gfx::Matrix placed = document::CraftingExtensions::GetTotalMatrix(moved);

    // Away to the red material and back: the same document, the move kept.
    vm->SelectItemCommand(Material(1));
    EXPECT_NE(vm->CurrentCraftingDocument(), flipManual);
    vm->SelectItemCommand(Material(0));
    EXPECT_EQ(vm->CurrentCraftingDocument(), flipManual);
    EXPECT_EQ(document::CraftingExtensions::GetTotalMatrix(moved).entries(), placed.entries());

    // Switching manual placement on again drops only the plain manual document.
    vm->OnManualSwitchToggled();
    vm->OnManualSwitchToggled();
    EXPECT_EQ(vm->CurrentCraftingDocument(), flipManual);
    vm->SetFlipForReverseCutting(false);
    EXPECT_NE(vm->CurrentCraftingDocument(), manual);
    const std::size_t kept = vm->CachedDocumentCount();
    EXPECT_GE(kept, 3u);

    // A new size drops them all and the print parts follow at once.
    vm->SelectItemCommand(Material(1));
    const auto redParts = vm->PrintElements();
    ASSERT_FALSE(redParts.empty());
    vm->SelectItemCommand(Material(0));
    EXPECT_NE(vm->PrintElements(), redParts) << "another material's parts";
    vm->SelectItemCommand(Material(1));
    EXPECT_EQ(vm->PrintElements(), redParts) << "the same parts on coming back";
    vm->OnNavigatedTo(SizeAnswer("a4-portrait", 210, 297));
    EXPECT_EQ(vm->CachedDocumentCount(), 1u);
    const auto now = vm->CurrentCraftingDocument();
    for (auto* part : vm->PrintElements()) {
        const auto leaves = Leaves(*now);
        EXPECT_NE(std::find(leaves.begin(), leaves.end(), part), leaves.end()) << "a part of the current document";
    }
    // Printed right away (ASan watches the parts).
    Later();
    EXPECT_TRUE(Run(vm->OnPrintCmd()).isEmpty());
    EXPECT_EQ(printDialogs->TimesShown(), 1);
}

TEST_F(ProjectDocumentsTest, BoundsChecksRefuseWithTheirAlerts) {
    Start(Printer::PdfFile);
    auto alert = [&](const char* message) {
        return Text("crafting_project_warning_out_of_bounds_title") + "|" + Text(message) + "|" + Text("emb_btn_ok");
    };
    const QString tooLarge = alert("crafting_project_warning_out_of_bounds_message_material_too_large");
    const QString outside = alert("crafting_project_warning_out_of_bounds_message_objects_outside");
    const QString printOutside = alert("crafting_project_warning_out_of_bounds_message_printable_objects_outside");

    struct Case {
        const char* name;
        std::shared_ptr<document::ICraftingDocument> doc;
        const char* mat;
        const char* size;
        float width, height;
        bool printType;
        QString expected;  // empty: passes
    };
    const Case cases[] = {
        {"a 12-inch sheet fits the 12 by 12 mat", OnePieceEach(), "12-inch-by-12-inch", "12-inch-by-12-inch", 304.8f,
         304.8f, false, {}},
        {"a wider sheet does not", OnePieceEach(), "12-inch-by-12-inch", "custom", 305, 300, false, tooLarge},
        {"without a mat any size does", OnePieceEach(), "no-cutting-mat", "custom", 1200, 300, false, {}},
        // Cut lines count 0.1 mm wide, pen lines their own width.
        {"a cut line 0.03 mm past the left edge, its centre inside",
         Design().Piece(CraftingPathType::cut, kWhite, {0.02f, 10, 50, 50}).Doc(), "12-inch-by-12-inch",
         "12-inch-by-12-inch", 304.8f, 304.8f, false, outside},
        {"a cut line just inside", Design().Piece(CraftingPathType::cut, kWhite, {0.06f, 10, 50, 50}).Doc(),
         "12-inch-by-12-inch", "12-inch-by-12-inch", 304.8f, 304.8f, false, {}},
        {"a 0.5 mm pen line 0.1 mm past the left edge",
         Design().Piece(CraftingPathType::pen, kWhite, {0.15f, 10, 50, 50}, 0.5f).Doc(), "12-inch-by-12-inch",
         "12-inch-by-12-inch", 304.8f, 304.8f, false, outside},
        {"an SVG by its tight bounds, its stroke past the edge", Design().Svg(0.5f, 10).Doc(), "12-inch-by-12-inch",
         "12-inch-by-12-inch", 304.8f, 304.8f, false, {}},
        {"an SVG over the edge", Design().Svg(280, 10).Doc(), "12-inch-by-12-inch", "12-inch-by-12-inch", 304.8f,
         304.8f, false, outside},
        {"lettering over the edge", Design().Lettering(kWhite, 290, 10).Doc(), "12-inch-by-12-inch",
         "12-inch-by-12-inch", 304.8f, 304.8f, false, outside},
        {"a raster image over the edge", Design().Png(290, 10).Doc(), "12-inch-by-12-inch", "12-inch-by-12-inch",
         304.8f, 304.8f, false, outside},
        {"portrait A4 prints up to 190 by 267",
         Design().Piece(CraftingPathType::print, kWhite, {20, 20, 190, 267}).Doc(), "12-inch-by-12-inch", "a4-portrait",
         210, 297, true, {}},
        {"portrait A4 past 190", Design().Piece(CraftingPathType::print, kWhite, {20, 20, 190.01f, 200}).Doc(),
         "12-inch-by-12-inch", "a4-portrait", 210, 297, true, printOutside},
        {"landscape A4 prints up to 267 by 190",
         Design().Piece(CraftingPathType::print, kWhite, {20, 20, 267, 190}).Doc(), "24-inch-by-12-inch-landscape",
         "a4-landscape", 297, 210, true, {}},
        {"landscape A4 past 190 down", Design().Piece(CraftingPathType::print, kWhite, {20, 20, 200, 190.01f}).Doc(),
         "24-inch-by-12-inch-landscape", "a4-landscape", 297, 210, true, printOutside},
        {"a left edge at 19.99995 is within the tolerance",
         Design().Piece(CraftingPathType::print, kWhite, {19.99995f, 30, 50, 50}).Doc(), "12-inch-by-12-inch",
         "12-inch-by-12-inch", 304.8f, 304.8f, true, {}},
        {"a left edge at 19.999 is not", Design().Piece(CraftingPathType::print, kWhite, {19.999f, 30, 50, 50}).Doc(),
         "12-inch-by-12-inch", "12-inch-by-12-inch", 304.8f, 304.8f, true, printOutside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(c.doc, Size::_24inch, c.mat, c.size, c.width, c.height), nullptr);
        // Keep the positions: the checks look at the design as placed.
        vm->ToggleMoveToTop();
        vm->OnNavigatedTo(SizeAnswer(c.size, c.width, c.height));
        EXPECT_EQ(vm->CheckIfIsInBounds(c.printType), c.expected.isEmpty());
        const QStringList shown = Alerts();
        EXPECT_EQ(shown, c.expected.isEmpty() ? QStringList() : QStringList{c.expected});
    }
}

// The colour of the printed page at a point in millimetres, rendered at 72 dpi.
QColor PrintedAt(const QString& pdf, float xMm, float yMm) {
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, pdf + QStringLiteral(".page")});
    if (!render.waitForFinished(30000))
        return {};
    const QImage page(pdf + QStringLiteral(".page.png"));
    return page.pixelColor(int(xMm / 25.4f * 72), int(yMm / 25.4f * 72));
}

bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 && std::abs(a.blue() - b.blue()) <= 8;
}

QString PageSize(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Page size:")))
            return line.mid(10).simplified();
    return {};
}

TEST_F(ProjectDocumentsTest, PrintingSendsTheSheetToThePrintService) {
    const auto doc = Design()
                         .PrintAndCut(kRed, {40, 40, 100, 100}, {30, 30, 110, 110})
                         .Piece(CraftingPathType::cut, kWhite, {150, 150, 200, 200})
                         .Doc();
    ASSERT_NE(Open(doc, Size::_24inch, "24-inch-by-12-inch-portrait", "a4-portrait", 210, 297), nullptr);
    vm->ToggleMoveToTop();
    // The white material has nothing to print: nothing happens, without an alert.
    EXPECT_TRUE(Run(vm->OnPrintCmd()).isEmpty());
    EXPECT_EQ(printDialogs->TimesShown(), 0);

    vm->SelectItemCommand(Material(1));
    ASSERT_TRUE(vm->CanPrint());
    Later();
    harness->Screenshot("project-page-red-material");
    Click("btnFrame");
    ASSERT_TRUE(QTest::qWaitFor([&] { return printDialogs->TimesShown() == 1; }, 10000));
    EXPECT_TRUE(PageSize(pdfPath).contains(QLatin1String("(A4)"))) << PageSize(pdfPath).toStdString();
    EXPECT_TRUE(Near(PrintedAt(pdfPath, 70, 70), QColor(200, 30, 30))) << "the print part";
    EXPECT_TRUE(Near(PrintedAt(pdfPath, 170, 170), QColor(Qt::white))) << "cut pieces are not printed";
    // A second tap within a second is ignored; a later one prints again.
    Click("btnFrame");
    QTest::qWait(50);
    EXPECT_EQ(printDialogs->TimesShown(), 1);
    Later();
    Click("btnFrame");
    EXPECT_TRUE(QTest::qWaitFor([&] { return printDialogs->TimesShown() == 2; }, 10000));
    EXPECT_TRUE(vm->CanPrintCmd());
}

// How many dark pixels lie within 35 mm of each corner of the printed page
// (top left, top right, bottom left, bottom right), rendered at 10 pixels per mm.
std::array<int, 4> DarkNearCorners(const QString& pdf) {
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                                              QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                              pdf + QStringLiteral(".marks")});
    std::array<int, 4> dark{};
    if (!render.waitForFinished(60000))
        return dark;
    const QImage page = QImage(pdf + QStringLiteral(".marks.png")).convertToFormat(QImage::Format_Grayscale8);
    const int reach = 350;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            const bool left = x < reach, right = x >= page.width() - reach;
            const bool top = y < reach, bottom = y >= page.height() - reach;
            if (row[x] >= 128 || !(left || right) || !(top || bottom))
                continue;
            ++dark[(bottom ? 2 : 0) + (right ? 1 : 0)];
        }
    }
    return dark;
}

TEST_F(ProjectDocumentsTest, APrintAndCutSheetPrintsOnAPageOfItsOwnSizeWithAllFourMarks) {
    struct Case {
        const char* mat;
        const char* size;
        float width, height;
        const char* pageSize;  // as pdfinfo gives it
    };
    const Case cases[] = {
        {"12-inch-by-12-inch", "12-inch-by-12-inch", 304.8f, 304.8f, "864 x 864 pts"},
        {"12-inch-by-12-inch", "a4-landscape", 297, 210, "842 x 595 pts (A4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_NE(Open(Design().PrintAndCut(kRed, {60, 60, 120, 120}, {50, 50, 130, 130}).Doc(), Size::_12inch, c.mat,
                       c.size, c.width, c.height),
                  nullptr);
        vm->ToggleMoveToTop();
        vm->OnNavigatedTo(SizeAnswer(c.size, c.width, c.height));
        ASSERT_TRUE(vm->CanPrint());
        EXPECT_TRUE(Run(vm->OnPrintCmd()).isEmpty());
        ASSERT_EQ(printDialogs->TimesShown(), 1);
        EXPECT_EQ(PageSize(pdfPath).toStdString(), c.pageSize);
        const std::array<int, 4> marks = DarkNearCorners(pdfPath);
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_GT(marks[corner], 100) << "corner " << corner;
        Later();
    }
}

TEST_F(ProjectDocumentsTest, PrintingFailuresAndAMissingPrintServiceAreReported) {
    const auto doc = Design().Piece(CraftingPathType::print, kWhite, {40, 40, 100, 100}).Doc();
    ASSERT_NE(Open(doc, Size::_12inch, "12-inch-by-12-inch", "12-inch-by-12-inch", 304.8f, 304.8f, Printer::Failing),
              nullptr);
    vm->ToggleMoveToTop();
    alertScreenshot = QStringLiteral("project-page-print-failed");
    EXPECT_EQ(Run(vm->OnPrintCmd()),
              QStringList{Text("dialog_error_title") + "|" + Text("crafting_printing_error_message_failed") + "|OK"});
    Later();
    EXPECT_EQ(Run(vm->OnPrintCmd()).size(), 1) << "the command can run again";

    Later();
    ASSERT_NE(Open(doc, Size::_12inch, "12-inch-by-12-inch", "12-inch-by-12-inch", 304.8f, 304.8f, Printer::None),
              nullptr);
    vm->ToggleMoveToTop();
    EXPECT_EQ(Run(vm->OnPrintCmd()), QStringList{"Warning|Printing is not implemented yet.|OK"});

    // Print parts outside the printable area stop printing before the service.
    Later();
    ASSERT_NE(Open(Design().Piece(CraftingPathType::print, kWhite, {5, 40, 100, 100}).Doc(), Size::_12inch), nullptr);
    vm->ToggleMoveToTop();
    EXPECT_EQ(Run(vm->OnPrintCmd()).size(), 1);
    EXPECT_EQ(printDialogs->TimesShown(), 0);
}

} // namespace
