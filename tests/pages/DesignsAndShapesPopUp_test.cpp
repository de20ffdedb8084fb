// The designs-and-shapes gallery in a real offscreen window over a real
// samples folder: names, thumbnails, selection and theme, Apply and Close
// back to the page below, a thumbnail that fails, the frame's size, the
// cards' looks, help mode and the background that does not close it.
#include "AppTableSupport.h"
#include "BigDesigns.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "WaitTask.h"

#include "app/AppNavigationTable.h"
#include "core/IPreferences.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "pages/editor/DesignsAndShapesPopUpViewModel.h"
#include "pages/editor/GalleryThumbnails.h"
#include "editor/packages/CraftingSamplesOrShapesService.h"
#include "geometry/pathops/ElementFactoryPaths.h"
#include "document/PathElement.h"
#include "shell/II18n.h"
#include "shell/IAnalytics.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using editor::DesignAndShapeCategory;
using editor::DesignAndShapeResult;
using editor::DesignsAndShapesPopUpViewModel;
using testing_support::QuickHarness;

namespace {

const char* kStar = "M50 5 L61 39 L97 39 L68 61 L79 95 L50 74 L21 95 L32 61 L3 39 L39 39 Z";
const char* kFarPath = "M150 150 L190 150 L190 190 Z";

QByteArray Kyx(const char* pathData) {
    return QByteArray("<kyx version=\"1.0\" width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\" "
                      "xmlns=\"http://www.w3.org/2000/svg\"><path crafting-type=\"cut\" fill=\"none\" "
                      "stroke=\"#000000\" stroke-width=\"1\" material-color=\"#3366cc\" d=\"") +
           pathData + "\" /></kyx>";
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Png(const std::optional<QByteArray>& bytes) { return bytes.value_or("<none>"); }

QByteArray PathThumbnail(const std::string& data) {
    const auto path = geometry::ElementFactory::CreateCutPathWithSvgPathData(data, {0xaa, 0x81, 0xac});
    return Png(editor::GalleryThumbnails::RenderPath(*path));
}

class DesignsAndShapesPopUpTest : public ::testing::Test {
protected:
    shell::NavigationTable MakeTable() {
        shell::NavigationTable table = AppTableWithout({QStringLiteral("HelpButtonDialog")});
        for (const char* label : {"PageA", "PageB", "HelpButtonDialog"}) {
            table.page(label, QStringLiteral("Stitchwork.TestPages"), "ProbePage", [this, label](shell::ServiceRegistry&) {
                auto probe = std::make_unique<testpages::ProbeViewModel>(QString::fromLatin1(label), log);
                probes[label] = probe.get();
                return probe;
            });
        }
        return table;
    }

    QStringList log;
    std::map<QString, testpages::ProbeViewModel*> probes;
    std::shared_ptr<editor::CraftingSamplesOrShapesService> service;
    QuickHarness harness{MakeTable(), [this](shell::ServiceRegistry& r, const QString& dataFolder) {
                             editor::PackageServiceContext context;
                             context.preferences = r.resolve<core::IPreferences>();
                             context.localDataFolder = dataFolder;
                             service = std::make_shared<editor::CraftingSamplesOrShapesService>(context);
                             r.addInstance<editor::ICraftingSamplesOrShapesService>(service);
                         }};

    QString InSamples(const QString& name) const { return QDir(service->FolderPath()).filePath(name); }
    void WriteList(const QByteArray& json) { ASSERT_TRUE(Write(InSamples("shapes-samples-list.json"), json)); }

    // Opens the popup over PageA and PageB and waits for every thumbnail.
    DesignsAndShapesPopUpViewModel* Open(bool shapes) {
        EXPECT_TRUE(harness.Navigate("/NavigationPage/PageA/PageB").Success);
        EXPECT_TRUE(harness.Navigate("DesignsAndShapesPopUp", {{"InsertShapeClicked", shapes}}).Success);
        QQuickItem* frame = harness.Find("galleryFrame");
        if (!frame)
            return nullptr;
        auto* vm = qvariant_cast<DesignsAndShapesPopUpViewModel*>(frame->parentItem()->property("vm"));
        harness.Settle();
        return vm;
    }
    static bool Drawn(const DesignAndShapeCategory& item) {
        return item.ImageSourceLight().Bytes() != DesignsAndShapesPopUpViewModel::PlaceholderPng();
    }
    void WaitForThumbnails(DesignsAndShapesPopUpViewModel& vm, int expected) {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            int drawn = 0;
            for (int i = 0; vm.SampleData() && i < vm.SampleData()->Count(); ++i)
                drawn += Drawn(*vm.SampleData()->At(i)) ? 1 : 0;
            return drawn == expected;
        }, 10000));
        harness.Settle();
    }
    QStringList Names(const DesignsAndShapesPopUpViewModel& vm) const {
        QStringList names;
        for (int i = 0; vm.SampleData() && i < vm.SampleData()->Count(); ++i)
            names << vm.SampleData()->At(i)->ItemName();
        return names;
    }
};

