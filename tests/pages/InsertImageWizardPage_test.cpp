// The insert-image wizard's page on screen, driven by clicks and keys in an
// offscreen window over the real navigation and view model: the options each
// file offers, the cut border, background removal with a colour picked on the
// preview, zoom, help mode, a page without a view model, and the roads in from
// the editor's insert button (damaged pictures refused before it opens) and
// from its image panel.
#include "AlertAnswers.h"
#include "BigDesigns.h"
#include "EditorPageFixture.h"
#include "InsertImageWizardFixture.h"
#include "PngBytes.h"
#include "SlowDrawings.h"
#include "SlowPictures.h"
#include "SvgDrawingSupport.h"
#include "WaitTask.h"

#include "cloud/files/InsertablePicture.h"
#include "controls/help/HelpView.h"
#include "core/IPreferences.h"
#include "document/ICraftingDocumentImageElement.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/kyx/Base64.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "editor/viewmodel/CraftingInsert.h"
#include "shell/platform/IOpenFilePicker.h"
#include "editor/imagewizard/InsertImageResult.h"
#include "shell/theme/AppColors.h"

#include <QPointer>
#include <QQmlComponent>
#include <functional>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

using editor::InsertImageResult;
using editor::WizardStep;
using wizardtest::ImageFile;
using wizardtest::InsertImageFileType;
using wizardtest::InsertImagePageViewModel;
using wizardtest::SelectedInsertImageEnum;
using testing_support::QuickHarness;

const QColor kSquareBlue(32, 80, 192);
const QString kRadioOn(QChar(0xE986)), kRadioOff(QChar(0xE985));

// A flat white background with a blue square in its middle.
QByteArray FlatPng() { return testing_support::PngBytes(Qt::white, {120, 80}, {40, 20, 40, 40}, kSquareBlue); }

QByteArray Svg(const char* width) {
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' ") + width +
           " height='20mm' viewBox='0 0 40 20'><rect x='1' y='1' width='15' height='15' fill='#d02040'/></svg>";
}

QColor ThemeColour(const char* key) { return shell::AppColors::GetColor(QString::fromLatin1(key)); }

bool Shown(QuickHarness& harness, const char* name) {
    QQuickItem* item = harness.FindShown(QString::fromLatin1(name), harness.Navigation().TopItem());
    return item && item->isVisible();
}

// The step views and bars on screen.
QStringList StepViews(QuickHarness& harness) {
    QStringList shown;
    for (const char* name : {"mainOptions", "cutBorderPage", "removeBackgroundPage", "pathsBar"})
        if (Shown(harness, name))
            shown << QString::fromLatin1(name);
    return shown;
}

class InsertImageWizardPageTest : public wizardtest::InsertImageWizardFixture {
protected:
    QQuickItem* Find(const char* name, QQuickItem* root = nullptr) {
        return root ? harness->Find(QString::fromLatin1(name), root) : OnTop(name);
    }
    bool Shown(const char* name) { return ::Shown(*harness, name); }
    QString TextOf(const char* name) { return Find(name)->property("text").toString(); }
    QString Topic(const char* name) { return controls::HelpView::GetID(Find(name)); }
    QColor Colour(const char* name) { return Find(name)->property("color").value<QColor>(); }
    // The glyph a radio or check row shows.
    QString Glyph(const char* row) {
        QQuickItem* item = Find(row);
        QQuickItem* glyph = item ? Find("glyph", item) : nullptr;
        if (!glyph) {
            ADD_FAILURE() << "no glyph in " << row;
            return {};
        }
        return glyph->property("text").toString();
    }
    editor::InsertImagePreviewItem* Preview() {
        return qobject_cast<editor::InsertImagePreviewItem*>(Find("canvasViewImage"));
    }
    InsertImagePageViewModel* OpenLoaded(InsertImageFileType type, const QByteArray& bytes,
                                         std::optional<SelectedInsertImageEnum> option = std::nullopt) {
        InsertImagePageViewModel* vm = Open(type, bytes, option);
        // An SVG is read, and drawn at the preview's scale, on workers.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return Preview() && Preview()->HasInitializedImage() && !Preview()->Busy(); }, 20000));
        harness->Settle();
        return vm;
    }
    QStringList StepViews() { return ::StepViews(*harness); }
    void TypeInto(const char* name, const QString& text) {
        Click(name);
        QTest::keyClick(&harness->Window(), Qt::Key_A, Qt::ControlModifier);
        harness->Type(text);
        QTest::keyClick(&harness->Window(), Qt::Key_Return);
        harness->Settle();
    }
    void Keys(Qt::Key key, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&harness->Window(), key);
        harness->Settle();
    }
    // Presses the slider's handle and drags it far past one end.
    void DragToEnd(const char* name, bool right) {
        QQuickItem* slider = Find(name);
        auto* handle = slider->property("handle").value<QQuickItem*>();
        const QPoint from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        const QPoint to(right ? harness->Window().width() - 2 : 2, from.y());
        QTest::mousePress(&harness->Window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&harness->Window(), from + (to - from) * step / 8);
        QTest::mouseRelease(&harness->Window(), Qt::LeftButton, {}, to);
        harness->Settle();
    }
    // The help page the wizard opened last, closed again.
    QString HelpTopicShown() {
        if (!QTest::qWaitFor([&] { return harness->Navigation().CurrentPageName() == "HelpButtonDialog" ||
                                          log.contains("Help built"); },
                             3000))
            return {};
        harness->Settle();
        auto* help = qobject_cast<wizardtest::ProbeViewModel*>(harness->Navigation().TopViewModel());
        const QString topic = help ? help->lastParameters.GetValue<QString>("HelpButtonDialogIdUrlKey") : QString();
        testing_support::Wait(harness->Navigation().GoBackAsync({}));
        harness->Settle();
        log.clear();
        return topic;
    }
};

