// The help overlay in a real offscreen window, driven by QTest mouse and touch
// input: clicks pass through out of help mode; in help mode the outermost
// visible control with a topic under a tap (or under the point where a drag
// first moved) goes to the command and nothing else is pressed; edges,
// scrolling, transforms, a refusing command, no search root; a view-model
// base's command ending help mode with the reserved topic; the same points at
// a device pixel ratio of 1.5.
#include "ControlFixture.h"

#include "controls/help/HelpView.h"
#include "shell/viewmodels/BindableBaseEx.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QCoreApplication>
#include <QPointingDevice>
#include <QProcess>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using controls::HelpView;
using testing_support::ControlFixture;

namespace {

// Controls under an overlay that sits 5 units off the page's corner.
const char* const kScene = R"(
Item {
    id: page
    objectName: "page"
    width: 480; height: 320
    property int plainClicks: 0
    property int innerClicks: 0
    property int framePresses: 0
    property QtObject vm: null
    Item {
        id: content
        objectName: "content"
        anchors.fill: parent
        Button {
            objectName: "plain"; x: 20; y: 20; width: 100; height: 40; text: "Undo"
            HelpView.topic: "helpid_emb_toolbar_undo"
            onClicked: page.plainClicks++
        }
        Rectangle {
            objectName: "frame"; x: 240; y: 20; width: 160; height: 100; color: "#d8d8d8"
            HelpView.topic: "helpid_emb_filmstrip"
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onPressed: page.framePresses++ }
            Button {
                objectName: "inner"; x: 20; y: 20; width: 100; height: 40; text: "Inner"
                HelpView.topic: "helpid_emb_canvas"
                onClicked: page.innerClicks++
            }
        }
        Item {
            objectName: "hidden"; visible: false; x: 410; y: 20; width: 60; height: 100
            Rectangle { anchors.fill: parent; color: "red"; HelpView.topic: "helpid_emb_toolbar_redo" }
        }
        Flickable {
            objectName: "list"; x: 20; y: 180; width: 200; height: 100; contentHeight: 400; clip: true
            Column {
                Repeater {
                    model: ["helpid_emb_toolbar_copy", "helpid_emb_toolbar_paste", "helpid_emb_toolbar_delete",
                            "helpid_emb_toolbar_duplicate", "helpid_emb_toolbar_group", "helpid_emb_toolbar_ungroup",
                            "helpid_emb_toolbar_cut", "helpid_emb_toolbar_select_all"]
                    Rectangle {
                        required property string modelData
                        required property int index
                        width: 200; height: 50; color: index % 2 ? "#e0e0ff" : "#ffffe0"
                        HelpView.topic: modelData
                        Text { anchors.centerIn: parent; text: parent.modelData; font.pixelSize: 10 }
                    }
                }
            }
        }
        Rectangle {
            objectName: "toggle"; x: 240; y: 180; width: 60; height: 40; color: "#c0e0c0"
            HelpView.topic: "not_a_helpid_toggle_help_mode"
            HelpView.hint: "Leaves help mode"
        }
        Rectangle {
            objectName: "scaled"; x: 320; y: 200; width: 40; height: 40; color: "#f0c0c0"
            scale: 2; transformOrigin: Item.TopLeft
            HelpView.topic: "helpid_emb_toolbar_zoom_100"
        }
    }
    HelpView {
        objectName: "overlay"
        x: 5; y: 5; width: 475; height: 315
        searchElement: content
        isInHelpMode: page.vm ? page.vm.IsInHelpMode : false
        helpCommand: page.vm ? page.vm.HelpCommandObject : null
    }
}
)";

// A help command that writes down what it is given.
struct RecordingCommand {
    QStringList executed;
    QStringList refused;
    shell::Command command{[this](const QVariant& topic) { executed << topic.toString(); },
                           [this](const QVariant& topic) { return !refused.contains(topic.toString()); }};
};

struct Scene {
    ControlFixture fixture{{480, 320}};
    QQuickItem* page = nullptr;
    HelpView* overlay = nullptr;
    RecordingCommand recorder;