// A list holding a shape whose path takes long to make: the list is read,
// and the path made and drawn, on a worker; the window never stalls for as
// long as reading the list and making the path take while the gallery opens,
// and the thumbnail arrives.
TEST_F(DesignsAndShapesPopUpTest, ABigShapeIsDrawnWhileTheWindowAnswers) {
    constexpr int kSegments = 150'000;
    const std::string longPath = testing_support::LongPathData(kSegments).toStdString();
    WriteList(R"([{"type": 1, "name": "zigzag", "shape_paths_data": [")" + QByteArray::fromStdString(longPath) +
              R"("]}])");
    const qint64 workMs = testing_support::MillisecondsOf([&] {
        editor::PackageServiceContext context;
        context.preferences = harness.Registry().resolve<core::IPreferences>();
        context.localDataFolder = harness.DataFolder();
        EXPECT_EQ(editor::CraftingSamplesOrShapesService(context).EnumerateItems().size(), 1u);
        EXPECT_NE(geometry::ElementFactory::CreateCutPathWithSvgPathData(longPath, {0xaa, 0x81, 0xac}), nullptr);
    });
    testing_support::WindowStallWatch watch;
    DesignsAndShapesPopUpViewModel* vm = Open(true);
    ASSERT_NE(vm, nullptr);
    WaitForThumbnails(*vm, 1);
    EXPECT_LT(watch.Stop(), workMs / 2) << "reading the list and making the path took " << workMs << " ms";
    EXPECT_EQ(Names(*vm), QStringList{"1"});
    // The card shows the thumbnail once it is decoded, off the window's thread too.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QQuickItem* picture = harness.Find("picture");
        return picture && picture->property("implicitWidth").toReal() > 1;
    }, 5000));
    harness.Screenshot("designs-and-shapes-big-shape");
}

