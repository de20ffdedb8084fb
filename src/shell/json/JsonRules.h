#pragma once
// The application's JSON defaults, shared by every cloud request and reply and
// by the project sidecars: member names and map keys are written camel-cased
// (only a leading capital is lowered), in the order given, compact, nulls kept;
// reading matches names without regard to case, ignores unknown members and
// refuses nesting deeper than MaxDepth.
#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace shell::JsonRules {

inline constexpr int MaxDepth = 1024;

// Nesting of the deepest array or object (0 for a scalar), strings skipped.
int NestingDepth(std::string_view text);

// The parsed value, or none for text that is not JSON or nests too deep; the
// reason goes to error when given.
std::optional<nlohmann::json> Parse(std::string_view text, QString* error = nullptr);
std::optional<nlohmann::json> Parse(const QByteArray& text, QString* error = nullptr);

// "SenderId" -> "senderId"; "parent-folder" and "URL" -> "parent-folder", "uRL".
std::string CamelCase(std::string_view name);

// Compact UTF-8 text of a value; object keys (record members and map keys
// alike) are camel-cased at every level, order kept.
std::string Write(const nlohmann::ordered_json& value);
QByteArray WriteBytes(const nlohmann::ordered_json& value);

// The member of an object whose name matches without regard to case (an exact
// match first); none when absent or the value is not an object.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view name);

// Readers of one member: none when the member is absent, null or of a kind
// that does not convert. Text fields also take numbers and booleans, as their
// JSON text ("2592000", "true").
std::optional<QString> Text(const nlohmann::json& object, std::string_view name);
std::optional<qint64> Integer(const nlohmann::json& object, std::string_view name);
std::optional<bool> Boolean(const nlohmann::json& object, std::string_view name);

} // namespace shell::JsonRules
