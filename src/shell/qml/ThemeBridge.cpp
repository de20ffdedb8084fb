#include "shell/qml/ThemeBridge.h"

#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"

#include "shell/qml/QmlSetup.h"

#include <QHash>
#include <QQmlEngine>
#include <QThread>

namespace shell {

ThemeBridge::ThemeBridge(const ColorResources& resources, QObject* parent) : QObject(parent), m_resources(resources) {
    QPointer<ThemeBridge> self(this);
    m_subscription = AppColors::add_AppColorsIsUpdated([self](int) {
        // The switch may run off this thread: the signal is always raised on ours.
        if (self)
            QMetaObject::invokeMethod(self, &ThemeBridge::Updated,
                                      QThread::currentThread() == self->thread() ? Qt::DirectConnection
                                                                                 : Qt::QueuedConnection);
    });
}

ThemeBridge::~ThemeBridge() { AppColors::remove_AppColorsIsUpdated(m_subscription); }

void ThemeBridge::Updated() {
    ++m_revision;
    emit colorsChanged();
}

QColor ThemeBridge::color(const QString& key, int) const { return m_resources.Color(key); }

void ThemeBridge::Attach(QQmlEngine* engine, ThemeBridge* bridge) { PerEngine<ThemeBridge>::Attach(engine, bridge); }

ThemeBridge* ThemeBridge::AttachedTo(QQmlEngine* engine) { return PerEngine<ThemeBridge>::Get(engine); }

ThemeBridge* ThemeBridge::create(QQmlEngine* engine, QJSEngine*) {
    return PerEngine<ThemeBridge>::ForSingleton(engine);
}

} // namespace shell