TEST_F(InsertImageWizardPageTest, EachFileOffersItsOptionsAndTheOkTopicFollowsTheChoice) {
    struct Case {
        const char* name;
        InsertImageFileType type;
        QByteArray bytes;
        bool tracing, dpi;
    };
    const Case cases[] = {
        {"png", InsertImageFileType::PNG, FlatPng(), false, false},
        {"jpeg", InsertImageFileType::JPG, ImageFile("picture-100x50.jpg"), false, false},
        {"svg-without-width", InsertImageFileType::SVG, Svg(""), true, true},
        {"svg-100mm", InsertImageFileType::SVG, Svg("width='100mm'"), true, false},
        {"svg-100-percent", InsertImageFileType::SVG, Svg("width='100%'"), true, true},
    };
    const char* const helpId = "helpid_crafting_machine_canvas_insert_image_";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertImagePageViewModel* vm = OpenLoaded(c.type, c.bytes);
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(StepViews(), QStringList{"mainOptions"});
        EXPECT_EQ(TextOf("title"), Tr("common_label_insert_image"));
        EXPECT_EQ(TextOf("optionsQuestion"), Tr("insert_image_label_main_options"));
        for (const char* always : {"printandcut", "print", "backgroundguide"})
            EXPECT_TRUE(Shown(always)) << always;
        EXPECT_EQ(Shown("cutpaths"), c.tracing);
        EXPECT_EQ(Shown("penpaths"), c.tracing);
        EXPECT_EQ(Glyph("printandcut"), kRadioOn);
        EXPECT_EQ(Glyph("print"), kRadioOff);
        EXPECT_EQ(Shown("dpiGroup"), c.dpi);
        if (c.dpi) {
            EXPECT_EQ(Glyph("radio96"), kRadioOn);
            EXPECT_EQ(Glyph("radio72"), kRadioOff);
            Shots(QStringLiteral("insert-image-options-") + QString::fromLatin1(c.name));
            // A tap on the chosen DPI picks the other one.
            Click("radio96");
            EXPECT_EQ(Glyph("radio72"), kRadioOn);
            EXPECT_EQ(Preferences().Get(QStringLiteral("DPIforSVG"), 0), 72);
        }
        EXPECT_EQ(TextOf("optionsOk"), Tr("emb_btn_next"));
        EXPECT_EQ(TextOf("optionsCancel"), Tr("emb_btn_cancel"));
        EXPECT_EQ(Topic("optionsOk"), QString::fromLatin1(helpId) + "apply_printandcut");
        EXPECT_EQ(Topic("optionsCancel"), QString::fromLatin1(helpId) + "cancel_printandcut");
        if (c.type == InsertImageFileType::PNG)
            Shots(QStringLiteral("insert-image-options-png"));

        Click("print");
        EXPECT_EQ(vm->SelectedRadioButton(), SelectedInsertImageEnum::Print);
        EXPECT_EQ(Glyph("print"), kRadioOn);
        EXPECT_EQ(Glyph("printandcut"), kRadioOff);
        EXPECT_EQ(TextOf("optionsOk"), Tr("emb_btn_ok"));
        EXPECT_EQ(Topic("optionsOk"), QString::fromLatin1(helpId) + "apply_print");
        Click("backgroundguide");
        EXPECT_EQ(Topic("optionsCancel"), QString::fromLatin1(helpId) + "cancel_backgroudnguide");
        Click("printandcut");
        EXPECT_EQ(TextOf("optionsOk"), Tr("emb_btn_next"));
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/NavigationPage/Opener")).Success);
    }
}

TEST_F(InsertImageWizardPageTest, PrintAndCutSetsTheBorderByClicksAndKeepsItAcrossBack) {
    InsertImagePageViewModel* vm = OpenLoaded(InsertImageFileType::PNG, FlatPng());
    ASSERT_NE(vm, nullptr);
    editor::InsertImagePreviewItem* preview = Preview();
    Click("optionsOk");
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImagePrintAndCut; }, 3000));
    EXPECT_EQ(StepViews(), QStringList{"cutBorderPage"});
    EXPECT_EQ(TextOf("title"), Tr("crafting_image_wizard_create_cut_border"));
    EXPECT_EQ(Topic("title"), "helpid_crafting_machine_canvas_insert_image_print_and_cut_header");
    EXPECT_EQ(TextOf("borderBack"), Tr("common_label_back"));
    EXPECT_TRUE(Shown("removeBackground"));
    EXPECT_EQ(Find("Text", Find("marginInput"))->property("text").toString(), QStringLiteral("2.5 mm"));
    ASSERT_TRUE(QTest::qWaitFor([preview] { return !preview->BorderPending() && preview->BorderTraces() > 0; }, 5000));
    const int traces = preview->BorderTraces();
    Shots(QStringLiteral("insert-image-cut-border"));

    // Above its maximum the margin stops at 50; corners and holes switch by their taps.
    TypeInto("marginInput", QStringLiteral("60"));
    EXPECT_EQ(vm->MarginInMm(), 50.0);
    EXPECT_EQ(Find("Text", Find("marginInput"))->property("text").toString(), QStringLiteral("50.0 mm"));
    Click("sharpCorners");
    EXPECT_FALSE(vm->IsRoundCornerSelected());
    EXPECT_FALSE(Preferences().Get(QStringLiteral("IsRoundCornerSelected"), true));
    EXPECT_EQ(Find("icon", Find("sharpCorners"))->property("color").value<QColor>(), ThemeColour("PanelButtonPressedText"));
    Click("holes");
    EXPECT_TRUE(vm->ExcludeHolesSwitch());
    EXPECT_EQ(Glyph("holes"), QString(QChar(0xE9C5)));
    ASSERT_TRUE(QTest::qWaitFor([preview] { return !preview->BorderPending(); }, 5000));
    EXPECT_GT(preview->BorderTraces(), traces) << "the preview traced the new border";
    EXPECT_FALSE(preview->BorderOutlines().empty());

    // Remove Background opens its step, whose Cancel comes back; Back keeps the settings.
    Click("removeBackground");
    EXPECT_EQ(StepViews(), QStringList{"removeBackgroundPage"});
    EXPECT_EQ(TextOf("title"), Tr("crafting_image_remove_background"));
    ASSERT_TRUE(RunsEnd(vm));
    Click("removeCancel");
    EXPECT_EQ(StepViews(), QStringList{"cutBorderPage"});
    Click("borderBack");
    EXPECT_EQ(StepViews(), QStringList{"mainOptions"});
    EXPECT_EQ(Glyph("printandcut"), kRadioOn);
    Click("optionsOk");
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImagePrintAndCut; }, 3000));
    EXPECT_EQ(vm->MarginInMm(), 50.0);
    EXPECT_FALSE(vm->IsRoundCornerSelected());
    EXPECT_TRUE(vm->ExcludeHolesSwitch());

    Click("borderOk");
    ASSERT_TRUE(BackAtOpener());
    const auto result = opener->lastParameters.GetValue<InsertImageResult>(QStringLiteral("InsertImageResult"));
    EXPECT_EQ(result.InsertImage, SelectedInsertImageEnum::PrintAndCut);
    EXPECT_EQ(result.BorderSettings, (editor::CraftingBorderSettings{QColor(255, 255, 255), 50.0, true, true, false}));
    EXPECT_EQ(result.Image.width(), 120);
}

