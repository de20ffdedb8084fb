#pragma once
// A named place inside a page that shows one region view at a time
// (RegionHost { regionName: "CraftingMainRegion" }). The host owns the shown
// view and its view model; the view dies first.
#include "shell/navigation/FillItem.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace shell {

class RegionHost : public shell::FillItem { // qualified, so the QML type data names its base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString regionName READ regionName WRITE setRegionName NOTIFY regionNameChanged)
    Q_PROPERTY(QString viewName READ viewName NOTIFY viewChanged)
public:
    explicit RegionHost(QQuickItem* parent = nullptr);
    ~RegionHost() override;

    QString regionName() const { return m_regionName; }
    void setRegionName(const QString& name);
    QString viewName() const { return m_viewName; }
    QQuickItem* view() const { return m_view; }
    QObject* viewModel() const { return m_viewModel.get(); }

    // Replaces the shown view (the old one is released after the event).
    void Show(const QString& viewName, QQuickItem* view, std::unique_ptr<QObject> viewModel);
    void Clear();

    // The newest live host of that name in the window, if any.
    static RegionHost* Find(QQuickWindow* window, const QString& regionName);

signals:
    void regionNameChanged();
    void viewChanged();

private:
    QString m_regionName;
    QString m_viewName;
    QPointer<QQuickItem> m_view;
    std::unique_ptr<QObject> m_viewModel;
};

} // namespace shell
