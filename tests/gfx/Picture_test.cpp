#include "gfx/Canvas.h"
#include "gfx/Picture.h"
#include "gfx/PictureRecorder.h"

#include <gtest/gtest.h>

using namespace gfx;

namespace {

using Kind = PictureOp::Kind;

std::vector<Kind> kinds(const Picture& picture) {
    std::vector<Kind> out;
    for (const PictureOp& op : picture.ops()) out.push_back(op.kind);
    return out;
}

Picture redSquare() {
    PictureRecorder recorder;
    recorder.beginRecording(Rect::fromLTRB(0, 0, 4, 4)).drawRect(Rect::fromLTRB(0, 0, 4, 4), Paint(0xFFFF0000));
    return recorder.finishRecordingAsPicture();
}

} // namespace

TEST(Picture, KeepsTheCullRectAndTheOrderOfOperations) {
    PictureRecorder recorder;
    EXPECT_EQ(recorder.getRecordingCanvas(), nullptr);
    Canvas& canvas = recorder.beginRecording(Rect::fromLTRB(-5, 1, 300.5f, 20));
    EXPECT_EQ(recorder.getRecordingCanvas(), &canvas);
    canvas.clear(0xFFFFFFFF);
    canvas.save();
    canvas.translate(3, 4);
    canvas.clipRect(Rect::fromLTRB(0, 0, 10, 10));
    canvas.drawImageRect(Image::fromBitmap(Bitmap::make(2, 2, ColorType::RGBA8888Premul)),
                         Rect::fromLTRB(0, 0, 1, 1), Rect::fromLTRB(0, 0, 8, 8));
    canvas.restore();
    canvas.drawBitmap(Bitmap::make(3, 2, ColorType::Alpha8), 7, 9);
    canvas.save(); // left open: closed when recording ends
    const Picture picture = recorder.finishRecordingAsPicture();

    EXPECT_EQ(recorder.getRecordingCanvas(), nullptr);
    EXPECT_EQ(picture.cullRect(), Rect::fromLTRB(-5, 1, 300.5f, 20));
    EXPECT_EQ(kinds(picture), (std::vector<Kind>{Kind::Clear, Kind::Save, Kind::ClipRect, Kind::DrawImageRect,
                                                 Kind::Restore, Kind::DrawBitmap, Kind::Save, Kind::Restore}));
    const auto& ops = picture.ops();
    EXPECT_EQ(ops[2].matrix, Matrix::translate(3, 4));
    EXPECT_EQ(ops[3].src, Rect::fromLTRB(0, 0, 1, 1));
    EXPECT_EQ(ops[3].rect, Rect::fromLTRB(0, 0, 8, 8));
    EXPECT_TRUE(ops[5].matrix.isIdentity());
    EXPECT_EQ(ops[5].rect, Rect::fromLTRB(7, 9, 10, 11));
    EXPECT_FALSE(ops[5].paint.has_value());

    EXPECT_TRUE(PictureRecorder().finishRecordingAsPicture().ops().empty());
}

TEST(Picture, NestedPicturesPlayBackThroughTheTargetCanvas) {
    const Picture inner = redSquare();
    PictureRecorder recorder;
    Canvas& canvas = recorder.beginRecording(Rect::fromLTRB(0, 0, 50, 50));
    canvas.translate(10, 0);
    const Matrix local = Matrix::scale(2, 2);
    Paint half(0x80FFFFFF);
    canvas.drawPicture(inner, &local, &half);
    const Picture outer = recorder.finishRecordingAsPicture();

    ASSERT_EQ(kinds(outer), (std::vector<Kind>{Kind::DrawPicture}));
    const PictureOp& nested = outer.ops()[0];
    EXPECT_EQ(nested.picture.uniqueId(), inner.uniqueId());
    EXPECT_EQ(nested.localMatrix, local);
    EXPECT_EQ(nested.matrix, Matrix::translate(10, 0));
    EXPECT_EQ(nested.paint->getAlpha(), 0x80);

    // Played back into another recording under a matrix, the nested picture
    // keeps its own matrix and paint and gains the target's.
    PictureRecorder again;
    Canvas& target = again.beginRecording(Rect::fromLTRB(0, 0, 100, 100));
    target.translate(0, 5);
    outer.playback(target);
    EXPECT_EQ(target.getSaveCount(), 1);
    const Picture replayed = again.finishRecordingAsPicture();
    ASSERT_EQ(kinds(replayed), (std::vector<Kind>{Kind::Save, Kind::DrawPicture, Kind::Restore}));
    EXPECT_EQ(replayed.ops()[1].matrix, Matrix::translate(10, 5));

    // And on a raster target the square lands at (10 + 2*0..4, 5 + ...), at half alpha.
    Bitmap bitmap = Bitmap::make(30, 30, ColorType::RGBA8888Premul);
    Canvas raster(bitmap);
    replayed.playback(raster);
    EXPECT_NEAR(colorGetA(bitmap.getPixel(12, 7)), 0x80, 2);
    EXPECT_EQ(bitmap.getPixel(19, 7) >> 24, 0u) << "the inner cull rect ends at 4 units, 8 pixels";
}

TEST(Picture, PlaybackMatchesDirectDrawing) {
    auto draw = [](Canvas& canvas) {
        canvas.translate(3, 2);
        Paint paint(0xFF2060A0);
        paint.setStyle(Paint::Style::Stroke);
        paint.setStrokeWidth(3);
        paint.setAntiAlias(true);
        Path path;
        path.moveTo(2, 2).conicTo(20, 2, 20, 20, 0.7071f).cubicTo(10, 25, 5, 10, 2, 2).close();
        canvas.drawPath(path, paint);
    };
    Bitmap direct = Bitmap::make(32, 32, ColorType::RGBA8888Premul);
    {
        Canvas canvas(direct);
        draw(canvas);
    }
    PictureRecorder recorder;
    draw(recorder.beginRecording(Rect::fromLTRB(0, 0, 32, 32)));
    const Picture picture = recorder.finishRecordingAsPicture();
    Bitmap replayed = Bitmap::make(32, 32, ColorType::RGBA8888Premul);
    {
        Canvas canvas(replayed);
        canvas.drawPicture(picture);
    }
    int inked = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(direct.getPixel(x, y), replayed.getPixel(x, y)) << x << "," << y;
            inked += direct.getPixel(x, y) != 0;
        }
    EXPECT_GT(inked, 50);
}
