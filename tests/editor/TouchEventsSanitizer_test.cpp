#include "geometry/canvas/TouchEventsSanitizer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

using namespace geometry;
using std::chrono::milliseconds;

namespace {

using Action = TouchActionType;

// One event of a script: time, pointer, action and position in dips (the
// view sees dips times the density).
struct Step {
    int ms;
    std::int64_t id;
    Action action;
    float x = 0;
    float y = 0;
};

std::string num(double value) {
    const double rounded = std::round(value * 1000) / 1000;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded);
    return std::string(buffer, result.ptr);
}

// A sanitizer at a density, mapping a view pixel to 1/density document units
// (document units are dips), with every call-back written down as a line.
struct Rig {
    explicit Rig(double density) : density(static_cast<float>(density)), sanitizer(density, [this] { return now; }) {
        sanitizer.CanvasViewDrawCoordToDocument = [this](gfx::Point p) { return p * (1 / this->density); };
        sanitizer.OnOneFingerTap = [this](TouchEventsSanitizer&, const TouchPointsVector& point) {
            calls.push_back("tap " + num(point.ptDocument.x) + "," + num(point.ptDocument.y));
        };
        sanitizer.OnFirstTouchMovedEvent = [this](TouchEventsSanitizer&, const std::vector<TouchPointsVector>& points) {
            calls.push_back("first " + std::to_string(points.size()));
        };
        sanitizer.OnOneFingerDelta = [this](TouchEventsSanitizer&, float dx, float dy, gfx::Point at) {
            calls.push_back("delta " + num(dx) + "," + num(dy) + " at " + num(at.x) + "," + num(at.y));
        };
        sanitizer.OnOneFingerEnd = [this](TouchEventsSanitizer&) { calls.push_back("end"); };
        sanitizer.OnTwoFingerPinch = [this](TouchEventsSanitizer&, float scale, gfx::Point pivot) {
            calls.push_back("pinch " + num(scale) + " about " + num(pivot.x / this->density) + "," +
                            num(pivot.y / this->density));
        };
        sanitizer.OnTwoFingerPan = [this](TouchEventsSanitizer&, XY step) {
            calls.push_back("pan " + num(step.X) + "," + num(step.Y));
        };
        sanitizer.OnReleasedOrCancel = [this](TouchEventsSanitizer&, int maxTouches, bool isRelease) {
            calls.push_back(std::string(isRelease ? "released " : "cancelled ") + std::to_string(maxTouches));
        };
    }

    void play(const std::vector<Step>& script) {
        for (const Step& step : script) {
            now = milliseconds(step.ms);
            sanitizer.OnTouch({step.id, step.action, gfx::Point{step.x, step.y} * density});
        }
    }

    float density;
    milliseconds now{0};
    TouchEventsSanitizer sanitizer;
    std::vector<std::string> calls;
};