    Scene() {
        page = fixture.Show(QString::fromLatin1(kScene));
        if (!page)
            return;
        overlay = qobject_cast<HelpView*>(fixture.Find(QStringLiteral("overlay")));
        fixture.Find(QStringLiteral("list"))->setProperty("contentY", 75);
        fixture.Harness().Settle();
    }
    void UseRecorder() {
        overlay->SetHelpCommand(&recorder.command);
        overlay->SetIsInHelpMode(true);
        fixture.Harness().Settle();
    }
    QQuickWindow& Window() { return fixture.Harness().Window(); }
    int Clicks(const char* counter) const { return page->property(counter).toInt(); }
};

// Scene points and the topic a help tap there hands over ("" for none).
struct Point {
    QPoint at;
    const char* topic;
    const char* why;
};

const Point kPoints[] = {
    {{70, 40}, "helpid_emb_toolbar_undo", "a button"},
    {{300, 60}, "helpid_emb_filmstrip", "a button inside a frame: the outer wins"},
    {{245, 25}, "helpid_emb_filmstrip", "the frame around the button"},
    {{440, 70}, "", "a visible child of a hidden container"},
    {{20, 20}, "helpid_emb_toolbar_undo", "left and top edges are inside"},
    {{119, 59}, "helpid_emb_toolbar_undo", "the last point inside"},
    {{120, 40}, "", "the right edge is outside"},
    {{70, 60}, "", "the bottom edge is outside"},
    {{100, 190}, "helpid_emb_toolbar_paste", "the list scrolled by 75: its second row"},
    {{100, 270}, "helpid_emb_toolbar_duplicate", "the list scrolled by 75: its fourth row"},
    {{390, 270}, "helpid_emb_toolbar_zoom_100", "an item drawn at twice its size"},
    {{410, 210}, "", "beside the scaled item"},
    {{270, 200}, "not_a_helpid_toggle_help_mode", "the reserved topic goes to the command too"},
    {{460, 300}, "", "the bare page"},
};

// Every point clicked, and handed to HandleTap in device pixels of the overlay.
void CheckPoints(Scene& scene) {
    const double ratio = scene.Window().effectiveDevicePixelRatio();
    for (const Point& point : kPoints) {
        SCOPED_TRACE(point.why);
        scene.recorder.executed.clear();
        scene.fixture.Harness().ClickAt(point.at);
        const QStringList expected = *point.topic ? QStringList{QString::fromLatin1(point.topic)} : QStringList{};
        EXPECT_EQ(scene.recorder.executed, expected);

        scene.recorder.executed.clear();
        const QPointF local = point.at - scene.overlay->position();
        scene.overlay->HandleTap(static_cast<float>(local.x() * ratio), static_cast<float>(local.y() * ratio));
        EXPECT_EQ(scene.recorder.executed, expected);
    }
    EXPECT_EQ(scene.Clicks("plainClicks"), 0);
    EXPECT_EQ(scene.Clicks("innerClicks"), 0);
    EXPECT_EQ(scene.Clicks("framePresses"), 0);
}

} // namespace

TEST(HelpView, OutOfHelpModeClicksReachTheControlsInHelpModeOnlyTheCommand) {
    Scene scene;
    ASSERT_NE(scene.overlay, nullptr);
    scene.overlay->SetHelpCommand(&scene.recorder.command);
    EXPECT_FALSE(scene.overlay->isVisible());
    EXPECT_FALSE(scene.overlay->isEnabled());
    QQuickWindow& window = scene.Window();
    scene.fixture.Harness().Click(scene.fixture.Find(QStringLiteral("plain")));
    scene.fixture.Harness().Click(scene.fixture.Find(QStringLiteral("inner")));
    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, QPoint(245, 25));
    scene.fixture.Harness().Settle();
    EXPECT_EQ(scene.Clicks("plainClicks"), 1);
    EXPECT_EQ(scene.Clicks("innerClicks"), 1);
    EXPECT_EQ(scene.Clicks("framePresses"), 1);
    EXPECT_TRUE(scene.recorder.executed.isEmpty());

    scene.overlay->SetIsInHelpMode(true);
    EXPECT_TRUE(scene.overlay->isVisible());
    EXPECT_TRUE(scene.overlay->isEnabled());
    scene.fixture.Harness().Click(scene.fixture.Find(QStringLiteral("plain")));
    // A press the overlay cannot use is still kept from the control beneath.
    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, QPoint(245, 25));
    scene.fixture.Harness().Settle();
    EXPECT_EQ(scene.Clicks("framePresses"), 1);
    EXPECT_EQ(scene.Clicks("plainClicks"), 1);
    EXPECT_EQ(scene.recorder.executed, QStringList{QStringLiteral("helpid_emb_toolbar_undo")});
    scene.fixture.Screenshot(QStringLiteral("helpview-in-help-mode"));

    scene.overlay->SetIsInHelpMode(false);
    scene.fixture.Harness().Click(scene.fixture.Find(QStringLiteral("plain")));
    EXPECT_EQ(scene.Clicks("plainClicks"), 2);
    EXPECT_EQ(scene.recorder.executed.size(), 1);
}

