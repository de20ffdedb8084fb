// The send dialog's pictures and what its step views compute: picture names
// for every machine, loading way and tool (with the embedded pictures'
// sizes), picture heights, the insert-tools column, picture sources, the ring
// that follows a percentage, and the pen picture tinted in the pen's colour.
#include "NoNavigation.h"
#include "pages/sendtocutter/SendToCutterPasses.h"
#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "pages/sendtocutter/SendToCutterStepViews.h"
#include "core/SystemClock.h"
#include "shell/II18n.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/platform/Analytics.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <cmath>

using namespace editor;
using cutter::CraftingMachineSize;
using VM = SendToCutterPopupPageViewModel;

namespace {

const QString kPen = QString::fromLatin1(SendToCutterPictures::AssetsImagesLeftToolPen);
const QString kPenLayer = QString::fromLatin1(SendToCutterPictures::AssetsImagesLeftToolPenColorLayer);

// A dialog view model that is never opened: enough for its picture members.
struct Dialog {
    Dialog() {
        SendToCutterServices s;
        s.Analytics = std::make_shared<shell::Analytics>();
        s.I18n = i18n;
        s.Navigation = &navigation;
        s.Clicks = &clicks;
        s.Clock = core::SystemClock::shared();
        vm = std::make_unique<VM>(std::move(s));
    }
    QString Text(const char* key) const { return i18n->GetString(QString::fromLatin1(key)); }

    std::shared_ptr<shell::RemoteConfigStatic> config = std::make_shared<shell::RemoteConfigStatic>();
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, nullptr);
    NoNavigation navigation;
    shell::ClickHandler clicks;
    std::unique_ptr<VM> vm;
};

QSize EmbeddedSize(const QString& name) { return QImageReader(EmbeddedPicturePath(name)).size(); }

QImage Decode(const shell::ImageSource& source) {
    return QImage::fromData(source.Bytes()).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(SendToCutterPictures, LoadMatPictureTextAndFlagsByMachineAndCutType) {
    struct Case {
        CraftingMachineSize size;
        int cutType;
        const char* picture;
        bool flip;
        bool printAndCut;
        const char* textKey;
    };
    const Case cases[] = {
        {CraftingMachineSize::_12inch, 0, "machine12_mat_normal.png", false, false,
         "crafting_machine_send_to_cutter_popup_load_mat_normal_text"},
        {CraftingMachineSize::_24inch, 1, "machine24_mat_reversed.png", true, false,
         "crafting_machine_send_to_cutter_popup_load_mat_reversed_text"},
        {CraftingMachineSize::_12inch, 2, "machine12_mat_print.png", false, true,
         "crafting_machine_send_to_cutter_popup_load_mat_printed_text"},
        {CraftingMachineSize::_c16inch, 3, "machine24_no_mat_normal.png", false, false,
         "crafting_machine_send_to_cutter_popup_load_no_mat_normal_text"},
        {CraftingMachineSize::unknown, 4, "machine24_no_mat_reversed.png", true, false,
         "crafting_machine_send_to_cutter_popup_load_no_mat_reversed_text"},
        {CraftingMachineSize::_24inch, 5, "machine24_no_mat_print.png", false, true,
         "crafting_machine_send_to_cutter_popup_load_no_mat_printed_text"},
        {CraftingMachineSize::_12inch, 5, "machine12_no_mat_print.png", false, true,
         "crafting_machine_send_to_cutter_popup_load_no_mat_printed_text"},
        // A cut type the dialog does not know loads as normal.
        {CraftingMachineSize::_12inch, 9, "machine12_mat_normal.png", false, false,
         "crafting_machine_send_to_cutter_popup_load_mat_normal_text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture + std::string(" cut type ") + std::to_string(c.cutType));
        Dialog d;
        d.vm->SetCutType(c.cutType);
        d.vm->Pictures()->InitialiseLoadMatPage(c.size, c.cutType);
        EXPECT_EQ(d.vm->Pictures()->LoadMatImage(),
                  QStringLiteral("Stitchwork.Assets.Images.") + QLatin1String(c.picture));
        EXPECT_EQ(d.vm->Pictures()->IsFlipForReverseCutting(), c.flip);
        EXPECT_EQ(d.vm->Pictures()->IsPrintAndCut(), c.printAndCut);
        const QString text = d.Text(c.textKey);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_NE(text, QLatin1String(c.textKey));
        EXPECT_EQ(d.vm->Pictures()->GetLoadMatText(c.cutType), text);
        EXPECT_EQ(d.vm->Pictures()->SendToCutterLoadMatText(), text);
        // Every name the dialog gives is one of our pictures, at the size the step view expects.
        EXPECT_EQ(EmbeddedSize(d.vm->Pictures()->LoadMatImage()), QSize(1400, 600));
    }
}

TEST(SendToCutterPictures, EveryToolPictureIsEmbeddedAtItsSize) {
    QStringList names{kPen, kPenLayer};
    for (int tool = 0; tool <= 7; ++tool) {
        CraftingPathSendStatus pass;
        pass.LeftToolData = CraftingPathSendData();
        pass.LeftToolData->Tool = ToolAttachment(tool);
        pass.RightToolData = pass.LeftToolData;
        names << SendToCutterPasses::GetLeftToolImage(pass) << SendToCutterPasses::GetRightToolImage(pass.RightToolData);
    }
    names << SendToCutterPasses::GetRightToolImage(std::nullopt);
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 2 + 1 + 7); // pen, its layer, the empty left holder, seven right pictures
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(EmbeddedSize(name), QSize(700, 600));
    }
}

