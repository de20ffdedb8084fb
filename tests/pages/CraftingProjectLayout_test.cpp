// The project page on its real layout: material cells, the options panel,
// Next and Cancel, help mode and the placement of preview and options, driven
// by clicks in an offscreen window over the real navigation and services.
#include "FlickableWheel.h"
#include "ProjectTestSupport.h"
#include "ThemeShots.h"

#include "editor/canvas/ProjectPreviewItem.h"
#include "editor/catalogue/MaterialSizeItem.h"
#include "editor/prepare/CraftingMaterialItem.h"
#include "editor/prepare/CraftingProjectMatItem.h"
#include "editor/prepare/ObjectListModel.h"
#include "shell/theme/AppColors.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

QColor ThemeColour(const char* key) { return shell::AppColors::GetColor(QString::fromLatin1(key)); }

// One material of each path type on white, and a red one with cut paths only.
std::shared_ptr<document::ICraftingDocument> EveryKind() {
    return Design()
        .EveryToolKind(kWhite)
        .Png(0, 100)
        .Piece(CraftingPathType::cut, CraftingDocumentRGB{250, 240, 40}, {20, 200, 60, 240})
        .Doc();
}

class ProjectLayoutTest : public ProjectPageTest {
protected:
    QQuickItem* Find(const QString& name, QQuickItem* root = nullptr) const { return harness->Find(name, root); }
    QQuickItem* Cell(int row) const { return Find(QStringLiteral("materialCell_%1").arg(row)); }
    QString Text(const char* name) const { return Find(QString::fromLatin1(name))->property("text").toString(); }
    // The page in both themes, in a wide and a tall window.
    void Shots(const QString& name) { theme_shots::ShotsInBothThemes(*harness, name, {}, QSize(800, 1200)); }
};

TEST_F(ProjectLayoutTest, CellsShowTheirGlyphsInOrderAndAClickChoosesAnother) {
    ASSERT_NE(Open(EveryKind(), Size::_12inch), nullptr);
    harness->Resize({1280, 800});
    ASSERT_EQ(vm->Materials()->rowCount(), 2);
    const QString print(QChar(0xEA09)), pen(QChar(0xEA13)), deboss(QChar(0xEA38)), score(QChar(0xEA14)),
        engrave(QChar(0xEA37)), cut(QChar(0xEA0A)), perforated(QChar(0xEA0B));
    const QStringList white{print, pen, deboss, score, engrave, cut, perforated, "", ""};
    const QStringList yellow{cut, "", "", "", "", "", "", "", ""};
    for (int row = 0; row < 2; ++row) {
        QQuickItem* cell = Cell(row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->size(), QSizeF(104, 104)) << "96 and a margin of 4";
        for (int slot = 0; slot < 9; ++slot) {
            QQuickItem* glyph = Find(QStringLiteral("glyph_%1").arg(slot), cell);
            const QString expected = (row == 0 ? white : yellow)[slot];
            EXPECT_EQ(glyph->isVisible(), !expected.isEmpty()) << row << " " << slot;
            EXPECT_EQ(glyph->property("text").toString(), expected) << row << " " << slot;
        }
    }
    // Light glyphs on white, dark on yellow... both means above 128: dark text.
    const QColor onWhite = Find("glyph_0", Cell(0))->property("color").value<QColor>();
    EXPECT_EQ(onWhite, Material(0)->MaterialIconColor());
    EXPECT_EQ(Find("cellPanel", Cell(1))->property("color").value<QColor>(), QColor(250, 240, 40));
    // The chosen cell wears the highlight; the other the cell colours.
    EXPECT_EQ(Find("cellNumber", Cell(0))->property("color").value<QColor>(), ThemeColour("EmbroideryHighlightColor"));
    EXPECT_EQ(Find("cellNumber", Cell(1))->property("color").value<QColor>(), ThemeColour("CellBackground"));
    Shots("project-page-cells");

    Click("materialCell_1");
    EXPECT_TRUE(Material(1)->IsSelected());
    EXPECT_FALSE(Material(0)->IsSelected());
    EXPECT_EQ(Find("cellDivider", Cell(1))->property("color").value<QColor>(), ThemeColour("EmbroideryHighlightColor"));
    EXPECT_EQ(Find("cellDivider", Cell(0))->property("color").value<QColor>(), ThemeColour("CellBorder"));
    EXPECT_EQ(vm->SelectedMaterialColor(), QColor(250, 240, 40)) << "the preview draws the other material";
    EXPECT_EQ(Find("canvasView")->property("viewModel").value<QObject*>(), vm);
}

