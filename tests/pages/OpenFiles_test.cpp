// Opening files into the editor through the real navigation service, with
// recording pages in place of the editor and home page and the real alert
// answered by the test: kyx documents as new projects or inserted into the
// open design, the failure alerts, and SVG and image bytes handed on.
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "WaitTask.h"

#include "cloud/files/EditorInsertMode.h"
#include "cloud/files/InsertImageFileType.h"
#include "cloud/files/OpenFileService.h"
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/UndoRedoManager.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "shell/II18n.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/dialogs/IPageDialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <sstream>
#include "TestPaths.h"

#include "TestPagesPlugin.h"

namespace {

using cloud::EditorInsertMode;
using cloud::InsertImageFileType;
using cloud::OpenFileService;
using document::CraftingDocumentRGB;
using DocumentPtr = std::shared_ptr<document::ICraftingDocument>;
using testing_support::QuickHarness;

const QString probes = QStringLiteral("Stitchwork.TestPages");

std::string Kyx(float width, float height, std::vector<CraftingDocumentRGB> colors) {
    document::CraftingDocument doc;
    doc.SetupEmptyDocument(width, height);
    float x = 5;
    for (const CraftingDocumentRGB color : colors) {
        const std::string data = "M" + std::to_string(x) + " 5 l10 0 l0 10 Z";
        doc.AddPath(data, color, document::FillRule::nonzero, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        dynamic_cast<document::ICraftingDocumentPathElement&>(*doc.RootElement()->Children().back())
            .SetMaterialColor(color);
        x += 20;
    }
    return document::ICraftingDocumentExtensions::SaveKYX(doc, false);
}

std::string WithVersion(std::string kyx, const std::string& version) {
    const auto at = kyx.find("version=\"1.0\"");
    return kyx.replace(at, 13, "version=\"" + version + "\"");
}

class OpenFilesTest : public ::testing::Test {
protected:
    OpenFilesTest() {
        EditorInsertMode::Clear();
        EXPECT_TRUE(harness.Navigate("/NavigationPage/Start").Success);
    }
    ~OpenFilesTest() override { EditorInsertMode::Clear(); }

    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        for (const char* name : {"Start", "CraftingMachineHomePage", "CraftingMachineCanvasPage"})
            table.page(name, probes, "ProbePage", [this, name](shell::ServiceRegistry&) {
                auto probe = std::make_unique<testpages::ProbeViewModel>(QString::fromLatin1(name), log);
                latest[QString::fromLatin1(name)] = probe.get();
                return probe;
            });
        table.navigationContainer();
        return table;
    }

    OpenFileService Service() {
        return OpenFileService(harness.Registry().resolve<shell::INavigationService>(),
                               harness.Registry().resolve<shell::IPageDialogService>(), colors,
                               harness.Registry().resolve<shell::II18n>());
    }

    // Runs an open that shows an alert, closes the alert with its one button
    // and returns the title, message and button texts.
    QStringList RunAnsweringAlert(QCoro::Task<> task) {
        bool done = false;
        std::exception_ptr failure;
        [](QCoro::Task<> t, bool& d, std::exception_ptr& f) -> QCoro::Task<> {
            try {
                co_await std::move(t);
            } catch (...) {
                f = std::current_exception();
            }
            d = true;
        }(std::move(task), done, failure);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done || harness.Find("alertMessage"); }, 10000));
        if (done) {
            ADD_FAILURE() << "no alert";
            return {};
        }
        harness.Settle();
        harness.Screenshot(QStringLiteral("open-files-alert-%1").arg(++alerts));
        QStringList texts{harness.Find("alertTitle")->property("text").toString(),
                          harness.Find("alertMessage")->property("text").toString(),
                          harness.Find("alertCancel")->property("text").toString()};
        harness.Click(harness.Find("alertCancel"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        EXPECT_FALSE(failure);
        return texts;
    }

    shell::NavigationParameters Parameters(const QString& page) {
        return latest[page] ? latest[page]->lastParameters : shell::NavigationParameters{};
    }

    int alerts = 0;
    QStringList log;
    QHash<QString, QPointer<testpages::ProbeViewModel>> latest;
    std::shared_ptr<shell::CraftingLastUsedColors> colors = std::make_shared<shell::CraftingLastUsedColors>();
    QuickHarness harness{MakeTable()};
};

