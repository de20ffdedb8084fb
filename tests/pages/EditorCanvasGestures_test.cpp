// Canvas gestures in a real offscreen editor page: a touchpad zoom gesture
// about the pointer, and the scroll bars drawn over the canvas, their thumb
// dragged by the mouse.
#include "EditorPageFixture.h"

#include "shell/IWindowPointerListenerService.h"
#include "shell/events/EventAggregator.h"
#include "shell/events/MessageCenter.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"
#include "shell/ioc/ServiceRegistry.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QSignalSpy>

#include <cmath>

namespace {

// A red square, a blue frame and a lettering outline on a 300 x 200 mm sheet.
std::shared_ptr<document::ICraftingDocument> Design() {
    return testing_support::KyxDesign(
        "<path crafting-type=\"print\" fill=\"#d02020\" stroke=\"none\" material-color=\"#ffffff\" "
        "d=\"M60 60 L140 60 L140 140 L60 140 Z\" />"
        "<path crafting-type=\"pen\" fill=\"none\" stroke=\"#2040d0\" stroke-width=\"1\" material-color=\"#ffffff\" "
        "d=\"M20 20 L280 20 L280 180 L20 180 Z\" />"
        "<lettering crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" "
        "material-color=\"#ffffff\" letters=\"Hi\" d=\"M200 60 L260 60 L260 90 L200 90 Z\" />");
}

class EditorCanvasGesturesPage : public testing_support::EditorPageTest {
protected:
    // The event aggregator carries the context menu's opening and closing, the
    // message centre the text editor's messages.
    EditorCanvasGesturesPage()
        : EditorPageTest([](shell::ServiceRegistry& r, const QString&) {
              r.addSingleton<shell::EventAggregator>(
                  [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
              r.addSingleton<shell::MessageCenter>(
                  [](shell::ServiceRegistry&) { return std::make_shared<shell::MessageCenter>(); });
          }) {}

    void SetUp() override { Open(Design()); }
    editor::EditorCanvasController& Controller() { return Canvas()->Controller(); }
    qreal Ratio() { return harness.Window().effectiveDevicePixelRatio(); }
    // Surface pixels of the canvas to window coordinates.
    QPointF SceneOfView(gfx::Point view) { return Canvas()->mapToScene(QPointF(view.x / Ratio(), view.y / Ratio())); }
    QPointF Scene(gfx::Point document) { return SceneOfView(Controller().PaintMatrix().mapPoint(document)); }
    // Where a document point shows, in window coordinates, now.
    void ExpectShownAt(gfx::Point document, QPointF scene, double tolerance) {
        const QPointF now = Scene(document);
        EXPECT_NEAR(now.x(), scene.x(), tolerance);
        EXPECT_NEAR(now.y(), scene.y(), tolerance);
    }
};

TEST_F(EditorCanvasGesturesPage, ATouchpadZoomGestureZoomsAboutThePointer) {
    const float before = Vm()->DrawMatrix().getScaleX();
    const QPointF at = Scene({100, 100});
    for (const qreal value : {0.1, 0.1, -0.05}) {
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                                  Canvas()->mapFromScene(at), at, harness.Window().mapToGlobal(at), value, {});
        QCoreApplication::sendEvent(&harness.Window(), &event);
    }
    EXPECT_NEAR(Vm()->DrawMatrix().getScaleX(), before * 1.1f * 1.1f * 0.95f, before * 1e-4);
    ExpectShownAt({100, 100}, at, 0.5);
}

TEST_F(EditorCanvasGesturesPage, ScrollBarsShowWhenZoomedInAndTheThumbPansTheView) {
    const QImage fitted = harness.Screenshot(QStringLiteral("gestures-02-fitted"));
    EXPECT_FALSE(Controller().LastScrollbar()->HasHorizontalScroller) << "the fitted sheet needs no bars";
    for (int i = 0; i < 8; ++i)
        Vm()->ViewPanel()->OnZoomIn();
    Settle();
    const QImage zoomed = harness.Screenshot(QStringLiteral("gestures-03-both-bars"));
    const auto& bar = Controller().LastScrollbar();
    ASSERT_TRUE(bar && bar->HasHorizontalScroller && bar->HasVerticalScroller);

    const editor::ScrollbarParams state = Controller().ScrollbarState();
    const auto parts = bar->HorizontalScrollerRects(state.xpos);
    const gfx::Rect thumb = parts[2].rect();
    const gfx::Rect inner = parts[1].rect();
    // The thumb is drawn over the canvas.
    const QPointF thumbCentre = SceneOfView(thumb.center());
    const QPointF track = SceneOfView({thumb.left - 12 * static_cast<float>(Ratio()), thumb.centerY()});
    const qreal r = zoomed.devicePixelRatio();
    EXPECT_NE(zoomed.pixelColor((thumbCentre * r).toPoint()), zoomed.pixelColor((track * r).toPoint()));

    const gfx::Matrix before = Vm()->DrawMatrix();
    const QPoint from = thumbCentre.toPoint();
    QTest::mousePress(&harness.Window(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(&harness.Window(), from + QPoint(-6 * i, 0));
    QTest::mouseRelease(&harness.Window(), Qt::LeftButton, {}, from + QPoint(-60, 0));
    const float moved = -60 * static_cast<float>(Ratio()) / inner.width();
    EXPECT_NEAR(Controller().ScrollbarState().xpos, std::max(0.0f, state.xpos + moved), 2e-3);
    EXPECT_GT(Vm()->DrawMatrix().getTranslateX(), before.getTranslateX()) << "the view shows more of the left";
    EXPECT_FLOAT_EQ(Vm()->DrawMatrix().getTranslateY(), before.getTranslateY());
    EXPECT_TRUE(Vm()->CraftingDocument()->SelectedObjects().toVector().empty());
    Settle();
    harness.Screenshot(QStringLiteral("gestures-04-thumb-dragged"));
}

TEST_F(EditorCanvasGesturesPage, TheOpenContextMenuKeepsAClickFromSelecting) {
    // The page observes right clicks while it is shown.
    const gfx::Point square{100, 100};
    QTest::mouseClick(&harness.Window(), Qt::RightButton, {}, Scene(square).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Vm()->IsContextMenuDisplayed(); }, 5000));
    harness.Screenshot(QStringLiteral("gestures-05-context-menu"));
    // A tap reaching the canvas while the menu is open selects nothing (the
    // menu covers the point here, so the tap goes to the canvas directly).
    const gfx::Point view = Controller().PaintMatrix().mapPoint(square);
    Controller().OnTouch({0, geometry::TouchActionType::Pressed, view});
    Controller().OnTouch({0, geometry::TouchActionType::Released, view});
    EXPECT_TRUE(Vm()->CraftingDocument()->SelectedObjects().toVector().empty());
    QTest::keyClick(&harness.Window(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Vm()->IsContextMenuDisplayed(); }, 5000));
    QTest::qWait(400);
    QTest::mouseClick(&harness.Window(), Qt::LeftButton, {}, Scene(square).toPoint());
    EXPECT_EQ(Vm()->CraftingDocument()->SelectedObjects().toVector().size(), 1u);
}

TEST_F(EditorCanvasGesturesPage, ADoubleClickOnALetteringOpensTheTextEditor) {
    QObject receiver;
    QStringList received;
    for (const QString& name : {QStringLiteral("EnableTextEditor"), QStringLiteral("ScrollToTop")})
        harness.Registry().resolve<shell::MessageCenter>()->Subscribe(&receiver, name,
                                                                       [&received, name](const QVariant&) {
                                                                           received << name;
                                                                       });
    // On the square nothing opens; on the lettering the edit panel and its text field.
    QTest::mouseDClick(&harness.Window(), Qt::LeftButton, {}, Scene({100, 100}).toPoint());
    EXPECT_EQ(Vm()->Toolbars()->SelectedTopRightItem(), nullptr);
    EXPECT_TRUE(received.isEmpty());
    QTest::mouseDClick(&harness.Window(), Qt::LeftButton, {}, Scene({230, 75}).toPoint());
    ASSERT_NE(Vm()->Toolbars()->SelectedTopRightItem(), nullptr);
    EXPECT_EQ(Vm()->Toolbars()->SelectedTopRightItem()->ItemClassID(), QStringLiteral("EditButton"));
    EXPECT_EQ(received, (QStringList{"EnableTextEditor", "ScrollToTop"}));
    EXPECT_EQ(Vm()->CraftingDocument()->SelectedObjects().toVector().size(), 1u) << "the lettering stays selected";
    // The panel was never open: built after the double click, its text is
    // still focused and selected, as on every later double click.
    const auto focusedAndSelected = [this] {
        return QTest::qWaitFor([this] {
            QQuickItem* text = harness.FindShown(QStringLiteral("Text"));
            return text && text->hasActiveFocus() && text->property("selectedText").toString() == "Hi";
        }, 5000);
    };
    EXPECT_TRUE(focusedAndSelected()) << "the first double click";
    harness.Screenshot(QStringLiteral("gestures-lettering-text-first"));
    // The panel closed by its tab; the next double click opens it again.
    harness.Click(harness.FindShown(QStringLiteral("bar_EditButton")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Vm()->Toolbars()->SelectedTopRightItem() == nullptr; }, 3000));
    QTest::qWait(400);
    QTest::mouseDClick(&harness.Window(), Qt::LeftButton, {}, Scene({230, 75}).toPoint());
    EXPECT_TRUE(focusedAndSelected()) << "a later double click";
    shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected = false;
}