// With more materials than the list shows, the chosen one is scrolled whole
// into view: chosen by the view model (the next material) or by a click on a
// cell half out of view.
TEST_F(ProjectLayoutTest, TheChosenMaterialIsScrolledIntoView) {
    Design design;
    for (int i = 0; i < 10; ++i)
        design.Piece(CraftingPathType::cut, CraftingDocumentRGB{std::uint8_t(20 * i), 90, 200},
                     {float(12 * i), 0, float(12 * i + 10), 10});
    ASSERT_NE(Open(design.Doc(), Size::_12inch), nullptr);
    harness->Resize({1024, 700});
    harness->Settle();
    ASSERT_EQ(vm->Materials()->rowCount(), 10);
    QQuickItem* scroll = Find(QStringLiteral("materialScroll"));
    ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height()) << "the list scrolls at this size";
    const auto inView = [&](int row) {
        const QRectF shown = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()));
        const QRectF cell = Cell(row)->mapRectToScene(QRectF(0, 0, Cell(row)->width(), Cell(row)->height()));
        return shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(cell);
    };
    for (int row = 1; row < 10; ++row) {
        SCOPED_TRACE(row);
        vm->SelectNextMaterial();
        harness->Settle();
        ASSERT_TRUE(Material(row)->IsSelected());
        EXPECT_TRUE(inView(row));
    }
    harness->Screenshot(QStringLiteral("project-page-last-material-in-view"));
    // Back at the top, a click on the cell cut by the list's bottom shows it whole.
    scroll->setProperty("contentY", 0);
    harness->Settle();
    int cut = -1;
    for (int row = 0; row < 10 && cut < 0; ++row)
        if (!inView(row))
            cut = row;
    ASSERT_GT(cut, 0);
    const QRectF shown = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()));
    const QPointF top = Cell(cut)->mapToScene(QPointF(Cell(cut)->width() / 2, 10));
    ASSERT_LT(top.y(), shown.bottom()) << "part of it shows";
    harness->ClickAt(top.toPoint());
    harness->Settle();
    ASSERT_TRUE(Material(cut)->IsSelected());
    EXPECT_TRUE(inView(cut));
}

TEST_F(ProjectLayoutTest, TheGlyphColourFlipsBetweenLightAndDarkMaterials) {
    ASSERT_NE(Open(Design()
                       .Piece(CraftingPathType::cut, CraftingDocumentRGB{128, 128, 128}, {0, 0, 10, 10})
                       .Piece(CraftingPathType::cut, CraftingDocumentRGB{129, 129, 129}, {20, 0, 30, 10})
                       .Doc(),
                   Size::_12inch),
              nullptr);
    const QColor dark = Find("glyph_0", Cell(0))->property("color").value<QColor>();
    const QColor light = Find("glyph_0", Cell(1))->property("color").value<QColor>();
    EXPECT_EQ(dark, ThemeColour("DarkPrimaryTextColor"));
    EXPECT_EQ(light, ThemeColour("LightPrimaryTextColor"));
}

