#include "SavedState.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace cuttersim {

bool SavedState::Load(const QString& path, SavedState& state, QString& error) {
    state = {};
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (!document.isObject()) {
        error = parse.error != QJsonParseError::NoError ? parse.errorString() : QStringLiteral("not a JSON object");
        return false;
    }
    const QJsonObject object = document.object();
    state.name = object.value(QStringLiteral("name")).toString();
    const QJsonObject wifi = object.value(QStringLiteral("wifi")).toObject();
    state.ssid = wifi.value(QStringLiteral("ssid")).toString().toUtf8();
    state.security = wifi.value(QStringLiteral("security")).toString().toUtf8();
    state.encrypted = wifi.value(QStringLiteral("encrypted")).toBool();
    return true;
}

bool SavedState::Save(const QString& path, QString& error) const {
    QJsonObject object{{QStringLiteral("name"), name}};
    if (!ssid.isEmpty())
        object.insert(QStringLiteral("wifi"), QJsonObject{{QStringLiteral("ssid"), QString::fromUtf8(ssid)},
                                                          {QStringLiteral("security"), QString::fromUtf8(security)},
                                                          {QStringLiteral("encrypted"), encrypted}});
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson()) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace cuttersim
