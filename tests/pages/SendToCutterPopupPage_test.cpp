// The send dialog's own page in an offscreen window over a simulated cutter
// on loopback TCP: one step view at a time, the button table, the material
// swatch and summary, the two arrangements, the load-mat and insert-tools
// pictures and inputs, the progress rings, Escape and help mode.
#include "SendToCutterTestSupport.h"

#include "shell/theme/AppColors.h"

#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

using namespace editor;
using namespace sendtest;
using VM = SendToCutterPopupPageViewModel;

namespace {

constexpr int kPopupGroup = 53;

const char* const kSteps[] = {"SendToCutterLoadMat", "SendToCutterInsertTools", "SendToCutterMachine",
                              "SendToCutterProcessingCut"};

QColor ThemeColour(const char* key) { return shell::AppColors::GetColor(QString::fromLatin1(key)); }

QRectF SceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

cuttersim::MachineSettings NoMat() {
    cuttersim::MachineSettings settings;
    settings.matLoaded = false;
    return settings;
}

} // namespace

TEST(SendToCutterPage, OneStepAtATimeWithItsButtonsInBothThemesAndShapes) {
    Simulator sim(kPopupGroup, 1);
    Dialog d;
    d.Open(sim, Pen("fabric-pen") + CutPathXml());
    ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
    struct Shape {
        const char* name;
        QSize size;
    };
    const Shape shapes[] = {{"wide", {1280, 800}}, {"tall", {800, 1100}}};
    const char* names[] = {"none", "load-mat", "insert-tools", "sending", "cutting"};
    for (const auto theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        d.harness->SetTheme(theme);
        for (const auto& shape : shapes) {
            d.harness->Resize(shape.size);
            for (int page = 0; page <= 4; ++page) {
                SCOPED_TRACE(std::string(names[page]) + " " + shape.name);
                d.vm->SetVisiblePage(SendToCutterPage(page));
                d.harness->Settle();
                for (int step = 1; step <= 4; ++step)
                    EXPECT_EQ(d.Find(kSteps[step - 1])->isVisible(), step == page) << kSteps[step - 1];
                // Back always; Continue on the first two steps; Cancel on the last two.
                QQuickItem* back = d.Find("backButton");
                QQuickItem* cancel = d.Find("cancelButton");
                QQuickItem* next = d.Find("continueButton");
                EXPECT_TRUE(back->isVisible() && back->isEnabled());
                EXPECT_EQ(next->isVisible(), page == 1 || page == 2);
                EXPECT_EQ(next->isEnabled(), page == 1 || page == 2);
                EXPECT_EQ(cancel->isVisible(), page >= 3);
                // Cancel only while the cutter is paused; until then it shows the inactive colours.
                EXPECT_FALSE(cancel->isEnabled());
                EXPECT_EQ(cancel->property("backgroundColor").value<QColor>(), ThemeColour("PanelButtonInactiveBackground"));
                EXPECT_EQ(cancel->property("borderColor").value<QColor>(), ThemeColour("PanelButtonInactiveBorder"));
                EXPECT_EQ(cancel->property("textColor").value<QColor>(), ThemeColour("PanelButtonInactiveText"));
                // The page background follows the theme.
                EXPECT_EQ(d.Find("SendToCutterPopupPage")->property("color").value<QColor>(),
                          ThemeColour("EmbroideryPanelColor"));
                // Every text in the embedded faces.
                EXPECT_EQ(d.harness->TextsInOtherFaces(d.Find("SendToCutterPopupPage")).join("; ").toStdString(), "");
                d.harness->Screenshot(QStringLiteral("send-page-%1-%2-%3")
                                          .arg(QLatin1String(names[page]), QLatin1String(shape.name),
                                               theme == shell::AppTheme::Light ? QStringLiteral("light")
                                                                                : QStringLiteral("dark")));
            }
        }
    }
    EXPECT_NE(ThemeColour("PanelButtonInactiveBackground"), QColor());
}