// The border the step will make shows in its preview: its cut line around a
// picture whose white background hides the border's white fill.
TEST_F(InsertImageWizardPageTest, TheCutBorderStepDrawsTheBorderItWillMake) {
    InsertImagePageViewModel* vm = OpenLoaded(InsertImageFileType::JPG, FlatPng());
    ASSERT_NE(vm, nullptr);
    editor::InsertImagePreviewItem* preview = Preview();
    Click("optionsOk");
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImagePrintAndCut; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([preview] { return !preview->BorderPending() && preview->BorderTraces() > 0; }, 5000));
    const int frames = preview->RenderedFrames();
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->RenderedFrames() > frames; }, 5000)) << "the traced border is drawn";
    harness->Settle();
    const QImage shot = harness->Screenshot(QStringLiteral("insert-image-cut-border-line"));
    const qreal ratio = shot.devicePixelRatio();
    const QRect area = QRectF(preview->mapToScene({0, 0}) * ratio, preview->size() * ratio).toRect();
    // Along the middle column and the middle row, from the preview's edge to the blue square.
    const auto darkBefore = [&](QPoint from, QPoint step) {
        for (QPoint p = from; area.contains(p); p += step) {
            const QColor c = shot.pixelColor(p);
            if (c == kSquareBlue) return false;
            if (std::max({c.red(), c.green(), c.blue()}) < 160) return true;
        }
        return false;
    };
    EXPECT_TRUE(darkBefore({area.center().x(), area.top() + 1}, {0, 1})) << "above the picture";
    EXPECT_TRUE(darkBefore({area.center().x(), area.bottom() - 1}, {0, -1})) << "below the picture";
    EXPECT_TRUE(darkBefore({area.left() + 1, area.center().y()}, {1, 0})) << "left of the picture";
    EXPECT_TRUE(darkBefore({area.right() - 1, area.center().y()}, {-1, 0})) << "right of the picture";
}

TEST_F(InsertImageWizardPageTest, InInchesTheMarginIsShownAndTypedInInchesAndKeptInMillimetres) {
    Preferences().Set(QStringLiteral("Units"), QStringLiteral("inch"));
    InsertImagePageViewModel* vm = OpenLoaded(InsertImageFileType::PNG, FlatPng());
    ASSERT_NE(vm, nullptr);
    Click("optionsOk");
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImagePrintAndCut; }, 3000));
    EXPECT_EQ(Find("Text", Find("marginInput"))->property("text").toString(), QStringLiteral("0.098\""));
    TypeInto("marginInput", QStringLiteral("1"));
    EXPECT_NEAR(vm->MarginInMm(), 25.4, 1e-9);
    EXPECT_EQ(Find("Text", Find("marginInput"))->property("text").toString(), QStringLiteral("1.000\""));
}

TEST_F(InsertImageWizardPageTest, RemovingTheBackgroundTakesAColourFromThePreviewAndTheSettingsByInput) {
    InsertImagePageViewModel* vm = OpenLoaded(InsertImageFileType::PNG, FlatPng());
    ASSERT_NE(vm, nullptr);
    const gfx::Image source = vm->Image();
    Click("optionsOk");
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImagePrintAndCut; }, 3000));
    Click("removeBackground");
    ASSERT_TRUE(RunsEnd(vm));
    EXPECT_EQ(StepViews(), QStringList{"removeBackgroundPage"});
    EXPECT_EQ(Colour("pickedColor"), QColor(255, 255, 255));

    // The eyedropper: its look, then a click on the square in the middle of the preview.
    EXPECT_EQ(Colour("colorPickerToggle"), ThemeColour("EmbroideryMenuButtonColor"));
    Click("colorPickerToggle");
    EXPECT_TRUE(vm->ColorPickerSelected());
    EXPECT_EQ(Colour("colorPickerToggle"), ThemeColour("EmbroideryHighlightColor"));
    EXPECT_EQ(Colour("colorPickerGlyph"), ThemeColour("EmbroideryHighlightTextColor"));
    Click("canvasViewImage");
    EXPECT_EQ(vm->PickedColor(), kSquareBlue);
    EXPECT_EQ(Colour("pickedColor"), kSquareBlue) << "the swatch shows the picked colour";
    ASSERT_TRUE(RunsEnd(vm));
    Shots(QStringLiteral("insert-image-remove-background"));
    Click("colorPickerToggle");
    EXPECT_FALSE(vm->ColorPickerSelected());
    EXPECT_EQ(Colour("colorPickerToggle"), ThemeColour("EmbroideryMenuButtonColor"));

    // A colour chosen in the colour dialog through the swatch.
    Click("pickedColor");
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Find(QStringLiteral("colorPickerOk")) != nullptr; }, 5000));
    harness->Settle();
    harness->Click(harness->Find(QStringLiteral("rgbVisibility")));
    for (const auto& [channel, text] : {std::pair{"ColorR", "10"}, std::pair{"ColorG", "200"}, std::pair{"ColorB", "30"}}) {
        harness->Click(harness->Find(QString::fromLatin1(channel)));
        QTest::keyClick(&harness->Window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&harness->Window(), Qt::Key_Delete);
        harness->Type(QString::fromLatin1(text));
    }
    harness->Screenshot(QStringLiteral("insert-image-colour-dialog"));
    harness->Click(harness->Find(QStringLiteral("colorPickerOk")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->Find(QStringLiteral("colorPickerOk")) == nullptr; }, 5000));
    EXPECT_EQ(vm->PickedColor(), QColor(10, 200, 30));
    EXPECT_EQ(Colour("pickedColor"), QColor(10, 200, 30));
    ASSERT_TRUE(RunsEnd(vm));

    // Tolerance and small areas: a click, arrow keys, and drags to both ends.
    Click("tolerance");
    const float clicked = vm->ToleranceValue();
    EXPECT_NEAR(clicked, 200, 20);
    Keys(Qt::Key_Right, 3);
    EXPECT_EQ(vm->ToleranceValue(), clicked + 3);
    DragToEnd("tolerance", false);
    EXPECT_EQ(vm->ToleranceValue(), 0);
    DragToEnd("tolerance", true);
    EXPECT_EQ(vm->ToleranceValue(), 400);
    Click("smallAreas");
    const float areas = vm->PixelGroupValue();
    EXPECT_NEAR(areas, 50, 5);
    Keys(Qt::Key_Left, 2);
    EXPECT_EQ(vm->PixelGroupValue(), areas - 2);
    DragToEnd("smallAreas", true);
    EXPECT_EQ(vm->PixelGroupValue(), 100);
    Click("removeInnerAreas");
    EXPECT_FALSE(vm->RemoveInnerAreaToggle());
    EXPECT_FALSE(Find("removeInnerAreas")->property("checked").toBool());
    ASSERT_TRUE(RunsEnd(vm));

    // Cancel: the picture as it was, the settings back to their starting values.
    Click("removeCancel");
    EXPECT_EQ(StepViews(), QStringList{"cutBorderPage"});
    EXPECT_TRUE(vm->Image() == source);
    EXPECT_TRUE(vm->TransformedImage() == source);
    EXPECT_EQ(Find("tolerance")->property("value").toDouble(), 10.0) << "the slider follows the reset";
    EXPECT_TRUE(Find("removeInnerAreas")->property("checked").toBool());

    // OK: the white background goes and the picture without it stays.
    Click("removeBackground");
    ASSERT_TRUE(RunsEnd(vm));
    const gfx::Image removed = vm->TransformedImage();
    EXPECT_FALSE(removed == source);
    EXPECT_EQ(gfx::colorGetA(removed.getPixel(2, 2)), 0u) << "the corner was background";
    Click("removeOk");
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImagePrintAndCut; }, 3000));
    EXPECT_TRUE(vm->Image() == removed);
    Click("borderOk");
    ASSERT_TRUE(BackAtOpener());
    const auto result = opener->lastParameters.GetValue<InsertImageResult>(QStringLiteral("InsertImageResult"));
    EXPECT_TRUE(result.Image == removed);
}