TEST_F(DesignsAndShapesPopUpTest, ShapesAreNamedByPositionAndDrawOnlyTheirFirstPath) {
    WriteList(QByteArray(R"([
        {"type": 1, "name": "star", "shape_paths_data": [")") + kStar + R"(", ")" + kFarPath + R"("]},
        {"sample_filename": "a.kyx", "type": 0, "name": "A design"},
        {"type": 1, "name": "square", "shape_paths_data": ["M0 0 H40 V40 H0 Z"]},
        {"type": 1, "name": "circle", "shape_paths_data": ["M20 0 A20 20 0 1 1 19.99 0 Z"]}
    ])");
    ASSERT_TRUE(Write(InSamples("a.kyx"), Kyx(kStar)));
    DesignsAndShapesPopUpViewModel* vm = Open(true);
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->SampleHeader(), QStringLiteral("Basic Shapes"));
    EXPECT_EQ(vm->ItemType(), editor::CraftingSampleOrShapeItem::EItemType::shape);
    EXPECT_EQ(Names(*vm), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(vm->DesignAndShapeTitileID(), QStringLiteral("helpid_crafting_machine_basic_shape_popup_header"));
    EXPECT_EQ(vm->DesignAndShapeListItemlID(), QStringLiteral("helpid_crafting_machine_basic_shape_list_items"));
    WaitForThumbnails(*vm, 3);

    const DesignAndShapeCategory& star = *vm->SampleData()->At(0);
    EXPECT_EQ(star.ImageSourceLight().Bytes(), PathThumbnail(kStar));
    EXPECT_EQ(star.ImageSourceDark().Bytes(), PathThumbnail(kStar));
    EXPECT_NE(star.ImageSourceLight().Bytes(), PathThumbnail(std::string(kStar) + " " + kFarPath));
    EXPECT_EQ(star.SamplesPathData, (QStringList{kStar, kFarPath}));
    harness.Settle();
    const QImage shot = harness.Screenshot("designs-and-shapes-shapes");
    // Each number keeps the card's padding of 4 from its bottom edge: no ink there.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* tile = harness.Find("tile", harness.Find(QStringLiteral("galleryItem%1").arg(i)));
        QQuickItem* name = harness.Find("name", tile);
        ASSERT_TRUE(tile && name);
        EXPECT_LE(name->y() + name->height(), tile->height() - 4);
        const QRect card = tile->mapRectToScene({0, 0, tile->width(), tile->height()}).toRect();
        int ink = 0;
        for (int y = card.bottom() - 4; y < card.bottom(); ++y)
            for (int x = card.left() + 8; x < card.right() - 8; ++x) {
                const QColor c = shot.pixelColor(x, y);
                ink += std::max({c.red(), c.green(), c.blue()}) < 100;
            }
        EXPECT_EQ(ink, 0) << "the number reaches the card's bottom padding";
    }
}

TEST_F(DesignsAndShapesPopUpTest, OneSelectionAtATimeAndThePictureFollowsThemeAndSelection) {
    WriteList(R"([{"type": 1, "shape_paths_data": ["M0 0 H40 V40 Z"]}, {"type": 1, "shape_paths_data": ["M0 0 H40 V20 Z"]}])");
    for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        SCOPED_TRACE(theme == shell::AppTheme::Dark ? "dark" : "light");
        harness.SetTheme(theme);
        DesignsAndShapesPopUpViewModel* vm = Open(true);
        ASSERT_NE(vm, nullptr);
        WaitForThumbnails(*vm, 2);
        const bool dark = theme == shell::AppTheme::Dark;
        for (const int chosen : {0, 1}) {
            harness.Click(harness.Find(QStringLiteral("galleryItem%1").arg(chosen)));
            for (int i = 0; i < 2; ++i) {
                const DesignAndShapeCategory& item = *vm->SampleData()->At(i);
                EXPECT_EQ(item.ItemSelected(), i == chosen);
                EXPECT_EQ(item.IsUIInDarkMode, dark);
                // Light when exactly one of dark theme and selection holds.
                const shell::ImageSource& expected = dark != item.ItemSelected() ? item.ImageSourceLight() : item.ImageSourceDark();
                EXPECT_EQ(item.ImageSource().Key(), expected.Key());
                EXPECT_EQ(item.ImageSourceUrl(), expected.Url());
            }
            EXPECT_EQ(&vm->SelectedDesign(), vm->SampleData()->At(chosen));
        }
        harness.Screenshot(dark ? "designs-and-shapes-selected-dark" : "designs-and-shapes-selected-light");
        vm->CloseDesignAndShapes();
        harness.Settle();
    }
}

