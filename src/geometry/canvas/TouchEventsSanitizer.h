#pragma once
// Turns the raw pointer events of one canvas view (mouse, pen, touch; each
// pointer with its own id) into taps, one-finger drag steps, two-finger pans
// and pinches. A press that wanders no more than 1 mm within 220 ms is still a
// tap. It knows nothing of its owner: results leave through call-back slots
// (an empty slot is skipped) and document coordinates come from the owner's
// mapping. UI thread only.
#include "gfx/Point.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace geometry {

struct TouchPointsVector {
    gfx::Point ptView;     // as the view reported it (device pixels)
    gfx::Point viewVector; // unit vector of the last movement; (0, 0) after a press
    gfx::Point ptDocument; // mapped when the event arrived
};

// The step of a two-finger pan in document units.
struct XY {
    float X = 0;
    float Y = 0;
};

enum class TwoFingerDiscriminator { between_pinch_pan = 0, pinch = 1, pan = 2 };

enum class TouchActionType { Entered, Pressed, Moved, Released, Cancelled, Exited, WheelChanged };

struct TouchEvent {
    std::int64_t Id = 0; // the mouse is pointer 0
    TouchActionType ActionType = TouchActionType::Pressed;
    gfx::Point Location; // view coordinates
};

// Whether the pointer of one press has moved far enough, or long enough, to be
// a drag rather than a tap.
class SignificantMove {
public:
    static constexpr float MmForSignificant = 1.0f;
    static constexpr std::chrono::milliseconds TimeForSignificant{220};

    SignificantMove(std::chrono::milliseconds initialTime, gfx::Point location)
        : InitialTime(initialTime), Location(location) {}

    // Once significant, always significant.
    void Update(gfx::Point location, std::chrono::milliseconds now, float significantDistance);

    std::chrono::milliseconds InitialTime;
    gfx::Point Location;
    bool IsSignificant = false;
};

class TouchEventsSanitizer {
public:
    using Clock = std::function<std::chrono::milliseconds()>; // monotonic

    // density: view pixels per dip (1/160 inch), so 1 mm on the screen is
    // density x 160 / 25.4 view pixels. The clock defaults to the steady clock.
    explicit TouchEventsSanitizer(double density = 1.0, Clock clock = {});

    // The only input.
    void OnTouch(const TouchEvent& event);

    // Raises DoubleTapped; nothing inside the sanitizer calls it.
    void OnDoubleTapped();
    // The last n log lines, oldest first, joined with "\n"; "" for n <= 0.
    std::string LastTouchEvents(int n) const;
    // Events received by every sanitizer of the process.
    static int TouchEventCounter() { return _touchEventCounter; }
    // The log keeps this many lines, dropping the oldest.
    static constexpr std::size_t MaxLogLines = 200;

    std::function<void(TouchEventsSanitizer&)> DoubleTapped;
    // Must be set before the first move; a press without it maps to (0, 0).
    std::function<gfx::Point(gfx::Point)> CanvasViewDrawCoordToDocument;
    std::function<void(TouchEventsSanitizer&, const std::vector<TouchPointsVector>&)> OnFirstTouchMovedEvent;
    std::function<void(TouchEventsSanitizer&, float dx, float dy, gfx::Point ptDocument)> OnOneFingerDelta;
    std::function<void(TouchEventsSanitizer&, float scale, gfx::Point pivotView)> OnTwoFingerPinch;
    std::function<void(TouchEventsSanitizer&, const TouchPointsVector&)> OnOneFingerTap;
    std::function<void(TouchEventsSanitizer&, int maxTouches, bool isRelease)> OnReleasedOrCancel;
    std::function<void(TouchEventsSanitizer&, XY)> OnTwoFingerPan;
    std::function<void(TouchEventsSanitizer&)> OnOneFingerEnd;

    TouchPointsVector MostRecentPressedCoordinate;

    // The significant distance in view pixels for this sanitizer's density.
    float SignificantDistance() const { return _significantDistance; }

private:
    void OnPressed(const TouchEvent& event, gfx::Point ptDocument);
    void OnMoved(const TouchEvent& event, gfx::Point ptDocument);
    void OnReleased(const TouchEvent& event);
    void OnCancelled();
    void OnHandleTouchMoved(const TouchEvent& event, gfx::Point ptDocument);
    void DeliverTap(std::int64_t id);
    void PerformPinch(std::int64_t id, const std::vector<TouchPointsVector>& oldPoints,
                      const std::vector<TouchPointsVector>& newPoints);
    void PerformPan(const std::vector<TouchPointsVector>& oldPoints, const std::vector<TouchPointsVector>& newPoints);
    std::vector<TouchPointsVector> CollectOrderedPoints() const;
    void Remove(std::int64_t id);
    gfx::Point ToDocument(gfx::Point view) const;
    void Log(const char* prefix, const TouchEvent& event, gfx::Point ptDocument);

    Clock _clock;
    float _significantDistance;
    std::map<std::int64_t, TouchPointsVector> _touchDictionary;
    std::chrono::milliseconds _timeZero;
    bool _isFirstMoved = true;
    bool _isReleasing = false;
    std::vector<std::int64_t> _touchOrder;
    std::deque<std::string> _recentTouchEvents;
    std::optional<SignificantMove> _significantMove;
    int _maxTouches = 0;
    static int _touchEventCounter;
};

TwoFingerDiscriminator CalculateTwoFingerDiscriminator(const std::vector<TouchPointsVector>& points);

} // namespace geometry
