// The insert-image wizard through the real navigation on its own page, over
// our PNG, JPEG and SVG fixtures: opening by parameters, the step machine,
// background removal against the real filter under bursts of changes, the
// result, and the editor's image panel opening the wizard and converting
// with its alert.
#include "../editor/EditorTestSupport.h"
#include "InsertImageWizardFixture.h"
#include "WaitTask.h"

#include "app/AppNavigationTable.h"
#include "cloud/files/EditorInsertMode.h"
#include "core/IPreferences.h"
#include "document/image/RasterImageElement.h"
#include "editor/canvas/InsertImagePreviewItem.h"
#include "pages/insertimage/InsertImagePageViewModel.h"
#include "editor/imagewizard/InsertImageParameters.h"
#include "geometry/imaging/ImageWizard.h"
#include "geometry/imaging/RemoveBackgroundFilter.h"
#include "gfx/Bitmap.h"
#include "gfx/Codec.h"
#include "gfx/PngEncoder.h"
#include "shell/II18n.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/navigation/INavigationService.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include "TestPaths.h"

#include "TestPagesPlugin.h"

using editor::InsertImageFileType;
using editor::InsertImagePageViewModel;
using editor::InsertImageResult;
using editor::SelectedInsertImageEnum;
using editor::WizardStep;
using shell::NavigationParameters;
using wizardtest::ImageFile;

namespace {

const QByteArray SizedSvg("<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='20mm' viewBox='0 0 40 20'>"
                          "<rect x='1' y='1' width='15' height='15' fill='#d02040'/></svg>");

// A square picture: a white background, a black ring and a white hole in it,
// large enough that one removal run takes a while.
gfx::Image RingPicture(int side) {
    gfx::Bitmap bitmap = gfx::Bitmap::make(side, side, gfx::ColorType::RGBA8888Unpremul);
    const float c = side / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x - c, y - c);
            bitmap.setPixel(x, y, d > side * 0.2f && d < side * 0.35f ? 0xFF000000u : 0xFFFFFFFFu);
        }
    return gfx::Image::fromBitmap(std::move(bitmap));
}

bool SamePixels(const gfx::Image& a, const gfx::Image& b) {
    if (a.isNull() || b.isNull() || a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); y += 7)
        for (int x = 0; x < a.width(); x += 7)
            if (a.getPixel(x, y) != b.getPixel(x, y))
                return false;
    return true;
}

gfx::Image Filtered(const gfx::Image& source, float tolerance, float pixelGroup, bool inner, QColor colour) {
    gfx::Image out;
    geometry::RemoveBackgroundFilter::Process(source, {std::uint8_t(colour.red()), std::uint8_t(colour.green()),
                                                       std::uint8_t(colour.blue())},
                                              pixelGroup, inner, tolerance, [&out](gfx::Image image) { out = image; });
    return out;
}

class InsertImageWizardTest : public wizardtest::InsertImageWizardFixture {
protected:
    std::shared_ptr<const document::RasterImageElement> RasterElement(const char* file = "picture-100x50.png") {
        const QByteArray bytes = ImageFile(file);
        return document::RasterImageElement::CreateFromImageFileBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    }
};