TEST_F(InsertImageWizardPageTest, ZoomButtonsScaleThePreviewAndHelpModeShowsTopicsWithoutActing) {
    InsertImagePageViewModel* vm = OpenLoaded(InsertImageFileType::PNG, FlatPng());
    ASSERT_NE(vm, nullptr);
    editor::InsertImagePreviewItem* preview = Preview();
    EXPECT_FLOAT_EQ(preview->CurrentScaleLevel(), 1.0f);
    Click("zoomInGlyph");
    EXPECT_EQ(vm->ZoomInCounter(), 1);
    EXPECT_FLOAT_EQ(preview->CurrentScaleLevel(), 1.1f);
    Click("zoomOutGlyph");
    EXPECT_FLOAT_EQ(preview->CurrentScaleLevel(), 1.0f);
    Click("zoomInGlyph");
    Click("zoomInGlyph");
    EXPECT_FLOAT_EQ(preview->CurrentScaleLevel(), 1.2f);
    Shot(QStringLiteral("insert-image-zoomed"));
    Click("zoomToFitGlyph");
    EXPECT_EQ(vm->ResetPanAndZoomCounter(), 1);
    EXPECT_FLOAT_EQ(preview->CurrentScaleLevel(), 1.0f);

    // Help mode: the switch's colours and the overlay; a tap shows a topic and chooses nothing.
    QQuickItem* overlay = Find("helpOverlay");
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(Colour("helpSwitch"), ThemeColour("PanelBackground"));
    Click("helpGlyph");
    EXPECT_TRUE(vm->IsInHelpMode());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(Colour("helpSwitch"), ThemeColour("EmbroideryMenuButtonIconColor"));
    EXPECT_EQ(Colour("helpGlyph"), ThemeColour("EmbroideryMenuButtonActiveIconColor"));
    Shots(QStringLiteral("insert-image-help-mode"));
    Click("print");
    EXPECT_EQ(HelpTopicShown(), "helpid_crafting_machine_canvas_insert_image_print");
    EXPECT_EQ(vm->SelectedRadioButton(), SelectedInsertImageEnum::PrintAndCut) << "the tap chose nothing";
    EXPECT_FALSE(vm->IsInHelpMode());
    Click("helpGlyph");
    Click("optionsOk");
    EXPECT_EQ(HelpTopicShown(), "helpid_crafting_machine_canvas_insert_image_apply_printandcut");
    EXPECT_EQ(vm->Step(), WizardStep::InsertImageOptions) << "the tap did not go on";
    Click("helpGlyph");
    Click("zoomInGlyph");
    EXPECT_EQ(HelpTopicShown(), "helpid_crafting_machine_canvas_insert_image_zoom_in");
    EXPECT_EQ(vm->ZoomInCounter(), 3);
    // The switch itself leaves help mode through the overlay.
    Click("helpGlyph");
    ASSERT_TRUE(vm->IsInHelpMode());
    Click("helpGlyph");
    EXPECT_FALSE(vm->IsInHelpMode());
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(Colour("helpGlyph"), ThemeColour("PrimaryTextColor"));
}

