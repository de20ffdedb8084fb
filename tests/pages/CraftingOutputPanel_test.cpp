// The right panel's output page on the editor offscreen: the saved machines
// it offers, a choice in its picker, the pages its buttons open, Send against
// a simulated cutter over loopback (block 127.9.170) and the warning while an
// element lies outside the canvas.
#include "AlertAnswers.h"
#include "RightPanelPagesFixture.h"

#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"
#include "cutter/machines/CraftingMachineConnectionType.h"
#include "editor/canvas/EditorCanvasController.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtQml/qqmlextensionplugin.h>

#include <sstream>

#include "TestPagesPlugin.h"

namespace {

using testing_support::RightPanelPagesTest;
using testing_support::Square;

QString Loopback(int n) { return QStringLiteral("127.9.170.%1").arg(n); }

// A saved Wi-Fi machine at the address, as the wizard stores it.
QString WifiMachine(const QString& address) {
    return QStringLiteral(R"([{"machineName":"Workshop","connectionType":%1,"lastKnownIPAddress":"%2",)"
                          R"("macAddress":"a4:c1:38:0f:22:9e","machineSize":0,"isDefault":true}])")
        .arg(int(cutter::CraftingMachineConnectionType::wifi))
        .arg(address);
}

class OutputPage : public RightPanelPagesTest {
protected:
    void OpenOutput(const std::string& elements, const QString& machines) {
        SaveMachines(machines);
        Open(testing_support::KyxDesign(elements));
        ASSERT_TRUE(OpenRightPanelPage("OutputButton"));
    }
    QString Title() { return harness.Find(QStringLiteral("SelectedItemLabel"), Item("machinePicker"))->property("text").toString(); }
    bool Enabled(const char* name) { return Item(name)->isEnabled(); }
    bool Available(const char* name) { return Item(name)->property("isAvailable").toBool(); }
    // Adds a cut square through the view model, as an insertion would.
    void AddCutSquare() {
        ASSERT_TRUE(Vm()->EditDocument([this](document::ICraftingDocument&) {
            std::istringstream kyx("<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
                                   "xmlns=\"http://www.w3.org/2000/svg\">" +
                                   Square(200, 120, 40) + "</kyx>");
            return Vm()->Insert()->InsertKYXFile(kyx);
        }));
        harness.Settle();
    }
    QPointF Scene(gfx::Point document) {
        const gfx::Point view = Canvas()->Controller().PaintMatrix().mapPoint(document);
        const qreal ratio = harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio));
    }
    void Drag(gfx::Point from, gfx::Point to) {
        const QPoint a = Scene(from).toPoint(), b = Scene(to).toPoint();
        QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, a);
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(&harness.Window(), a + (b - a) * i / 8, 5);
        QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, b, 5);
        Settle();
        harness.Settle();
    }
};

struct MachineSet {
    const char* name;
    const char* json;
    const char* title;
};

class OutputPageMachineSets : public OutputPage, public ::testing::WithParamInterface<MachineSet> {};

TEST_P(OutputPageMachineSets, ShowTheChosenMachineOrTheWayToAddOne) {
    const MachineSet& set = GetParam();
    OpenOutput(Square(40, 40, 50), QString::fromUtf8(set.json));
    const bool none = QString::fromUtf8(set.json).isEmpty();
    EXPECT_EQ(Title(), QString::fromUtf8(set.title));
    EXPECT_EQ(Enabled("machinePicker"), !none);
    EXPECT_EQ(Shown("sendButton"), !none);
    EXPECT_EQ(Shown("addNewMachineButton"), none);
    EXPECT_TRUE(Enabled("manageMachinesButton"));
    for (const char* tool : {"machineInformationButton", "updateFirmwareButton"}) {
        EXPECT_EQ(Enabled(tool), !none) << tool;
        EXPECT_EQ(Available(tool), !none) << tool;
    }
    EXPECT_FALSE(Shown("outsideWarning"));
    const QString name = QString::fromLatin1(set.name);
    if (name == QLatin1String("none") || name == QLatin1String("two-second-default"))
        Shots(QStringLiteral("output-page-") + name);
}

INSTANTIATE_TEST_SUITE_P(
    Saved, OutputPageMachineSets,
    ::testing::Values(MachineSet{"none", "", ""},
                      MachineSet{"two-second-default",
                                 R"([{"machineName":"Alpha"},{"machineName":"Beta","isDefault":true}])", "Beta"},
                      MachineSet{"none-default", R"([{"machineName":"Alpha"},{"machineName":"Beta"}])", "Alpha"},
                      MachineSet{"access-point-name", R"([{"machineName":"","accessPointName":"PAVONIS-229E"}])",
                                 "PAVONIS-229E"},
                      MachineSet{"no-name", R"([{"machineName":""}])", "???"}),
    [](const ::testing::TestParamInfo<MachineSet>& info) {
        return QString::fromLatin1(info.param.name).replace('-', '_').toStdString();
    });

