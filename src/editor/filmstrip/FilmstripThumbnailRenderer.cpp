#include "editor/filmstrip/FilmstripThumbnailRenderer.h"

#include "document/ICraftingDocument.h"
#include "editor/filmstrip/CraftingFilmstripElementTemplateBase.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "gfx/QtInterop.h"

#include <QLoggingCategory>

namespace editor {

namespace {
Q_LOGGING_CATEGORY(lcThumbnails, "stitchwork.filmstrip.thumbnails")
}

FilmstripThumbnailRenderer::FilmstripThumbnailRenderer(QObject* parent) : QObject(parent) {}

// The pool's end cancels a drawing still running (a big picture decoding)
// instead of waiting for it: a task holds its clone and lands through the
// application object.
FilmstripThumbnailRenderer::~FilmstripThumbnailRenderer() = default;

void FilmstripThumbnailRenderer::SetViewModel(CraftingMachineCanvasPageViewModel* viewModel) {
    if (m_viewModel == viewModel)
        return;
    disconnect(m_follow);
    m_viewModel = viewModel;
    if (viewModel) {
        m_follow = connect(viewModel, &shell::BindableBase::propertyRaised, this, [this](const QString& name) {
            if (name == QLatin1String("SvgElementCounter") || name == QLatin1String("CraftingDocument"))
                NewGeneration();
        });
    }
    NewGeneration();
}

void FilmstripThumbnailRenderer::NewGeneration() {
    ++m_generation;
    m_clone.reset();
    emit generationChanged();
}

bool FilmstripThumbnailRenderer::Request(int position, QSize pixels, float displayDensity, QObject* receiver,
                                         Landed landed) {
    if (!m_viewModel || !m_viewModel->CraftingDocument() || position < 0 || pixels.isEmpty())
        return false;
    if (!m_clone)
        m_clone = std::shared_ptr<const document::ICraftingDocument>(m_viewModel->CraftingDocument()->Clone());
    const int generation = m_generation;
    ++m_running;
    QPointer<FilmstripThumbnailRenderer> self(this);
    QPointer<QObject> target(receiver);
    m_pool.start([self, target, clone = m_clone, generation, position, pixels, displayDensity,
                  landed = std::move(landed)] {
        QImage image;
        // A drawing that fails still lands, empty: the cell waits for nothing.
        try {
            image = Draw(*clone, position, pixels, displayDensity);
        } catch (const std::exception& error) {
            qCWarning(lcThumbnails).noquote() << "Film strip thumbnail failed:" << error.what();
        }
        // The renderer lives on the GUI thread: landing there, it checks the receiver.
        gfx::DrawingPool::land([self, target, generation, image = std::move(image), landed] {
            if (self)
                --self->m_running;
            if (target)
                landed(generation, image);
        });
    });
    return true;
}

QImage FilmstripThumbnailRenderer::Draw(const document::ICraftingDocument& clone, int position, QSize pixels,
                                        float displayDensity) {
    int index = 0;
    for (document::ICraftingDocumentElement* element : clone.Elements()) {
        if (index++ != position)
            continue;
        gfx::Bitmap bitmap = gfx::Bitmap::make(pixels.width(), pixels.height(), gfx::ColorType::ARGB32Premul);
        gfx::Canvas canvas(bitmap);
        canvas.clear(gfx::kColorTransparent);
        if (CraftingFilmstripElementTemplateBase::SKCanvasViewPaintSurfaceForFilmstripItem(
                canvas, *element, pixels.width(), pixels.height(), displayDensity))
            return gfx::qimage(bitmap);
        break;
    }
    return {};
}

void FilmstripThumbnailRenderer::WaitForDone() { m_pool.waitForDone(); }

} // namespace editor