TEST(HelpView, TapsFindTheOutermostVisibleTopicUnderThePoint) {
    Scene scene;
    ASSERT_NE(scene.overlay, nullptr);
    scene.UseRecorder();
    EXPECT_EQ(scene.Window().effectiveDevicePixelRatio(), 1.0);
    CheckPoints(scene);
}

TEST(HelpView, ACommandRefusingATopicPassesItOver) {
    Scene scene;
    ASSERT_NE(scene.overlay, nullptr);
    scene.UseRecorder();
    scene.recorder.refused << QStringLiteral("helpid_emb_filmstrip");
    scene.fixture.Harness().ClickAt({300, 60});
    scene.fixture.Harness().ClickAt({245, 25});
    EXPECT_EQ(scene.recorder.executed, QStringList{QStringLiteral("helpid_emb_canvas")});
    EXPECT_EQ(scene.Clicks("innerClicks"), 0);
}

TEST(HelpView, WithoutSearchElementOrCommandTapsFindNothing) {
    Scene scene;
    ASSERT_NE(scene.overlay, nullptr);
    scene.UseRecorder();
    scene.overlay->SetSearchElement(nullptr);
    scene.fixture.Harness().ClickAt({70, 40});
    EXPECT_TRUE(scene.recorder.executed.isEmpty());

    scene.overlay->SetSearchElement(scene.fixture.Find(QStringLiteral("content")));
    scene.overlay->SetHelpCommand(nullptr);
    scene.fixture.Harness().ClickAt({70, 40});
    EXPECT_TRUE(scene.recorder.executed.isEmpty());
    EXPECT_EQ(scene.Clicks("plainClicks"), 0);
}

TEST(HelpView, ADragAnswersWhereItFirstMoved) {
    Scene scene;
    ASSERT_NE(scene.overlay, nullptr);
    scene.UseRecorder();
    QQuickWindow& window = scene.Window();
    // Starts on the plain button, is seen moving still on it, ends on the inner one.
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::mouseMove(&window, QPoint(52, 42));
    QTest::mouseMove(&window, QPoint(200, 60));
    QTest::mouseMove(&window, QPoint(300, 60));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(300, 60));
    scene.fixture.Harness().Settle();
    EXPECT_EQ(scene.recorder.executed, QStringList{QStringLiteral("helpid_emb_toolbar_undo")});
    EXPECT_EQ(scene.Clicks("plainClicks") + scene.Clicks("innerClicks"), 0);
}

TEST(HelpView, TouchTapsAndDrags) {
    Scene scene;
    ASSERT_NE(scene.overlay, nullptr);
    scene.UseRecorder();
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* screen = device.get();
    QQuickWindow& window = scene.Window();
    QTest::touchEvent(&window, screen).press(0, QPoint(70, 40));
    QTest::touchEvent(&window, screen).release(0, QPoint(70, 40));
    scene.fixture.Harness().Settle();
    QTest::touchEvent(&window, screen).press(0, QPoint(250, 190));
    // Moves reach items once a frame (Qt Quick merges those in between).
    QTest::touchEvent(&window, screen).move(0, QPoint(262, 192));
    QTest::qWait(50);
    QTest::touchEvent(&window, screen).move(0, QPoint(100, 40));
    QTest::qWait(50);
    QTest::touchEvent(&window, screen).release(0, QPoint(100, 40));
    scene.fixture.Harness().Settle();
    EXPECT_EQ(scene.recorder.executed, (QStringList{QStringLiteral("helpid_emb_toolbar_undo"),
                                                    QStringLiteral("not_a_helpid_toggle_help_mode")}));
    EXPECT_EQ(scene.Clicks("plainClicks"), 0);
}