TEST_F(OutputPage, APickedMachineBecomesTheDefaultAndTheButtonsOpenTheirPages) {
    OpenOutput(Square(40, 40, 50), QStringLiteral(R"([{"machineName":"Alpha"},{"machineName":"Beta"}])"));
    QQuickItem* page = Item("CraftingOutputPanel");
    EXPECT_EQ(Title(), QStringLiteral("Alpha"));

    // The dialog lists both by name; Beta becomes the default, saved.
    Choose("machinePicker", QStringLiteral("Beta"));
    EXPECT_EQ(Title(), QStringLiteral("Beta"));
    ASSERT_EQ(Machines()->Machines().size(), 2u);
    EXPECT_FALSE(Machines()->Machines()[0]->IsDefault());
    EXPECT_TRUE(Machines()->Machines()[1]->IsDefault());
    const QJsonArray saved =
        QJsonDocument::fromJson(Preferences()->Get(QStringLiteral("CraftingMachines"), QString()).toUtf8()).array();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_TRUE(saved[1].toObject()[QStringLiteral("isDefault")].toBool());

    // Each tool opens its page; the machine popups get the way to the machine.
    struct Target {
        const char* button;
        const char* page;
        bool machineGetter;
    };
    for (const Target& t : {Target{"machineInformationButton", "CraftingMachineInformationPopup", true},
                            Target{"updateFirmwareButton", "CraftingFirmwareUpdatePopup", true},
                            Target{"manageMachinesButton", "ManageMachines", false}}) {
        SCOPED_TRACE(t.page);
        NextTap();
        Click(t.button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Opened(t.page) == 1; }, 3000));
        if (t.machineGetter) {
            EXPECT_TRUE(opened[t.page]->lastParameters.ContainsKey(QStringLiteral("MachineGetter")));
        }
        Back();
    }

    // The machines go elsewhere: the same page turns to adding one.
    for (const cutter::CraftingMachinesItemPtr& machine : Machines()->Machines())
        Machines()->DeleteMachine(*machine);
    harness.Settle();
    EXPECT_EQ(Item("CraftingOutputPanel"), page);
    EXPECT_FALSE(Shown("sendButton"));
    EXPECT_TRUE(Shown("addNewMachineButton"));
    EXPECT_FALSE(Enabled("machinePicker"));
    EXPECT_EQ(Title(), QString());
    EXPECT_FALSE(Available("machineInformationButton"));
    NextTap();
    Click("addNewMachineButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Opened("NewConnection") == 1; }, 3000));
}

TEST_F(OutputPage, SendStartsOnceAndStaysOffUntilTheViewModelEndsIt) {
    cuttersim::SimulatorEngine engine;
    cuttersim::TcpFrontEnd frontEnd(engine, QHostAddress(Loopback(1)));
    ASSERT_TRUE(frontEnd.listen());
    OpenOutput(Square(20, 20, 40, "print") + Square(80, 20, 40, "guide"), WifiMachine(Loopback(1)));
    QQuickItem* send = Item("sendButton");

    // Nothing to cut: off, in the inactive colours of either theme.
    for (const shell::AppTheme theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        harness.SetTheme(theme);
        EXPECT_FALSE(send->isEnabled());
        EXPECT_EQ(send->property("backgroundColor").value<QColor>(),
                  ThemeColor(send, "PanelButtonPressedInactiveBackground"));
        EXPECT_EQ(send->property("textColor").value<QColor>(), ThemeColor(send, "PanelButtonInactiveText"));
    }
    Shot(QStringLiteral("output-page-send-off-dark"));
    harness.SetTheme(shell::AppTheme::Light);

    AddCutSquare();
    ASSERT_TRUE(send->isEnabled());
    EXPECT_NE(send->property("backgroundColor").value<QColor>(),
              ThemeColor(send, "PanelButtonPressedInactiveBackground"));

    // Two quick clicks: one check of the cutter, one prepare popup.
    harness.Click(send);
    EXPECT_FALSE(send->isEnabled());
    harness.Click(send);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Opened("PrepareProjectPopup") == 1; }, 15000));
    EXPECT_TRUE(opened["PrepareProjectPopup"]->lastParameters.ContainsKey(QStringLiteral("CraftingMachineKey")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vm()->StartButtonEnabled(); }, 5000));
    harness.Settle();
    EXPECT_TRUE(send->isEnabled());
    Back();
    QTest::qWait(300);
    EXPECT_EQ(Opened("PrepareProjectPopup"), 1);

    // The cutter refuses the connection: off until the error is answered.
    frontEnd.setRefuseConnections(true);
    NextTap();
    harness.Click(send);
    EXPECT_FALSE(send->isEnabled());
    auto& alerts = harness.Services().PageDialogs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.OpenCount() == 1; }, 15000));
    harness.Settle();
    EXPECT_FALSE(send->isEnabled());
    EXPECT_EQ(send->property("backgroundColor").value<QColor>(),
              ThemeColor(send, "PanelButtonPressedInactiveBackground"));
    testing_support::AnswerTopAlert(harness, {QStringLiteral("alertMessage")}, QStringLiteral("alertCancel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return send->isEnabled(); }, 5000));
    EXPECT_EQ(Opened("PrepareProjectPopup"), 1);
}

TEST_F(OutputPage, TheWarningFollowsAnElementOutsideTheCanvas) {
    SaveMachines(QStringLiteral(R"([{"machineName":"Alpha"}])"));
    Open(testing_support::KyxDesign(Square(100, 100, 50)));
    QTest::qWait(250);
    // Picked with a click on its outline, then dragged partly over the top edge.
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, Scene({100, 125}).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Canvas()->Controller().SelectionRectangle() != nullptr; }, 2000));
    NextTap();
    Drag({100, 125}, {100, 5});
    ASSERT_TRUE(OpenRightPanelPage("OutputButton"));
    EXPECT_TRUE(Shown("outsideWarning"));
    EXPECT_TRUE(Shown("outsideWarningIcon"));
    EXPECT_EQ(TextOf("outsideWarningText"), "There are objects placed outside the canvas area");
    Shots(QStringLiteral("output-page-outside"));
    // Back inside: the row goes.
    NextTap();
    Drag({100, 5}, {100, 125});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Vm()->IsGridElementOutside(); }, 3000));
    harness.Settle();
    EXPECT_FALSE(Shown("outsideWarning"));
}

} // namespace