TEST(SendToCutterPage, SwatchIconsAndSummaryLines) {
    Simulator sim(kPopupGroup, 2);
    Dialog d;
    auto settings = Dialog::Settings();
    settings.MaterialColor = QColor(40, 90, 160);
    settings.MachineName = QStringLiteral("Workshop cutter");
    settings.MatName = QStringLiteral("Standard grip");
    settings.MaterialName = QStringLiteral("Cardstock");
    settings.MaterialSize = QStringLiteral("12 x 12 in");
    d.Open(sim, Pen("fabric-pen") + CutPathXml("#285aa0"), settings);
    d.harness->Settle();

    QQuickItem* swatch = d.Find("materialSwatch");
    EXPECT_EQ(swatch->property("color").value<QColor>(), QColor(40, 90, 160));
    EXPECT_EQ(d.Find("iconTop1")->property("color").value<QColor>(), d.vm->MaterialIconColor());
    // Blank glyphs take no room: the row keeps its two icons in the middle.
    d.vm->SetIconTop1(SendToCutterPasses::PenGlyph);
    d.vm->SetIconTop2(QString());
    d.vm->SetIconTop3(QStringLiteral("  "));
    d.vm->SetIconTop4(SendToCutterPasses::CutGlyph);
    d.harness->Settle();
    QQuickItem* row = d.Find("swatchTopRow");
    const QRectF rowRect = SceneRect(row);
    const QRectF swatchRect = SceneRect(swatch);
    EXPECT_FALSE(d.Find("iconTop2")->isVisible());
    EXPECT_FALSE(d.Find("iconTop3")->isVisible());
    EXPECT_NEAR(rowRect.width(), d.Find("iconTop1")->width() + 8 + d.Find("iconTop4")->width(), 0.5);
    EXPECT_NEAR(rowRect.center().x(), swatchRect.center().x(), 1);

    struct Case {
        bool reversed, printAndCut;
        int lines;
    };
    const Case cases[] = {{false, false, 4}, {true, false, 5}, {true, true, 6}, {false, true, 5}};
    QQuickItem* summary = d.Find("summary");
    const double line = d.Find("summaryMachine")->height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        d.vm->Pictures()->SetIsFlipForReverseCutting(c.reversed);
        d.vm->Pictures()->SetIsPrintAndCut(c.printAndCut);
        d.harness->Settle();
        EXPECT_EQ(d.Find("summaryReversed")->isVisible(), c.reversed);
        EXPECT_EQ(d.Find("summaryPrintAndCut")->isVisible(), c.printAndCut);
        EXPECT_NEAR(summary->height(), c.lines * line, 0.5);
    }
    EXPECT_EQ(d.Find("summaryMachine")->property("text").toString(), QStringLiteral("Workshop cutter"));
    EXPECT_EQ(d.Find("summaryReversed")->property("text").toString(), d.Text("crafting_common_text_reverse_cutting"));
    EXPECT_EQ(d.Find("summaryPrintAndCut")->property("text").toString(), d.Text("crafting_common_text_print_and_cut"));
    EXPECT_TRUE(d.Find("summarySize")->property("text").toString().endsWith(QStringLiteral(": 12 x 12 in")));
    d.harness->Screenshot(QStringLiteral("send-page-summary"));
}