TEST_F(DesignsAndShapesPopUpTest, ApplyTwiceWithinASecondClosesOnceAndCloseReturnsNothing) {
    // One sample as well: OK shows only where there is something to choose.
    WriteList(R"([{"type": 1, "shape_paths_data": ["M0 0 H40 V40 Z"]}, {"type": 1, "shape_paths_data": ["M1 1 H9 V9 Z"]},
                  {"sample_filename": "a.kyx", "type": 0, "name": "A"}])");
    ASSERT_TRUE(Write(InSamples("a.kyx"), Kyx(kStar)));
    DesignsAndShapesPopUpViewModel* vm = Open(true);
    ASSERT_NE(vm, nullptr);
    harness.Click(harness.Find("galleryItem1"));
    log.clear();
    vm->ApplyDesignAndShapes();
    vm->ApplyDesignAndShapes();
    harness.Settle();
    QTest::qWait(100);
    EXPECT_EQ(log, QStringList{"PageB OnNavigatedTo"});
    const shell::NavigationParameters returned = probes["PageB"]->lastParameters;
    ASSERT_TRUE(returned.ContainsKey("ShapesResultKey"));
    const auto result = returned.Value("ShapesResultKey").value<DesignAndShapeResult>();
    EXPECT_TRUE(result.ItemSelected);
    EXPECT_EQ(result.SamplesPathData, QStringList{"M1 1 H9 V9 Z"});
    EXPECT_EQ(harness.Navigation().Names(shell::NavigationService::Layer::Main), (QStringList{"PageA", "PageB"}));

    // Sample mode with nothing chosen still answers, with the empty item; Close answers nothing.
    QTest::qWait(1100);
    vm = Open(false);
    ASSERT_NE(vm, nullptr);
    log.clear();
    harness.Click(harness.Find("galleryApply"));
    harness.Settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.isEmpty(); }, 5000));
    const auto empty = probes["PageB"]->lastParameters.Value("DesignsResultKey").value<DesignAndShapeResult>();
    EXPECT_TRUE(probes["PageB"]->lastParameters.ContainsKey("DesignsResultKey"));
    EXPECT_FALSE(empty.ItemSelected);
    EXPECT_TRUE(empty.PreviewImage.isEmpty());

    vm = Open(false);
    ASSERT_NE(vm, nullptr);
    log.clear();
    harness.Click(harness.Find("galleryCancel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.isEmpty(); }, 5000));
    EXPECT_EQ(probes["PageB"]->lastParameters.Count(), 0);
}

TEST_F(DesignsAndShapesPopUpTest, AFailingThumbnailEndsTheRunAndLeavesTheRestAsPlaceholders) {
    WriteList(R"([{"sample_filename": "a.kyx", "type": 0, "name": "A"},
                  {"sample_filename": "broken.kyx", "type": 0, "name": "Broken"},
                  {"sample_filename": "c.kyx", "type": 0, "name": "C"}])");
    ASSERT_TRUE(Write(InSamples("a.kyx"), Kyx(kStar)));
    ASSERT_TRUE(Write(InSamples("broken.kyx"), "<kyx version=\"1.0\" width=\"10mm\""));
    ASSERT_TRUE(Write(InSamples("c.kyx"), Kyx(kFarPath)));
    auto& r = harness.Registry();
    DesignsAndShapesPopUpViewModel vm(harness.Navigation(), r.resolve<shell::II18n>(), r.resolve<shell::IAnalytics>(),
                                      service, [] { return false; });
    EXPECT_THROW(testing_support::Wait(vm.InitializeAsync({{"InsertShapeClicked", false}})),
                 document::CraftingDocumentOpenSaveException);
    ASSERT_NE(vm.SampleData(), nullptr);
    EXPECT_EQ(Names(vm), (QStringList{"A", "Broken", "C"}));
    EXPECT_EQ(vm.SampleHeader(), QStringLiteral("Sample Designs"));
    EXPECT_EQ(vm.SampleData()->At(0)->PreviewImage(), InSamples("a.kyx"));
    EXPECT_TRUE(Drawn(*vm.SampleData()->At(0)));
    EXPECT_FALSE(Drawn(*vm.SampleData()->At(1)));
    EXPECT_FALSE(Drawn(*vm.SampleData()->At(2)));
}