TEST_F(InsertImageWizardTest, OpeningSetsStepCaptionsAndHelpByTheParameters) {
    struct Case {
        const char* name;
        std::optional<InsertImageFileType> type;
        std::optional<SelectedInsertImageEnum> option;
        WizardStep step;
        const char* apply;
        const char* cancel;
        const char* helpSuffix;
        bool svg, pngJpg;
    };
    using O = SelectedInsertImageEnum;
    using T = InsertImageFileType;
    const Case cases[] = {
        {"nothing", std::nullopt, std::nullopt, WizardStep::InsertImageOptions, "emb_btn_next", "common_label_back",
         "printandcut", false, false},
        {"png", T::PNG, std::nullopt, WizardStep::InsertImageOptions, "emb_btn_next", "common_label_back",
         "printandcut", false, true},
        {"jpeg print", T::JPG, O::Print, WizardStep::InsertImageOptions, "emb_btn_ok", "common_label_back", "print",
         false, true},
        {"svg guide", T::SVG, O::BackgroudnGuide, WizardStep::InsertImageOptions, "emb_btn_ok", "common_label_back",
         "backgroudnguide", true, false},
        {"svg pen paths", T::SVG, O::PenToPaths, WizardStep::InsertImageOptions, "emb_btn_ok", "common_label_back",
         "pentopaths", true, false},
        {"png cut to paths", T::PNG, O::CutToPaths, WizardStep::InsertImageCutToPaths, "emb_btn_next",
         "common_label_back", "cuttopaths", false, true},
        {"raster cut to paths", T::RASTERIMAGE, O::CutToPaths, WizardStep::InsertImageCutToPaths, "emb_btn_ok",
         "emb_btn_cancel", "cuttopaths", false, false},
        {"embedded svg cut to paths", T::EMBEDDEDSVG, O::CutToPaths, WizardStep::InsertImageCutToPaths, "emb_btn_ok",
         "emb_btn_cancel", "cuttopaths", true, false},
        {"no option", T::PNG, O::None, WizardStep::InsertImageOptions, "emb_btn_ok", "common_label_back", nullptr,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences().Set(QStringLiteral("DPIforSVG"), 72);
        const bool file = c.type && (*c.type == T::PNG || *c.type == T::JPG || *c.type == T::SVG);
        InsertImagePageViewModel* vm =
            Open(c.type, file ? std::optional(*c.type == T::SVG ? SizedSvg : ImageFile("picture-100x50.png")) : std::nullopt,
                 c.option);
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->Step(), c.step);
        EXPECT_EQ(vm->ApplyOrNextInsertImageText(), Tr(c.apply));
        EXPECT_EQ(vm->CloseOrBackText(), Tr(c.cancel));
        const QString suffix = c.helpSuffix ? QStringLiteral("_") + QString::fromLatin1(c.helpSuffix) : QString();
        EXPECT_EQ(vm->CancelButtonHelpId(), "helpid_crafting_machine_canvas_insert_image_cancel" + suffix);
        EXPECT_EQ(vm->OkButtonHelpId(), "helpid_crafting_machine_canvas_insert_image_apply" + suffix);
        EXPECT_EQ(vm->InsertImageIsSvg(), c.svg);
        EXPECT_EQ(vm->RemovableBackground(), !c.svg);
        EXPECT_EQ(vm->InsertImageIsPNGJPG(), c.pngJpg);
        EXPECT_EQ(Preferences().Get(QStringLiteral("DPIforSVG"), 0), 96) << "each start stores 96";
        EXPECT_TRUE(vm->IsSelectedDefaultDpi());
        if (c.step == WizardStep::InsertImageCutToPaths) {
            EXPECT_EQ(vm->InsertImageWizardHeaderHelpId(),
                      "helpid_crafting_machine_canvas_insert_image_cut_to_paths_header");
        }
        if (c.type == T::EMBEDDEDSVG) {
            EXPECT_TRUE(vm->RemoveOverlap());
            EXPECT_EQ(vm->CurrentStrokeWidth(), 3.0);
        }
        Shot(QStringLiteral("insert-image-open-") + QString::fromLatin1(c.name).replace(' ', '-'));
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/NavigationPage/Opener")).Success);
    }
}

TEST_F(InsertImageWizardTest, AnSvgWithAPathsOptionFinishesAtOnce) {
    for (SelectedInsertImageEnum option : {SelectedInsertImageEnum::CutToPaths, SelectedInsertImageEnum::PenToPaths}) {
        InsertImagePageViewModel* vm = Open(InsertImageFileType::SVG, SizedSvg, SelectedInsertImageEnum::Print);
        ASSERT_NE(vm, nullptr);
        vm->RadioButtonCommand(static_cast<int>(option));
        EXPECT_EQ(vm->ApplyOrNextInsertImageText(), Tr("emb_btn_ok"));
        Apply();
        ASSERT_TRUE(BackAtOpener());
        const auto result = opener->lastParameters.GetValue<InsertImageResult>(QStringLiteral("InsertImageResult"));
        EXPECT_EQ(result.InsertImage, option);
        EXPECT_EQ(result.Type, InsertImageFileType::SVG);
        EXPECT_EQ(result.FileResult, SizedSvg);
        EXPECT_EQ(result.FileName, "picture");
        EXPECT_TRUE(result.Image.isNull()) << "an SVG loads no bitmap";
        EXPECT_EQ(opener->lastParameters.Value(QStringLiteral("InsertingImageFromHomePage")), QVariant(false));
    }
}

