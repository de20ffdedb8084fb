// Opening a file from the home page's menu: the real page, alerts and
// navigation with a picker that returns the test's files.
#include "BigDesigns.h"
#include "DamagedPictures.h"
#include "HomePageTestSupport.h"
#include "PngBytes.h"
#include "SvgDrawingSupport.h"
#include "WaitTask.h"

#include "cloud/files/CraftingDocumentParameter.h"
#include "cloud/files/InsertImageFileImage.h"
#include "cloud/files/InsertImageFileType.h"
#include "cloud/files/InsertablePicture.h"
#include "cloud/files/KyxReading.h"
#include "document/CraftingDocument.h"
#include "document/ICraftingDocument.h"

#include <QDir>
#include <QFile>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <sstream>

#include <unistd.h>

#include "TestPagesPlugin.h"

namespace {

using editor::OpenResult;

const QByteArray kKyx =
    "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
    "xmlns=\"http://www.w3.org/2000/svg\">"
    "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#2040d0\" stroke-width=\"1\" material-color=\"#ff8000\" "
    "d=\"M60 60 L140 60 L140 140 L60 140 Z\" />"
    "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#2040d0\" stroke-width=\"1\" material-color=\"#1040a0\" "
    "d=\"M160 60 L240 60 L240 140 L160 140 Z\" /></kyx>";
const QByteArray kSvg = "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                        "<rect width=\"20\" height=\"20\"/></svg>";

const QString kTitle = QStringLiteral("Open KYX Error");
// What every road that opens a design says of one that does not: the file and why.
QString CannotOpenAlert(const QString& path, const char* why) {
    return kTitle + "|" + path + " cannot be opened: " + QLatin1String(why) + "|OK";
}
const char* const kNotKyx = "it is not a kyx file";

class HomePageOpen : public ::testing::Test, public HomePageFixture {
protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = harness->DataFolder() + "/picked/" + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Opens through the view model, answering its alerts.
    struct Outcome {
        OpenResult result = OpenResult::error;
        QStringList alerts;
    };
    Outcome Open(const std::optional<QString>& path) {
        picker->answers.push_back(path);
        Outcome outcome;
        bool done = false;
        home->Open().then([&](OpenResult result) {
            outcome.result = result;
            done = true;
        });
        auto& alerts = harness->Services().PageDialogs();
        EXPECT_TRUE(QTest::qWaitFor([&] { return done || alerts.OpenCount() > 0; }, 5000));
        if (!done)
            outcome.alerts = Alerts();
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
        return outcome;
    }
};

TEST_F(HomePageOpen, FilesOpenAsProjectsByExtensionForPicturesAndByContentForDrawings) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* project;  // the project name the editor gets
        int type;             // InsertImageFileType, or -1 for a kyx document
    };
    const Case cases[] = {
        {"Logo.PNG", testing_support::PngBytes(), "Logo", int(cloud::InsertImageFileType::JPG)},
        {"photo.JFIF", testing_support::PngBytes(), "photo", int(cloud::InsertImageFileType::JPG)},
        {"drawing.svg", kSvg, "drawing", int(cloud::InsertImageFileType::SVG)},
        {"drawing.v2.txt", kSvg, "drawing.v2", int(cloud::InsertImageFileType::SVG)},
        {"card.kyx", kKyx, "card", -1},
        {"card-copy.bak", kKyx, "card-copy", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenHome();
        const QString path = Write(QString::fromLatin1(c.name), c.bytes);
        const Outcome outcome = Open(path);
        EXPECT_EQ(outcome.result, OpenResult::ok);
        EXPECT_TRUE(outcome.alerts.isEmpty()) << outcome.alerts.join('\n').toStdString();
        ASSERT_TRUE(WaitForPage(kEditor));
        ASSERT_TRUE(editorPage);
        const shell::NavigationParameters& p = editorPage->lastParameters;
        EXPECT_EQ(p.GetValue<QString>("SetNewProjectName"), QString::fromLatin1(c.project));
        if (c.type < 0) {
            const auto doc = p.Value("CraftingDocument").value<std::shared_ptr<document::ICraftingDocument>>();
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(doc->RootElement()->Children().size(), 2u);
            EXPECT_FALSE(p.ContainsKey("FileBytes"));
        } else {
            EXPECT_EQ(p.GetValue<QString>("FileName"), QString::fromLatin1(c.project));
            EXPECT_EQ(p.Value("FileBytes").toByteArray(), c.bytes);
            EXPECT_EQ(int(p.Value("Type").value<cloud::InsertImageFileType>()), c.type);
        }
        // The picked file is never written.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.bytes);
        // The indicator goes once the editor is open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !home->LoadingCanvasPage(); }, 3000));
    }
    // The types it opens were offered, projects first.
    EXPECT_EQ(picker->filters, QStringList(std::size(cases), QStringLiteral("Designs and pictures.kyx,.svg,.png,.jpg,.jpeg")));
}