TEST_F(DesignsAndShapesPopUpTest, NoEntriesLeaveNoListAndABrokenListFailsBeforeAnyItem) {
    auto& r = harness.Registry();
    const auto make = [&] {
        return std::make_unique<DesignsAndShapesPopUpViewModel>(harness.Navigation(), r.resolve<shell::II18n>(),
                                                                 r.resolve<shell::IAnalytics>(), service,
                                                                 [] { return false; });
    };
    WriteList(R"([{"type": 1, "shape_paths_data": ["M0 0 H4 V4 Z"]}])");
    auto samples = make();
    testing_support::Wait(samples->InitializeAsync({{"InsertShapeClicked", "False"}}));
    EXPECT_EQ(samples->SampleData(), nullptr);
    EXPECT_EQ(samples->DesignAndShapeListItemlID(), QStringLiteral("helpid_crafting_machine_sample_design_list_empty"));

    // A service of its own: the first one keeps the list it read.
    editor::PackageServiceContext context;
    context.preferences = r.resolve<core::IPreferences>();
    context.localDataFolder = harness.DataFolder();
    service = std::make_shared<editor::CraftingSamplesOrShapesService>(context);
    WriteList(R"([{"type": 1, "shape_paths_data": ["M0 0 H4 V4 Z"]}, {"type": 7}])");
    auto shapes = make();
    EXPECT_THROW(testing_support::Wait(shapes->InitializeAsync({{"InsertShapeClicked", true}})), std::domain_error);
    EXPECT_EQ(shapes->SampleData(), nullptr);
}

TEST_F(DesignsAndShapesPopUpTest, TheFrameFitsTheWindowAndTheBackgroundDoesNotCloseIt) {
    WriteList(R"([{"type": 1, "shape_paths_data": ["M0 0 H40 V40 Z"]}])");
    const struct {
        QSize window;
        QSizeF frame;
    } rows[] = {
        {{1280, 800}, {656, 680}},
        {{900, 700}, {656, 580}},
        {{700, 600}, {580, 480}},
        {{800, 900}, {656, 691}},
    };
    DesignsAndShapesPopUpViewModel* vm = Open(true);
    ASSERT_NE(vm, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window.width());
        harness.Resize(row.window);
        harness.Settle();
        EXPECT_EQ(harness.Find("galleryFrame")->size(), row.frame);
    }
    harness.Resize({1280, 800});
    harness.Settle();
    log.clear();
    harness.ClickAt({20, 20});
    harness.Settle();
    EXPECT_EQ(harness.Navigation().Names(shell::NavigationService::Layer::Popup), QStringList{"DesignsAndShapesPopUp"});
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