TEST_F(InsertImageWizardPageTest, ADragMovesThePictureAndTwoFingersZoomItUnlessTheEyedropperIsOn) {
    InsertImagePageViewModel* vm = OpenLoaded(InsertImageFileType::PNG, FlatPng());
    ASSERT_NE(vm, nullptr);
    editor::InsertImagePreviewItem* preview = Preview();
    const QPoint middle = preview->mapToScene(QPointF(preview->width() / 2, preview->height() / 2)).toPoint();
    const auto drag = [&](QPoint by) {
        QTest::mousePress(&harness->Window(), Qt::LeftButton, {}, middle);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(&harness->Window(), middle + by * step / 10);
            QTest::qWait(10);
        }
        QTest::mouseRelease(&harness->Window(), Qt::LeftButton, {}, middle + by);
        harness->Settle();
    };
    drag({60, -30});
    EXPECT_NEAR(preview->Pan().x, 60, 8);
    EXPECT_NEAR(preview->Pan().y, -30, 8);

    // Two fingers moving apart zoom in.
    static QPointingDevice* const screen = QTest::createTouchDevice();
    const auto touch = [this](QTest::QTouchEventSequence& sequence) {
        QSignalSpy frame(&harness->Window(), &QQuickWindow::afterAnimating);
        sequence.commit();
        if (frame.isEmpty())
            frame.wait(2000);
        QTest::qWait(5);
    };
    const auto pinch = [&] {
        const QPoint a = middle - QPoint(40, 0), b = middle + QPoint(40, 0);
        touch(QTest::touchEvent(&harness->Window(), screen).press(0, a).press(1, b));
        for (int step = 1; step <= 10; ++step)
            touch(QTest::touchEvent(&harness->Window(), screen)
                      .move(0, a - QPoint(4 * step, 0))
                      .move(1, b + QPoint(4 * step, 0)));
        touch(QTest::touchEvent(&harness->Window(), screen).release(0, a - QPoint(40, 0)).release(1, b + QPoint(40, 0)));
        harness->Settle();
    };
    pinch();
    EXPECT_GT(preview->CurrentScaleLevel(), 1.3f);

    // With the eyedropper on, neither moves the picture.
    Click("zoomToFitGlyph");
    Click("optionsOk");
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImagePrintAndCut; }, 3000));
    Click("removeBackground");
    ASSERT_TRUE(RunsEnd(vm));
    Click("colorPickerToggle");
    ASSERT_TRUE(vm->ColorPickerSelected());
    drag({60, -30});
    pinch();
    EXPECT_EQ(preview->Pan().x, 0);
    EXPECT_EQ(preview->Pan().y, 0);
    EXPECT_FLOAT_EQ(preview->CurrentScaleLevel(), 1.0f);
    ASSERT_TRUE(RunsEnd(vm));
}

TEST_F(InsertImageWizardPageTest, EscapeGoesOneStepBack) {
    InsertImagePageViewModel* vm = OpenLoaded(InsertImageFileType::PNG, FlatPng());
    ASSERT_NE(vm, nullptr);
    Click("optionsOk");
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImagePrintAndCut; }, 3000));
    Click("removeBackground");
    ASSERT_TRUE(RunsEnd(vm));
    for (const WizardStep step : {WizardStep::InsertImagePrintAndCut, WizardStep::InsertImageOptions}) {
        QTest::keyClick(&harness->Window(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([vm, step] { return vm->Step() == step; }, 3000)) << int(step);
    }
    QTest::keyClick(&harness->Window(), Qt::Key_Escape);
    ASSERT_TRUE(BackAtOpener());
    EXPECT_FALSE(opener->lastParameters.ContainsKey(QStringLiteral("InsertImageResult")));
}

// A 16 px icon fills the preview drawn at the preview's scale: its edge
// passes from the checkerboard to the disk's blue within two pixels, where
// the icon's own raster scaled up would smear it over a dozen.
TEST_F(InsertImageWizardPageTest, AnIconSvgIsDrawnSharpAtThePreviewsSize) {
    const QByteArray icon = "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
                            "<rect x='2' y='2' width='12' height='12' fill='#2040d0'/></svg>";
    ASSERT_NE(OpenLoaded(InsertImageFileType::SVG, icon), nullptr);
    Click("optionsOk");
    harness->Settle();
    QQuickItem* preview = harness->Find(QStringLiteral("previewFrame"));
    ASSERT_NE(preview, nullptr);
    editor::InsertImagePreviewItem* canvas = Preview();
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return !canvas->Busy() && !canvas->IsRendering(); }, 20000));
    QTest::qWait(200);
    const QImage shot = harness->Screenshot(QStringLiteral("insert-image-icon-svg"));
    // Along the middle row, from the frame's left into the square: pixels between checkerboard and blue.
    const QRect frame = preview->mapRectToScene(preview->boundingRect()).toRect();
    const int y = frame.center().y();
    int blended = 0, blue = 0;
    for (int x = frame.left() + 4; x < frame.center().x(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        const bool isBlue = c.blue() > 180 && c.red() < 60;
        blue += isBlue ? 1 : 0;
        blended += !isBlue && c.blue() > c.red() + 40 ? 1 : 0;
    }
    EXPECT_GT(blue, 20) << "the square is drawn";
    EXPECT_LE(blended, 2) << "its edge is sharp";
}

TEST_F(InsertImageWizardPageTest, WithoutAViewModelThePageShowsAndWarnsOfNothing) {
    QQmlComponent component(&harness->Engine());
    component.setData("import Stitchwork.Pages\nInsertImageWizardPage { vm: null }", {});
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(view, nullptr) << component.errorString().toStdString();
    view->setParentItem(harness->Window().contentItem());
    view->setSize(harness->Window().contentItem()->size());
    harness->Settle();
    harness->Click(harness->Find(QStringLiteral("zoomInGlyph"), view.get()));
    QTest::keyClick(&harness->Window(), Qt::Key_Escape);
    harness->Screenshot(QStringLiteral("insert-image-no-view-model"));
    EXPECT_TRUE(harness->QmlWarnings().isEmpty()) << harness->QmlWarnings().join('\n').toStdString();
    view.reset();
    harness->Settle();
}

// ---- the roads in, on the real editor page ----

// The system's open dialog, which an offscreen test cannot drive.
struct WizardOpenPicker final : shell::IOpenFilePicker {
    QString answer;
    std::optional<QString> PickOpenFile(const QString&, const QStringList&) override { return answer; }
};

class WizardRoadTest : public testing_support::EditorPageTest {
protected:
    WizardRoadTest()
        : EditorPageTest([](shell::ServiceRegistry& r, const QString& data) {
              r.addInstance<shell::IOpenFilePicker>(std::make_shared<WizardOpenPicker>());
              testing_support::RegisterEditorServices(r, data);
          }) {}