struct Script {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

const std::vector<Script>& scripts() {
    static const std::vector<Script> all = {
        {"a wobble under 1 mm within 220 ms is a tap at the pressed point",
         {{0, 0, Action::Pressed, 100, 100}, {50, 0, Action::Moved, 103, 100}, {100, 0, Action::Released, 103, 100}},
         {"tap 100,100", "released 1"}},
        {"a wobble under 1 mm after 220 ms drags",
         {{0, 0, Action::Pressed, 100, 100}, {300, 0, Action::Moved, 101, 100}, {350, 0, Action::Released, 101, 100}},
         {"first 1", "delta 1,0 at 101,100", "end", "released 1"}},
        {"a move over 1 mm within 220 ms drags, each step mapped from view positions",
         {{0, 0, Action::Pressed, 100, 100},
          {50, 0, Action::Moved, 107, 100},
          {60, 0, Action::Moved, 110, 96},
          {70, 0, Action::Released, 110, 96}},
         {"first 1", "delta 7,0 at 107,100", "delta 3,-4 at 110,96", "end", "released 1"}},
        {"a first move that reports the pressed position is eaten",
         {{0, 0, Action::Pressed, 100, 100}, {300, 0, Action::Moved, 100, 100}, {320, 0, Action::Released, 100, 100}},
         {"tap 100,100", "released 1"}},
        {"entered, exited and wheel events deliver nothing",
         {{0, 0, Action::Entered, 1, 1}, {5, 0, Action::WheelChanged, 1, 1}, {9, 0, Action::Exited, 1, 1}},
         {}},
        {"the first two-finger move only announces; a still finger is the pinch pivot",
         {{0, 1, Action::Pressed, 100, 100},
          {10, 2, Action::Pressed, 200, 100},
          {20, 2, Action::Moved, 210, 100},
          {30, 2, Action::Moved, 232, 100}},
         {"first 2", "pinch 1.2 about 100,100"}},
        {"the pivot is the other finger whichever moves",
         {{0, 1, Action::Pressed, 100, 100},
          {10, 2, Action::Pressed, 200, 100},
          {20, 1, Action::Moved, 90, 100},
          {30, 1, Action::Moved, 90, 100},
          {40, 1, Action::Moved, 90, 120}},
         {"first 2", "pinch 1 about 200,100", "pinch 1.016 about 200,100"}},
        {"fingers moving alike pan by the step of their midpoint",
         {{0, 1, Action::Pressed, 100, 100},
          {10, 2, Action::Pressed, 200, 100},
          {20, 1, Action::Moved, 100, 110},
          {30, 2, Action::Moved, 200, 110},
          {40, 1, Action::Moved, 100, 120}},
         {"first 2", "pan 0,5", "pan 0,5"}},
        {"fingers moving apart pinch",
         {{0, 1, Action::Pressed, 100, 100},
          {10, 2, Action::Pressed, 200, 100},
          {20, 1, Action::Moved, 90, 100},
          {30, 2, Action::Moved, 210, 100}},
         {"first 2", "pinch 1.091 about 90,100"}},
        {"fingers moving at right angles pinch and pan",
         {{0, 1, Action::Pressed, 100, 100},
          {10, 2, Action::Pressed, 200, 100},
          {20, 1, Action::Moved, 110, 100},
          {30, 2, Action::Moved, 200, 110}},
         {"first 2", "pinch 1.006 about 110,100", "pan 0,5"}},
        {"after one of two fingers lifts, everything is eaten until the last lifts",
         {{0, 1, Action::Pressed, 100, 100},
          {10, 2, Action::Pressed, 200, 100},
          {20, 1, Action::Released, 100, 100},
          {30, 2, Action::Moved, 250, 150},
          {40, 3, Action::Pressed, 10, 10},
          {50, 3, Action::Moved, 60, 60},
          {60, 3, Action::Released, 60, 60},
          {70, 2, Action::Released, 250, 150}},
         {"released 2", "released 2", "released 2"}},
        {"a cancel ends the gesture without a tap, and its pointers are gone",
         {{0, 0, Action::Pressed, 100, 100},
          {50, 0, Action::Moved, 120, 100},
          {60, 0, Action::Cancelled, 120, 100},
          {70, 0, Action::Moved, 140, 100}},
         {"first 1", "delta 20,0 at 120,100", "cancelled 1"}},
        {"a move of a pointer that is not down is ignored",
         {{0, 5, Action::Moved, 10, 10}}, {}},
    };
    return all;
}

class SanitizerScripts : public ::testing::TestWithParam<double> {};

} // namespace