TEST(SendToCutterStepViews, LoadMatPictureHeight) {
    const WidthHeight mat{1400, 600};
    struct Case {
        const char* what;
        double gridWidth, gridHeight;
        QMarginsF padding;
        double labelHeight;
        std::optional<WidthHeight> picture;
        std::optional<double> height;
    };
    const Case cases[] = {
        {"limited by the width", 700, 500, {}, 100, mat, 300},
        {"limited by the height under the text", 700, 350, {}, 100, mat, 250},
        {"padding taken off both ways", 716, 516, QMarginsF(8, 8, 8, 8), 100, mat, 300},
        {"no size: the whole free height", 700, 500, {}, 100, std::nullopt, 400},
        {"no height yet", 700, 0, {}, 100, mat, std::nullopt},
        {"negative height", 700, -5, {}, 100, mat, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto height = CalculateImageControlHeight(c.gridWidth, c.gridHeight, c.padding, c.labelHeight, c.picture);
        ASSERT_EQ(height.has_value(), c.height.has_value());
        if (height) {
            EXPECT_DOUBLE_EQ(*height, *c.height);
        }
    }
}

TEST(SendToCutterStepViews, InsertToolsColumnWidth) {
    struct Case {
        double width, height, column;
    };
    // Wider than high leaves 222 for the settings; tall and square pages do not.
    const Case cases[] = {{1000, 600, 387}, {600, 1000, 298}, {800, 800, 398}, {801, 800, 287.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_DOUBLE_EQ(InsertToolsColumnWidth(c.width, c.height), c.column);
    }
    WidthHeight tool;
    StepPictureSizes sizes({700, 600});
    ASSERT_TRUE(sizes.ResolveResourceImageSize(kPen, tool));
    EXPECT_NEAR(tool.H * InsertToolsColumnWidth(1000, 600) / tool.W, 331.714, 0.001);
}

TEST(SendToCutterStepViews, NaturalSizesAreReadOncePerNameAndView) {
    StepPictureSizes insertTools({700, 600});
    StepPictureSizes other({700, 600});
    WidthHeight wh;
    // No name: nothing to size.
    EXPECT_FALSE(insertTools.ResolveResourceImageSize(QString(), wh));
    EXPECT_EQ(wh, (WidthHeight{1, 1}));
    EXPECT_FALSE(insertTools.ResolveResourceImageSize(QStringLiteral(""), wh));
    EXPECT_EQ(insertTools.Reads(), 0);

    const QString right = QStringLiteral("Stitchwork.Assets.Images.right_tool_rotary.png");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(insertTools.ResolveResourceImageSize(right, wh));
        EXPECT_EQ(wh, (WidthHeight{700, 600}));
    }
    EXPECT_EQ(insertTools.Reads(), 1);
    EXPECT_EQ(insertTools.CachedNames(), 1);
    // Each view keeps its own cache.
    ASSERT_TRUE(other.ResolveResourceImageSize(right, wh));
    EXPECT_EQ(other.Reads(), 1);

    // A name with no picture gives the fallback and stays out of the cache.
    StepPictureSizes loadMat({1400, 600});
    for (const char* name : {"Stitchwork.Assets.Images.machine36_mat_normal.png", "no-such-picture"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(loadMat.ResolveResourceImageSize(QString::fromLatin1(name), wh));
        EXPECT_EQ(wh, (WidthHeight{1400, 600}));
    }
    EXPECT_EQ(loadMat.CachedNames(), 0);
    // Names are exact: another case is another (missing) picture.
    ASSERT_TRUE(loadMat.ResolveResourceImageSize(kPen.toUpper(), wh));
    EXPECT_EQ(wh, (WidthHeight{1400, 600}));
    EXPECT_EQ(loadMat.CachedNames(), 0);
}

TEST(SendToCutterStepViews, PictureSourcesFromNames) {
    struct Case {
        QString name;
        std::optional<QUrl> source;
    };
    const Case cases[] = {
        {QString(), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {kPen, QUrl(QStringLiteral("qrc:/images/Stitchwork.Assets.Images.left_tool_pen.png"))},
        // ".png" is found by the name's ending, in any case.
        {QStringLiteral("left_tool_pen.PNG"), QUrl(QStringLiteral("qrc:/images/Stitchwork.Assets.Images.left_tool_pen.png"))},
        // No such ".png": the element loses its picture.
        {QStringLiteral("Stitchwork.Assets.Images.nothing.png"), QUrl()},
        {QStringLiteral("Mat_12x12.svg"), QUrl(QStringLiteral("image://embedded/Mat_12x12.svg"))},
        // Any other name must name a picture exactly; none keeps the element's picture.
        {QStringLiteral("Stitchwork.Assets.Images.left_tool_pen"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ImageSourceFromResName(c.name), c.source);
    }
}

TEST(SendToCutterStepViews, RingFollowsPercentages) {
    struct Step {
        std::optional<int> value; // none: reset
        double fraction;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"rising", {{0, 0}, {10, 0.10}, {40, 0.40}, {100, 1.0}}},
        {"a lower value leaves it", {{60, 0.60}, {40, 0.60}, {59, 0.60}, {61, 0.61}}},
        {"reset empties it", {{60, 0.60}, {std::nullopt, 0}, {20, 0.20}}},
        // Full is not the end: the next pass starts over after the reset.
        {"after a full ring", {{100, 1.0}, {std::nullopt, 0}, {0, 0}, {35, 0.35}}},
        {"above 100", {{130, 1.30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressRingFollower ring;
        for (const auto& step : c.steps) {
            if (step.value)
                ring.Advance(*step.value);
            else
                ring.Reset();
            // Steps of 0.01 summed in floating point: the first that reaches the value.
            EXPECT_NEAR(ring.Fraction(), step.fraction, 0.0051) << (step.value ? *step.value : -1);
            if (step.value) {
                EXPECT_GE(ring.Fraction() * 100 + 1e-9, *step.value);
            }
        }
    }
}

TEST(SendToCutterPictures, TintedPenAgainstAReference) {
    const QImage layer = QImage(EmbeddedPicturePath(kPenLayer)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage outline = QImage(EmbeddedPicturePath(kPen)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(layer.size(), QSize(700, 600));
    for (const QColor tint : {QColor(200, 30, 90), QColor(20, 160, 255, 128)}) {
        SCOPED_TRACE(tint.name(QColor::HexArgb).toStdString());
        const QImage tinted = Decode(SendToCutterPictures::CreateTintedBitmap(kPenLayer, kPen, tint));
        ASSERT_EQ(tinted.size(), QSize(700, 600));
        // The reference: premultiplied channels times the premultiplied tint, then the outline over it.
        const double ta = tint.alphaF();
        const double tc[3] = {tint.redF() * ta, tint.greenF() * ta, tint.blueF() * ta};
        int worst = 0, coloured = 0, clear = 0;
        for (int y = 0; y < 600; y += 3) {
            for (int x = 0; x < 700; x += 3) {
                const QRgb l = layer.pixel(x, y);
                const QRgb o = outline.pixel(x, y);
                const double la = qAlpha(l) / 255.0, oa = qAlpha(o) / 255.0;
                const double under[4] = {qRed(l) / 255.0 * tc[0], qGreen(l) / 255.0 * tc[1], qBlue(l) / 255.0 * tc[2],
                                         la * ta};
                const double over[4] = {qRed(o) / 255.0, qGreen(o) / 255.0, qBlue(o) / 255.0, oa};
                double premul[4];
                for (int k = 0; k < 4; ++k) premul[k] = over[k] + under[k] * (1 - oa);
                const QRgb got = qPremultiply(tinted.pixel(x, y));
                const int expected[4] = {int(std::lround(premul[0] * 255)), int(std::lround(premul[1] * 255)),
                                         int(std::lround(premul[2] * 255)), int(std::lround(premul[3] * 255))};
                const int actual[4] = {qRed(got), qGreen(got), qBlue(got), qAlpha(got)};
                for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(expected[k] - actual[k]));
                if (la == 1 && oa == 0) ++coloured;
                if (la == 0 && oa == 0) {
                    ++clear;
                    ASSERT_EQ(qAlpha(tinted.pixel(x, y)), 0) << x << "," << y; // transparency kept
                }
            }
        }
        // Unpremultiplied PNG bytes round a little at low alpha.
        EXPECT_LE(worst, 3);
        EXPECT_GT(coloured, 1000);
        EXPECT_GT(clear, 10000);
        // A pixel inside the barrel is the tint itself.
        const QColor inside = tinted.pixelColor(350, 300);
        EXPECT_NEAR(inside.red(), tint.red(), 2);
        EXPECT_NEAR(inside.green(), tint.green(), 2);
        EXPECT_NEAR(inside.blue(), tint.blue(), 2);
        EXPECT_NEAR(inside.alpha(), tint.alpha(), 1);
    }
}

TEST(SendToCutterPictures, NoTintedPictureWithoutBothPicturesOrAColouredPen) {
    const QString missing = QStringLiteral("Stitchwork.Assets.Images.missing.png");
    EXPECT_TRUE(SendToCutterPictures::CreateTintedBitmap(kPenLayer, missing, Qt::red).isNull());
    EXPECT_TRUE(SendToCutterPictures::CreateTintedBitmap(missing, kPen, Qt::red).isNull());

    Dialog d;
    struct Case {
        const char* what;
        QString image;
        bool hasColour;
        bool made;
    };
    const Case cases[] = {
        {"a coloured pen", kPen, true, true},
        {"a pen without a colour", kPen, false, false},
        {"no pen", QStringLiteral("Stitchwork.Assets.Images.left_tool_none.png"), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d.vm->Pictures()->SetLeftToolImage(c.image);
        d.vm->Pictures()->SetLeftToolHasColor(c.hasColour);
        d.vm->Pictures()->SetLeftToolColor(QColor(0, 128, 0));
        const auto picture = d.vm->Pictures()->MakeColoredLeftPenToolImage();
        ASSERT_EQ(!picture.isNull(), c.made);
        if (c.made) {
            EXPECT_EQ(Decode(picture).pixelColor(350, 300), QColor(0, 128, 0));
            EXPECT_TRUE(picture.Url().toString().startsWith(QLatin1String("image://embedded/")));
        }
    }
}
