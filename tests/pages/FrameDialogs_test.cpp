// The colour picker, save-changes, close-warning and blade-error dialogs as the
// application registers them, over a page in a real offscreen window: each in
// both themes at two window sizes (screenshots), the panels keeping the colour
// they opened with, no warning without a view model, and the colour picker
// reached from a colour swatch of the editor's path panel.
#include "EditorPageFixture.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "document/ICraftingDocumentPathElement.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/dialogs/DialogService.h"
#include "shell/events/EventAggregator.h"
#include "shell/theme/AppTheme.h"

#include <QQmlComponent>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

namespace {

using testing_support::QuickHarness;

const char* const kDialogs[] = {"ColorPickerDialog", "CloseDocumentModal", "CraftProjectCloseModal",
                                "BladeErrorModal"};

void Register(shell::ServiceRegistry& r, const QString&) {
    r.addSingleton<shell::EventAggregator>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
    r.addSingleton<shell::ICraftingLastUsedColors, shell::CraftingLastUsedColors>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::CraftingLastUsedColors>(); });
}

// The application's rows of the four dialogs, or the same layouts without view models.
shell::NavigationTable Table(bool withViewModels) {
    const shell::NavigationTable app = app::MakeNavigationTable();
    shell::NavigationTable table;
    table.page("Plain", QStringLiteral("Stitchwork.TestPages"), QStringLiteral("PlainPage"));
    for (const char* name : kDialogs) {
        const auto* row = app.findDialog(QString::fromLatin1(name));
        EXPECT_NE(row, nullptr) << name;
        if (row)
            table.dialog(row->name, row->module, row->type, withViewModels ? row->makeViewModel : nullptr);
    }
    return table;
}

class FrameDialogsTest : public ::testing::Test {
protected:
    shell::DialogService& Dialogs() { return harness.Services().Dialogs(); }
    QQuickItem* Open(const char* name) {
        Dialogs().ShowDialogAsync(QString::fromLatin1(name));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().size() == 1; }, 5000)) << name;
        harness.Settle();
        return Dialogs().TopView();
    }
    void CloseAll() {
        Dialogs().DismissAll();
        harness.Settle();
    }

    QuickHarness harness{Table(true), Register};
};

TEST_F(FrameDialogsTest, EachDialogInBothThemesAtTwoWindowSizes) {
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    struct Look {
        shell::AppTheme theme;
        const char* themeName;
        QSize window;
    };
    const Look looks[] = {{shell::AppTheme::Light, "light", {1280, 800}},
                          {shell::AppTheme::Light, "light", {800, 600}},
                          {shell::AppTheme::Dark, "dark", {1280, 800}},
                          {shell::AppTheme::Dark, "dark", {800, 600}}};
    for (const Look& look : looks) {
        harness.SetTheme(look.theme);
        harness.Resize(look.window);
        for (const char* name : kDialogs) {
            SCOPED_TRACE(std::string(name) + " " + look.themeName + " " + std::to_string(look.window.width()));
            QQuickItem* view = Open(name);
            ASSERT_NE(view, nullptr);
            // Whole, centred and clear of the window's edges.
            const QRectF shown(view->position(), view->size());
            EXPECT_GT(shown.width(), 200);
            EXPECT_GT(shown.height(), 150);
            EXPECT_TRUE(QRectF(QPointF(24, 24), QSizeF(look.window) - QSizeF(48, 48)).contains(shown))
                << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
            EXPECT_NEAR(shown.center().x(), look.window.width() / 2.0, 1);
            if (QString(name) == "ColorPickerDialog") {
                EXPECT_EQ(shown.height(), std::min(691, look.window.height() - 120));
            }
            harness.Screenshot(QStringLiteral("frame-dialog-%1-%2-%3")
                                   .arg(QString::fromLatin1(name), QString::fromLatin1(look.themeName))
                                   .arg(look.window.width()));
            CloseAll();
        }
    }
    harness.SetTheme(shell::AppTheme::Light);
}