TEST(SendToCutterPage, ArrangementFollowsTheWindowShape) {
    Simulator sim(kPopupGroup, 3);
    Dialog d;
    d.Open(sim, CutPathXml());
    struct Case {
        const char* what;
        QSize size;
        bool stacked;
    };
    const Case cases[] = {{"wide", {1280, 800}, false}, {"tall", {800, 1100}, true},
                          {"square", {1000, 1000}, false}, {"wide again", {1200, 700}, false},
                          {"tall again", {700, 1000}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d.harness->Resize(c.size);
        d.harness->Settle();
        QQuickItem* body = d.Find("body");
        const QRectF b = SceneRect(body);
        const QRectF settings = SceneRect(d.Find("MaterialSettings"));
        const QRectF divider = SceneRect(d.Find("Divider"));
        const QRectF stage = SceneRect(d.Find("CuttingStage"));
        const QRectF swatch = SceneRect(d.Find("materialSwatch"));
        const QRectF summary = SceneRect(d.Find("summary"));
        // The body keeps 24 at the sides and the bottom, inside the page's 8.
        EXPECT_NEAR(b.left(), 8 + 24, 0.5);
        EXPECT_NEAR(b.right(), c.size.width() - 8 - 24, 0.5);
        EXPECT_NEAR(b.bottom(), c.size.height() - 8 - 24, 0.5);
        if (c.stacked) {
            EXPECT_NEAR(settings.height(), 96, 0.5);
            EXPECT_NEAR(settings.width(), b.width(), 0.5);
            EXPECT_NEAR(divider.top(), b.top() + 96 + 32, 0.5);
            EXPECT_NEAR(divider.height(), 2, 0.5);
            EXPECT_NEAR(divider.width(), b.width(), 0.5);
            EXPECT_NEAR(stage.top(), b.top() + 96 + 2 + 64, 0.5);
            EXPECT_NEAR(stage.width(), b.width(), 0.5);
            // The summary turns horizontal: beside the swatch.
            EXPECT_NEAR(summary.left(), swatch.right() + 24, 0.5);
            EXPECT_NEAR(summary.top(), swatch.top(), 0.5);
        } else {
            EXPECT_NEAR(settings.width(), 216, 0.5);
            EXPECT_NEAR(settings.height(), b.height(), 0.5);
            EXPECT_NEAR(divider.left(), b.left() + 216 + 32, 0.5);
            EXPECT_NEAR(divider.width(), 2, 0.5);
            EXPECT_NEAR(divider.height(), b.height(), 0.5);
            EXPECT_NEAR(stage.left(), b.left() + 216 + 2 + 64, 0.5);
            EXPECT_NEAR(stage.right(), b.right(), 0.5);
            EXPECT_NEAR(summary.left(), swatch.left(), 0.5);
            EXPECT_NEAR(summary.top(), swatch.bottom() + 24, 0.5);
        }
        // The buttons sit at the stage's bottom right.
        const QRectF buttons = SceneRect(d.Find("buttonRow"));
        EXPECT_NEAR(buttons.right(), stage.right(), 0.5);
        EXPECT_NEAR(buttons.bottom(), stage.bottom(), 0.5);
    }
}

TEST(SendToCutterPage, LoadMatPictureFitsWidthOrHeightAndFollowsItsName) {
    Simulator sim(kPopupGroup, 4, NoMat());
    Dialog d;
    auto settings = Dialog::Settings();
    settings.MachineSize = cutter::CraftingMachineSize::_12inch;
    settings.CutType = SendToCutterType::no_mat_print;
    d.Open(sim, CutPathXml(), settings);
    ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::LoadMat);
    d.harness->Settle();
    QQuickItem* picture = d.Find("resourceImage");
    QQuickItem* text = d.Find("loadMatText");
    QQuickItem* grid = d.Find("loadMatGrid");
    EXPECT_EQ(picture->property("source").toUrl(),
              QUrl(QStringLiteral("qrc:/images/Stitchwork.Assets.Images.machine12_no_mat_print.png")));
    EXPECT_EQ(text->property("text").toString(), d.Text("crafting_machine_send_to_cutter_popup_load_no_mat_printed_text"));
    EXPECT_TRUE(d.Find("summaryPrintAndCut")->isVisible());
    const auto expectedHeight = [&] {
        return std::min(grid->height() - text->height(), grid->width() * 600 / 1400);
    };
    struct Case {
        const char* what;
        QSize size;
        bool byWidth;
    };
    const Case cases[] = {{"wide window: by the width", {1280, 800}, true},
                          {"low window: by the height under the text", {1280, 560}, false},
                          {"tall window", {800, 1100}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d.harness->Resize(c.size);
        d.harness->Settle();
        EXPECT_NEAR(picture->height(), expectedHeight(), 0.5);
        EXPECT_EQ(picture->height() < grid->height() - text->height() - 0.5, c.byWidth);
        d.harness->Screenshot(QStringLiteral("send-page-load-mat-%1x%2").arg(c.size.width()).arg(c.size.height()));
    }
    // Another picture replaces it at once, sized without a new layout.
    d.vm->Pictures()->SetLoadMatImage(QStringLiteral("Stitchwork.Assets.Images.machine24_mat_reversed.png"));
    EXPECT_EQ(picture->property("source").toUrl(),
              QUrl(QStringLiteral("qrc:/images/Stitchwork.Assets.Images.machine24_mat_reversed.png")));
    EXPECT_NEAR(picture->height(), expectedHeight(), 0.5);
    // No name keeps the picture.
    d.vm->Pictures()->SetLoadMatImage(QString());
    EXPECT_EQ(picture->property("source").toUrl(),
              QUrl(QStringLiteral("qrc:/images/Stitchwork.Assets.Images.machine24_mat_reversed.png")));
    d.harness->Resize({1280, 800});
    d.harness->Settle();
    // Continue without a mat adds the reason under the instruction; with no
    // name to size by, the picture takes the whole height the text leaves.
    const double shorter = text->height();
    d.Click("continueButton");
    EXPECT_TRUE(text->property("text").toString().endsWith(d.Text("crafting_machine_send_to_cutter_popup_error_no_mat_found")));
    d.harness->Settle();
    EXPECT_GT(text->height(), shorter);
    EXPECT_NEAR(picture->height(), grid->height() - text->height(), 0.5);
    d.harness->Screenshot(QStringLiteral("send-page-load-mat-no-mat"));
}

TEST(SendToCutterPage, InsertToolsPicturesSettingsAndInputs) {
    Simulator sim(kPopupGroup, 5);
    Dialog d;
    d.Open(sim, Pen("fabric-pen", "#1e90ff") + CutPathXml());
    ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
    d.harness->Settle();
    QQuickItem* view = d.Find("SendToCutterInsertTools");
    QQuickItem* left = d.Find("leftImage");
    QQuickItem* right = d.Find("rightImage");
    // The first pass: a coloured pen on the left, the 60-degree blade on the right.
    ASSERT_EQ(d.vm->Pictures()->LeftToolImage(), QString::fromLatin1(SendToCutterPictures::AssetsImagesLeftToolPen));
    ASSERT_TRUE(d.vm->Pictures()->LeftToolHasColor());
    const QUrl tinted = left->property("source").toUrl();
    EXPECT_TRUE(tinted.toString().startsWith(QLatin1String("image://embedded/~published/"))) << tinted.toString().toStdString();
    EXPECT_EQ(right->property("source").toUrl(),
              QUrl(QStringLiteral("qrc:/images/Stitchwork.Assets.Images.right_tool_60_blade.png")));
    for (const QSize size : {QSize(1280, 800), QSize(800, 1100)}) {
        d.harness->Resize(size);
        d.harness->Settle();
        const double w = view->width() > view->height() ? view->width() - 222 : view->width();
        EXPECT_NEAR(left->height(), (w - 4) * 0.5 * 600 / 700, 0.5);
        EXPECT_NEAR(right->height(), (w - 4) * 0.5 * 600 / 700, 0.5);
    }
    d.harness->Resize({1280, 800});
    d.harness->Settle();
    EXPECT_TRUE(d.Find("penSettings")->isVisible());
    EXPECT_TRUE(d.Find("toolSettings")->isVisible());
    EXPECT_EQ(d.Find("leftToolText")->property("text").toString(), d.vm->Pictures()->LeftToolAttachmentText());
    EXPECT_EQ(d.Find("rightToolText")->property("text").toString(), d.vm->Pictures()->RightToolAttachmentText());
    d.harness->Screenshot(QStringLiteral("send-page-insert-tools-pen-and-blade"));

    // A new pen colour: a new tinted picture, the size kept.
    const double height = left->height();
    d.vm->Pictures()->SetLeftToolColor(QColor(20, 160, 60));
    EXPECT_NE(left->property("source").toUrl(), tinted);
    EXPECT_DOUBLE_EQ(left->height(), height);
    // A pen without a colour shows the plain pen.
    d.vm->Pictures()->SetLeftToolHasColor(false);
    d.vm->Pictures()->SetLeftToolColor(QColor(20, 160, 61));
    EXPECT_EQ(left->property("source").toUrl(),
              QUrl(QStringLiteral("qrc:/images/Stitchwork.Assets.Images.left_tool_pen.png")));

    // Typed values reach the view model; the limits hold.
    struct Typed {
        const char* input;
        const char* typed;
        int (VM::*value)() const;
        int expected;
    };
    const Typed typed[] = {{"toolForce", "650", &VM::CuttingForce, 650},
                           {"toolForce", "5000", &VM::CuttingForce, 900},
                           {"penSpeed", "250", &VM::SpeedPen, 250},
                           {"penForce", "20", &VM::ForcePen, 100}};
    for (const auto& t : typed) {
        SCOPED_TRACE(std::string(t.input) + " " + t.typed);
        QQuickItem* entry = d.harness->Find(QStringLiteral("Text"), d.Find(t.input));
        ASSERT_TRUE(entry);
        d.harness->Click(entry);
        QTest::keyClick(&d.harness->Window(), Qt::Key_A, Qt::ControlModifier);
        d.harness->Type(QString::fromLatin1(t.typed));
        QTest::keyClick(&d.harness->Window(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ((*d.vm).*t.value)() == t.expected; }, 2000))
            << ((*d.vm).*t.value)();
    }
    // The tool's speed follows IsNumericEnabled; its force stays usable.
    d.vm->SetIsNumericEnabled(false);
    EXPECT_FALSE(d.Find("toolSpeed")->isEnabled());
    EXPECT_TRUE(d.Find("toolForce")->isEnabled());
    d.vm->SetIsNumericEnabled(true);

    // The check button runs the toggle; its look follows the view model.
    const bool before = d.vm->IsStartCuttingAfterSending();
    d.Click("startAfterSending");
    EXPECT_NE(d.vm->IsStartCuttingAfterSending(), before);
    EXPECT_EQ(d.Find("startAfterSending")->property("selected").toBool(), !before);
    d.harness->Screenshot(QStringLiteral("send-page-insert-tools-typed"));
}

