#include "shell/qml/LocalisationBridge.h"

#include "shell/II18n.h"
#include "shell/localisation/II18nExtensions.h"

#include "shell/qml/QmlSetup.h"

#include <QHash>
#include <QLocale>
#include <QQmlEngine>

namespace shell {
namespace {

FormatArgument ToArgument(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: return FormatArgument(value.toLongLong());
    case QMetaType::Double: return FormatArgument(value.toDouble());
    default: return FormatArgument(value.toString());
    }
}

} // namespace

LocalisationBridge::LocalisationBridge(const II18n& i18n, QObject* parent) : QObject(parent), m_i18n(i18n) {}

void LocalisationBridge::Attach(QQmlEngine* engine, LocalisationBridge* bridge) { PerEngine<LocalisationBridge>::Attach(engine, bridge); }

LocalisationBridge* LocalisationBridge::AttachedTo(QQmlEngine* engine) { return PerEngine<LocalisationBridge>::Get(engine); }

QString LocalisationBridge::language() const { return m_i18n.GetTwoCharLanguageCode(); }

QString LocalisationBridge::text(const QString& key, int) const { return m_i18n.GetString(key); }

QString LocalisationBridge::format(const QString& key, const QString& hint, const QVariantList& args, int) const {
    FormatArguments arguments;
    for (const QVariant& value : args)
        arguments.append(ToArgument(value));
    const QString text = m_i18n.GetString(key);
    if (auto formatted = II18nExtensions::TryFormat(text, arguments))
        return *formatted;
    return QStringLiteral("!!! %1 !!!").arg(hint);
}

void LocalisationBridge::setLanguage(const QString& language) {
    QLocale::setDefault(QLocale(language));
    ++m_revision;
    emit revisionChanged();
}

LocalisationBridge* LocalisationBridge::create(QQmlEngine* engine, QJSEngine*) {
    return PerEngine<LocalisationBridge>::ForSingleton(engine);
}

} // namespace shell