TEST_F(OpenFilesTest, AKyxFileOpensAsANewProjectAndRecordsItsColours) {
    std::istringstream stream(Kyx(120, 80, {{200, 10, 10}, {10, 200, 10}, {200, 10, 10}}));
    testing_support::Wait(Service().OpenKYXInCanvas(stream, "Card", "/Cards"));
    harness.Settle();
    EXPECT_EQ(harness.Navigation().CurrentPageName(), "CraftingMachineCanvasPage");
    const auto p = Parameters("CraftingMachineCanvasPage");
    EXPECT_EQ(p.GetValue<QString>("SetNewProjectName"), "Card");
    EXPECT_EQ(p.GetValue<QString>("FolderPath"), "/Cards");
    EXPECT_FALSE(p.ContainsKey("DontHookLarkspurMessagesInCraftingMachineHome"));
    const auto opened = p.GetValue<DocumentPtr>("CraftingDocument");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->WidthInMm(), 120);
    EXPECT_EQ(opened->RootElement()->Children().size(), 3u);
    // Each path counts once, so red (used twice) was added last.
    EXPECT_EQ(colors->GetMostRecentColors(6), (std::vector<shell::ColorRGB>{{200, 10, 10}, {10, 200, 10}}));
    harness.Screenshot("open-files-new-project");
}

TEST_F(OpenFilesTest, TheHomeAndEditorPathAsksTheHomePageNotToHookPushedDesigns) {
    const std::string kyx = Kyx(100, 100, {{1, 2, 3}});
    const QString targets[] = {"/NavigationPage/CraftingMachineHomePage/CraftingMachineCanvasPage",
                               "CraftingMachineCanvasPage"};
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        std::istringstream stream(kyx);
        testing_support::Wait(Service().OpenKYX(target, stream, "P", ""));
        harness.Settle();
        EXPECT_EQ(harness.Navigation().CurrentPageName(), "CraftingMachineCanvasPage");
        const auto p = Parameters("CraftingMachineCanvasPage");
        EXPECT_EQ(p.ContainsKey("DontHookLarkspurMessagesInCraftingMachineHome"), target.startsWith('/'));
        if (target.startsWith('/')) {
            EXPECT_TRUE(p.GetValue<bool>("DontHookLarkspurMessagesInCraftingMachineHome"));
            EXPECT_TRUE(Parameters("CraftingMachineHomePage").ContainsKey("DontHookLarkspurMessagesInCraftingMachineHome"));
        }
    }
}

TEST_F(OpenFilesTest, FilesThatAreNotReadableKyxShowTheirAlertAndNavigateNowhere) {
    const std::string good = Kyx(100, 100, {{1, 2, 3}});
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"an SVG", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>",
         "X cannot be opened: it is not a kyx file"},
        {"plain text", "hello", "X cannot be opened: it is not a kyx file"},
        {"a newer version", WithVersion(good, "2"),
         "X cannot be opened: File is a newer version of KYX which cannot be loaded"},
        // The reader's own words, as every road says them.
        {"a bad size", "<kyx version=\"1.0\" width=\"wide\" height=\"1mm\"/>",
         "X cannot be opened: Failed in OpenKYX - bad kyx structure - missing or bad kyx.width"},
        {"no version", "<kyx width=\"10mm\" height=\"10mm\"/>",
         "X cannot be opened: Failed in OpenKYX - bad kyx structure - missing kyx.version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream stream(c.bytes);
        auto service = Service();
        const QStringList alert = RunAnsweringAlert(service.OpenKYXInCanvas(stream, "X", ""));
        EXPECT_EQ(alert, QStringList({"Open KYX Error", c.message, "OK"}));
        harness.Settle();
        EXPECT_EQ(harness.Navigation().CurrentPageName(), "Start");
    }
    EXPECT_TRUE(colors->GetMostRecentColors(1).empty());
}

