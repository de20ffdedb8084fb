#pragma once
// The editor page offscreen on a small design: navigation with the design,
// the canvas and its view model, waiting until the canvas shows it all, and
// what panel tests read off the page.
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "document/CraftingDocument.h"
#include "document/UndoRedoManager.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace testing_support {

// A design read from kyx text: these elements on a sheet of the given size in millimetres.
inline std::shared_ptr<document::ICraftingDocument> KyxDesign(const std::string& elements, int widthMm = 300,
                                                              int heightMm = 200) {
    const std::string w = std::to_string(widthMm), h = std::to_string(heightMm);
    std::istringstream stream("<kyx version=\"1.0\" width=\"" + w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w +
                              " " + h + "\" xmlns=\"http://www.w3.org/2000/svg\">" + elements + "</kyx>");
    auto doc = std::make_shared<document::CraftingDocument>();
    doc->OpenKYX(stream);
    return doc;
}

class EditorPageTest : public ::testing::Test {
protected:
    explicit EditorPageTest(QuickHarness::Registrations extra = {},
                            shell::NavigationTable table = app::MakeNavigationTable())
        : harness(std::move(table), std::move(extra)) {}

    // Opens the editor on the design and waits for its first full frame.
    void Open(std::shared_ptr<document::ICraftingDocument> design) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(std::move(design)));
        ASSERT_TRUE(harness.Navigate(QStringLiteral("CraftingMachineCanvasPage"), parameters).Success);
        ASSERT_TRUE(Canvas());
        Settle();
    }
    editor::EditorCanvasItem* Canvas() { return qobject_cast<editor::EditorCanvasItem*>(harness.Find("CanvasView")); }
    editor::CraftingMachineCanvasPageViewModel* Vm() { return Canvas() ? Canvas()->ViewModel() : nullptr; }
    document::ICraftingDocument& Doc() { return *Vm()->CraftingDocument(); }
    // Until every visible tile is current and shown, and the ring is drawn.
    void Settle() {
        editor::EditorCanvasItem* canvas = Canvas();
        EXPECT_TRUE(QTest::qWaitFor(
            [canvas] { return canvas->LandedRenders() > 0 && !canvas->IsRendering() && canvas->Renderer().Idle(); },
            30000));
    }

    int Undos() { return Doc().UndoRedoManager().UndoCount(); }
    static bool Shown(const QQuickItem* item) { return item && item->isVisible(); }
    bool Shown(const char* objectName) const { return Shown(harness.Find(QString::fromLatin1(objectName))); }
    QString TextOf(const char* objectName) const {
        return harness.Find(QString::fromLatin1(objectName))->property("text").toString();
    }
    // Saves the page once the canvas and the window have settled.
    void Shot(const QString& name) {
        Settle();
        harness.Settle();
        harness.Screenshot(name);
    }

    QuickHarness harness;
};

} // namespace testing_support
