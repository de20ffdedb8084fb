// The editor page offscreen with the local store's real clipboard file: a
// copy and paste lands where it was copied, and clipboards that hold no
// design show their alert in the window and leave document and history alone.
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "cloud/store/RecentFilesService.h"
#include "core/SystemClock.h"
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/UndoRedoManager.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>

using testing_support::QuickHarness;

namespace {

std::shared_ptr<document::ICraftingDocument> ClipboardDesign() {
    std::istringstream stream(
        R"(<kyx version="1.0" width="200mm" height="150mm" viewBox="0 0 200 150" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path crafting-type="print" fill="#2060d0" stroke="none" material-color="#ffffff" d="M20 20 L80 20 L80 80 L20 80 Z" />)"
        R"(<path crafting-type="cut" fill="none" stroke="#000000" stroke-width="0.5" material-color="#ffffff" d="M120 40 L180 40 L150 110 Z" />)"
        "</kyx>");
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

std::string SavedKyx(document::ICraftingDocument& doc) { return document::ICraftingDocumentExtensions::SaveKYX(doc, false); }

class EditorClipboardTest : public ::testing::Test {
protected:
    EditorClipboardTest() {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(ClipboardDesign()));
        EXPECT_TRUE(harness.Navigate(QStringLiteral("CraftingMachineCanvasPage"), parameters).Success);
    }

    std::shared_ptr<cloud::RecentFilesService> store;
    QuickHarness harness{app::MakeNavigationTable(), [this](shell::ServiceRegistry& r, const QString& dataFolder) {
                             cloud::RecentFilesContext context;
                             context.rootFolder = dataFolder;
                             context.clock = std::make_shared<core::SystemClock>();
                             store = std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context);
                             r.addInstance<cloud::IRecentFilesService>(store);
                         }};

    editor::EditorCanvasItem* Canvas() { return qobject_cast<editor::EditorCanvasItem*>(harness.Find("CanvasView")); }
    editor::CraftingMachineCanvasPageViewModel* Vm() { return Canvas()->ViewModel(); }
    document::ICraftingDocument& Doc() { return *Vm()->CraftingDocument(); }
    void Shot(const QString& name) {
        editor::EditorCanvasItem* canvas = Canvas();
        EXPECT_TRUE(QTest::qWaitFor([canvas] { return canvas->LandedRenders() > 0 && !canvas->IsRendering(); }, 5000));
        harness.Screenshot(name);
    }
};

TEST_F(EditorClipboardTest, CutAndPasteBringTheElementBackWhereItWas) {
    Vm()->SetSelectedElement(Doc().RootElement()->Children()[0].get(), false);
    const gfx::Rect before =
        *document::CraftingExtensions::CalculateTotalTransformedBounds(Doc().SelectedObjects().toVector());
    Vm()->OnCutSelected();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().RootElement()->Children().size() == 1; }, 5000));
    Shot(QStringLiteral("clipboard-01-cut"));

    Vm()->OnPasteSelected();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().RootElement()->Children().size() == 2; }, 5000));
    const gfx::Rect pasted =
        *document::CraftingExtensions::CalculateTotalTransformedBounds(Doc().SelectedObjects().toVector());
    EXPECT_NEAR(pasted.left, before.left, 1e-3);
    EXPECT_NEAR(pasted.bottom, before.bottom, 1e-3);
    EXPECT_EQ(Doc().UndoRedoManager().UndoCount(), 2);
    EXPECT_TRUE(Canvas()->Controller().SelectionRectangle()) << "the pasted square is selected";
    Shot(QStringLiteral("clipboard-02-pasted"));
}

TEST_F(EditorClipboardTest, ClipboardsWithoutADesignShowTheirAlertAndChangeNothing) {
    document::CraftingDocument empty;
    empty.SetupEmptyDocument(100, 100);
    struct Row {
        const char* name;
        QString clipboard;
        QString message;
    };
    const Row rows[] = {
        {"text", QStringLiteral("a shopping list"), QStringLiteral("File is not in the KYX file format")},
        {"empty-design", QString::fromStdString(SavedKyx(empty)), QStringLiteral("Cannot load KYX file data")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile file(harness.DataFolder() + QStringLiteral("/AppClipData.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.clipboard.toUtf8());
        file.close();
        const std::string before = SavedKyx(Doc());

        Vm()->OnPasteSelected();
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find("alertMessage") != nullptr; }, 5000));
        harness.Settle();
        harness.Screenshot(QStringLiteral("clipboard-alert-%1").arg(QString::fromLatin1(row.name)));
        EXPECT_EQ(harness.Find("alertTitle")->property("text").toString(), QStringLiteral("Open KYX Error"));
        EXPECT_EQ(harness.Find("alertMessage")->property("text").toString(), row.message);
        EXPECT_EQ(harness.Find("alertCancel")->property("text").toString(), QStringLiteral("OK"));
        harness.Click(harness.Find("alertCancel"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find("alertMessage") == nullptr; }, 5000));

        EXPECT_EQ(SavedKyx(Doc()), before);
        EXPECT_EQ(Doc().UndoRedoManager().UndoCount(), 0);
    }
}

} // namespace