TEST_F(InsertImageWizardTest, CancelOnCutToPathsOfAnElementLeavesWithoutParameters) {
    InsertImagePageViewModel* vm = Open(InsertImageFileType::RASTERIMAGE, std::nullopt, SelectedInsertImageEnum::CutToPaths,
                                        [this](NavigationParameters& p) {
                                            p.Add(QStringLiteral("RasterImageElement"), QVariant::fromValue(RasterElement()));
                                        });
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([vm] { return !vm->Image().isNull(); }, 5000)) << "the preview loaded the element";
    Cancel();
    ASSERT_TRUE(BackAtOpener());
    EXPECT_EQ(opener->lastParameters.Count(), 0);
}

TEST_F(InsertImageWizardTest, TheStepsOfPrintAndCutWithBackgroundRemoval) {
    const QColor white(255, 255, 255), black(0, 0, 0);
    const std::optional<std::vector<std::uint8_t>> ring = gfx::PngEncoder::encode(RingPicture(240));
    ASSERT_TRUE(ring);
    InsertImagePageViewModel* vm =
        Open(InsertImageFileType::PNG, QByteArray(reinterpret_cast<const char*>(ring->data()), qsizetype(ring->size())));
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([vm] { return !vm->Image().isNull(); }, 5000)) << "the preview decoded the file";
    const gfx::Image source = vm->Image();
    Apply();
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImagePrintAndCut; }, 3000));
    EXPECT_EQ(vm->InsertImageWizardHeader(), Tr("crafting_image_wizard_create_cut_border"));
    EXPECT_EQ(vm->InsertImageWizardHeaderHelpId(), "helpid_crafting_machine_canvas_insert_image_print_and_cut_header");
    Shot(QStringLiteral("insert-image-cut-border"));

    // Removal, then Cancel: the source comes back and the settings are reset.
    Click("removeBackground");
    EXPECT_EQ(vm->Step(), WizardStep::InsertImageRemoveBackground);
    EXPECT_EQ(vm->InsertImageWizardHeader(), Tr("crafting_image_remove_background"));
    ASSERT_TRUE(RunsEnd(vm));
    EXPECT_TRUE(SamePixels(vm->TransformedImage(), Filtered(source, 10, 10, true, white)));
    vm->SetRemoveInnerAreaToggle(false);
    ASSERT_TRUE(RunsEnd(vm));
    EXPECT_TRUE(SamePixels(vm->TransformedImage(), Filtered(source, 10, 10, false, white))) << "the hole stays";
    EXPECT_FALSE(SamePixels(vm->TransformedImage(), source));
    Shot(QStringLiteral("insert-image-remove-background"));
    Cancel();
    EXPECT_EQ(vm->Step(), WizardStep::InsertImagePrintAndCut);
    EXPECT_TRUE(vm->TransformedImage() == source);
    EXPECT_TRUE(vm->Image() == source);
    auto expectReset = [vm] {
        EXPECT_EQ(vm->PickedColor(), QColor(255, 255, 255));
        EXPECT_EQ(vm->ToleranceValue(), 10);
        EXPECT_EQ(vm->PixelGroupValue(), 10);
        EXPECT_TRUE(vm->RemoveInnerAreaToggle());
        EXPECT_FALSE(vm->ColorPickerSelected());
        EXPECT_TRUE(vm->ZoomAndPanEnabled());
    };
    expectReset();

    // Removal, then Apply: the result becomes the source of the next removal.
    Click("removeBackground");
    vm->ColorPickerCommand();
    EXPECT_FALSE(vm->ZoomAndPanEnabled()) << "picking a colour stops zoom and pan";
    ASSERT_TRUE(RunsEnd(vm));
    const gfx::Image removed = vm->TransformedImage();
    Apply();
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImagePrintAndCut; }, 3000));
    EXPECT_TRUE(vm->Image() == removed);
    EXPECT_TRUE(vm->ImageWizard().Image() == removed);
    expectReset();
    Click("removeBackground");
    vm->SetPickedColor(black);
    ASSERT_TRUE(RunsEnd(vm));
    EXPECT_TRUE(SamePixels(vm->TransformedImage(), Filtered(removed, 10, 10, true, black)));
    EXPECT_FALSE(SamePixels(vm->TransformedImage(), Filtered(source, 10, 10, true, black)));
    Cancel();
    EXPECT_TRUE(vm->TransformedImage() == removed);

    // Back to the options, then out without a result.
    Cancel();
    EXPECT_EQ(vm->Step(), WizardStep::InsertImageOptions);
    Cancel();
    ASSERT_TRUE(BackAtOpener());
    EXPECT_FALSE(opener->lastParameters.ContainsKey(QStringLiteral("InsertImageResult")));
    EXPECT_EQ(opener->lastParameters.Value(QStringLiteral("InsertingImageFromHomePage")), QVariant(false));
}

