// The editor page while nothing changes, with the keys in a box of the
// lettering panel: the caret blinks while the user works there and then
// stays lit, so the window draws no frame at all (each frame draws the
// whole page again, the drawing's tiles included) and the canvas none.
#include "ElementPanelsFixture.h"

namespace {

class EditorIdleCostTest : public ElementPanelsTest {
protected:
    // Frames of the window and syncs of the canvas over the time.
    std::pair<int, int> FramesAndSyncsOver(int ms) {
        int frames = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&harness.Window(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
        const int syncs = Canvas()->Syncs();
        QTest::qWait(ms);
        QObject::disconnect(counting);
        return {frames, Canvas()->Syncs() - syncs};
    }
};

TEST_F(EditorIdleCostTest, AnIdleCaretInTheLetteringPanelDrawsNothing) {
    // Blinks last 5 s after the last key or move; a blink period is a second.
    constexpr int settledAfterMs = 5000 + 300;
    constexpr int blinkPeriodsMs = 3 * 1000;
    struct Box {
        const char* name;
        const char* within; // the number box that holds the entry, or none
    };
    for (const Box& box : {Box{"Text", nullptr}, Box{"Text", "letteringSize"}}) {
        SCOPED_TRACE(box.within ? box.within : box.name);
        Select({"Two lines"});
        QQuickItem* panel = In(Host("CraftingLetteringElement"), "letteringEditPanel");
        QQuickItem* field = box.within ? harness.Find(QString::fromLatin1(box.name), In(panel, box.within))
                                       : In(panel, box.name);
        ASSERT_NE(field, nullptr);
        ShowWhole(field);
        harness.Click(field);
        ASSERT_TRUE(field->hasActiveFocus());
        // A number box selects its text when clicked, and a selection shows no caret.
        QTest::keyClick(&harness.Window(), Qt::Key_End);
        QQuickItem* caret = harness.Find(QStringLiteral("caret"), field);
        ASSERT_NE(caret, nullptr);
        // It blinks while the box is fresh...
        EXPECT_TRUE(QTest::qWaitFor([caret] { return caret->opacity() == 0; }, 1500));
        QTest::qWait(settledAfterMs);
        // ...then stays lit, and nothing draws.
        const auto [frames, syncs] = FramesAndSyncsOver(blinkPeriodsMs);
        EXPECT_EQ(frames, 0);
        EXPECT_EQ(syncs, 0);
        EXPECT_TRUE(caret->isVisible());
        EXPECT_EQ(caret->opacity(), 1.0);
        Shot(QStringLiteral("idle-caret-") + QLatin1String(box.within ? box.within : box.name));
        // A move of the caret wakes it.
        QTest::keyClick(&harness.Window(), Qt::Key_Left);
        EXPECT_TRUE(QTest::qWaitFor([caret] { return caret->opacity() == 0; }, 1500));
        Canvas()->forceActiveFocus();
        harness.Settle();
    }
}

} // namespace
