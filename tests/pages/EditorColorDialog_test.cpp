// A colour swatch of the editor's panels over the real editor view model and
// the real window pointer listener: right clicks stop opening the context menu
// while the colour dialog is open and open it again afterwards; an editor
// that was not listening is left as it was.
#include "ColorPickerDialogStandIn.h"
#include "ControlFixture.h"

#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/dialogs/DialogService.h"
#include "shell/events/EventAggregator.h"
#include "shell/navigation/WindowServices.h"
#include "shell/platform/DesktopWindowServices.h"
#include "shell/platform/WindowPointerListenerService.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using testing_support::ControlFixture;

namespace {

shell::NavigationTable ColorDialog() {
    shell::NavigationTable table;
    table.dialog(QStringLiteral("ColorPickerDialog"), QStringLiteral("Stitchwork.TestPages"),
                 QStringLiteral("TestColorPickerDialog"),
                 [](shell::ServiceRegistry&) { return std::make_unique<ColorPickerDialogStandIn>(); });
    return table;
}

void Register(shell::ServiceRegistry& r, const QString&) {
    r.addSingleton<shell::EventAggregator>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
}

class EditorColorDialogTest : public ::testing::Test {
protected:
    EditorColorDialogTest() {
        editor::EditorServices services;
        services.pointer = fixture.Harness().Registry().resolve<shell::IWindowPointerListenerService>();
        services.events = fixture.Harness().Registry().resolve<shell::EventAggregator>();
        vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
        picker = fixture.Show(QStringLiteral("ColorPicker { x: 40; y: 40; width: 96; height: 48; color: \"#ff336699\" }"));
        if (picker)
            picker->setProperty("editorShortcuts", QVariant::fromValue<QObject*>(vm.get()));
    }

    shell::DialogService& Dialogs() { return fixture.Harness().Services().Dialogs(); }
    QObject* Menu() { return fixture.Harness().Services().Desktop().Pointer().ContextMenu(); }
    // A right click away from the swatch: whether a context menu opened.
    bool RightClickOpensMenu() {
        QTest::mouseClick(&fixture.Harness().Window(), Qt::RightButton, Qt::NoModifier, {500, 400});
        fixture.Harness().Settle();
        QObject* menu = Menu();
        const bool opened = menu && menu->property("opened").toBool();
        if (opened) {
            QMetaObject::invokeMethod(menu, "close");
            EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->property("opened").toBool(); }, 2000));
            fixture.Harness().Settle();
        }
        return opened;
    }
    void OpenDialog() {
        QTest::qWait(1100); // past the double-tap guard of an earlier tap
        fixture.Harness().Click(picker);
        ASSERT_EQ(Dialogs().OpenDialogs().size(), 1);
    }
    void Answer(const char* button) {
        fixture.Harness().Click(fixture.Find(QString::fromLatin1(button)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Dialogs().OpenDialogs().isEmpty(); }, 5000));
        fixture.Harness().Settle();
    }

    ControlFixture fixture{{640, 480}, ColorDialog(), Register};
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> vm;
    QQuickItem* picker = nullptr;
};

} // namespace

TEST_F(EditorColorDialogTest, RightClickRestsWhileTheDialogIsOpenAndComesBack) {
    ASSERT_NE(picker, nullptr);
    vm->Toolbars()->SubscribeRightClick();
    vm->Toolbars()->SubscribeRightClick(); // once subscribed, once listening
    ASSERT_TRUE(RightClickOpensMenu());

    for (const char* button : {"pickRed", "cancel"}) {
        SCOPED_TRACE(button);
        OpenDialog();
        EXPECT_FALSE(vm->Toolbars()->IsRightClickSubscribed());
        fixture.Screenshot(QStringLiteral("editor-color-dialog"));
        Answer(button);
        EXPECT_TRUE(vm->Toolbars()->IsRightClickSubscribed());
        EXPECT_TRUE(RightClickOpensMenu());
    }

    // Unsubscribed twice: nothing listens, and a dialog does not turn it on.
    vm->Toolbars()->UnSubscribeRightClick();
    vm->Toolbars()->UnSubscribeRightClick();
    EXPECT_FALSE(RightClickOpensMenu());
    OpenDialog();
    Answer("confirm");
    EXPECT_FALSE(vm->Toolbars()->IsRightClickSubscribed());
    EXPECT_FALSE(RightClickOpensMenu());
}