TEST_F(InsertImageWizardTest, TheResultCarriesTheInputAndAGroupedWhiteBorder) {
    Preferences().Set(QStringLiteral("IsRoundCornerSelected"), false);
    InsertImagePageViewModel* vm = Open(InsertImageFileType::JPG, ImageFile("picture-100x50.jpg"), std::nullopt,
                                        [](NavigationParameters& p) {
                                            p.Add(QStringLiteral("InsertingImageFromHomePage"), true);
                                        });
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([vm] { return !vm->Image().isNull(); }, 5000));
    Apply();
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImagePrintAndCut; }, 3000));
    vm->SetMarginInMm(4.5);
    vm->HolesOnOffCommand();
    vm->RoundOrSharpCommand();
    EXPECT_FALSE(Preferences().Get(QStringLiteral("IsRoundCornerSelected"), true));
    vm->RoundOrSharpCommand();
    EXPECT_TRUE(Preferences().Get(QStringLiteral("IsRoundCornerSelected"), false));
    Apply();
    ASSERT_TRUE(BackAtOpener());
    const auto result = opener->lastParameters.GetValue<InsertImageResult>(QStringLiteral("InsertImageResult"));
    EXPECT_EQ(result.FileName, "picture");
    EXPECT_EQ(result.Type, InsertImageFileType::JPG);
    EXPECT_EQ(result.FileResult, ImageFile("picture-100x50.jpg"));
    EXPECT_EQ(result.InsertImage, SelectedInsertImageEnum::PrintAndCut);
    EXPECT_EQ(result.Image.width(), 100);
    const editor::CraftingBorderSettings border{QColor(255, 255, 255), 4.5, true, true, true};
    EXPECT_EQ(result.BorderSettings, border);
    EXPECT_EQ(opener->lastParameters.Value(QStringLiteral("InsertingImageFromHomePage")), QVariant(true));

    // A JPEG that went through the wizard is kept as PNG data in the saved file.
    EditorFixture editorFixture;
    editorFixture.vm->InsertImage(result);
    const std::string kyx = SaveKyx(editorFixture.Doc());
    EXPECT_NE(kyx.find("data:image/png;base64,iVBORw0KGgo"), std::string::npos);
    EXPECT_EQ(kyx.find("image/jpeg"), std::string::npos);
}