TEST_F(EditorCanvasGesturesPage, TwoFingersPinchAboutTheStillOne) {
    static QPointingDevice* const screen = QTest::createTouchDevice();
    // Beside the sheet, clear of the tool column: a second finger landing on an element selects
    // it, as a drag's first move would.
    const QPointF still = Scene({-40, 60});
    const QPointF moving = Scene({-20, 90});
    const gfx::Point stillDocument{-40, 60};
    const float before = Vm()->DrawMatrix().getScaleX();
    // Each touch in a frame of its own, as a screen reports them: Qt Quick holds a move back
    // until the next frame and merges it with any that come before, and the first two-finger
    // move only announces the gesture, so a merged first move would take a step along. A fixed
    // pause is not enough on a loaded machine: wait for the frame that delivers the move.
    const auto touch = [this](QTest::QTouchEventSequence& sequence, bool moves = true) {
        QSignalSpy frame(&harness.Window(), &QQuickWindow::afterAnimating);
        sequence.commit();
        if (moves && frame.isEmpty()) frame.wait(2000);
        QTest::qWait(5);
    };
    touch(QTest::touchEvent(&harness.Window(), screen).press(0, still.toPoint()), false);
    touch(QTest::touchEvent(&harness.Window(), screen).stationary(0).press(1, moving.toPoint()), false);
    const QPointF start = moving + QPointF(2, 3);
    touch(QTest::touchEvent(&harness.Window(), screen).stationary(0).move(1, start.toPoint()));
    const QPointF end = still + (start - still) * 2;
    for (int i = 1; i <= 10; ++i)
        touch(QTest::touchEvent(&harness.Window(), screen).stationary(0).move(1, (start + (end - start) * i / 10.0).toPoint()));
    touch(QTest::touchEvent(&harness.Window(), screen).release(0, still.toPoint()).release(1, end.toPoint()), false);
    const QPointF spread = end - still, from = start - still;
    EXPECT_NEAR(Vm()->DrawMatrix().getScaleX() / before,
                std::hypot(spread.x(), spread.y()) / std::hypot(from.x(), from.y()), 0.03);
    ExpectShownAt(stillDocument, still, 1.0);
    EXPECT_TRUE(Vm()->CraftingDocument()->SelectedObjects().toVector().empty()) << "a pinch selects nothing";
    Settle();
    harness.Screenshot(QStringLiteral("gestures-06-pinched"));
}

} // namespace
