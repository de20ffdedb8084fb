// Damaged designs opened from Home › From Device, clicked in the real home
// page with the application's editor behind it: each is refused with the
// open alert, or the editor opens on it, its canvas draws it on the drawing
// threads, all of it can be selected and the program carries on.
#include "DamagedDesigns.h"
#include "HomePageTestSupport.h"
#include "OpenFaults.h"

#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include <gtest/gtest.h>

namespace {


class DamagedDesignsFromDevice : public ::testing::Test, public HomePageFixture {
public:
    DamagedDesignsFromDevice() : HomePageFixture({1280, 800}, {}, UnitsDialog::StandIn, Editor::App) {
        // The editor's first arrival would show the help information once per installation.
        Preferences().Set(QStringLiteral("HelpInfoPopupShown"), true);
    }
    editor::EditorCanvasItem* Canvas() const {
        return qobject_cast<editor::EditorCanvasItem*>(harness->Find(QStringLiteral("CanvasView")));
    }
};

TEST_F(DamagedDesignsFromDevice, EachIsRefusedWithTheOpenAlertOrOpensAndIsDrawn) {
    EXPECT_EQ(testing_support::DamagedDesignsMissingFromTheTable(), QStringList());
    for (const testing_support::DamagedDesign& design : testing_support::DamagedDesigns()) {
        SCOPED_TRACE(design.file);
        ASSERT_NE(OpenHome(), nullptr);
        picker->answers.push_back(testing_support::DamagedDesignPath(design));
        Press(QStringLiteral("Open"));
        if (design.refusal) {
            // The reader's words, as a file named on the command line is refused.
            EXPECT_EQ(Alerts(), QStringList{QStringLiteral("Open KYX Error|%1 cannot be opened: %2|OK")
                                                .arg(testing_support::DamagedDesignPath(design),
                                                     QString::fromLatin1(design.refusal))});
            EXPECT_EQ(harness->Navigation().CurrentPageName(), kHomePage);
            continue;
        }
        ASSERT_TRUE(WaitForPage(kEditor, 15000));
        editor::EditorCanvasItem* canvas = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (canvas = Canvas()) != nullptr; }, 10000));
        // Every visible tile drawn and shown, nothing left to draw.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return canvas->LandedRenders() > 0 && !canvas->IsRendering() && canvas->Renderer().Idle(); }, 30000));
        // All of it selected: its box, handles and sizes shown.
        harness->Click(harness->Find(QStringLiteral("bar_SelectAll")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas->IsRendering() && canvas->Renderer().Idle(); }, 30000));
        harness->Settle();
        harness->Screenshot(QStringLiteral("damaged-design-") + QFileInfo(QString::fromLatin1(design.file)).completeBaseName());
        EXPECT_FALSE(canvas->ViewModel()->CraftingDocument()->Elements().toVector().empty());
        EXPECT_EQ(harness->Navigation().CurrentPageName(), kEditor);
        EXPECT_EQ(Alerts(300, {}, 0), QStringList());
    }
}

// A design that does not open from Home's From Device is said as every road
// says it: the file and why, in the reader's words where it has them.
TEST_F(DamagedDesignsFromDevice, ADesignThatDoesNotOpenIsNamedWithWhy) {
    QTemporaryDir dir;
    struct Row {
        std::string fault;
        QString path;
        QString why;
    };
    std::vector<Row> rows;
    for (const testing_support::OpenFault& fault : testing_support::OpenFaults()) {
        const QString path = dir.filePath(QString::fromLatin1(fault.fault).replace(u' ', u'-') + ".kyx");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(fault.bytes) == fault.bytes.size());
        rows.push_back({fault.fault, path, QString::fromLatin1(fault.why)});
    }
    const QString folder = dir.filePath(QStringLiteral("a-folder.kyx"));
    ASSERT_TRUE(QDir().mkpath(folder));
    rows.push_back({"a folder", folder, QStringLiteral("it is a folder")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fault);
        ASSERT_NE(OpenHome(), nullptr);
        picker->answers.push_back(row.path);
        Press(QStringLiteral("Open"));
        const QStringList alerts = Alerts();
        EXPECT_EQ(alerts, QStringList{QStringLiteral("Open KYX Error|%1 cannot be opened: %2|OK").arg(row.path, row.why)})
            << alerts.join(u'\n').toStdString();
        EXPECT_EQ(harness->Navigation().CurrentPageName(), kHomePage);
    }
}

} // namespace