    WizardOpenPicker& Picker() {
        return dynamic_cast<WizardOpenPicker&>(*harness.Registry().resolve<shell::IOpenFilePicker>());
    }
    bool BackInTheEditor() {
        return QTest::qWaitFor([&] { return Vm() && harness.Navigation().TopViewModel() == Vm(); }, 10000);
    }
    InsertImagePageViewModel* Wizard() {
        if (!QTest::qWaitFor([&] { return qobject_cast<InsertImagePageViewModel*>(harness.Navigation().TopViewModel()); },
                             10000))
            return nullptr;
        auto* preview = qobject_cast<editor::InsertImagePreviewItem*>(harness.Find(QStringLiteral("canvasViewImage")));
        EXPECT_TRUE(QTest::qWaitFor(
            [preview] {
                return preview && preview->HasInitializedImage() && !preview->Busy() &&
                       preview->RenderedFrames() > 0 && !preview->IsRendering();
            },
            20000));
        harness.Settle();
        return qobject_cast<InsertImagePageViewModel*>(harness.Navigation().TopViewModel());
    }
    void Press(const char* name) {
        QQuickItem* item = harness.FindShown(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        harness.Click(item);
        harness.Settle();
    }
    std::string Saved() { return document::ICraftingDocumentExtensions::SaveKYX(Doc(), false); }
    int Count(bool images) {
        int count = 0;
        for (document::ICraftingDocumentElement* element : Doc().Elements())
            count += images ? dynamic_cast<document::ICraftingDocumentImageElement*>(element) != nullptr
                            : dynamic_cast<document::ICraftingDocumentPathElement*>(element) != nullptr;
        return count;
    }
    // The application-wide double-tap guard is shared by the tests of this process.
    static void WaitOutTheGuard() { QTest::qWait(int(shell::ClickHandler::discardThresholdMilliseconds) + 50); }
    // Writes the file into the data folder and picks it in Insert › From Device.
    void InsertFromDevice(const QString& name, const QByteArray& bytes) {
        const QString file = harness.DataFolder() + u'/' + name;
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        Picker().answer = file;
        WaitOutTheGuard();
        Press("bar_InsertEmbroideryMenu");
        Press("subMenuEntry_7");
    }
};

TEST_F(WizardRoadTest, TheInsertButtonBringsAPictureInWithItsCutBorder) {
    Open(testing_support::KyxDesign(""));
    InsertFromDevice(QStringLiteral("flower.png"), FlatPng());
    InsertImagePageViewModel* wizard = Wizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(StepViews(harness), QStringList{"mainOptions"});
    EXPECT_EQ(Undos(), 0) << "nothing is inserted before the wizard answers";
    Press("optionsOk");
    ASSERT_TRUE(QTest::qWaitFor([&] { return StepViews(harness) == QStringList{"cutBorderPage"}; }, 3000));
    harness.Screenshot(QStringLiteral("insert-image-road-cut-border"));
    Press("borderOk");
    ASSERT_TRUE(BackInTheEditor());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 1; }, 10000));
    EXPECT_EQ(Count(true), 1) << "the picture";
    EXPECT_GE(Count(false), 1) << "its cut border";
    Shot(QStringLiteral("insert-image-road-inserted"));
    Vm()->OnUndo();
    EXPECT_TRUE(Doc().RootElement()->Children().empty());
}

// A picture that takes long to decode: the window goes on serving its events
// and shows the editor busy meanwhile, and the wizard opens with the picture
// decoded once, on a worker.
TEST_F(WizardRoadTest, ABigPictureDecodesWhileTheWindowAnswersAndShowsItIsBusy) {
    Open(testing_support::KyxDesign(""));
    constexpr int kRows = 2'000'000;
    const QString file = harness.DataFolder() + QStringLiteral("/tall.png");
    const QByteArray tall = testing_support::TallGreyPng(kRows);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(tall);
    }
    const qint64 decodeMs = testing_support::MillisecondsOf(
        [&] { (void)cloud::InsertablePicture::Read(tall, cloud::InsertImageFileType::JPG); });
    Picker().answer = file;
    WaitOutTheGuard();
    Press("bar_InsertEmbroideryMenu");
    // Ticks while the file is read (events the window served then), and the
    // longest the window was held.
    int readingTicks = 0;
    bool busyShown = false;
    testing_support::WindowStallWatch watch([&] {
        if (!Vm() || !Vm()->Insert()->IsReadingFile())
            return false;
        ++readingTicks;
        busyShown = busyShown || (Shown("savingOverlay") &&
                                  harness.Find(QStringLiteral("savingIndicator"))->property("running").toBool());
        return true;
    });
    Press("subMenuEntry_7");
    // Watched while the picture is read: building the wizard's page comes after.
    EXPECT_TRUE(QTest::qWaitFor([&] { return busyShown; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Vm()->Insert()->IsReadingFile(); }, 20000));
    EXPECT_LT(watch.Stop(), decodeMs / 2) << "decoding took " << decodeMs << " ms";
    InsertImagePageViewModel* wizard = Wizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(busyShown) << "the editor showed it was busy";
    EXPECT_GE(readingTicks, 5) << "the window served its timer while the picture decoded";
    EXPECT_EQ(wizard->FileImage().height(), kRows) << "the decoded picture came with the file";
    EXPECT_EQ(Undos(), 0);
    harness.Screenshot(QStringLiteral("insert-image-road-big-picture"));
}

// A drawing the renderer takes a second or more over at the preview's scale:
// the wizard opens at once, its preview busy while the drawing is made on a
// worker, and the window goes on answering until it shows.
TEST_F(WizardRoadTest, ASlowDrawingOpensTheWizardWhileTheWindowAnswers) {
    Open(testing_support::KyxDesign(""));
    const QByteArray svg = testing_support::SlowEnoughStripSvg(18);
    const qint64 drawMs = testing_support::StripDrawMs(svg, 18);
    QPointer<editor::InsertImagePreviewItem> preview;
    int ticksWhileDrawn = 0;
    testing_support::WindowStallWatch watch([&] {
        if (!preview)
            preview = qobject_cast<editor::InsertImagePreviewItem*>(harness.Find(QStringLiteral("canvasViewImage")));
        if (!preview || (!preview->Busy() && preview->RastersLanded() > 0))
            return false;
        ++ticksWhileDrawn;
        return true;
    });
    InsertFromDevice(QStringLiteral("strip.svg"), svg);
    InsertImagePageViewModel* wizard = Wizard();
    ASSERT_NE(wizard, nullptr);
    const qint64 stall = watch.Stop();
    EXPECT_LT(stall, drawMs / 2) << "the window waited for the drawing (" << drawMs << " ms)";
    EXPECT_GE(ticksWhileDrawn, 10) << "the window's timer ticked while the wizard's drawing was made";
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->RastersLanded(), 1);
    EXPECT_GT(preview->RasterDensity(), 10) << "drawn at the preview's own scale";
    EXPECT_EQ(Undos(), 0);
    harness.Screenshot(QStringLiteral("insert-image-road-slow-drawing"));
}

