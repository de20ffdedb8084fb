#include "shell/navigation/RegionHost.h"

#include <QQuickWindow>

namespace shell {
namespace {

QList<QPointer<RegionHost>>& Hosts() {
    static QList<QPointer<RegionHost>> hosts;
    return hosts;
}

} // namespace

RegionHost::RegionHost(QQuickItem* parent) : FillItem(parent) { Hosts().append(this); }

RegionHost::~RegionHost() {
    delete m_view.data();
    m_viewModel.reset();
    Hosts().removeAll(this);
    Hosts().removeAll(nullptr);
}

void RegionHost::setRegionName(const QString& name) {
    if (name == m_regionName)
        return;
    m_regionName = name;
    emit regionNameChanged();
}

void RegionHost::Show(const QString& viewName, QQuickItem* view, std::unique_ptr<QObject> viewModel) {
    Clear();
    m_viewName = viewName;
    m_view = view;
    m_viewModel = std::move(viewModel);
    if (view) {
        view->setParent(this);
        view->setParentItem(this);
    }
    emit viewChanged();
}

void RegionHost::Clear() {
    if (!m_view && !m_viewModel)
        return;
    // The caller may be a handler inside the view: release after the event.
    if (m_view)
        m_view->deleteLater();
    if (m_viewModel)
        m_viewModel.release()->deleteLater();
    m_view = nullptr;
    m_viewName.clear();
    emit viewChanged();
}

RegionHost* RegionHost::Find(QQuickWindow* window, const QString& regionName) {
    // The newest host of a name wins: a page built later takes the name over
    // from one that is covered or not yet released.
    const QList<QPointer<RegionHost>>& hosts = Hosts();
    for (auto host = hosts.crbegin(); host != hosts.crend(); ++host) {
        if (*host && (*host)->window() == window && (*host)->regionName() == regionName)
            return *host;
    }
    return nullptr;
}

} // namespace shell
