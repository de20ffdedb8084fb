#include "shell/embroidery/CatalogueReader.h"

#include <cmath>
#include <limits>

namespace shell {

CatalogueReader::CatalogueReader(const nlohmann::json& object) : m_object(object) {
    if (!object.is_object())
        m_ok = false;
}

const nlohmann::json* CatalogueReader::value(std::string_view key) const {
    const nlohmann::json* member = JsonRules::Member(m_object, key);
    return member && !member->is_null() ? member : nullptr;
}

const nlohmann::json* CatalogueReader::ofKind(std::string_view key, bool (nlohmann::json::*is)() const noexcept) {
    const nlohmann::json* member = value(key);
    if (member && !(member->*is)()) {
        m_ok = false;
        return nullptr;
    }
    return member;
}

template <class T> void CatalogueReader::readPresent(std::string_view key, T& out) {
    std::optional<T> present;
    read(key, present);
    if (present)
        out = *present;
}

void CatalogueReader::read(std::string_view key, QString& out) {
    readPresent(key, out);
}

void CatalogueReader::read(std::string_view key, std::optional<QString>& out) {
    if (const nlohmann::json* member = ofKind(key, &nlohmann::json::is_string))
        out = QString::fromStdString(member->get<std::string>());
}

void CatalogueReader::read(std::string_view key, std::vector<QString>& out) {
    const nlohmann::json* member = ofKind(key, &nlohmann::json::is_array);
    if (!member)
        return;
    std::vector<QString> texts;
    for (const nlohmann::json& item : *member) {
        if (item.is_null()) {
            texts.emplace_back();
        } else if (item.is_string()) {
            texts.push_back(QString::fromStdString(item.get<std::string>()));
        } else {
            m_ok = false;
            return;
        }
    }
    out = std::move(texts);
}

void CatalogueReader::read(std::string_view key, bool& out) {
    if (const nlohmann::json* member = ofKind(key, &nlohmann::json::is_boolean))
        out = member->get<bool>();
}

void CatalogueReader::read(std::string_view key, float& out) {
    readPresent(key, out);
}

void CatalogueReader::read(std::string_view key, std::optional<float>& out) {
    if (const nlohmann::json* member = ofKind(key, &nlohmann::json::is_number))
        out = member->get<float>();
}

std::optional<std::int64_t> CatalogueReader::integer(std::string_view key, std::int64_t low, std::int64_t high) {
    const nlohmann::json* member = value(key);
    if (!member)
        return std::nullopt;
    std::optional<std::int64_t> number;
    if (member->is_number_integer()) {
        if (member->is_number_unsigned() && member->get<std::uint64_t>() > std::uint64_t(high))
            number.reset();
        else
            number = member->get<std::int64_t>();
    } else if (member->is_number_float()) {
        const double d = member->get<double>();
        if (std::trunc(d) == d && d >= double(low) && d <= double(high))
            number = std::int64_t(d);
    }
    if (!number || *number < low || *number > high) {
        m_ok = false;
        return std::nullopt;
    }
    return number;
}

void CatalogueReader::read(std::string_view key, std::optional<int>& out) {
    if (const auto n = integer(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        out = int(*n);
}

void CatalogueReader::read(std::string_view key, std::optional<std::int64_t>& out) {
    if (const auto n = integer(key, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()))
        out = *n;
}

void CatalogueReader::read(std::string_view key, std::optional<std::uint8_t>& out) {
    if (const auto n = integer(key, 0, 255))
        out = std::uint8_t(*n);
}

void CatalogueReader::read(std::string_view key, std::uint32_t& out) {
    if (const auto n = integer(key, 0, std::numeric_limits<std::uint32_t>::max()))
        out = std::uint32_t(*n);
}

void CatalogueReader::read(std::string_view key, std::optional<nlohmann::json>& out) {
    if (const nlohmann::json* member = value(key))
        out = *member;
}

} // namespace shell