TEST_F(OpenFilesTest, InsertModeInsertsAtTheSourceCentreWithOneUndoStateAndClearsItself) {
    auto target = std::make_shared<document::CraftingDocument>();
    target->SetupEmptyDocument(300, 300);
    target->AddPath("M0 0 l1 0 l0 1 Z", CraftingDocumentRGB{9, 9, 9}, document::FillRule::nonzero, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt);
    const int undoBefore = target->UndoRedoManager().UndoCount();
    EditorInsertMode::IsFromCanvasPage = true;
    EditorInsertMode::CraftingDocuments = target;

    std::istringstream stream(Kyx(100, 50, {{200, 10, 10}, {10, 10, 200}}));
    testing_support::Wait(Service().OpenKYXInCanvas(stream, "Inserted", "/Elsewhere"));
    harness.Settle();
    EXPECT_EQ(harness.Navigation().CurrentPageName(), "CraftingMachineCanvasPage");
    const auto p = Parameters("CraftingMachineCanvasPage");
    EXPECT_EQ(p.Count(), 2) << "the project keeps its name and folder";
    EXPECT_EQ(p.GetValue<DocumentPtr>("CraftingDocument"), target);
    EXPECT_TRUE(p.ContainsKey(QStringLiteral("InsertedCraftingDocument"))) << "what came in, for its notices";
    ASSERT_EQ(target->RootElement()->Children().size(), 2u);
    document::ICraftingDocumentElement* inserted = target->RootElement()->Children().back().get();
    EXPECT_EQ(inserted->Children().size(), 2u) << "the two paths, grouped";
    // From the source centre (50, 25) to the target's (150, 150): the paths spanned 5..35 x 5..15.
    const std::vector<document::ICraftingDocumentElement*> leaves =
        document::CraftingExtensions::GetLeafNodes(inserted).toVector();
    const auto bounds = document::CraftingExtensions::CalculateTotalTransformedBounds(leaves);
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->left, 105, 0.01);
    EXPECT_NEAR(bounds->top, 130, 0.01);
    EXPECT_NEAR(bounds->right, 135, 0.01);
    EXPECT_EQ(target->UndoRedoManager().UndoCount(), undoBefore + 1);
    EXPECT_FALSE(EditorInsertMode::IsFromCanvasPage);
    EXPECT_FALSE(EditorInsertMode::CraftingDocuments);
    // Opened paths count once, the selected inserted ones again: blue was added last.
    const auto recent = colors->GetMostRecentColors(6);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0], (shell::ColorRGB{10, 10, 200}));

    // An empty document inserts nothing but still records an undo state.
    EditorInsertMode::IsFromCanvasPage = true;
    EditorInsertMode::CraftingDocuments = target;
    std::istringstream empty(Kyx(100, 50, {}));
    testing_support::Wait(Service().OpenKYXInCanvas(empty, "Empty", ""));
    EXPECT_EQ(target->RootElement()->Children().size(), 2u);
    EXPECT_EQ(target->UndoRedoManager().UndoCount(), undoBefore + 2);
    EXPECT_FALSE(EditorInsertMode::IsFromCanvasPage);
}

TEST_F(OpenFilesTest, AFailedOpenInInsertModeAlsoLeavesInsertMode) {
    auto target = std::make_shared<document::CraftingDocument>();
    target->SetupEmptyDocument(300, 300);
    for (const std::string& bytes : {std::string("<svg/>"), WithVersion(Kyx(10, 10, {{1, 1, 1}}), "3")}) {
        EditorInsertMode::IsFromCanvasPage = true;
        EditorInsertMode::CraftingDocuments = target;
        std::istringstream stream(bytes);
        auto service = Service();
        EXPECT_EQ(RunAnsweringAlert(service.OpenKYXInCanvas(stream, "X", "")).size(), 3);
        EXPECT_FALSE(EditorInsertMode::IsFromCanvasPage);
        EXPECT_FALSE(EditorInsertMode::CraftingDocuments);
    }
    EXPECT_TRUE(target->RootElement()->Children().empty());
    EXPECT_EQ(target->UndoRedoManager().UndoCount(), 0);
    // The next kyx opened is a new project, not an insertion.
    std::istringstream stream(Kyx(50, 50, {{1, 2, 3}}));
    testing_support::Wait(Service().OpenKYXInCanvas(stream, "Next", ""));
    harness.Settle();
    EXPECT_EQ(Parameters("CraftingMachineCanvasPage").GetValue<QString>("SetNewProjectName"), "Next");
}

