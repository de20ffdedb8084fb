#include "geometry/canvas/TouchEventsSanitizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace geometry {

namespace {

constexpr double kDipsPerMm = 160.0 / 25.4;

// Fixed decimals without the user's locale.
std::string fixed(double value, int decimals) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("NaN");
}

const char* actionName(TouchActionType action) {
    switch (action) {
    case TouchActionType::Entered: return "Entered";
    case TouchActionType::Pressed: return "Pressed";
    case TouchActionType::Moved: return "Moved";
    case TouchActionType::Released: return "Released";
    case TouchActionType::Cancelled: return "Cancelled";
    case TouchActionType::Exited: return "Exited";
    case TouchActionType::WheelChanged: return "WheelChanged";
    }
    return "";
}

gfx::Point midpoint(gfx::Point a, gfx::Point b) { return 0.5f * a + 0.5f * b; }

float dot(gfx::Point a, gfx::Point b) { return a.x * b.x + a.y * b.y; }

} // namespace

int TouchEventsSanitizer::_touchEventCounter = 0;

void SignificantMove::Update(gfx::Point location, std::chrono::milliseconds now, float significantDistance) {
    if (IsSignificant) return;
    if (now - InitialTime > TimeForSignificant)
        IsSignificant = true;
    else
        IsSignificant = (location - Location).length() > significantDistance;
}

TouchEventsSanitizer::TouchEventsSanitizer(double density, Clock clock)
    : _clock(clock ? std::move(clock)
                   : Clock([] {
                         return std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch());
                     })),
      _significantDistance(static_cast<float>(density * SignificantMove::MmForSignificant * kDipsPerMm)),
      _timeZero(_clock()) {}

gfx::Point TouchEventsSanitizer::ToDocument(gfx::Point view) const {
    return CanvasViewDrawCoordToDocument ? CanvasViewDrawCoordToDocument(view) : gfx::Point{};
}

void TouchEventsSanitizer::OnTouch(const TouchEvent& event) {
    ++_touchEventCounter;
    const gfx::Point ptDocument = ToDocument(event.Location);
    switch (event.ActionType) {
    case TouchActionType::Entered: return;
    case TouchActionType::Pressed: OnPressed(event, ptDocument); break;
    case TouchActionType::Moved: OnMoved(event, ptDocument); return; // logs for itself
    case TouchActionType::Released: OnReleased(event); break;
    case TouchActionType::Cancelled: OnCancelled(); break;
    case TouchActionType::Exited:
    case TouchActionType::WheelChanged: break;
    }
    Log("", event, ptDocument);
}

void TouchEventsSanitizer::OnPressed(const TouchEvent& event, gfx::Point ptDocument) {
    const bool onlyThisOneDown = _touchDictionary.size() == 1 && _touchDictionary.contains(event.Id);
    if (!_isReleasing && (_touchDictionary.empty() || onlyThisOneDown))
        _significantMove.emplace(_clock(), event.Location);
    Remove(event.Id);
    const TouchPointsVector entry{event.Location, {0, 0}, ptDocument};
    _touchDictionary[event.Id] = entry;
    _touchOrder.push_back(event.Id);
    MostRecentPressedCoordinate = entry;
    _maxTouches = static_cast<int>(_touchDictionary.size());
    _isFirstMoved = true;
}

void TouchEventsSanitizer::OnMoved(const TouchEvent& event, gfx::Point ptDocument) {
    if (_isReleasing) {
        Log("eaten (release)... ", event, ptDocument);
        return;
    }
    if (_maxTouches == 1 && _significantMove && !_significantMove->IsSignificant) {
        _significantMove->Update(event.Location, _clock(), _significantDistance);
        if (!_significantMove->IsSignificant) return;
    }
    if (_isFirstMoved && _maxTouches == 1 && _touchOrder.size() == 1) {
        const auto found = _touchDictionary.find(_touchOrder.front());
        if (found != _touchDictionary.end() && found->second.ptView == event.Location) {
            Log("eaten... ", event, ptDocument);
            return;
        }
    }
    OnHandleTouchMoved(event, ptDocument);
    Log("", event, ptDocument);
}

void TouchEventsSanitizer::OnReleased(const TouchEvent& event) {
    const bool singleGesture = _maxTouches == 1 && _touchDictionary.size() == 1;
    bool tapDone = false;
    if (singleGesture && _significantMove && !_significantMove->IsSignificant) {
        DeliverTap(event.Id);
        tapDone = true;
    }
    if (_isFirstMoved && singleGesture) {
        if (!tapDone) DeliverTap(event.Id);
    } else if (!tapDone && singleGesture) {
        if (OnOneFingerEnd) OnOneFingerEnd(*this);
    }
    Remove(event.Id);
    _isFirstMoved = true;
    _isReleasing = !_touchDictionary.empty();
    if (OnReleasedOrCancel) OnReleasedOrCancel(*this, _maxTouches, true);
}

void TouchEventsSanitizer::OnCancelled() {
    if (OnReleasedOrCancel) OnReleasedOrCancel(*this, _maxTouches, false);
    _significantMove.reset();
    _touchDictionary.clear();
    _touchOrder.clear();
    _isFirstMoved = true;
    _isReleasing = false;
}

void TouchEventsSanitizer::DeliverTap(std::int64_t id) {
    const auto found = _touchDictionary.find(id);
    if (OnOneFingerTap && found != _touchDictionary.end()) OnOneFingerTap(*this, found->second);
}