TEST_F(ProjectLayoutTest, TheSwitchFlipsByClickAndByTheViewModelAndRedrawsEachTime) {
    ASSERT_NE(Open(EveryKind(), Size::_12inch), nullptr);
    QQuickItem* flip = Find("flipSwitch");
    ASSERT_NE(flip, nullptr);
    // The white material prints: its switch cannot be flipped but shows the state.
    ASSERT_FALSE(vm->CanFlipForReverseCutting());
    const bool shown = vm->FlipForReverseCutting();
    harness->Click(flip);
    EXPECT_EQ(vm->FlipForReverseCutting(), shown);
    EXPECT_EQ(flip->property("checked").toBool(), shown);
    // The yellow one only cuts.
    Click("materialCell_1");
    ASSERT_TRUE(vm->CanFlipForReverseCutting());
    const bool before = vm->FlipForReverseCutting();
    int redraws = vm->PreviewRedrawCounter();
    harness->Click(flip);
    EXPECT_EQ(vm->FlipForReverseCutting(), !before);
    EXPECT_EQ(vm->PreviewRedrawCounter(), redraws + 1) << "the page's handler ran";
    redraws = vm->PreviewRedrawCounter();
    vm->SetFlipForReverseCutting(before);
    harness->Settle();
    EXPECT_EQ(flip->property("checked").toBool(), before);
    EXPECT_EQ(vm->PreviewRedrawCounter(), redraws + 1) << "the handler runs for the view model's change too";
}

TEST_F(ProjectLayoutTest, ArrangementChoicesFollowTheViewModel) {
    ASSERT_NE(Open(EveryKind(), Size::_12inch), nullptr);
    const QString on(QChar(0xE986)), off(QChar(0xE985));
    // Each arrangement keeps 16 above it besides the stack's spacing of 16.
    const auto bottomOf = [&](const char* name) { return Find(name)->mapToScene({0, Find(name)->height()}).y(); };
    EXPECT_EQ(Find("rearrange")->mapToScene({}).y() - bottomOf("moveToTop"), 32);
    struct Case {
        int arrangement;
        bool doNotRearrange, rearrange, subRows;
    };
    for (const Case c : {Case{1, true, false, true}, Case{0, false, true, true}}) {
        Later();
        Click(c.arrangement == 1 ? "doNotRearrange" : "rearrange");
        ASSERT_EQ(vm->ArrangeCutPieces(), c.arrangement);
        EXPECT_EQ(Find("glyph", Find("doNotRearrange"))->property("text").toString(), c.doNotRearrange ? on : off);
        EXPECT_EQ(Find("glyph", Find("rearrange"))->property("text").toString(), c.rearrange ? on : off);
        // The sub-option under the chosen arrangement is active, the other greyed.
        const char* active = c.arrangement == 1 ? "moveToTop" : "manual";
        const char* greyed = c.arrangement == 1 ? "manual" : "moveToTop";
        EXPECT_EQ(Find("caption", Find(active))->property("color").value<QColor>(), ThemeColour("EmbroideryHighlightColor"));
        EXPECT_EQ(Find("caption", Find(greyed))->property("color").value<QColor>(), ThemeColour("PanelButtonInactiveText"));
        const bool manualBefore = vm->ManualSwitch();
        Click("manual");
        EXPECT_EQ(vm->ManualSwitch(), c.arrangement == 0 ? !manualBefore : manualBefore) << "greyed rows take no taps";
    }
}

