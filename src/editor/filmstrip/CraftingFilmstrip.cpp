#include "editor/filmstrip/CraftingFilmstrip.h"

#include "editor/filmstrip/FilmstripThumbnail.h"

#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include <QCoro/QCoroTimer>

#include <QMetaMethod>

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

CraftingFilmstrip::CraftingFilmstrip(QQuickItem* parent) : QQuickItem(parent) {
    // A fill adds one entry a tick and a scroll moves every frame: the cells
    // look again once for all the changes of one turn.
    m_viewportMoved.setSingleShot(true);
    m_viewportMoved.setInterval(0);
    connect(&m_viewportMoved, &QTimer::timeout, this, &CraftingFilmstrip::Announce);
}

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
    m_viewModel->Filmstrip()->StartScrolling = [self](bool towardsEnd) { return ScrollIfThere(self, towardsEnd); };
    m_viewModel->Filmstrip()->StopScrolling = [self] {
        if (self)
            self->StopScroll();
    };
}

void CraftingFilmstrip::SetCollection(QQuickItem* collection) {
    if (m_collection == collection)
        return;
    for (const QMetaObject::Connection& watch : std::as_const(m_collectionWatch))
        disconnect(watch);
    m_collectionWatch.clear();
    m_collection = collection;
    if (collection) {
        const QMetaObject* type = collection->metaObject();
        // A scroll shows its cells in the same frame; growth waits for the layout.
        const QMetaMethod now = metaObject()->method(metaObject()->indexOfSlot("Announce()"));
        const QMetaMethod later = metaObject()->method(metaObject()->indexOfSlot("OnViewportMoved()"));
        for (const char* name : {"contentX", "contentWidth", "width", "visible"}) {
            const QMetaProperty property = type->property(type->indexOfProperty(name));
            if (property.hasNotifySignal())
                m_collectionWatch << connect(collection, property.notifySignal(), this,
                                             qstrcmp(name, "contentX") == 0 ? now : later);
        }
    }
    emit collectionChanged();
    m_viewportMoved.start();
}

void CraftingFilmstrip::OnViewportMoved() { m_viewportMoved.start(); }

void CraftingFilmstrip::Announce() {
    auto* content = m_collection ? m_collection->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!content || !m_collection->isVisible()) {
        emit viewportChanged();
        return;
    }
    // The view holds only the cells near the shown part, so this walks a
    // dozen cells however long the row is. A cell's thumbnail asks only while
    // it lies in the shown part.
    for (QQuickItem* cell : content->childItems()) {
        cell->ensurePolished();
        for (FilmstripThumbnail* thumbnail : cell->findChildren<FilmstripThumbnail*>())
            thumbnail->Look();
    }
}

bool CraftingFilmstrip::Shows(const QQuickItem& item) const {
    if (!m_collection)
        return true;
    if (!m_collection->isVisible())
        return false;
    const QRectF area = item.mapRectToItem(m_collection, item.boundingRect());
    return area.intersects(QRectF(0, 0, m_collection->width(), m_collection->height()));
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
            // Between the start and the last entry: past the end the row would run empty.
            const double x = m_collection->property("contentX").toDouble();
            const double start = m_collection->property("originX").toDouble();
            const double end = start + m_collection->property("contentWidth").toDouble() - m_collection->width();
            m_collection->setProperty("contentX", std::max(start, std::min(x + step, end)));
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(fpsFactor));
        if (!self)
            co_return;
    }
    scrolling = false;
}

} // namespace editor