// The image panel's Convert to Cut Paths: a drawing becomes cut paths at once,
// as one undo step; a picture (whose panel hides the button, so the panel's
// command runs here) opens the wizard at its tracing bar, which Cancel and
// Escape leave without a change, and whose OK finds no paths in a bitmap.
TEST_F(WizardRoadTest, CutToPathsFromTheImagePanelShowsItsBarAndLeavesByCancelOrEscape) {
    auto design = std::make_shared<document::CraftingDocument>();
    design->SetupEmptyDocument(200, 150);
    std::istringstream picture(FlatPng().toStdString());
    design->InsertPngOrJpg(picture, std::string("Photo"));
    std::istringstream drawing("<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='20mm' viewBox='0 0 40 20'>"
                               "<rect x='1' y='1' width='15' height='15' fill='#d02040'/>"
                               "<circle cx='30' cy='10' r='8' fill='#2040d0'/></svg>");
    design->InsertSVG(drawing, std::string("Drawing"), 96);
    Open(design);
    ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    const std::string before = Saved();
    const auto select = [&](int child) {
        Vm()->SetSelectedElement(Doc().RootElement()->Children()[child].get(), false);
        harness.Settle();
    };

    select(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("convertToCuttingPaths"); }, 5000));
    WaitOutTheGuard();
    Press("convertToCuttingPaths");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 1; }, 10000));
    EXPECT_EQ(Count(true), 1) << "the picture stays, the drawing is gone";
    EXPECT_EQ(Count(false), 2) << "its square and its circle";
    for (document::ICraftingDocumentElement* element : Doc().Elements()) {
        if (const auto* path = dynamic_cast<document::ICraftingDocumentPathElement*>(element)) {
            EXPECT_EQ(path->PathType(), document::CraftingPathType::cut);
        }
    }
    Vm()->OnUndo();
    harness.Settle();
    ASSERT_EQ(Saved(), before);

    select(0);
    EXPECT_FALSE(Shown("convertToCuttingPaths")) << "a picture's panel offers no conversion";
    for (const char* way : {"cancel", "escape", "ok"}) {
        SCOPED_TRACE(way);
        select(0);
        Vm()->ImagePanel()->property("ConvertToCuttingPaths").value<shell::Command*>()->execute();
        InsertImagePageViewModel* wizard = Wizard();
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->Step(), WizardStep::InsertImageCutToPaths);
        EXPECT_EQ(StepViews(harness), QStringList{"pathsBar"});
        const auto i18n = harness.Registry().resolve<shell::II18n>();
        EXPECT_EQ(TextOf("pathsOk"), i18n->GetString("emb_btn_ok"));
        EXPECT_EQ(TextOf("pathsCancel"), i18n->GetString("emb_btn_cancel"));
        if (QLatin1String(way) == QLatin1String("cancel")) {
            wizardtest::ShotsInBothThemes(harness, QStringLiteral("insert-image-cut-to-paths"),
                                          [this](const QString& shot) { harness.Screenshot(shot); });
            Press("pathsCancel");
        } else if (QLatin1String(way) == QLatin1String("escape")) {
            QTest::keyClick(&harness.Window(), Qt::Key_Escape);
        } else {
            Press("pathsOk");
        }
        ASSERT_TRUE(BackInTheEditor());
        harness.Settle();
        if (QLatin1String(way) == QLatin1String("ok")) {
            // The editor converts drawings only: a bitmap comes back as no paths, with nothing left behind.
            ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find("alertMessage") != nullptr; }, 10000));
            harness.Settle();
            EXPECT_EQ(TextOf("alertMessage"), i18n->GetString("crafting_svgs_to_cutting_paths_error_no_paths_found"));
            Press("alertCancel");
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find("alertMessage") == nullptr; }, 5000));
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Undos(), 0);
    }
}

} // namespace

// A picture that does not decode is refused before the wizard opens, with the
// alert a damaged kyx gets, and the design stays as it was.
TEST_F(WizardRoadTest, ADamagedPictureIsRefusedBeforeTheWizardOpens) {
    Open(testing_support::KyxDesign(""));
    const std::string before = Saved();
    const QString damagedKyx = harness.DataFolder() + QStringLiteral("/cut-off.kyx");
    {
        QFile out(damagedKyx);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(R"(<kyx version="1.0" width="300mm" height="200mm"><path d="M0 0 L)");
    }
    const QStringList files{"truncated.png", "garbage.png", "truncated.jpg", "garbage.jpg",
                            "truncated.svg", "garbage.svg", "cut-off.kyx"};
    QString shot = QStringLiteral("insert-damaged-picture-refused");
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        Picker().answer = name.endsWith(".kyx")
                              ? damagedKyx
                              : testing_support::TestDataPath(QStringLiteral("/editor/damaged/") + name);
        WaitOutTheGuard();
        Press("bar_InsertEmbroideryMenu");
        Press("subMenuEntry_7");
        const QStringList alerts = testing_support::AnswerAlerts(
            harness, {.answers = {QStringLiteral("alertAccept")}, .expected = 1, .waitMs = 5000, .screenshot = &shot});
        EXPECT_EQ(alerts, QStringList{"Error Inserting File|The selected file is not a compatible file format|OK"});
        EXPECT_EQ(harness.Navigation().TopViewModel(), Vm()) << "no wizard opened";
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Undos(), 0);
    }
}

// The top-left bar's File Options flyout closes on Escape, on the menu bar
// and when the insert wizard opens over the editor.
TEST_F(WizardRoadTest, TheFileOptionsFlyoutClosesOnEscapeTheMenuBarAndTheWizard) {
    Open(testing_support::KyxDesign(""));
    const QString picture = harness.DataFolder() + QStringLiteral("/flower.png");
    {
        QFile out(picture);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(FlatPng());
    }
    const struct {
        const char* road;
        std::function<void()> close;
    } roads[] = {
        {"Escape", [&] { QTest::keyClick(&harness.Window(), Qt::Key_Escape); }},
        {"the menu bar", [&] { harness.Click(harness.FindShown(QStringLiteral("EditMenu"))); }},
        {"the insert wizard",
         [&] {
             Picker().answer = picture;
             // What File › Insert › From Device hands the editor.
             Vm()->Toolbars()->HandleMenuItemEvents(QString(), -1, QStringLiteral("InsertFromDevice"), QString());
             ASSERT_NE(Wizard(), nullptr);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        WaitOutTheGuard();
        Press("bar_SaveButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("subMenu"); }, 2000));
        road.close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Shown("subMenu"); }, 2000));
        EXPECT_EQ(Vm()->Toolbars()->SelectedToolbarItem(), nullptr);
        harness.Screenshot(QStringLiteral("file-options-closed-by-%1").arg(QString::fromLatin1(road.road).replace(u' ', u'-')));
        QTest::keyClick(&harness.Window(), Qt::Key_Escape); // the menu, the wizard's first step
        ASSERT_TRUE(BackInTheEditor());
    }
}