// In the smallest windows each choice's words still show whole: the options
// column takes the room they need on one line, and where that would be more
// than half the page (a longer language) they wrap and push what follows down
// rather than lying over it.
TEST_F(ProjectLayoutTest, EveryChoiceShowsItsWholeTextInTheSmallestWindows) {
    ASSERT_NE(Open(EveryKind(), Size::_12inch), nullptr);
    struct Case {
        QSize size;
        const char* language;
        const char* rearrange;
        shell::AppTheme theme;
    };
    const Case cases[] = {
        {{1024, 768}, "en", "Rearrange to reduce waste", shell::AppTheme::Light},
        {{1024, 768}, "en", "Rearrange to reduce waste", shell::AppTheme::Dark},
        {{1024, 740}, "en", "Rearrange to reduce waste", shell::AppTheme::Light},
        {{1024, 740}, "en", "Rearrange to reduce waste", shell::AppTheme::Dark},
        {{1024, 768}, "es", "Reorganizar para reducir el desperdicio", shell::AppTheme::Light},
        // A small screen's window: half the page is too little, the words wrap.
        {{800, 600}, "es", "Reorganizar para reducir el desperdicio", shell::AppTheme::Dark},
    };
    const char* rows[] = {"doNotRearrange", "moveToTop", "rearrange", "manual"};
    for (const Case& c : cases) {
        const QString tag = QStringLiteral("%1x%2-%3-%4").arg(c.size.width()).arg(c.size.height())
                                .arg(QLatin1String(c.language), c.theme == shell::AppTheme::Light ? "light" : "dark");
        SCOPED_TRACE(tag.toStdString());
        harness->Resize(c.size);
        harness->SetTheme(c.theme);
        harness->SetLanguage(QString::fromLatin1(c.language));
        ASSERT_EQ(Text("rearrange"), QString::fromUtf8(c.rearrange));
        QQuickItem* settings = Find("settings");
        const double right = settings->mapToScene({settings->width(), 0}).x();
        double below = 0;
        for (const char* name : rows) {
            SCOPED_TRACE(name);
            QQuickItem* row = Find(name);
            QQuickItem* caption = Find("caption", row);
            ASSERT_TRUE(row && caption);
            EXPECT_FALSE(caption->property("truncated").toBool());
            EXPECT_LE(caption->property("contentWidth").toDouble(), caption->width());
            EXPECT_LE(caption->property("contentHeight").toDouble(), caption->height());
            EXPECT_LE(caption->mapToScene({caption->width(), 0}).x(), right);
            EXPECT_LE(caption->y() + caption->height(), row->height());
            const double top = row->mapToScene({}).y();
            EXPECT_GE(top, below) << "nothing lies over the row above";
            below = top + row->height();
        }
        EXPECT_EQ(Find("caption", Find("rearrange"))->property("lineCount").toInt(), c.size.width() < 1024 ? 2 : 1);
        // The preview keeps its place beside them.
        QQuickItem* preview = Find("preview");
        EXPECT_LE(preview->x() + preview->width() + 32, settings->x());
        QTest::qWait(100); // the preview fits the mat to its new size
        harness->Settle();
        harness->Screenshot(QStringLiteral("project-page-options-") + tag);
    }
    harness->SetLanguage(QStringLiteral("en"));
    harness->SetTheme(shell::AppTheme::Light);
}