TEST_F(FrameDialogsTest, TheQuestionsKeepThePanelColourTheyOpenedWith) {
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    harness.SetTheme(shell::AppTheme::Light);
    for (const char* name : {"CloseDocumentModal", "CraftProjectCloseModal", "BladeErrorModal"}) {
        SCOPED_TRACE(name);
        QQuickItem* view = Open(name);
        ASSERT_NE(view, nullptr);
        const QColor opened = view->property("backgroundColor").value<QColor>();
        harness.SetTheme(shell::AppTheme::Dark);
        EXPECT_EQ(view->property("backgroundColor").value<QColor>(), opened);
        // A tap beside these dialogs leaves them open.
        harness.ClickAt({8, 8});
        harness.Settle();
        EXPECT_EQ(Dialogs().OpenDialogs(), QStringList{QString::fromLatin1(name)});
        CloseAll();
        harness.SetTheme(shell::AppTheme::Light);
    }
}

TEST(FrameDialogsWithoutViewModels, ShowWithoutAnyWarning) {
    QuickHarness harness{Table(true), Register};
    ASSERT_TRUE(harness.Navigate("/Plain").Success);
    for (const char* name : kDialogs) {
        SCOPED_TRACE(name);
        QQmlComponent component(&harness.Engine());
        component.setData(QByteArray("import Stitchwork.Pages\n") + name + " {}", {});
        std::unique_ptr<QObject> made(component.createWithInitialProperties(
            {{QStringLiteral("vm"), QVariant::fromValue<QObject*>(nullptr)}}));
        auto* view = qobject_cast<QQuickItem*>(made.get());
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        view->setParentItem(harness.Window().contentItem());
        harness.Settle();
        // Pressing its buttons does nothing.
        for (const char* button : {"colorPickerOk", "colorPickerCancel", "hslVisibility", "closeDocumentSave",
                                   "closeProjectYes", "bladeErrorOk"}) {
            if (QQuickItem* item = harness.Find(QString::fromLatin1(button), view))
                harness.Click(item);
        }
        view->setParentItem(nullptr);
        made.reset();
        harness.Settle();
    }
    EXPECT_TRUE(harness.QmlWarnings().isEmpty()) << harness.QmlWarnings().join('\n').toStdString();
}

// The colour picker's road: a colour swatch of the path panel on the editor page.
class EditorColourRoad : public testing_support::EditorPageTest {
protected:
    EditorColourRoad() : EditorPageTest(Register) {}
};

TEST_F(EditorColourRoad, TheMaterialSwatchOpensTheColourPickerAndTakesItsAnswer) {
    Open(testing_support::KyxDesign(
        R"(<path crafting-type="cut" fill="none" stroke="#000000" stroke-width="0.5" material-color="#d04040" name="Leaf" d="M20 20 L80 20 L80 80 L20 80 Z" />)",
        200, 150));
    document::ICraftingDocumentElement* element = Doc().RootElement()->Children()[0].get();
    auto* leaf = dynamic_cast<document::ICraftingDocumentPathElement*>(element);
    ASSERT_NE(leaf, nullptr);
    Vm()->SetSelectedElement(element, false);
    ASSERT_TRUE(OpenRightPanelPage("EditButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("cutMaterialColor"); }, 5000));
    harness.Settle();
    QTest::qWait(1100); // past the shared double-tap guard
    harness.Click(harness.Find("cutMaterialColor"));
    auto& dialogs = harness.Services().Dialogs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs() == QStringList{"ColorPickerDialog"}; }, 5000));
    harness.Settle();
    EXPECT_EQ(harness.Find("colorPreview")->property("color").value<QColor>(), QColor(0xd0, 0x40, 0x40));
    harness.Click(harness.Find("swatch26")); // #3F48CC
    Shot(QStringLiteral("frame-dialog-colour-from-path-panel"));
    harness.Click(harness.Find("colorPickerOk"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.OpenDialogs().isEmpty(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 1; }, 5000));
    // The edit replaced the element: read it anew.
    leaf = dynamic_cast<document::ICraftingDocumentPathElement*>(Doc().RootElement()->Children()[0].get());
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->MaterialColor(), (document::CraftingDocumentRGB{0x3F, 0x48, 0xCC}));
}

} // namespace