using testing_support::kSlowGradientWhy;
using testing_support::SlowGradientSvg;

// Refused before the wizard opens, naming the file and why.
TEST_F(WizardRoadTest, ASlowPictureIsRefusedSayingWhy) {
    Open(testing_support::KyxDesign(""));
    const std::string before = Saved();
    InsertFromDevice(QStringLiteral("sunset.svg"), SlowGradientSvg());
    QString shot = QStringLiteral("insert-slow-picture-refused");
    const QStringList alerts = testing_support::AnswerAlerts(
        harness, {.answers = {QStringLiteral("alertAccept")}, .expected = 1, .waitMs = 5000, .screenshot = &shot});
    EXPECT_EQ(alerts, QStringList{"Error Inserting File|\"sunset.svg\" cannot be inserted. " + kSlowGradientWhy + "|OK"});
    EXPECT_EQ(harness.Navigation().TopViewModel(), Vm()) << "no wizard opened";
    EXPECT_EQ(Saved(), before);
}

// One the count lets through whose drawing runs out of time (the drawing
// program slowed by its test setting): refused too, saying so.
TEST_F(WizardRoadTest, APictureWhoseDrawingRunsOutOfTimeIsRefusedSayingWhy) {
    Open(testing_support::KyxDesign(""));
    const std::string before = Saved();
    const testing_support::DrawingProgramSetting slow("STITCHWORK_TEST_SVG_DRAW_DELAY_MS", "60000");
    const testing_support::DrawingLimits limits(std::chrono::milliseconds(1000), std::size_t(1) << 30);
    InsertFromDevice(QStringLiteral("poppy.svg"),
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="40mm" height="20mm"><rect width="20" height="20"/></svg>)");
    const QStringList alerts = testing_support::AnswerAlerts(
        harness, {.answers = {QStringLiteral("alertAccept")}, .expected = 1, .waitMs = 10000});
    EXPECT_EQ(alerts, QStringList{"Error Inserting File|\"poppy.svg\" cannot be inserted. The SVG picture took too long "
                                  "to draw.|OK"});
    EXPECT_EQ(harness.Navigation().TopViewModel(), Vm()) << "no wizard opened";
    EXPECT_EQ(Saved(), before);
}

// A design holding one opens with a grey box in its place and says which picture and why.
TEST_F(WizardRoadTest, ADesignWithASlowPictureOpensWithAGreyBoxAndSaysSo) {
    const QByteArray svg = SlowGradientSvg();
    const std::string data =
        document::Base64::Encode({reinterpret_cast<const std::uint8_t*>(svg.constData()), std::size_t(svg.size())});
    Open(testing_support::KyxDesign(R"(<path d="M10 10 L60 60" crafting-type="cut" stroke="#000000"/>)"
                                    R"kyx(<image name="Sunset" width="100" height="50" transform="matrix(1,0,0,1,100,50)" )kyx"
                                    R"(xlink:href="data:image/svg+xml;base64,)" + data + R"("/>)"));
    QString shot = QStringLiteral("slow-picture-notice");
    const QStringList alerts = testing_support::AnswerAlerts(
        harness, {.answers = {QStringLiteral("alertAccept")}, .expected = 1, .waitMs = 5000, .screenshot = &shot});
    EXPECT_EQ(alerts, QStringList{"Warning|The picture \"Sunset\" is shown as a grey box. " + kSlowGradientWhy +
                                  " It is kept as it came and saved with the design.|OK"});
    EXPECT_EQ(Count(true), 1);
    EXPECT_EQ(Count(false), 1);
    EXPECT_NE(Saved().find(data), std::string::npos) << "the picture's data is saved as it came";
    Shot(QStringLiteral("slow-picture-placeholder"));
}

// On the very first start the grey-box notice comes first and stays readable:
// the help intro waits for its OK, then shows.
TEST_F(WizardRoadTest, OnTheFirstStartTheHelpIntroWaitsForTheGreyBoxNotice) {
    harness.Registry().resolve<core::IPreferences>()->Set(QStringLiteral("HelpInfoPopupShown"), false);
    const QByteArray svg = SlowGradientSvg();
    const std::string data =
        document::Base64::Encode({reinterpret_cast<const std::uint8_t*>(svg.constData()), std::size_t(svg.size())});
    Open(testing_support::KyxDesign(R"kyx(<image name="Sunset" width="100" height="50" )kyx"
                                    R"(xlink:href="data:image/svg+xml;base64,)" + data + R"("/>)"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.FindShown(QStringLiteral("alertCancel")) != nullptr; }, 5000));
    QTest::qWait(300);
    harness.Settle();
    EXPECT_TRUE(harness.Services().Dialogs().OpenDialogs().isEmpty()) << "no intro over the notice";
    QString shot = QStringLiteral("first-start-notice-before-intro");
    const QStringList alerts = testing_support::AnswerAlerts(
        harness, {.answers = {QStringLiteral("alertAccept")}, .expected = 1, .waitMs = 5000, .screenshot = &shot});
    EXPECT_EQ(alerts, QStringList{"Warning|The picture \"Sunset\" is shown as a grey box. " + kSlowGradientWhy +
                                  " It is kept as it came and saved with the design.|OK"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Services().Dialogs().OpenDialogs().size() == 1; }, 5000))
        << "the intro after the notice";
    harness.Settle();
    EXPECT_NE(harness.FindShown(QStringLiteral("HelpInfoPopup")), nullptr);
    harness.Screenshot(QStringLiteral("first-start-intro-after-notice"));
    harness.Click(harness.Find(QStringLiteral("ok")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Services().Dialogs().OpenDialogs().isEmpty(); }, 5000));
    EXPECT_TRUE(harness.Registry().resolve<core::IPreferences>()->Get(QStringLiteral("HelpInfoPopupShown"), false));
}