TEST_F(OpenFilesTest, SvgAndImageBytesGoToTheEditorWithTheirType) {
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg'/>";
    QByteArray png;
    {
        QFile file(testing_support::TestDataPath(QStringLiteral("/document/images/picture-100x50.png")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        png = file.readAll();
    }
    const struct {
        const char* name;
        std::function<QCoro::Task<bool>(OpenFileService&)> open;
        QByteArray bytes;
        InsertImageFileType type;
    } cases[] = {
        {"svg bytes", [&](OpenFileService& s) { return s.OpenSvgInCanvas(svg, "shape.svg"); }, svg, InsertImageFileType::SVG},
        {"png bytes pass as JPG", [&](OpenFileService& s) { return s.OpenImageInCanvas(png, "photo.png"); }, png,
         InsertImageFileType::JPG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(harness.Navigate("/NavigationPage/Start").Success);
        auto service = Service();
        EXPECT_TRUE(testing_support::Wait(c.open(service)));
        harness.Settle();
        EXPECT_EQ(harness.Navigation().CurrentPageName(), "CraftingMachineCanvasPage");
        const auto p = Parameters("CraftingMachineCanvasPage");
        EXPECT_TRUE(p.GetValue<bool>("ShouldOpenFile"));
        EXPECT_EQ(p.GetValue<QString>("FileName"), p.GetValue<QString>("SetNewProjectName"));
        EXPECT_EQ(p.GetValue<QByteArray>("FileBytes"), c.bytes);
        EXPECT_EQ(p.Value("Type").value<InsertImageFileType>(), c.type);
    }

    // An image always goes to the editor, whatever the target says.
    ASSERT_TRUE(harness.Navigate("/NavigationPage/Start").Success);
    testing_support::Wait(Service().OpenImage("CraftingMachineHomePage", png, "photo.png"));
    harness.Settle();
    EXPECT_EQ(harness.Navigation().CurrentPageName(), "CraftingMachineCanvasPage");
}

TEST_F(OpenFilesTest, StreamFormsTakeTheBytesFromTheCurrentPosition) {
    std::istringstream stream("HEADER<svg xmlns='http://www.w3.org/2000/svg'/>");
    stream.seekg(6);
    EXPECT_TRUE(testing_support::Wait(Service().OpenSvgInCanvas(stream, "s.svg")));
    harness.Settle();
    EXPECT_EQ(Parameters("CraftingMachineCanvasPage").GetValue<QByteArray>("FileBytes"),
              "<svg xmlns='http://www.w3.org/2000/svg'/>");
}

// Descriptors of this process open on the file; a count of all descriptors
// would also see those other threads open meanwhile.
int DescriptorsOn(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir fds("/proc/self/fd");
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target) ++count;
    return count;
}

TEST_F(OpenFilesTest, ThePathFormClosesItsFileAlsoWhenTheDocumentDoesNotRead) {
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.kyx");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(WithVersion(Kyx(10, 10, {{1, 1, 1}}), "9")));
    }
    auto service = Service();
    EXPECT_EQ(RunAnsweringAlert(service.OpenKYXInCanvas(broken, "B", "")).value(1),
              "B cannot be opened: File is a newer version of KYX which cannot be loaded");
    EXPECT_EQ(DescriptorsOn(broken), 0);
    EXPECT_THROW(testing_support::Wait(Service().OpenKYXInCanvas(dir.filePath("missing.kyx"), "M", "")),
                 std::exception);
    EXPECT_EQ(DescriptorsOn(broken), 0);
}

} // namespace