// The view-model base behind the overlay: the reserved topic ends help mode,
// after which clicks reach the controls; any other topic also ends it once shown.
TEST(HelpView, AViewModelBaseEndsHelpModeThroughTheOverlay) {
    Scene scene;
    ASSERT_NE(scene.overlay, nullptr);
    qint64 now = 1'000'000;
    shell::ClickHandler clicks([&now] { return now; });
    shell::BindableBaseEx vm(scene.fixture.Harness().Navigation(), clicks);
    scene.page->setProperty("vm", QVariant::fromValue<QObject*>(&vm));
    vm.SetIsInHelpMode(true);
    scene.fixture.Harness().Settle();
    ASSERT_TRUE(scene.overlay->isVisible());

    QSignalSpy canExecuteChanged(vm.HelpCommandObject(), &shell::Command::canExecuteChanged);
    scene.fixture.Harness().Click(scene.fixture.Find(QStringLiteral("toggle")));
    EXPECT_FALSE(vm.IsInHelpMode());
    EXPECT_FALSE(scene.overlay->isVisible());
    EXPECT_EQ(canExecuteChanged.count(), 1);
    EXPECT_FALSE(vm.HelpCommandObject()->canExecute(QStringLiteral("helpid_emb_canvas")));
    scene.fixture.Harness().Click(scene.fixture.Find(QStringLiteral("plain")));
    EXPECT_EQ(scene.Clicks("plainClicks"), 1);

    now += 2000;
    vm.SetIsInHelpMode(true);
    scene.fixture.Harness().Settle();
    // No help page is registered here; help mode still ends.
    scene.fixture.Harness().Click(scene.fixture.Find(QStringLiteral("plain")));
    EXPECT_FALSE(vm.IsInHelpMode());
    EXPECT_EQ(scene.Clicks("plainClicks"), 1);
    scene.page->setProperty("vm", QVariant::fromValue<QObject*>(nullptr));
}

TEST(HelpView, AttachedTopicsFromCodeAndQml) {
    Scene scene;
    ASSERT_NE(scene.overlay, nullptr);
    QQuickItem* toggle = scene.fixture.Find(QStringLiteral("toggle"));
    EXPECT_EQ(HelpView::GetID(toggle), QStringLiteral("not_a_helpid_toggle_help_mode"));
    EXPECT_EQ(HelpView::GetHint(toggle), QStringLiteral("Leaves help mode"));
    QQuickItem* page = scene.page;
    EXPECT_EQ(HelpView::GetID(page), QString());
    HelpView::SetID(page, controls::HelpViewId::helpid_emb_toolbar_home_button);
    EXPECT_EQ(HelpView::GetID(page), QStringLiteral("helpid_emb_toolbar_home_button"));
    EXPECT_EQ(HelpView::GetScreenCoords(scene.fixture.Find(QStringLiteral("inner")), 1, 2), QPointF(261, 42));
    EXPECT_EQ(HelpView::GetScreenCoords(nullptr, 1, 2), QPointF(1, 2));
}

// The window's pixel ratio is fixed when the application starts, so the same
// points run again in a child process at 1.5.
TEST(HelpView, SamePointsAtDevicePixelRatioOneAndAHalf) {
    if (qEnvironmentVariableIsSet("STITCHWORK_HELPVIEW_SCALED")) {
        Scene scene;
        ASSERT_NE(scene.overlay, nullptr);
        scene.UseRecorder();
        ASSERT_EQ(scene.Window().effectiveDevicePixelRatio(), 1.5);
        // A press at device pixel (150, 300) is tested at (100, 200) plus the overlay's offset.
        scene.overlay->HandleTap(150, 300);
        EXPECT_EQ(scene.recorder.executed, QStringList{QStringLiteral("helpid_emb_toolbar_delete")});
        CheckPoints(scene);
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("STITCHWORK_HELPVIEW_SCALED"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--source-file=HelpView_test.cpp"),
                 QStringLiteral("--gtest_filter=HelpView.SamePointsAtDevicePixelRatioOneAndAHalf")});
    ASSERT_TRUE(child.waitForFinished(240'000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
