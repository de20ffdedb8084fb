#pragma once
// The film strip view: it lends the editor's view model its scroll hooks and
// scrolls its horizontal view by itself while an entry is dragged towards an
// edge (20 dips every 40 ms, never before the start nor past the end). It also owns the
// renderer of its cells' thumbnails and, once per turn of the event loop in
// which the row scrolled, resized, grew or was shown or hidden, has the cells
// in view look at their thumbnails. The layout is QML on top.
#include "editor/filmstrip/FilmstripThumbnailRenderer.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace editor {


class CraftingFilmstrip : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CraftingFilmstripBase)
    Q_PROPERTY(editor::CraftingMachineCanvasPageViewModel* vm READ ViewModel WRITE SetViewModel NOTIFY vmChanged)
    // The horizontal scroll view (its contentX moves).
    Q_PROPERTY(QQuickItem* collection READ Collection WRITE SetCollection NOTIFY collectionChanged)
public:
    explicit CraftingFilmstrip(QQuickItem* parent = nullptr);
    ~CraftingFilmstrip() override;

    CraftingMachineCanvasPageViewModel* ViewModel() const { return m_viewModel; }
    void SetViewModel(CraftingMachineCanvasPageViewModel* viewModel);
    QQuickItem* Collection() const { return m_collection; }
    void SetCollection(QQuickItem* collection);
    FilmstripThumbnailRenderer* Thumbnails() { return &m_thumbnails; }

    // Starts the loop unless one runs; true scrolls towards the end.
    QCoro::Task<> Scroll(bool towardsEnd);
    // The running loop ends after its current tick.
    void StopScroll() { scrollEnabled = false; }
    bool IsScrolling() const { return scrolling; }
    // Whether the rectangle of the item lies at least partly in the shown
    // part of the row; true without a row to look through.
    bool Shows(const QQuickItem& item) const;
    // Has the cells in view look at the next turn, the row laid out by then.
    void LookAgain() { m_viewportMoved.start(); }

signals:
    void vmChanged();
    void collectionChanged();
    // The strip was hidden, or there is no row to look through.
    void viewportChanged();

private slots:
    void OnViewportMoved();
    void Announce();

private:
    // The binding context arrived: the view model's scroll hooks are ours.
    void OnBindingContextChanged();
    QPointer<CraftingMachineCanvasPageViewModel> m_viewModel;
    QPointer<QQuickItem> m_collection;
    FilmstripThumbnailRenderer m_thumbnails;
    QTimer m_viewportMoved;
    QList<QMetaObject::Connection> m_collectionWatch;
    bool scrollEnabled = false;
    bool scrolling = false;
    int scrollOffset = 20;
    int fpsFactor = 40;
};

} // namespace editor
