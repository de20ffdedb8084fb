#include "shell/dialogs/DialogFrameSizer.h"

#include "shell/dialogs/DialogHost.h"
#include "shell/navigation/FillItem.h"

#include <QQuickWindow>

#include <algorithm>

namespace shell {
namespace {

double Margin(const QQuickItem* frame, const char* side) {
    bool ok = false;
    double value = frame->property(side).toDouble(&ok);
    if (ok)
        return value;
    value = frame->property("margin").toDouble(&ok);
    return ok ? value : 0;
}

double Allowance(const QQuickItem* frame, const char* side) {
    return std::max(Margin(frame, side), DialogFrameSizer::EdgeAllowance);
}

// A page smaller than its two allowances leaves no room: 0, never a negative size.
double Room(double pageSize, double before, double after) { return std::max(0.0, pageSize - before - after); }

} // namespace

DialogFrameSizer::DialogFrameSizer(QObject* parent) : QObject(parent) {}

QQuickItem* DialogFrameSizer::FindPage(QQuickItem* item) {
    for (QQuickItem* above = item ? item->parentItem() : nullptr; above; above = above->parentItem()) {
        if (qobject_cast<DialogHost*>(above) || qobject_cast<FillItem*>(above->parentItem()))
            return above;
    }
    return nullptr;
}

double DialogFrameSizer::AvailableHeight(QQuickItem* frame) {
    const QQuickItem* page = FindPage(frame);
    if (!page)
        return std::nan("");
    return Room(page->height(), Allowance(frame, "topMargin"), Allowance(frame, "bottomMargin"));
}

double DialogFrameSizer::AvailableWidth(QQuickItem* frame) {
    const QQuickItem* page = FindPage(frame);
    if (!page)
        return std::nan("");
    return Room(page->width(), Allowance(frame, "leftMargin"), Allowance(frame, "rightMargin"));
}

void DialogFrameSizer::OnSizeChangedWidth(QQuickItem* frame, double maxFrameWidth) {
    const double room = AvailableWidth(frame);
    if (std::isnan(room))
        return;
    const double width = std::min(room, maxFrameWidth);
    if (!(frame->width() == width))
        frame->setWidth(width);
}

void DialogFrameSizer::OnSizeChangedHeight(QQuickItem* frame, double maxFrameHeight) {
    const double room = AvailableHeight(frame);
    if (std::isnan(room))
        return;
    frame->setHeight(std::min(room, maxFrameHeight));
}

void DialogFrameSizer::setFrame(QQuickItem* frame) {
    if (m_frame == frame)
        return;
    if (m_frame)
        disconnect(m_frame, nullptr, this, nullptr);
    m_frame = frame;
    if (frame) {
        // The frame reaches its page when it or an item above it is placed.
        connect(frame, &QQuickItem::parentChanged, this, &DialogFrameSizer::FindPageAgain);
        connect(frame, &QQuickItem::windowChanged, this, &DialogFrameSizer::FindPageAgain);
    }
    emit frameChanged();
    FindPageAgain();
}

void DialogFrameSizer::setMaxFrameWidth(qreal value) {
    m_maxWidth = value;
    emit maxFrameWidthChanged();
    Fit();
}

void DialogFrameSizer::setMaxFrameHeight(qreal value) {
    m_maxHeight = value;
    emit maxFrameHeightChanged();
    Fit();
}

void DialogFrameSizer::FindPageAgain() {
    QQuickItem* page = FindPage(m_frame);
    if (page == m_page)
        return;
    for (const auto& connection : std::as_const(m_watching))
        disconnect(connection);
    m_watching.clear();
    m_page = page;
    if (page) {
        m_watching << connect(page, &QQuickItem::widthChanged, this, &DialogFrameSizer::Fit)
                   << connect(page, &QQuickItem::heightChanged, this, &DialogFrameSizer::Fit);
    }
    emit pageChanged();
    Fit();
}

void DialogFrameSizer::Fit() {
    if (!m_frame || !m_page)
        return;
    // Width first, then height, as every dialog using the sizer does.
    if (!std::isnan(m_maxWidth))
        OnSizeChangedWidth(m_frame, m_maxWidth);
    if (!std::isnan(m_maxHeight))
        OnSizeChangedHeight(m_frame, m_maxHeight);
    emit pageResized();
}

} // namespace shell
