// The strip's own scrolling while an entry is dragged to an edge: 20 dips a
// step every 40 ms, one loop at a time, a stop that ends after the current
// step, never before the start nor past the end; and the view model's hooks
// reaching it.
#include "EditorTestSupport.h"

#include "editor/filmstrip/CraftingFilmstrip.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct ScrollFixture {
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> view;
    editor::CraftingFilmstrip strip;
    ScrollFixture() {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nFlickable { width: 200; height: 80; contentWidth: 5000; contentHeight: 80 }",
                          {});
        view.reset(qobject_cast<QQuickItem*>(component.create()));
        strip.SetCollection(view.get());
    }
    double X() const { return view->property("contentX").toDouble(); }
    void SetX(double x) { view->setProperty("contentX", x); }
};

TEST(FilmStripScroll, StepsTowardsTheEndUntilStoppedAfterTheCurrentStep) {
    ScrollFixture f;
    QElapsedTimer clock;
    clock.start();
    QCoro::Task<> loop = f.strip.Scroll(true);
    EXPECT_DOUBLE_EQ(f.X(), 20) << "the first step at once";
    EXPECT_TRUE(f.strip.IsScrolling());
    QCoro::Task<> second = f.strip.Scroll(false);
    EXPECT_DOUBLE_EQ(f.X(), 20) << "a second start is ignored";
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.X() >= 100; }, 3000));
    EXPECT_GE(clock.elapsed(), 4 * 40 - 5) << "one step per 40 ms";
    f.strip.StopScroll();
    const double stoppedAt = f.X();
    EXPECT_TRUE(f.strip.IsScrolling()) << "the loop ends after its current step";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.strip.IsScrolling(); }, 1000));
    QTest::qWait(120);
    EXPECT_DOUBLE_EQ(f.X(), stoppedAt);
    EXPECT_EQ(static_cast<int>(stoppedAt) % 20, 0);
}

TEST(FilmStripScroll, TowardsTheStartItStopsAtZero) {
    ScrollFixture f;
    f.SetX(50);
    QCoro::Task<> loop = f.strip.Scroll(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.X() == 0; }, 2000));
    QTest::qWait(100);
    EXPECT_DOUBLE_EQ(f.X(), 0) << "never below the start";
    EXPECT_TRUE(f.strip.IsScrolling()) << "it keeps ticking until stopped";
    f.strip.StopScroll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.strip.IsScrolling(); }, 1000));
    f.strip.StopScroll();
    EXPECT_FALSE(f.strip.IsScrolling()) << "a stop without a loop only clears the flag";
}

TEST(FilmStripScroll, TowardsTheEndItStopsAtTheLastEntry) {
    struct Case {
        double contentWidth;
        double from;
        double end;
    };
    // The view is 200 wide: the end shows the last 200 of the row; a row
    // narrower than the view does not scroll.
    for (const Case c : {Case{5000, 4750, 4800}, Case{120, 0, 0}}) {
        SCOPED_TRACE(c.contentWidth);
        ScrollFixture f;
        f.view->setProperty("contentWidth", c.contentWidth);
        f.SetX(c.from);
        QCoro::Task<> loop = f.strip.Scroll(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.X() == c.end; }, 2000));
        QTest::qWait(100);
        EXPECT_DOUBLE_EQ(f.X(), c.end) << "never past the end";
        f.strip.StopScroll();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.strip.IsScrolling(); }, 1000));
    }
}

TEST(FilmStripScroll, TheViewModelsHooksDriveTheStripAndOutliveIt) {
    EditorFixture e;
    auto f = std::make_unique<ScrollFixture>();
    f->strip.SetViewModel(e.vm.get());
    e.vm->Filmstrip()->OnScrollRight();
    EXPECT_DOUBLE_EQ(f->X(), 20);
    e.vm->Filmstrip()->OnStopScroll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->strip.IsScrolling(); }, 1000));
    e.vm->Filmstrip()->OnFilmStripDragOverIcon(e.vm->Filmstrip()->IconFilmStripItem());
    EXPECT_DOUBLE_EQ(f->X(), 0);
    e.vm->Filmstrip()->OnFilmStripDragLeaveIcon(e.vm->Filmstrip()->IconFilmStripItem());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->strip.IsScrolling(); }, 1000));
    f.reset();
    e.vm->Filmstrip()->OnScrollRight();
    e.vm->Filmstrip()->OnStopScroll();
    SUCCEED() << "a gone strip leaves the hooks doing nothing";
}

} // namespace
