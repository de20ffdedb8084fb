#include "shell/json/JsonRules.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace shell {

int JsonRules::NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{': deepest = std::max(deepest, ++depth); break;
        case ']':
        case '}': depth = std::max(0, depth - 1); break;
        default: break;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> JsonRules::Parse(std::string_view text, QString* error) {
    // Checked before parsing so deep input costs one scan and no tree.
    if (NestingDepth(text) > MaxDepth) {
        if (error)
            *error = QStringLiteral("JSON nests deeper than %1 levels").arg(MaxDepth);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::json> JsonRules::Parse(const QByteArray& text, QString* error) {
    return Parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), error);
}

std::string JsonRules::CamelCase(std::string_view name) {
    std::string result(name);
    if (!result.empty() && std::isupper(static_cast<unsigned char>(result.front())))
        result.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(result.front())));
    return result;
}

namespace {

nlohmann::ordered_json camelCased(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        nlohmann::ordered_json result = nlohmann::ordered_json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            result[JsonRules::CamelCase(it.key())] = camelCased(it.value());
        return result;
    }
    if (value.is_array()) {
        nlohmann::ordered_json result = nlohmann::ordered_json::array();
        for (const auto& item : value)
            result.push_back(camelCased(item));
        return result;
    }
    return value;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string JsonRules::Write(const nlohmann::ordered_json& value) {
    // Invalid UTF-8 in a text becomes U+FFFD instead of failing the request.
    return camelCased(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

QByteArray JsonRules::WriteBytes(const nlohmann::ordered_json& value) {
    return QByteArray::fromStdString(Write(value));
}

const nlohmann::json* JsonRules::Member(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object())
        return nullptr;
    if (const auto exact = object.find(name); exact != object.end())
        return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (sameIgnoringCase(it.key(), name))
            return &it.value();
    }
    return nullptr;
}

std::optional<QString> JsonRules::Text(const nlohmann::json& object, std::string_view name) {
    const nlohmann::json* member = Member(object, name);
    if (!member)
        return std::nullopt;
    if (member->is_string())
        return QString::fromStdString(member->get<std::string>());
    if (member->is_number() || member->is_boolean())
        return QString::fromStdString(member->dump());
    return std::nullopt;
}

std::optional<qint64> JsonRules::Integer(const nlohmann::json& object, std::string_view name) {
    const nlohmann::json* member = Member(object, name);
    if (!member)
        return std::nullopt;
    // Unsigned first: is_number_integer() holds for unsigned values too.
    if (member->is_number_unsigned()) {
        const auto value = member->get<quint64>();
        return value <= quint64(std::numeric_limits<qint64>::max()) ? std::optional<qint64>(qint64(value))
                                                                    : std::nullopt;
    }
    if (member->is_number_integer())
        return member->get<qint64>();
    return std::nullopt;
}

std::optional<bool> JsonRules::Boolean(const nlohmann::json& object, std::string_view name) {
    const nlohmann::json* member = Member(object, name);
    if (!member || !member->is_boolean())
        return std::nullopt;
    return member->get<bool>();
}

} // namespace shell