TEST_F(InsertImageWizardTest, StartedFromTheEditorsFilePagesItReturnsToTheEditorWithItsDocument) {
    for (bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "finish" : "leave");
        auto held = OpenKyx("");
        cloud::EditorInsertMode::IsFromCanvasPage = true;
        cloud::EditorInsertMode::CraftingDocuments = held;
        InsertImagePageViewModel* vm = Open(InsertImageFileType::SVG, SizedSvg, SelectedInsertImageEnum::Print);
        ASSERT_NE(vm, nullptr);
        if (finish)
            Apply();
        else
            Cancel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return canvas && harness->Navigation().TopViewModel() == canvas; }, 5000));
        const NavigationParameters& p = canvas->lastParameters;
        EXPECT_EQ(p.GetValue<std::shared_ptr<document::ICraftingDocument>>(QStringLiteral("CraftingDocument")), held);
        EXPECT_EQ(p.Value(QStringLiteral("InsertingImageFromHomePage")), QVariant(false));
        EXPECT_EQ(p.ContainsKey(QStringLiteral("InsertImageResult")), finish);
        EXPECT_FALSE(cloud::EditorInsertMode::IsFromCanvasPage);
        EXPECT_EQ(cloud::EditorInsertMode::CraftingDocuments, nullptr);
        ASSERT_TRUE(harness->Navigate(QStringLiteral("/NavigationPage/Opener")).Success);
        canvas = nullptr;
    }
}

TEST_F(InsertImageWizardTest, ABurstDuringARunGivesOneMoreRunWithTheLastValues) {
    InsertImagePageViewModel* vm = Open(InsertImageFileType::None, std::nullopt, SelectedInsertImageEnum::Print);
    ASSERT_NE(vm, nullptr);
    const gfx::Image big = RingPicture(1600);
    vm->SetImage(big);
    vm->SetTransformedImage(big);
    QSignalSpy started(vm, &InsertImagePageViewModel::FilterRunStarted);

    vm->SetToleranceValue(5);
    ASSERT_TRUE(vm->FilterRunInProgress());
    for (int i = 1; i <= 6; ++i) {
        vm->SetToleranceValue(20.0f * i);
        vm->SetPixelGroupValue(static_cast<float>(i));
    }
    vm->SetRemoveInnerAreaToggle(false);
    vm->SetPickedColor(QColor(250, 250, 250));
    EXPECT_EQ(started.count(), 1) << "no second run while one is under way";
    ASSERT_TRUE(RunsEnd(vm));
    EXPECT_EQ(started.count(), 2) << "the burst collapsed into one more run";
    EXPECT_TRUE(SamePixels(vm->TransformedImage(), Filtered(big, 120, 6, false, QColor(250, 250, 250))))
        << "the shown result has the last values";
    EXPECT_FALSE(SamePixels(vm->TransformedImage(), Filtered(big, 5, 10, true, QColor(255, 255, 255))));

    // The same value again still runs.
    vm->SetToleranceValue(120);
    ASSERT_TRUE(RunsEnd(vm));
    EXPECT_EQ(started.count(), 3);
}

TEST_F(InsertImageWizardTest, LeavingDuringARunDropsItsResult) {
    InsertImagePageViewModel* vm = Open(InsertImageFileType::None, std::nullopt, SelectedInsertImageEnum::Print);
    ASSERT_NE(vm, nullptr);
    const gfx::Image big = RingPicture(1600);
    vm->SetImage(big);
    vm->SetTransformedImage(big);
    QPointer<InsertImagePageViewModel> watched(vm);
    vm->SetToleranceValue(50);
    vm->SetToleranceValue(60);
    ASSERT_TRUE(vm->FilterRunInProgress());
    int redraws = 0;
    vm->SetRedrawImage([&redraws](const gfx::Image&) { ++redraws; });
    Cancel();
    ASSERT_TRUE(BackAtOpener());
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 5000)) << "the wizard went with its page";
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    EXPECT_EQ(redraws, 0);
}

