#pragma once
// Builds a registered view from its QML module and type, handing it its view
// model as the required property "vm". Components are compiled once and kept.
#include <QString>

#include <map>
#include <memory>

class QObject;
class QQmlComponent;
class QQmlEngine;
class QQuickItem;

namespace shell {

// Frees a view and then its view model. Later: after the current event, since
// the caller may be a handler inside the view.
void ReleaseView(QQuickItem* view, std::unique_ptr<QObject> viewModel, bool later);

class ViewFactory {
public:
    explicit ViewFactory(QQmlEngine& engine);
    ~ViewFactory();

    QQmlEngine& Engine() const { return m_engine; }

    // Null, with the cause in error, when the component does not load or
    // build. The item is owned by the caller (and parented to parent).
    QQuickItem* Create(const QString& module, const QString& type, QObject* viewModel, QQuickItem* parent,
                       QString* error);

private:
    QQmlComponent* Component(const QString& module, const QString& type, QString* error);

    QQmlEngine& m_engine;
    std::map<QString, std::unique_ptr<QQmlComponent>> m_components;
};

} // namespace shell