TEST_F(HomePageOpen, FilesThatCannotBeOpenedGiveOneAlertAndLeaveTheHomePage) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* why;
    };
    const Case cases[] = {
        {"readme.txt", "plain words, no drawing", kNotKyx},
        {"empty.kyx", "", kNotKyx},
        {"future.kyx", QByteArray(kKyx).replace("version=\"1.0\"", "version=\"2.0\""),
         "File is a newer version of KYX which cannot be loaded"},
        {"cut-short.kyx", kKyx.left(kKyx.size() / 2), "Failed in OpenKYX - not valid xml."},
    };
    OpenHome();
    alertShot = QStringLiteral("home-06-open-alert");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QString::fromLatin1(c.name), c.bytes);
        const Outcome outcome = Open(path);
        EXPECT_EQ(outcome.result, OpenResult::error);
        EXPECT_EQ(outcome.alerts, QStringList{CannotOpenAlert(path, c.why)});
        EXPECT_EQ(harness->Navigation().CurrentPageName(), kHomePage);
        EXPECT_FALSE(home->LoadingCanvasPage());
    }
    // A file that went before it was read.
    const QString missing = harness->DataFolder() + "/picked/missing.kyx";
    const Outcome gone = Open(missing);
    EXPECT_EQ(gone.result, OpenResult::error);
    EXPECT_EQ(gone.alerts, QStringList{CannotOpenAlert(missing, "No such file or directory")});
    EXPECT_EQ(editorPage, nullptr);
}

// As Insert › From Device refuses them: the alert before any wizard, the home page stays.
TEST_F(HomePageOpen, DamagedPicturesAreRefusedBeforeTheEditor) {
    OpenHome();
    for (const testing_support::DamagedPicture& damaged : testing_support::DamagedPictures()) {
        SCOPED_TRACE(damaged.file);
        const Outcome outcome = Open(Write(QString::fromLatin1(damaged.file), damaged.bytes));
        EXPECT_EQ(outcome.result, OpenResult::error);
        EXPECT_EQ(outcome.alerts, QStringList{testing_support::kInsertRefusal});
        EXPECT_EQ(harness->Navigation().CurrentPageName(), kHomePage);
        EXPECT_FALSE(home->LoadingCanvasPage());
    }
    EXPECT_EQ(editorPage, nullptr);
}

// A picture that takes long to decode and a design that takes long to read:
// the work runs on a worker under the page's busy indicator, the window
// serves its events meanwhile, and the editor gets what was read.
TEST_F(HomePageOpen, BigFilesAreReadUnderTheBusyIndicatorWhileTheWindowAnswers) {
    constexpr int kRows = 2'000'000;
    constexpr int kPaths = 12000;
    const QByteArray tall = testing_support::TallGreyPng(kRows);
    const QByteArray many = testing_support::ManyPathsKyx(kPaths);
    const struct {
        const char* name;
        QByteArray bytes;
        std::function<void()> work; // what the open does with the bytes, run here to time it
    } cases[] = {
        {"tall.png", tall, [&] { (void)cloud::InsertablePicture::Read(tall, cloud::InsertImageFileType::JPG); }},
        {"many.kyx", many,
         [&] {
             std::istringstream stream(many.toStdString());
             (void)cloud::KyxReading::Read(stream);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenHome();
        const QString path = Write(QString::fromLatin1(c.name), c.bytes);
        const qint64 workMs = testing_support::MillisecondsOf(c.work);
        // Ticks while the indicator shows, and the longest the window was held.
        int busyTicks = 0;
        testing_support::WindowStallWatch watch([&] {
            const QQuickItem* overlay = harness->Find(QStringLiteral("loadingOverlay"));
            busyTicks += home->LoadingCanvasPage() && overlay && overlay->isVisible() ? 1 : 0;
            return true;
        });
        const Outcome outcome = Open(path);
        EXPECT_LT(watch.Stop(), workMs / 2) << "the work took " << workMs << " ms";
        EXPECT_EQ(outcome.result, OpenResult::ok);
        EXPECT_TRUE(outcome.alerts.isEmpty()) << outcome.alerts.join('\n').toStdString();
        EXPECT_GE(busyTicks, 5) << "the window served its timer under the busy indicator";
        ASSERT_TRUE(WaitForPage(kEditor));
        const shell::NavigationParameters& p = editorPage->lastParameters;
        if (QByteArray(c.name).endsWith(".png")) {
            EXPECT_EQ(p.GetValue<gfx::Image>("FileImage").height(), kRows) << "decoded once, on the worker";
        } else {
            const auto doc = p.Value("CraftingDocument").value<std::shared_ptr<document::ICraftingDocument>>();
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(doc->RootElement()->Children().size(), std::size_t(kPaths));
        }
    }
}

// A read slowed by the tests' own hook at a document's read (the wait looks at
// no cancel, as Qt's SVG reader would not): Cancel on the busy sign gives the
// open up at once, and what the read brings later opens nothing.
TEST_F(HomePageOpen, TheBusySignsCancelGivesTheOpenUpAndWhatWasReadOpensNothing) {
    OpenHome();
    const QString path = Write("slow.kyx", kKyx);
    qputenv("STITCHWORK_TEST_SLOW_READ_MS", "2500");
    struct Unset {
        ~Unset() { qunsetenv("STITCHWORK_TEST_SLOW_READ_MS"); }
    } unset;
    picker->answers.push_back(path);
    std::optional<OpenResult> result;
    home->Open().then([&](OpenResult r) { result = r; });
    QQuickItem* cancel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (cancel = harness->Find(QStringLiteral("loadingCancel"))) && cancel->isVisible(); }, 3000));
    harness->Settle();
    EXPECT_EQ(cancel->property("text").toString(), QStringLiteral("Cancel"));
    harness->Screenshot(QStringLiteral("home-open-busy-with-cancel"));
    harness->Click(cancel);
    EXPECT_FALSE(home->LoadingCanvasPage()) << "given up at once, not when the read ends";
    EXPECT_FALSE(harness->Find(QStringLiteral("loadingOverlay"))->isVisible());
    EXPECT_FALSE(result.has_value()) << "the read is still under way";
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 15000));
    EXPECT_EQ(*result, OpenResult::error);
    EXPECT_EQ(Alerts(300, {}, 0), QStringList());
    EXPECT_EQ(Pages(), (QStringList{"Start", kHomePage})) << "no editor opened on what was read";
    // The next open is not given up.
    qunsetenv("STITCHWORK_TEST_SLOW_READ_MS");
    EXPECT_EQ(Open(path).result, OpenResult::ok);
    EXPECT_TRUE(WaitForPage(kEditor));
}