TEST_F(InsertImageWizardTest, TheImagePanelOpensTheWizardForARasterImage) {
    EditorFixture editorFixture;
    editor::EditorServices services;
    services.preferences = editorFixture.preferences;
    services.navigation = harness->Registry().resolve<shell::INavigationService>();
    auto editorVm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    document::ICraftingDocument& doc = *editorVm->CraftingDocument();
    std::istringstream svg(SizedSvg.toStdString());
    doc.InsertSVG(svg, std::string("drawing"), 96);
    testing_support::Wait(editorVm->ImagePanel()->OnRemoveBackgroundCommand());
    EXPECT_EQ(harness->Navigation().TopViewModel(), opener) << "an SVG opens nothing";

    std::istringstream png(ImageFile("picture-100x50.png").toStdString());
    doc.InsertPngOrJpg(png, std::string("photo"));
    testing_support::Wait(editorVm->ImagePanel()->OnRemoveBackgroundCommand());
    auto* vm = qobject_cast<InsertImagePageViewModel*>(harness->Navigation().TopViewModel());
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->Type(), InsertImageFileType::RASTERIMAGE);
    EXPECT_EQ(vm->SelectedRadioButton(), SelectedInsertImageEnum::RemoveBackground);
    ASSERT_NE(vm->ImageResult(), nullptr);
    EXPECT_EQ(vm->ImageResult()->WidthPx(), 100);
    ASSERT_TRUE(QTest::qWaitFor([vm] { return vm->Step() == WizardStep::InsertImageRemoveBackground; }, 30000))
        << "after the first run";
    EXPECT_EQ(vm->FilterRunsStarted(), 1);
    EXPECT_EQ(vm->OkButtonHelpId(), "helpid_crafting_machine_canvas_insert_image_remove_background_header");
    Shot(QStringLiteral("insert-image-panel-remove-background"));

    // Apply finishes: the removed bitmap goes back for the editor to put in.
    Apply();
    ASSERT_TRUE(BackAtOpener());
    const auto result = opener->lastParameters.GetValue<InsertImageResult>(QStringLiteral("InsertImageResult"));
    EXPECT_EQ(result.InsertImage, SelectedInsertImageEnum::RemoveBackground);
    EXPECT_EQ(result.Type, InsertImageFileType::RASTERIMAGE);
    EXPECT_FALSE(result.Image.isNull());
    const int undos = UndoCount(doc);
    editorVm->EditImage(result);
    EXPECT_EQ(UndoCount(doc), undos) << "the editor's arrival records the entry";
}

TEST_F(InsertImageWizardTest, AConversionWithoutPathsShowsItsAlertAndChangesNothing) {
    EditorFixture editorFixture;
    editor::EditorServices services;
    services.preferences = editorFixture.preferences;
    services.i18n = harness->Registry().resolve<shell::II18n>();
    services.dialogs = harness->Registry().resolve<shell::IPageDialogService>();
    auto editorVm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    document::ICraftingDocument& doc = *editorVm->CraftingDocument();
    std::istringstream svg("<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='20mm'><text x='2' y='12'>"
                           "words</text></svg>");
    doc.InsertSVG(svg, std::string("words"), 96);
    const std::string before = SaveKyx(doc);
    bool done = false;
    auto run = [](QCoro::Task<> task, bool* flag) -> QCoro::Task<> {
        co_await std::move(task);
        *flag = true;
    };
    QCoro::Task<> running = run(editorVm->ImagePanel()->OnConvertToPenPaths(), &done);
    auto& alerts = harness->Services().PageDialogs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.OpenCount() == 1; }, 5000));
    QQuickItem* view = alerts.TopView();
    harness->Settle();
    EXPECT_EQ(harness->Find(QStringLiteral("alertTitle"), view)->property("text").toString(),
              Tr("crafting_convert_to_pen_paths"));
    EXPECT_EQ(harness->Find(QStringLiteral("alertMessage"), view)->property("text").toString(),
              Tr("crafting_svgs_to_pen_paths_error_no_paths_found"));
    harness->Screenshot(QStringLiteral("insert-image-no-paths-alert"));
    EXPECT_FALSE(done) << "the command waits for the alert";
    harness->Click(harness->Find(QStringLiteral("alertCancel"), view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(SaveKyx(doc), before);
    EXPECT_EQ(UndoCount(doc), 0);
}

} // namespace