TEST_P(SanitizerScripts, DeliverTheExpectedGestures) {
    for (const Script& script : scripts()) {
        Rig rig(GetParam());
        rig.play(script.steps);
        EXPECT_EQ(rig.calls, script.expected) << script.name << " at density " << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, SanitizerScripts, ::testing::Values(1.0, 2.0));

TEST(TouchEventsSanitizer, SignificantDistanceIsOneScreenMillimetreAtTheDensity) {
    struct Case {
        double density;
        float dips; // the press wanders this far within 100 ms
        bool tap;
    };
    // 1 mm is 160 / 25.4 = 6.3 dips.
    const Case cases[] = {{1, 6.2f, true}, {1, 6.4f, false}, {2, 6.2f, true}, {2, 6.4f, false}, {3, 6.4f, false}};
    for (const Case& c : cases) {
        Rig rig(c.density);
        rig.play({{0, 0, Action::Pressed, 0, 0}, {100, 0, Action::Moved, c.dips, 0}, {100, 0, Action::Released}});
        EXPECT_EQ(rig.calls.front() == "tap 0,0", c.tap) << c.density << " " << c.dips;
        EXPECT_NEAR(rig.sanitizer.SignificantDistance(), c.density * 160 / 25.4, 1e-4);
    }
}

TEST(TouchEventsSanitizer, TwoFingerClassesFollowTheAngleBetweenMovements) {
    struct Case {
        gfx::Point p, q;
        TwoFingerDiscriminator expected;
    };
    const float c150 = -0.87f, s150 = 0.49f; // about 150 degrees apart
    const Case cases[] = {
        {{1, 0}, {-1, 0}, TwoFingerDiscriminator::pinch},
        {{1, 0}, {c150, s150}, TwoFingerDiscriminator::pinch},
        {{1, 0}, {-c150, s150}, TwoFingerDiscriminator::pan},
        {{1, 0}, {0, 0}, TwoFingerDiscriminator::pinch},
        {{0.6f, 0.8f}, {0.8f, -0.6f}, TwoFingerDiscriminator::between_pinch_pan},
        {{1, 0}, {0.5f, 0.5f}, TwoFingerDiscriminator::pinch}, // a vector shorter than 0.9
    };
    for (const Case& c : cases) {
        const std::vector<TouchPointsVector> points{{{}, c.p, {}}, {{}, c.q, {}}};
        EXPECT_EQ(CalculateTwoFingerDiscriminator(points), c.expected) << c.p.x << "," << c.p.y << " " << c.q.x;
    }
}

TEST(TouchEventsSanitizer, LogKeepsTheLatestLinesInOrder) {
    Rig rig(1);
    rig.play({{1250, 7, Action::Pressed, 12.34f, 5}, {1300, 7, Action::Moved, 12.34f, 5}});
    EXPECT_EQ(rig.sanitizer.LastTouchEvents(2), "t=1.25; type=Pressed; doc=12.3,5.0; id=7; tc=1; ");
    rig.play({{1400, 7, Action::Moved, 40, 5}, {1450, 7, Action::Exited, 40, 5}});
    EXPECT_EQ(rig.sanitizer.LastTouchEvents(2),
              "t=1.40; type=Moved; doc=40.0,5.0; id=7; tc=1; \nt=1.45; type=Exited; doc=40.0,5.0; id=7; tc=1; ");
    rig.play({{1500, 7, Action::Released, 40, 5}, {1500, 8, Action::Moved, 1, 1}});
    EXPECT_EQ(rig.sanitizer.LastTouchEvents(1), "t=1.50; type=Moved; doc=1.0,1.0; id=8; tc=0; ");
    EXPECT_EQ(rig.sanitizer.LastTouchEvents(0), "");
    EXPECT_EQ(rig.sanitizer.LastTouchEvents(-3), "");

    // Eaten moves are marked; the log stays bounded, dropping the oldest lines.
    Rig eaten(1);
    eaten.play({{0, 1, Action::Pressed, 0, 0}, {300, 1, Action::Moved, 0, 0}});
    EXPECT_EQ(eaten.sanitizer.LastTouchEvents(1), "eaten... t=0.30; type=Moved; doc=0.0,0.0; id=1; tc=1; ");
    eaten.play({{310, 2, Action::Pressed, 9, 9}, {320, 1, Action::Released, 0, 0}, {330, 2, Action::Moved, 5, 5}});
    EXPECT_EQ(eaten.sanitizer.LastTouchEvents(1), "eaten (release)... t=0.33; type=Moved; doc=5.0,5.0; id=2; tc=1; ");
    for (int i = 0; i < 300; ++i) eaten.play({{1000 + i, 9, Action::Exited, float(i), 0}});
    const std::string all = eaten.sanitizer.LastTouchEvents(1000);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n') + 1, int(TouchEventsSanitizer::MaxLogLines));
    EXPECT_EQ(all.substr(0, all.find('\n')), "t=1.10; type=Exited; doc=100.0,0.0; id=9; tc=1; ");
}

TEST(TouchEventsSanitizer, CountsEveryEventAndRaisesDoubleTappedOnlyWhenAsked) {
    const int before = TouchEventsSanitizer::TouchEventCounter();
    Rig rig(1);
    int doubleTaps = 0;
    rig.sanitizer.DoubleTapped = [&](TouchEventsSanitizer&) { ++doubleTaps; };
    rig.play({{0, 0, Action::Entered}, {0, 0, Action::Pressed}, {0, 0, Action::Released}});
    rig.play({{0, 0, Action::Pressed}, {0, 0, Action::Released}});
    EXPECT_EQ(TouchEventsSanitizer::TouchEventCounter() - before, 5);
    EXPECT_EQ(doubleTaps, 0);
    rig.sanitizer.OnDoubleTapped();
    EXPECT_EQ(doubleTaps, 1);

    // Without a mapping every point is (0, 0); empty slots are skipped.
    TouchEventsSanitizer bare(1);
    bare.OnTouch({0, Action::Pressed, {50, 50}});
    bare.OnTouch({0, Action::Moved, {90, 50}});
    bare.OnTouch({0, Action::Released, {90, 50}});
    EXPECT_EQ(bare.MostRecentPressedCoordinate.ptDocument, (gfx::Point{0, 0}));
    EXPECT_EQ(bare.MostRecentPressedCoordinate.ptView, (gfx::Point{50, 50}));
}