TEST(SendToCutterPage, SettingsShownForThePassKindsOfTheJob) {
    struct Case {
        const char* what;
        std::string elements;
        bool pen, blade;
    };
    const Case cases[] = {{"pen only", Pen("fabric-pen"), true, false},
                          {"blade only", CutPathXml(), false, true}};
    int n = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Simulator sim(kPopupGroup, n++);
        Dialog d;
        d.Open(sim, c.elements);
        d.harness->Settle();
        EXPECT_EQ(d.Find("penSettings")->isVisible(), c.pen);
        EXPECT_EQ(d.Find("toolSettings")->isVisible(), c.blade);
        if (!c.pen) {
            EXPECT_EQ(d.Find("leftImage")->property("source").toUrl(),
                      QUrl(QStringLiteral("qrc:/images/Stitchwork.Assets.Images.left_tool_none.png")));
        }
        d.harness->Screenshot(QStringLiteral("send-page-insert-tools-%1").arg(c.pen ? "pen" : "blade"));
    }
}

TEST(SendToCutterPage, RingsRiseTowardsTheValueAndEmptyOnReset) {
    Simulator sim(kPopupGroup, 8);
    Dialog d;
    d.Open(sim, CutPathXml());
    struct View {
        SendToCutterPage page;
        const char* ring;
        const char* number;
        void (VM::*set)(int);
    };
    const View views[] = {
        {SendToCutterPage::SendToMachine, "ProgressBarProcessing", "sendingValue", &VM::SetSendingProgressValue},
        {SendToCutterPage::ProcessingCut, "CircularProgressBarView", "processingValue", &VM::SetProcessingProgressValue}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.ring);
        d.vm->SetVisiblePage(v.page);
        d.vm->ResetSendAndCuttingProgress();
        QQuickItem* ring = d.Find(v.ring);
        QQuickItem* number = d.Find(v.number);
        const auto fraction = [&] { return ring->property("progress").toDouble(); };
        EXPECT_EQ(fraction(), 0);
        EXPECT_EQ(number->property("text").toString(), QStringLiteral("0"));
        struct Step {
            int value;
            double fraction;
        };
        for (const Step s : {Step{10, 0.10}, Step{60, 0.60}, Step{40, 0.60}, Step{100, 1.0}}) {
            ((*d.vm).*v.set)(s.value);
            EXPECT_NEAR(fraction(), s.fraction, 0.0051) << s.value;
            EXPECT_EQ(number->property("text").toString(), QString::number(s.value));
            if (s.value == 60) {
                d.harness->Settle();
                d.harness->Screenshot(QStringLiteral("send-page-ring-%1-60").arg(QLatin1String(v.number)));
            }
        }
        // A full ring still empties for the next pass and follows it again.
        d.vm->ResetSendAndCuttingProgress();
        EXPECT_EQ(fraction(), 0);
        ((*d.vm).*v.set)(25);
        EXPECT_NEAR(fraction(), 0.25, 0.0051);
    }
    // The processing view's button shows the view model's caption and its state.
    d.vm->SetStartButtonText(d.vm->LabelTextResume());
    EXPECT_EQ(d.Find("startPauseResume")->property("text").toString(), d.vm->LabelTextResume());
    EXPECT_TRUE(d.Find("startPauseResume")->isEnabled());
}