void TouchEventsSanitizer::OnHandleTouchMoved(const TouchEvent& event, gfx::Point ptDocument) {
    const auto found = _touchDictionary.find(event.Id);
    if (found == _touchDictionary.end()) return;
    const std::vector<TouchPointsVector> oldPoints = CollectOrderedPoints();

    TouchPointsVector& entry = found->second;
    const gfx::Point d = event.Location - entry.ptView;
    const double length = std::hypot(static_cast<double>(d.x), static_cast<double>(d.y));
    if (length > 0.0001) entry.viewVector = d * static_cast<float>(1.0 / length);
    entry.ptView = event.Location;
    entry.ptDocument = ptDocument;
    const std::vector<TouchPointsVector> newPoints = CollectOrderedPoints();

    if (_isFirstMoved) {
        if (OnFirstTouchMovedEvent) OnFirstTouchMovedEvent(*this, newPoints);
        _isFirstMoved = false;
        // The first two-finger move only announces the gesture.
        if (_touchDictionary.size() == 2) return;
    }
    if (_touchDictionary.size() == 1) {
        if (!OnOneFingerDelta) return;
        // Mapped afresh from view positions, so a change of the draw matrix
        // between events does not distort the step.
        const gfx::Point a = ToDocument(oldPoints.front().ptView), b = ToDocument(newPoints.front().ptView);
        OnOneFingerDelta(*this, b.x - a.x, b.y - a.y, b);
    } else if (_touchDictionary.size() == 2) {
        switch (CalculateTwoFingerDiscriminator(newPoints)) {
        case TwoFingerDiscriminator::pinch: PerformPinch(event.Id, oldPoints, newPoints); break;
        case TwoFingerDiscriminator::pan: PerformPan(oldPoints, newPoints); break;
        case TwoFingerDiscriminator::between_pinch_pan:
            PerformPinch(event.Id, oldPoints, newPoints);
            PerformPan(oldPoints, newPoints);
            break;
        }
    }
}

TwoFingerDiscriminator CalculateTwoFingerDiscriminator(const std::vector<TouchPointsVector>& points) {
    const gfx::Point p = points.at(0).viewVector, q = points.at(1).viewVector;
    const float d = dot(p, q);
    if (d < -0.866f) return TwoFingerDiscriminator::pinch;
    if (d > 0.866f) return TwoFingerDiscriminator::pan;
    if (p.length() < 0.9f || q.length() < 0.9f) return TwoFingerDiscriminator::pinch;
    return TwoFingerDiscriminator::between_pinch_pan;
}

void TouchEventsSanitizer::PerformPinch(std::int64_t id, const std::vector<TouchPointsVector>& oldPoints,
                                        const std::vector<TouchPointsVector>& newPoints) {
    const std::size_t moving = _touchOrder.front() == id ? 0 : 1, pivot = 1 - moving;
    const gfx::Point oldVector = oldPoints[moving].ptView - oldPoints[pivot].ptView;
    const gfx::Point newVector = newPoints[moving].ptView - oldPoints[pivot].ptView;
    const float scale = newVector.length() / oldVector.length();
    // Fingers that stood on one spot give no ratio: no pinch step.
    if (!std::isfinite(scale)) return;
    if (OnTwoFingerPinch) OnTwoFingerPinch(*this, scale, oldPoints[pivot].ptView);
}

void TouchEventsSanitizer::PerformPan(const std::vector<TouchPointsVector>& oldPoints,
                                      const std::vector<TouchPointsVector>& newPoints) {
    const gfx::Point a = ToDocument(midpoint(oldPoints[0].ptView, oldPoints[1].ptView));
    const gfx::Point b = ToDocument(midpoint(newPoints[0].ptView, newPoints[1].ptView));
    if (OnTwoFingerPan) OnTwoFingerPan(*this, XY{b.x - a.x, b.y - a.y});
}

std::vector<TouchPointsVector> TouchEventsSanitizer::CollectOrderedPoints() const {
    std::vector<TouchPointsVector> points;
    points.reserve(_touchOrder.size());
    for (std::int64_t id : _touchOrder) points.push_back(_touchDictionary.at(id));
    return points;
}

void TouchEventsSanitizer::Remove(std::int64_t id) {
    _touchDictionary.erase(id);
    std::erase(_touchOrder, id);
}

void TouchEventsSanitizer::OnDoubleTapped() {
    if (DoubleTapped) DoubleTapped(*this);
}

std::string TouchEventsSanitizer::LastTouchEvents(int n) const {
    if (n <= 0) return {};
    const std::size_t count = std::min(static_cast<std::size_t>(n), _recentTouchEvents.size());
    std::string text;
    for (auto line = _recentTouchEvents.end() - static_cast<std::ptrdiff_t>(count); line != _recentTouchEvents.end();
         ++line) {
        if (!text.empty()) text += '\n';
        text += *line;
    }
    return text;
}

void TouchEventsSanitizer::Log(const char* prefix, const TouchEvent& event, gfx::Point ptDocument) {
    const double seconds = std::chrono::duration<double>(_clock() - _timeZero).count();
    _recentTouchEvents.push_back(std::string(prefix) + "t=" + fixed(seconds, 2) +
                                 "; type=" + actionName(event.ActionType) + "; doc=" + fixed(ptDocument.x, 1) + "," +
                                 fixed(ptDocument.y, 1) + "; id=" + std::to_string(event.Id) +
                                 "; tc=" + std::to_string(_touchDictionary.size()) + "; ");
    if (_recentTouchEvents.size() > MaxLogLines) _recentTouchEvents.pop_front();
}

} // namespace geometry
