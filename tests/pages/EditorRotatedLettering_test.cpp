// A lettering turned by 30 degrees inside a stroked frame, grouped, on the
// real editor page offscreen: the thumbnail of the saved file holds the
// turned outline whole.
#include "EditorPageFixture.h"

#include "TestPaths.h"
#include "document/KyxThumbnailHelper.h"

#include <QDir>
#include <QFile>

#include <sstream>

namespace {

class EditorRotatedLetteringTest : public testing_support::EditorPageTest {
protected:
    void SetUp() override {
        // A long, low lettering (a bar 120 x 20 mm) and a frame around it, both turned 30 degrees about (160, 100).
        Open(testing_support::KyxDesign(
            "<g name=\"border\" transform=\"matrix(0.866025 0.5 -0.5 0.866025 71.4359 -66.6025)\">"
            "<lettering name=\"text\" crafting-type=\"print\" fill=\"#d02020\" stroke=\"none\" "
            "material-color=\"#ffffff\" letters=\"Hi\" d=\"M100 90 L220 90 L220 110 L100 110 Z\" />"
            "<path name=\"frame\" crafting-type=\"print\" fill=\"none\" stroke=\"#2040d0\" stroke-width=\"2\" "
            "material-color=\"#ffffff\" d=\"M90 80 L230 80 L230 120 L90 120 Z\" />"
            "</g>"));
        harness.Settle();
    }
};

TEST_F(EditorRotatedLetteringTest, TheSavedThumbnailHoldsTheTurnedOutlineWhole) {
    Shot(QStringLiteral("rotated-lettering-01"));
    Vm()->OnSelectAll();
    Shot(QStringLiteral("rotated-lettering-02-selected"));

    std::ostringstream out;
    Doc().SaveKYX(out, false);
    std::istringstream in(out.str());
    const auto thumbnail = document::KyxThumbnailHelper::ExtractPngThumbnailFromKyxStream(in);
    ASSERT_TRUE(thumbnail);
    const QByteArray png(reinterpret_cast<const char*>(thumbnail->png.data()), static_cast<qsizetype>(thumbnail->png.size()));
    QFile file(QDir(testing_support::ArtifactsPath()).filePath(QStringLiteral("rotated-lettering-03-thumbnail.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    // The frame's turned corners reach past half its width; drawn whole, they
    // leave the image's outermost pixels clear.
    const QImage image = QImage::fromData(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull());
    int touching = 0;
    for (int x = 0; x < image.width(); ++x)
        touching += qAlpha(image.pixel(x, 0)) > 0 || qAlpha(image.pixel(x, image.height() - 1)) > 0;
    for (int y = 0; y < image.height(); ++y)
        touching += qAlpha(image.pixel(0, y)) > 0 || qAlpha(image.pixel(image.width() - 1, y)) > 0;
    EXPECT_EQ(touching, 0);
}

} // namespace
