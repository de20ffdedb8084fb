#include "shell/platform/ColorSchemeWatcher.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDebug>

namespace shell {
namespace {

const QString Namespace = QStringLiteral("org.freedesktop.appearance");
const QString Key = QStringLiteral("color-scheme");

// Read answers a variant that may itself hold the variant.
uint Unwrap(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.typeId() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt();
}

QDBusMessage ReadCall() {
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(ColorSchemeWatcher::Service),
                                                       QString::fromLatin1(ColorSchemeWatcher::Path),
                                                       QString::fromLatin1(ColorSchemeWatcher::Interface),
                                                       QStringLiteral("Read"));
    call << Namespace << Key;
    return call;
}

} // namespace

ColorSchemeWatcher::ColorSchemeWatcher(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(bus),
      m_portalWatch(QString::fromLatin1(Service), bus, QDBusServiceWatcher::WatchForRegistration) {
    // The whole message: QtDBus refuses a slot that takes the value as a
    // QDBusVariant until that type is registered, which it is only once some
    // variant has been read, not yet at start-up.
    if (!m_bus.connect(QString::fromLatin1(Service), QString::fromLatin1(Path), QString::fromLatin1(Interface),
                       QStringLiteral("SettingChanged"), this, SLOT(OnSettingChanged(QDBusMessage))))
        qWarning() << "The desktop's colour scheme changes cannot be followed:" << m_bus.lastError().message();
    // A portal that comes up later (or again) may ask for another scheme.
    connect(&m_portalWatch, &QDBusServiceWatcher::serviceRegistered, this, &ColorSchemeWatcher::Refresh);
}

AppTheme ColorSchemeWatcher::FromColorScheme(uint value) {
    return value == 1 ? AppTheme::Dark : value == 2 ? AppTheme::Light : AppTheme::Unspecified;
}

void ColorSchemeWatcher::Set(AppTheme theme) {
    if (theme == m_theme)
        return;
    m_theme = theme;
    emit requestedThemeChanged(theme);
}

void ColorSchemeWatcher::Refresh() {
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ReadCall()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QVariant> reply = *call;
        if (!reply.isError())
            Set(FromColorScheme(Unwrap(reply.value())));
    });
}

AppTheme ColorSchemeWatcher::ReadNow(int timeoutMs) {
    const QDBusMessage reply = m_bus.call(ReadCall(), QDBus::Block, timeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        m_theme = FromColorScheme(Unwrap(reply.arguments().first()));
    return m_theme;
}

void ColorSchemeWatcher::OnSettingChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() == 3 && arguments[0].toString() == Namespace && arguments[1].toString() == Key)
        Set(FromColorScheme(Unwrap(arguments[2])));
}

} // namespace shell
