// The insert-image wizard's preview against a small view model with the
// members the page uses: loading each kind of picture once, the DPI choice,
// the checkered backdrop, fitting, zoom buttons and gestures, colour picking
// and the cut border traced once after the settings rest.
#include "document/image/RasterImageElement.h"
#include "editor/canvas/InsertImagePreviewItem.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "gfx/Bitmap.h"
#include "gfx/DetachedWork.h"
#include "gfx/PictureRecorder.h"
#include "shell/viewmodels/BindableBase.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

using editor::InsertImageFileType;
using editor::InsertImagePreviewItem;

QByteArray ReadData(const char* name) {
    QFile file(testing_support::TestDataPath(QStringLiteral("/document/images/")) + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const char* const SizedSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='50mm' height='25mm' viewBox='0 0 50 25'>"
                             "<rect width='50' height='25' fill='#2040d0'/></svg>";
const char* const UnsizedSvg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 96 48'>"
                               "<rect width='96' height='48' fill='#2040d0'/></svg>";

class TestInsertImageViewModel : public shell::BindableBase, public editor::IInsertImagePreviewViewModel {
public:
    InsertImageFileType type = InsertImageFileType::None;
    QString fileName;
    std::optional<QByteArray> fileBytes;
    std::shared_ptr<const document::RasterImageElement> imageResult;
    std::shared_ptr<const geometry::EmbeddedSvgElement> svgResult;
    bool defaultDpi = true;
    std::optional<bool> showDpiRadio;
    std::optional<gfx::Image> image, transformedImage;
    std::function<void(const gfx::Image&)> redrawImage;
    std::function<void()> previewImageRedraw;
    bool colorPicker = false;
    std::optional<QColor> pickedColor;
    bool zoomAndPan = true;
    double margin = 3;
    bool holes = false, round = false;
    int step = 0;
    gfx::Image fileImage;

    shell::BindableBase* Notifier() override { return this; }
    InsertImageFileType Type() const override { return type; }
    QString FileName() const override { return fileName; }
    std::optional<QByteArray> FileBytes() const override { return fileBytes; }
    gfx::Image FileImage() const override { return fileImage; }
    std::shared_ptr<const document::RasterImageElement> ImageResult() const override { return imageResult; }
    std::shared_ptr<const geometry::EmbeddedSvgElement> SvgResult() const override { return svgResult; }
    bool IsSelectedDefaultDpi() const override { return defaultDpi; }
    void SetShowDPIRadio(bool value) override { showDpiRadio = value; }
    void SetImage(const gfx::Image& value) override { image = value; }
    void SetTransformedImage(const gfx::Image& value) override { transformedImage = value; }
    void SetRedrawImage(std::function<void(const gfx::Image&)> callback) override { redrawImage = std::move(callback); }
    void SetPreviewImageRedraw(std::function<void()> callback) override { previewImageRedraw = std::move(callback); }
    bool ColorPickerSelected() const override { return colorPicker; }
    void SetPickedColor(const QColor& color) override { pickedColor = color; }
    bool ZoomAndPanEnabled() const override { return zoomAndPan; }
    double MarginInMm() const override { return margin; }
    bool ExcludeHolesSwitch() const override { return holes; }
    bool IsRoundCornerSelected() const override { return round; }
    int InsertImageWizardPageStep() const override { return step; }

    // The wizard's file fields, raised one by one as its page sets them.
    void SetFile(InsertImageFileType kind, const QByteArray& bytes) {
        type = kind;
        RaisePropertyChanged("Type");
        fileName = QStringLiteral("picture");
        RaisePropertyChanged("FileName");
        fileBytes = bytes;
        RaisePropertyChanged("FileBytes");
    }
};

struct Preview {
    TestInsertImageViewModel vm;
    InsertImagePreviewItem item;
    Preview() {
        item.setSize(QSizeF(400, 300));
        item.SetViewModel(&vm, &vm);
    }
    // An SVG is read on a worker: loaded once its landing has run here.
    bool Loaded() {
        return QTest::qWaitFor([this] { return item.HasInitializedImage(); }, 10000);
    }
    // The raster asked for last has landed.
    bool Drawn() {
        return QTest::qWaitFor([this] { return !item.Busy(); }, 20000);
    }
    gfx::Picture Record() {
        const std::function<void(gfx::Canvas&)> painter = item.MakePainter(400, 300);
        gfx::PictureRecorder recorder;
        if (painter)
            painter(recorder.beginRecording(gfx::Rect::fromLTRB(0, 0, 400, 300)));
        else
            recorder.beginRecording(gfx::Rect::fromLTRB(0, 0, 400, 300));
        return recorder.finishRecordingAsPicture();
    }
    // How many pixels wide the SVG raster is that a frame draws (0 for none).
    int SvgRasterWidth() {
        const gfx::Picture frame = Record();
        for (const gfx::PictureOp& op : frame.ops())
            if (op.kind == gfx::PictureOp::Kind::DrawPicture)
                for (const gfx::PictureOp& inner : op.picture.ops())
                    if (inner.kind == gfx::PictureOp::Kind::DrawImageRect)
                        return inner.image.width();
        return 0;
    }
    // Where the picture's corners land on the canvas.
    gfx::Rect Placed() {
        const gfx::Picture picture = Record();
        for (const gfx::PictureOp& op : picture.ops())
            if (op.kind == gfx::PictureOp::Kind::DrawImageRect)
                return op.matrix.mapRect(op.rect);
        return {};
    }
};

TEST(InsertImagePreview, EachKindOfPictureLoadsOnceAndASecondSetIsIgnored) {
    const QByteArray png = ReadData("picture-100x50.png"), jpg = ReadData("picture-100x50.jpg");
    ASSERT_FALSE(png.isEmpty());
    struct Row {
        const char* name;
        std::function<void(TestInsertImageViewModel&)> set;
        bool raster;
    };
    const std::vector<Row> rows{
        {"svg", [](TestInsertImageViewModel& vm) { vm.SetFile(InsertImageFileType::SVG, SizedSvg); }, false},
        {"png", [&](TestInsertImageViewModel& vm) { vm.SetFile(InsertImageFileType::PNG, png); }, true},
        {"jpg", [&](TestInsertImageViewModel& vm) { vm.SetFile(InsertImageFileType::JPG, jpg); }, true},
        {"raster image",
         [&](TestInsertImageViewModel& vm) {
             vm.type = InsertImageFileType::RASTERIMAGE;
             vm.imageResult = document::RasterImageElement::CreateFromImageFileBytes(
                 std::span(reinterpret_cast<const std::uint8_t*>(png.constData()), static_cast<std::size_t>(png.size())));
             vm.RaisePropertyChanged("ImageResult");
         },
         true},
        {"embedded svg",
         [](TestInsertImageViewModel& vm) {
             vm.type = InsertImageFileType::EMBEDDEDSVG;
             vm.svgResult = geometry::EmbeddedSvgElement::Create(SizedSvg);
             vm.RaisePropertyChanged("SvgResult");
         },
         false}};
    for (const Row& row : rows) {
        Preview p;
        EXPECT_FALSE(p.item.HasInitializedImage());
        row.set(p.vm);
        ASSERT_TRUE(p.Loaded()) << row.name;
        if (row.raster) {
            ASSERT_TRUE(p.item.PictureImage()) << row.name;
            EXPECT_EQ(p.item.PictureImage()->width(), 100);
            EXPECT_TRUE(p.vm.image && p.vm.transformedImage) << row.name;
        } else {
            ASSERT_TRUE(p.item.SvgPicture()) << row.name;
            EXPECT_TRUE(p.item.SvgPicture()->UseOriginalWidthAndSizeInsteadConverted);
        }
        // Another complete set loads nothing new.
        const void* before = row.raster ? static_cast<const void*>(p.item.PictureImage()->pixels())
                                        : static_cast<const void*>(p.item.SvgPicture());
        p.vm.SetFile(InsertImageFileType::PNG, ReadData("dot-8x8.png"));
        const void* after = row.raster ? static_cast<const void*>(p.item.PictureImage()->pixels())
                                       : static_cast<const void*>(p.item.SvgPicture());
        EXPECT_EQ(before, after) << row.name;
    }

    // A file that does not decode leaves the preview empty and unloaded.
    Preview broken;
    broken.vm.SetFile(InsertImageFileType::PNG, png.left(40));
    EXPECT_FALSE(broken.item.HasInitializedImage());
    EXPECT_TRUE(broken.Record().ops().empty());
    broken.vm.RaisePropertyChanged("ZoomInCounter");
    EXPECT_EQ(broken.item.CurrentScaleLevel(), 1);
}

TEST(InsertImagePreview, TheDpiChoiceIsOfferedForSvgsWithoutTheirOwnWidth) {
    struct Row {
        const char* svg;
        bool defaultDpi;
        bool offered;
        float widthInMm;
    };
    for (const Row& row : std::vector<Row>{{UnsizedSvg, true, true, 25.4f},
                                           {UnsizedSvg, false, true, 96 * 25.4f / 72},
                                           {SizedSvg, true, false, 50}}) {
        Preview p;
        p.vm.defaultDpi = row.defaultDpi;
        p.vm.SetFile(InsertImageFileType::SVG, row.svg);
        ASSERT_TRUE(p.Loaded());
        ASSERT_TRUE(p.item.SvgPicture());
        EXPECT_EQ(p.vm.showDpiRadio, row.offered) << row.svg;
        EXPECT_NEAR(p.item.SvgPicture()->WidthInMm(), row.widthInMm, 0.05) << row.defaultDpi;
    }
}

// Nothing of an SVG is read or drawn here: the file is read and each raster
// made on workers, which land through the event loop. While one is made the
// frames show the last raster scaled; zoom steps asked meanwhile wait for it
// and become one raster of the newest, the one under way being dropped.
TEST(InsertImagePreview, SvgRastersAreMadeElsewhereOneAtATimeAndAnOlderZoomsIsDropped) {
    Preview p;
    p.vm.SetFile(InsertImageFileType::SVG, SizedSvg);
    EXPECT_FALSE(p.item.HasInitializedImage()) << "read on a worker";
    EXPECT_TRUE(p.item.Busy());
    EXPECT_TRUE(p.Record().ops().empty()) << "nothing to show until it is read";
    ASSERT_TRUE(p.Loaded());
    EXPECT_EQ(p.vm.showDpiRadio, false) << "said once read";
    EXPECT_FALSE(p.item.Busy());

    // 50 x 25 mm fitted in 390 x 290: 7.8 pixels a millimetre. The element's
    // own raster (10 a millimetre) shows until the preview's lands.
    EXPECT_EQ(p.SvgRasterWidth(), 500);
    EXPECT_EQ(p.item.RastersStarted(), 1);
    EXPECT_TRUE(p.item.Busy());
    for (const float zoom : {1.5f, 2.0f}) {
        p.item.UpdateImageProperties(0, 0, zoom);
        EXPECT_EQ(p.SvgRasterWidth(), 500) << zoom;
    }
    EXPECT_EQ(p.item.RastersStarted(), 1) << "one at a time";
    ASSERT_TRUE(p.Drawn());
    EXPECT_EQ(p.item.RastersStarted(), 2);
    EXPECT_EQ(p.item.RastersLanded(), 1) << "the raster of the older zoom is dropped";
    EXPECT_NEAR(p.item.RasterDensity(), 15.6f, 1e-3);
    EXPECT_NEAR(p.SvgRasterWidth(), 780, 1);

    // Back within its reach nothing more is asked; far below it, one more.
    p.item.UpdateImageProperties(0, 0, 1.0f);
    EXPECT_NEAR(p.SvgRasterWidth(), 780, 1);
    EXPECT_FALSE(p.item.Busy());
    p.item.UpdateImageProperties(0, 0, 0.3f);
    p.Record();
    ASSERT_TRUE(p.Drawn());
    EXPECT_EQ(p.item.RastersStarted(), 3);
    EXPECT_NEAR(p.SvgRasterWidth(), 50 * 7.8 * 0.3, 1);
}

// The preview goes (the wizard closed) while its SVG is read or drawn: the
// work ends on its own and its landing finds the preview gone.
TEST(InsertImagePreview, APreviewGoneWhileItsSvgIsReadOrDrawnLeavesNothingBehind) {
    for (const bool reading : {true, false}) {
        SCOPED_TRACE(reading ? "reading" : "drawing");
        auto p = std::make_unique<Preview>();
        p->vm.SetFile(InsertImageFileType::SVG, SizedSvg);
        if (!reading) {
            ASSERT_TRUE(p->Loaded());
            p->Record();
        }
        ASSERT_TRUE(p->item.Busy());
        p.reset();
        ASSERT_TRUE(QTest::qWaitFor([] { return gfx::DetachedWork::Running() == 0; }, 20000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

TEST(InsertImagePreview, CheckeredBackdropFollowsTheThemeAndThePictureIsFittedInThePadding) {
    for (const bool dark : {false, true}) {
        Preview p;
        p.item.SetDarkTheme(dark);
        p.vm.SetFile(InsertImageFileType::PNG, ReadData("picture-100x50.png"));
        const gfx::Picture picture = p.Record();
        ASSERT_FALSE(picture.ops().empty());
        EXPECT_EQ(picture.ops().front().kind, gfx::PictureOp::Kind::Clear);
        EXPECT_EQ(picture.ops().front().color, dark ? 0xFF606060u : 0xFFBCBCBCu);
        std::vector<gfx::PictureOp> squares;
        for (const gfx::PictureOp& op : picture.ops())
            if (op.kind == gfx::PictureOp::Kind::DrawPath)
                squares.push_back(op);
        ASSERT_EQ(squares.size(), 40u * 30u) << "10-dip squares over 400 x 300";
        EXPECT_EQ(squares[0].paint->getColor(), InsertImagePreviewItem::CheckerFirst);
        EXPECT_EQ(squares[1].paint->getColor(), InsertImagePreviewItem::CheckerSecond) << "(0, 10)";
        EXPECT_EQ(squares[30].paint->getColor(), InsertImagePreviewItem::CheckerSecond) << "(10, 0)";
        EXPECT_EQ(squares[31].paint->getColor(), InsertImagePreviewItem::CheckerFirst);
        EXPECT_FALSE(squares[0].paint->isAntiAlias());
    }
    // 100 x 50 in 390 x 290: 3.9 times, centred.
    Preview p;
    p.vm.SetFile(InsertImageFileType::PNG, ReadData("picture-100x50.png"));
    const gfx::Rect placed = p.Placed();
    EXPECT_NEAR(placed.left, 5, 1e-3);
    EXPECT_NEAR(placed.right, 395, 1e-3);
    EXPECT_NEAR(placed.top, 150 - 97.5, 1e-3);
    EXPECT_NEAR(placed.bottom, 150 + 97.5, 1e-3);
}

TEST(InsertImagePreview, ButtonsStopAtTheirLimitsWhileAPinchGoesBeyondAndResetCentres) {
    Preview p;
    p.vm.SetFile(InsertImageFileType::PNG, ReadData("picture-100x50.png"));
    p.Record();
    struct Row {
        float from;
        const char* counter;
        float to;
    };
    for (const Row& row : std::vector<Row>{{2.95f, "ZoomInCounter", 3.0f},
                                           {3.0f, "ZoomInCounter", 3.0f},
                                           {1.0f, "ZoomInCounter", 1.1f},
                                           {0.15f, "ZoomOutCounter", 0.1f},
                                           {0.1f, "ZoomOutCounter", 0.1f}}) {
        p.item.UpdateImageProperties(0, 0, row.from);
        p.vm.RaisePropertyChanged(row.counter);
        EXPECT_NEAR(p.item.CurrentScaleLevel(), row.to, 1e-5) << row.from << " " << row.counter;
    }
    p.item.UpdateImageProperties(0, 0, 3.0f);
    p.item.ZoomPicture(2, 0.5, 0.5);
    EXPECT_NEAR(p.item.CurrentScaleLevel(), 6, 1e-4);
    p.item.UpdateImageProperties(0, 0, 0.1f);
    p.item.ZoomPicture(0.5, 0.5, 0.5);
    EXPECT_NEAR(p.item.CurrentScaleLevel(), 0.05, 1e-5);

    // A pan moves the picture by the finger's way, at any zoom.
    p.item.UpdateImageProperties(0, 0, 2);
    const gfx::Rect before = p.Placed();
    p.item.MovePicture(true, 0, 0);
    p.item.MovePicture(false, 30, -12);
    const gfx::Rect after = p.Placed();
    EXPECT_NEAR(after.left - before.left, 30, 1e-3);
    EXPECT_NEAR(after.top - before.top, -12, 1e-3);

    p.vm.RaisePropertyChanged("ResetPanAndZoomCounter");
    EXPECT_EQ(p.item.CurrentScaleLevel(), 1);
    EXPECT_EQ(p.item.Pan(), (gfx::Point{0, 0}));
    const gfx::Rect reset = p.Placed();
    EXPECT_NEAR(reset.centerX(), 200, 1e-3);
    EXPECT_NEAR(reset.centerY(), 150, 1e-3);
}

TEST(InsertImagePreview, ColourPicksBelowHalfAlphaOrOutsideKeepTheLastColour) {
    Preview p;
    p.vm.SetFile(InsertImageFileType::PNG, ReadData("picture-100x50.png"));
    // The processed picture: opaque red on the left, faint blue on the right.
    gfx::Bitmap bitmap;
    ASSERT_TRUE(bitmap.allocate(100, 50, gfx::ColorType::ARGB32Premul));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            bitmap.setPixel(x, y, x < 50 ? 0xFFFF0000u : 0x640000FFu);
    ASSERT_TRUE(p.vm.redrawImage);
    p.vm.redrawImage(gfx::Image::fromBitmap(bitmap));
    p.Record();
    p.vm.colorPicker = true;
    const auto touchAt = [&](float x, float y) {
        p.item.RaiseTouch({1, geometry::TouchActionType::Pressed, {x, y}});
        p.item.SelectColorOnTap();
        return p.vm.pickedColor.value_or(QColor());
    };
    // Nothing picked yet: opaque white.
    EXPECT_EQ(touchAt(300, 150), QColor(255, 255, 255)) << "faint";
    EXPECT_EQ(touchAt(100, 150), QColor(255, 0, 0));
    EXPECT_EQ(touchAt(300, 150), QColor(255, 0, 0)) << "faint keeps the last";
    EXPECT_EQ(touchAt(2, 2), QColor(255, 0, 0)) << "outside keeps the last";

    p.vm.colorPicker = false;
    p.vm.pickedColor.reset();
    p.item.SelectColorOnTap();
    EXPECT_FALSE(p.vm.pickedColor);
}

TEST(InsertImagePreview, TheBorderIsTracedOnceAfterTheSettingsRestAndFollowsZoomAndPan) {
    Preview p;
    p.vm.SetFile(InsertImageFileType::PNG, ReadData("picture-100x50.png"));
    p.vm.step = editor::InsertImagePrintAndCut;
    for (const double margin : {1.0, 2.0, 3.0}) {
        p.vm.margin = margin;
        p.vm.RaisePropertyChanged("MarginInMm");
        QTest::qWait(100);
    }
    EXPECT_EQ(p.item.BorderTraces(), 0) << "still within the quiet time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.item.BorderPending(); }, 10000));
    EXPECT_EQ(p.item.BorderTraces(), 1);
    ASSERT_FALSE(p.item.BorderOutlines().empty());

    const auto borderBounds = [&] {
        const gfx::Picture picture = p.Record();
        std::optional<gfx::Rect> bounds;
        for (const gfx::PictureOp& op : picture.ops())
            if (op.kind == gfx::PictureOp::Kind::DrawPath && op.paint->getColor() == 0xFFFFFFFFu)
                bounds = op.matrix.mapRect(*op.path.bounds());
        return bounds;
    };
    const std::optional<gfx::Rect> at1 = borderBounds();
    ASSERT_TRUE(at1);
    const gfx::Rect picture = p.Placed();
    EXPECT_LT(at1->left, picture.left) << "the border reaches around the picture";
    EXPECT_GT(at1->right, picture.right);
    p.item.UpdateImageProperties(40, 10, 1.5f);
    const std::optional<gfx::Rect> zoomed = borderBounds();
    const gfx::Rect zoomedPicture = p.Placed();
    ASSERT_TRUE(zoomed);
    EXPECT_NEAR(zoomed->centerX() - zoomedPicture.centerX(), at1->centerX() - picture.centerX(), 1.0);
    EXPECT_NEAR(zoomed->width() / zoomedPicture.width(), at1->width() / picture.width(), 1e-3);

    // Outside the print-and-cut step it is kept but not drawn.
    p.vm.step = 0;
    EXPECT_FALSE(borderBounds());

    // A margin of 0 removes it.
    p.vm.step = editor::InsertImagePrintAndCut;
    p.vm.margin = 0;
    p.vm.RaisePropertyChanged("MarginInMm");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.item.BorderPending(); }, 10000));
    EXPECT_TRUE(p.item.BorderOutlines().empty());
    EXPECT_FALSE(borderBounds());
}

TEST(InsertImagePreview, AnOffscreenWindowShowsThePictureOnTheCheckerWithItsBorder) {
    TestInsertImageViewModel vm;
    vm.step = editor::InsertImagePrintAndCut;
    QQuickWindow window;
    window.resize(400, 300);
    auto* item = new InsertImagePreviewItem(window.contentItem());
    item->setSize(QSizeF(400, 300));
    item->SetViewModel(&vm, &vm);
    window.show();
    vm.SetFile(InsertImageFileType::PNG, ReadData("picture-100x50.png"));
    vm.RaisePropertyChanged("MarginInMm");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item->BorderPending() && !item->BorderOutlines().empty(); }, 10000));
    item->UpdateImageProperties(0, 0, 0.6f);
    const int frames = item->RenderedFrames();
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->RenderedFrames() > frames && !item->IsRendering(); }, 10000));
    const QImage shot = window.grabWindow();
    const QString dir = QDir::current().filePath(QStringLiteral("test-artifacts"));
    QDir().mkpath(dir);
    shot.save(dir + QStringLiteral("/insert-image-01-border.png"));
    const qreal r = shot.devicePixelRatio();
    EXPECT_EQ(shot.pixelColor(QPoint(2, 2) * r), QColor::fromRgba(InsertImagePreviewItem::CheckerFirst));
    EXPECT_EQ(shot.pixelColor(QPoint(12, 2) * r), QColor::fromRgba(InsertImagePreviewItem::CheckerSecond));
    // The white border shows just outside the picture's left edge, its dark cut line beyond it.
    const auto blue = [&](int x) {
        const QColor c = shot.pixelColor(QPoint(x, 150) * r);
        return c.blue() - c.red() > 100;
    };
    int left = 0;
    while (left < 200 && !blue(left))
        ++left;
    ASSERT_LT(left, 200) << "the picture's left edge";
    EXPECT_EQ(shot.pixelColor(QPoint(left - 3, 150) * r), QColor(255, 255, 255));
    int line = left - 3;
    while (line > 0 && shot.pixelColor(QPoint(line, 150) * r).lightness() > 100)
        --line;
    EXPECT_GT(line, 0) << "a cut line between the checker and the border";
    delete item;
}

} // namespace