// A design holding an SVG picture, its read slowed by the tests' hook and its
// picture's drawing by the drawing program's: once the open is given up and
// what was read is dropped, no drawing program is left running.
TEST_F(HomePageOpen, TheBusySignsCancelLeavesNoDrawingOfTheReadPictureRunning) {
    OpenHome();
    const QString path = Write("poppy.kyx", testing_support::HalfRedPictureDesign("Poppy"));
    const testing_support::DrawingProgramSetting slowRead("STITCHWORK_TEST_SLOW_READ_MS", "1500");
    const testing_support::DrawingProgramSetting slowDrawing("STITCHWORK_TEST_SVG_DRAW_DELAY_MS", "60000");
    const testing_support::DrawingLimits limits(std::chrono::milliseconds(120000), std::size_t(1) << 30);
    picker->answers.push_back(path);
    std::optional<editor::OpenResult> result;
    home->Open().then([&](editor::OpenResult r) { result = r; });
    QQuickItem* cancel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (cancel = harness->Find(QStringLiteral("loadingCancel"))) && cancel->isVisible(); }, 3000));
    harness->Settle();
    harness->Click(cancel);
    EXPECT_FALSE(home->LoadingCanvasPage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 15000));
    EXPECT_EQ(*result, editor::OpenResult::error);
    EXPECT_EQ(Pages(), (QStringList{"Start", kHomePage})) << "no editor opened on what was read";
    EXPECT_TRUE(QTest::qWaitFor([] { return testing_support::DrawingChildren(::getpid()).empty(); }, 2000))
        << "a drawing outlived the given-up open";
}

TEST_F(HomePageOpen, CancellingThePickerShowsNothing) {
    OpenHome();
    const Outcome outcome = Open(std::nullopt);
    EXPECT_EQ(outcome.result, OpenResult::error);
    EXPECT_TRUE(outcome.alerts.isEmpty());
    EXPECT_EQ(Pages(), (QStringList{"Start", kHomePage}));
}

TEST_F(HomePageOpen, AnOpenedProjectsColoursCountAsRecentlyUsed) {
    OpenHome();
    colours->AddColor({1, 2, 3});
    ASSERT_EQ(Open(Write("card.kyx", kKyx)).result, OpenResult::ok);
    const std::vector<shell::ColorRGB> expected{{0x10, 0x40, 0xa0}, {0xff, 0x80, 0x00}, {1, 2, 3}};
    EXPECT_EQ(colours->GetMostRecentColors(3), expected);
}

TEST_F(HomePageOpen, TheMenuEntryOpensThenShowsTheRecentFilesWhateverTheOutcome) {
    OpenHome();
    const int before = recentCount;
    const QString readme = Write("readme.txt", "words");
    picker->answers.push_back(readme);
    Press(QStringLiteral("Open"));
    EXPECT_EQ(Alerts(), QStringList{CannotOpenAlert(readme, kNotKyx)});
    EXPECT_TRUE(QTest::qWaitFor([&] { return recentCount == before + 1; }, 3000));
    EXPECT_EQ(harness->Navigation().CurrentPageName(), kHomePage);

    picker->answers.push_back(Write("Logo.png", testing_support::PngBytes()));
    Press(QStringLiteral("Open"));
    ASSERT_TRUE(WaitForPage(kEditor));
    EXPECT_EQ(editorPage->lastParameters.GetValue<QString>("SetNewProjectName"), "Logo");
}

} // namespace
