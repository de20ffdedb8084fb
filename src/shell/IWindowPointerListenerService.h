#pragma once
// Two desktop gestures over the whole window: Ctrl + mouse wheel zooms, and a
// right click opens the editor's context menu (its items, opening and closing
// are published as RightClickEvent). Every start adds one more subscription:
// callers pair starts with stops.
#include <QString>

#include <functional>

namespace shell {

class IWindowPointerListenerService {
public:
    virtual ~IWindowPointerListenerService() = default;
    virtual void StartObserving(std::function<void()> zoomIn, std::function<void()> zoomOut) = 0;
    virtual void StopObserving() = 0;
    // The page type is accepted and not used.
    virtual void StartObservingRightClick(const QString& pageType) = 0;
    virtual void StopObservingRightClick() = 0;
};

} // namespace shell