TEST_F(DesignsAndShapesPopUpTest, CardsInSixColumnsShowTheChosenOneAndAPlaceholderUntilTheirThumbnail) {
    QByteArray list = "[";
    for (int i = 0; i < 14; ++i)
        list += QByteArray(i ? "," : "") + R"({"type": 1, "shape_paths_data": ["M0 0 H40 V)" + QByteArray::number(10 + i) +
                R"( Z"]})";
    WriteList(list + R"(, {"sample_filename": "a.kyx", "type": 0, "name": "A design with a long long name"},
                       {"sample_filename": "broken.kyx", "type": 0, "name": "No thumbnail"}])");
    ASSERT_TRUE(Write(InSamples("a.kyx"), Kyx(kStar)));
    ASSERT_TRUE(Write(InSamples("broken.kyx"), "<kyx version=\"1.0\" width=\"10mm\""));

    // The shapes entry opens the shapes, in rows of six cards 72 high.
    DesignsAndShapesPopUpViewModel* vm = Open(true);
    ASSERT_NE(vm, nullptr);
    WaitForThumbnails(*vm, 14);
    EXPECT_EQ(harness.Find("galleryTitle")->property("text").toString(), "Basic Shapes");
    QQuickItem* first = harness.Find("galleryItem0");
    QQuickItem* seventh = harness.Find("galleryItem6");
    ASSERT_TRUE(first && seventh);
    EXPECT_EQ(harness.Find("galleryItem5")->y(), first->y());
    EXPECT_GT(harness.Find("galleryItem5")->x(), first->x());
    EXPECT_EQ(seventh->x(), first->x());
    EXPECT_EQ(seventh->y() - first->y(), 76);
    EXPECT_EQ(harness.Find("tile", first)->height(), 72);

    // The chosen card: highlight behind it, the active caption colour; the other cards plain.
    harness.Click(harness.Find("galleryItem2"));
    harness.Settle();
    const QColor highlight = harness.Find("tile", harness.Find("galleryItem2"))->property("color").value<QColor>();
    const QColor plain = harness.Find("tile", first)->property("color").value<QColor>();
    EXPECT_NE(highlight, plain);
    EXPECT_NE(harness.Find("name", harness.Find("galleryItem2"))->property("color").value<QColor>(),
              harness.Find("name", first)->property("color").value<QColor>());
    for (const auto theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        harness.SetTheme(theme);
        for (const QSize size : {QSize(1280, 800), QSize(900, 700)}) {
            harness.Resize(size);
            harness.Settle();
            harness.Screenshot(QStringLiteral("designs-and-shapes-%1-%2x%3")
                                   .arg(theme == shell::AppTheme::Light ? "light" : "dark")
                                   .arg(size.width())
                                   .arg(size.height()));
        }
    }
    harness.SetTheme(shell::AppTheme::Light);
    harness.Resize({1280, 800});
    vm->CloseDesignAndShapes();
    harness.Settle();

    // The samples entry opens the samples; one without a picture keeps its card, empty.
    QTest::qWait(1100);
    vm = Open(false);
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(harness.Find("galleryTitle")->property("text").toString(), "Sample Designs");
    EXPECT_EQ(Names(*vm), (QStringList{"A design with a long long name", "No thumbnail"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Drawn(*vm->SampleData()->At(0)); }, 10000));
    harness.Settle();
    QQuickItem* missing = harness.Find("galleryItem1");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(Drawn(*vm->SampleData()->At(1)));
    EXPECT_EQ(missing->size(), harness.Find("galleryItem0")->size());
    auto* caption = harness.Find("name", harness.Find("galleryItem0"));
    EXPECT_TRUE(caption->property("truncated").toBool()) << "a long name is cut to one line";
    harness.Screenshot("designs-and-shapes-samples");
}

TEST_F(DesignsAndShapesPopUpTest, HelpModeShowsTheTopicOfTheKindInsteadOfActing) {
    WriteList(R"([{"type": 1, "shape_paths_data": ["M0 0 H40 V40 Z"]}])");
    DesignsAndShapesPopUpViewModel* vm = Open(true);
    ASSERT_NE(vm, nullptr);
    harness.Click(harness.Find("helpSwitch"));
    harness.Settle();
    EXPECT_TRUE(vm->IsInHelpMode());
    harness.Screenshot("designs-and-shapes-help-mode");
    log.clear();
    harness.Click(harness.Find("galleryApply"));
    harness.Settle();
    EXPECT_FALSE(vm->IsInHelpMode());
    EXPECT_EQ(harness.Navigation().Names(shell::NavigationService::Layer::Popup), QStringList{"DesignsAndShapesPopUp"})
        << "OK in help mode closes nothing";
    EXPECT_FALSE(log.contains("PageB OnNavigatedTo"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("HelpButtonDialog Initialize"); }, 3000));
    EXPECT_EQ(probes["HelpButtonDialog"]->lastParameters.Value("HelpButtonDialogIdUrlKey").toString(),
              "helpid_crafting_machine_basic_shape_popup_apply_button");
}

} // namespace
