#include "editor/filmstrip/CraftingFilmstrip.h"

#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>

namespace editor {

namespace {

// The hooks hold the strip weakly: a strip gone leaves them doing nothing.
QCoro::Task<> ScrollIfThere(QPointer<CraftingFilmstrip> strip, bool towardsEnd) {
    if (strip)
        co_await strip->Scroll(towardsEnd);
}

} // namespace

CraftingFilmstrip::CraftingFilmstrip(QQuickItem* parent) : QQuickItem(parent) {}

CraftingFilmstrip::~CraftingFilmstrip() = default;

void CraftingFilmstrip::SetViewModel(CraftingMachineCanvasPageViewModel* viewModel) {
    if (m_viewModel == viewModel)
        return;
    m_viewModel = viewModel;
    OnBindingContextChanged();
    emit vmChanged();
}

void CraftingFilmstrip::OnBindingContextChanged() {
    m_thumbnails.SetViewModel(m_viewModel);
    if (!m_viewModel)
        return;
    const QPointer<CraftingFilmstrip> self(this);
    m_viewModel->StartScrolling = [self](bool towardsEnd) { return ScrollIfThere(self, towardsEnd); };
    m_viewModel->StopScrolling = [self] {
        if (self)
            self->StopScroll();
    };
}

void CraftingFilmstrip::SetCollection(QQuickItem* collection) {
    if (m_collection == collection)
        return;
    m_collection = collection;
    emit collectionChanged();
}

QCoro::Task<> CraftingFilmstrip::Scroll(bool towardsEnd) {
    if (scrolling)
        co_return;
    scrollEnabled = true;
    scrolling = true;
    const int step = towardsEnd ? scrollOffset : -scrollOffset;
    const QPointer<CraftingFilmstrip> self(this);
    while (scrollEnabled) {
        if (m_collection) {
            const double x = m_collection->property("contentX").toDouble();
            m_collection->setProperty("contentX", std::max(0.0, x + step));
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(fpsFactor));
        if (!self)
            co_return;
    }
    scrolling = false;
}

} // namespace editor
