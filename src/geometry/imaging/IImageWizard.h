#pragma once
// The insert-image page's view of the image being inserted and its preview
// reduced to a few colours.
#include "gfx/Image.h"

#include <QObject>

#include <optional>

namespace geometry {

class IImageWizard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~IImageWizard() override = default;

    virtual gfx::Image Image() const = 0;
    virtual void SetImage(gfx::Image image) = 0;
    virtual int ReducedColours() const = 0;
    virtual void SetReducedColours(int reducedColours) = 0;
    // True, with the reduced image, when the cached one matches the current
    // image and colour count; otherwise false, and with a delay given a new
    // computation is scheduled.
    virtual bool TryGetImageForReducedColours(gfx::Image& image, std::optional<int> delayInMs = std::nullopt) = 0;

signals:
    // A new reduced image is in the cache. Emitted on the wizard's own thread.
    void ReducedColoursImageChanged();
};

} // namespace geometry