TEST(SendToCutterPage, EscapeIsTheBackStep) {
    struct Case {
        const char* what;
        bool withMat;
    };
    // On the first two steps Back closes the dialog at once, without a result.
    const Case cases[] = {{"load mat", false}, {"insert tools", true}};
    int n = 9;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cuttersim::MachineSettings settings;
        settings.matLoaded = c.withMat;
        Simulator sim(kPopupGroup, n++, settings);
        Dialog d;
        d.Open(sim, CutPathXml());
        d.harness->Settle();
        QTest::keyClick(&d.harness->Window(), Qt::Key_Escape);
        ASSERT_TRUE(d.WaitFor([&] { return d.log.contains(QStringLiteral("Opener OnNavigatedTo")); }));
        EXPECT_FALSE(d.opener->lastParameters.ContainsKey(QString::fromLatin1(VM::SendToCutterDialogResultKey)));
        EXPECT_EQ(d.harness->Navigation().TopName(), QStringLiteral("Opener"));
        EXPECT_TRUE(d.alerts.isEmpty());
    }
}

TEST(SendToCutterPage, HelpModeFollowsTheTitle) {
    Simulator sim(kPopupGroup, 11);
    Dialog d;
    d.Open(sim, CutPathXml());
    d.harness->Settle();
    d.Click("helpSwitchGlyph");
    ASSERT_TRUE(d.vm->IsInHelpMode());
    d.harness->Settle();
    d.harness->Screenshot(QStringLiteral("send-page-help-mode"));
    // In help mode the title leads to the help of the step shown.
    const QString topic = d.vm->TitleHelpId();
    EXPECT_EQ(topic, QStringLiteral("helpid_crafting_machine_send_to_cutting_machine_label_insert_tools"));
    d.Click("pageTitle");
    ASSERT_TRUE(d.WaitFor([&] { return !d.helpPage.isNull(); }));
    EXPECT_TRUE(d.helpPage->WebViewSource().contains(topic)) << d.helpPage->WebViewSource().toStdString();
    EXPECT_FALSE(d.vm->IsInHelpMode());
}
