#include "shell/navigation/ViewFactory.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace shell {

void ReleaseView(QQuickItem* view, std::unique_ptr<QObject> viewModel, bool later) {
    if (later) {
        if (view)
            view->deleteLater();
        if (viewModel)
            viewModel.release()->deleteLater();
    } else {
        delete view;
        viewModel.reset();
    }
}

ViewFactory::ViewFactory(QQmlEngine& engine) : m_engine(engine) {}
ViewFactory::~ViewFactory() = default;

QQmlComponent* ViewFactory::Component(const QString& module, const QString& type, QString* error) {
    const QString key = module + QLatin1Char(' ') + type;
    auto it = m_components.find(key);
    if (it == m_components.end()) {
        auto component = std::make_unique<QQmlComponent>(&m_engine);
        // Qt 6.4 has no loadFromModule: a one-line document importing the module.
        component->setData(QStringLiteral("import %1\n%2 {}\n").arg(module, type).toUtf8(), QUrl());
        it = m_components.emplace(key, std::move(component)).first;
    }
    if (it->second->isError()) {
        *error = it->second->errorString();
        return nullptr;
    }
    return it->second.get();
}

QQuickItem* ViewFactory::Create(const QString& module, const QString& type, QObject* viewModel, QQuickItem* parent,
                                QString* error) {
    QQmlComponent* component = Component(module, type, error);
    if (!component)
        return nullptr;
    QVariantMap properties;
    if (viewModel) {
        QQmlEngine::setObjectOwnership(viewModel, QQmlEngine::CppOwnership);
        properties.insert(QStringLiteral("vm"), QVariant::fromValue(viewModel));
    }
    // Built in steps so that an object whose required properties stay unset is
    // ours to delete (createWithInitialProperties leaks it on 6.4).
    QObject* object = component->beginCreate(m_engine.rootContext());
    if (object) {
        component->setInitialProperties(object, properties);
        component->completeCreate();
        if (component->isError()) {
            *error = component->errorString();
            delete object;
            return nullptr;
        }
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        *error = object ? QStringLiteral("%1 is not a visual item").arg(type) : component->errorString();
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parent);
    item->setParentItem(parent);
    return item;
}

} // namespace shell
