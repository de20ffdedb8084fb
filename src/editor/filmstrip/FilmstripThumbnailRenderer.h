#pragma once
// Draws film-strip thumbnails off the GUI thread. A change of the document
// starts a generation; the first request of a generation takes a clone of the
// document, and a worker draws each asked element, found in the clone by its
// pre-order position, into an image that lands back on the GUI thread.
#include "gfx/DrawingPool.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

namespace document {
class ICraftingDocument;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class FilmstripThumbnailRenderer : public QObject {
    Q_OBJECT
public:
    // A drawn thumbnail; a null image when the element has nothing to draw.
    using Landed = std::function<void(int generation, const QImage& image)>;

    explicit FilmstripThumbnailRenderer(QObject* parent = nullptr);
    ~FilmstripThumbnailRenderer() override;

    void SetViewModel(CraftingMachineCanvasPageViewModel* viewModel);
    int Generation() const { return m_generation; }
    // The element at the pre-order position (0 is the first element) drawn
    // into an image of the size; `landed` runs on the GUI thread unless the
    // receiver is gone by then, also with a null image when the drawing
    // failed. False when nothing was queued (no document, no size).
    bool Request(int position, QSize pixels, float displayDensity, QObject* receiver, Landed landed);
    // Waits for the queued drawings (tests).
    void WaitForDone();
    bool Idle() const { return m_running == 0; }

signals:
    void generationChanged();

private:
    void NewGeneration();
    // The element at the position drawn; null when there is none or it has no bounds.
    static QImage Draw(const document::ICraftingDocument& clone, int position, QSize pixels, float displayDensity);
    // One worker: thumbnails of a group and of its members read the same
    // elements of the clone, which are not meant for concurrent drawing.
    gfx::DrawingPool m_pool{1};
    QPointer<CraftingMachineCanvasPageViewModel> m_viewModel;
    QMetaObject::Connection m_follow;
    std::shared_ptr<const document::ICraftingDocument> m_clone;
    int m_generation = 0;
    int m_running = 0;
};

} // namespace editor
