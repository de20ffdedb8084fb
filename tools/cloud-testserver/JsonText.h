#pragma once
// Conversions the local cloud's JSON bodies share.
#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace cloudtest {

// A QString as the UTF-8 text a JSON value holds.
inline std::string Utf8(const QString& value) { return value.toStdString(); }

// A request body that is a JSON object; nothing for anything else.
inline std::optional<nlohmann::json> JsonObjectIn(const QByteArray& body) {
    nlohmann::json value = nlohmann::json::parse(body.toStdString(), nullptr, false);
    if (!value.is_object())
        return std::nullopt;
    return value;
}

} // namespace cloudtest