// At 800 x 600 the options are taller than their column: a scroll bar shows
// beside them and the wheel brings the last of them, Print, into view.
TEST_F(ProjectLayoutTest, InASmallWindowTheOptionsScrollWithAScrollBar) {
    ASSERT_NE(Open(EveryKind(), Size::_12inch), nullptr);
    harness->Resize({800, 600});
    harness->Settle();
    QQuickItem* settings = Find("settings");
    ASSERT_GT(settings->property("contentHeight").toDouble(), settings->height());
    QQuickItem* bar = Find("optionsScrollBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->width(), 0);
    EXPECT_LE(bar->mapToItem(settings, {bar->width(), 0}).x(), settings->width()) << "inside the column";
    QQuickItem* print = Find("btnFrame");
    const auto printBottom = [&] { return print->mapToItem(settings, {0, print->height()}).y(); };
    EXPECT_GT(printBottom(), settings->height()) << "Print starts below the column";
    harness->Screenshot(QStringLiteral("project-page-800x600-options-top"));
    testing_support::FlickableWheel(*harness, QStringLiteral("settings")).ToEnd();
    EXPECT_LE(printBottom(), settings->height()) << "the wheel brings Print into view";
    EXPECT_GT(bar->property("position").toDouble(), 0);
    harness->Screenshot(QStringLiteral("project-page-800x600-options-end"));
    harness->Resize({1280, 800});
}

TEST_F(ProjectLayoutTest, NextWaitsForPathsToCutAndCancelGoesBack) {
    ASSERT_NE(Open(Design()
                       .Piece(CraftingPathType::print, kWhite, {0, 0, 10, 10})
                       .Piece(CraftingPathType::cut, kRed, {20, 0, 30, 10})
                       .Doc(),
                   Size::_12inch),
              nullptr);
    ASSERT_EQ(vm->Materials()->rowCount(), 2);
    const int printOnly = Material(0)->ContainsPathsToSendToCutter ? 1 : 0;
    Click(printOnly == 0 ? "materialCell_0" : "materialCell_1");
    EXPECT_FALSE(vm->CanSendToCutter());
    QQuickItem* next = Find("nextButton");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(next->property("backgroundColor").value<QColor>(), ThemeColour("PanelButtonPressedInactiveBackground"));
    EXPECT_EQ(next->property("textColor").value<QColor>(), ThemeColour("PanelButtonInactiveText"));
    Shots("project-page-print-only");
    Later();
    Click(printOnly == 0 ? "materialCell_1" : "materialCell_0");
    EXPECT_TRUE(vm->CanSendToCutter());
    EXPECT_TRUE(next->isEnabled());
    log.clear();
    Click("cancelButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains("Opener OnNavigatedTo"); }, 3000));
}

TEST_F(ProjectLayoutTest, OptionsShowTheChoicesAndCutALongPrintText) {
    ASSERT_NE(Open(EveryKind(), Size::_12inch), nullptr);
    EXPECT_EQ(Text("matName"), vm->SelectedCraftingMat()->Text() + " Mat");
    EXPECT_EQ(Text("materialName"), vm->SelectedCraftingMaterial()->Text());
    EXPECT_EQ(Text("sizeName"), vm->SelectedMaterialSize()->Text());
    // Each edit glyph opens its popup; OK brings the new mat back into the row.
    Later();
    Click("editMat");
    ASSERT_EQ(harness->Navigation().TopName(), "PrepareProjectMatPopUp");
    Click("mat_0");
    Click("okButton");
    ASSERT_EQ(harness->Navigation().TopViewModel(), vm);
    EXPECT_EQ(Text("matName"), "No cutting mat Mat");
    // A long localised Print text is cut at its end.
    QQuickItem* label = Find("btnLabel");
    label->setProperty("text", QStringLiteral("Imprimer la feuille entière maintenant"));
    harness->Settle();
    EXPECT_TRUE(label->property("truncated").toBool());
    EXPECT_LE(label->x() + label->width(), Find("btnFrame")->width());
}

TEST_F(ProjectLayoutTest, ResizingAcrossSquareMovesTheOptionsAndHelpModeShowsTopics) {
    ASSERT_NE(Open(EveryKind(), Size::_12inch), nullptr);
    QQuickItem* preview = Find("preview");
    QQuickItem* settings = Find("settings");
    harness->Resize({1280, 800});
    EXPECT_GT(settings->x(), preview->x() + preview->width()) << "side by side";
    harness->Resize({800, 1200});
    EXPECT_GT(settings->y(), preview->y() + preview->height()) << "stacked";
    harness->Resize({900, 900});
    EXPECT_GT(settings->x(), preview->x() + preview->width()) << "a square sits side by side";
    harness->Resize({1280, 800});

    Click("helpSwitch");
    EXPECT_TRUE(vm->IsInHelpMode());
    Shots("project-page-help-mode");
    Later();
    const int arrangement = vm->ArrangeCutPieces();
    Click("rearrange");
    ASSERT_TRUE(QTest::qWaitFor([&] { return help != nullptr; }, 3000));
    EXPECT_EQ(help->lastParameters.GetValue<QString>("HelpButtonDialogIdUrlKey"),
              "helpid_crafting_machine_craft_project_radio_button_rearrange_reduce_waste");
    EXPECT_EQ(vm->ArrangeCutPieces(), arrangement) << "help mode changes nothing";
}

TEST_F(ProjectLayoutTest, AnEmptyListKeepsItsFrameAndNoViewModelWarnsNothing) {
    ASSERT_NE(Open(Design().Piece(CraftingPathType::guide, kRed, {0, 0, 10, 10}).Doc(), Size::_12inch), nullptr);
    EXPECT_EQ(Cell(0), nullptr);
    EXPECT_TRUE(Find("materialHeading")->isVisible());
    EXPECT_GT(Find("materialFrame")->height(), 100);
    harness->Screenshot("project-page-empty");
    QQuickItem* page = Find("CraftingProject");
    ASSERT_TRUE(page->setProperty("vm", QVariant::fromValue<CraftingProjectViewModel*>(nullptr)));
    harness->Settle();
    Click("helpSwitch");
    Click("nextButton");
    EXPECT_TRUE(harness->QmlWarnings().isEmpty()) << harness->QmlWarnings().join('\n').toStdString();
}

} // namespace
