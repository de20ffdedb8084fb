#include "cloud/vault/RecordReader.h"

#include "shell/json/JsonRules.h"

#include <cmath>

namespace cloud::records {

using shell::JsonRules::Member;

QDateTime ReadDateTime(const QString& text) {
    // Qt takes at most milliseconds: drop finer fraction digits before reading.
    QString trimmed = text.trimmed();
    const qsizetype point = trimmed.indexOf(u'.', 19);
    if (point == 19) {
        qsizetype end = point + 1;
        while (end < trimmed.size() && trimmed[end].isDigit())
            ++end;
        if (end - point - 1 > 3)
            trimmed.remove(point + 4, end - point - 4);
    }
    return QDateTime::fromString(trimmed, Qt::ISODateWithMs);
}

const nlohmann::json* Reader::present(std::string_view name) const {
    const nlohmann::json* member = Member(object_, name);
    return member && !member->is_null() ? member : nullptr;
}

const nlohmann::json* Reader::array(std::string_view name) {
    const nlohmann::json* member = present(name);
    if (member && !member->is_array()) {
        ok_ = false;
        return nullptr;
    }
    return member;
}

void Reader::operator()(std::string_view name, QString& out) {
    if (!present(name))
        return;
    if (auto text = shell::JsonRules::Text(object_, name))
        out = *text;
    else
        ok_ = false;
}

void Reader::operator()(std::string_view name, std::string& out) {
    QString text;
    (*this)(name, text);
    if (ok_ && present(name))
        out = text.toStdString();
}

void Reader::operator()(std::string_view name, qint64& out) {
    const nlohmann::json* member = present(name);
    if (!member)
        return;
    if (auto number = shell::JsonRules::Integer(object_, name)) {
        out = *number;
        return;
    }
    // A whole number written with a fraction ("12.0") still reads.
    if (member->is_number_float()) {
        const double value = member->get<double>();
        if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 9.0e18) {
            out = qint64(value);
            return;
        }
    }
    ok_ = false;
}

void Reader::operator()(std::string_view name, int& out) {
    qint64 wide = out;
    (*this)(name, wide);
    if (!ok_)
        return;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        ok_ = false;
    else
        out = int(wide);
}

void Reader::operator()(std::string_view name, double& out) {
    const nlohmann::json* member = present(name);
    if (!member)
        return;
    if (member->is_number())
        out = member->get<double>();
    else
        ok_ = false;
}

void Reader::operator()(std::string_view name, bool& out) {
    if (!present(name))
        return;
    if (auto flag = shell::JsonRules::Boolean(object_, name))
        out = *flag;
    else
        ok_ = false;
}

void Reader::operator()(std::string_view name, QDateTime& out) {
    const nlohmann::json* member = present(name);
    if (!member)
        return;
    if (!member->is_string()) {
        ok_ = false;
        return;
    }
    const QDateTime value = ReadDateTime(QString::fromStdString(member->get<std::string>()));
    if (value.isValid())
        out = value;
    else
        ok_ = false;
}

void Reader::operator()(std::string_view name, nlohmann::json& out) {
    if (const nlohmann::json* member = Member(object_, name))
        out = *member;
}

void Reader::operator()(std::string_view name, std::vector<QString>& out) {
    const nlohmann::json* member = array(name);
    if (!member)
        return;
    std::vector<QString> items;
    for (const auto& item : *member) {
        if (item.is_string())
            items.push_back(QString::fromStdString(item.get<std::string>()));
        else if (item.is_number() || item.is_boolean())
            items.push_back(QString::fromStdString(item.dump()));
        else {
            ok_ = false;
            return;
        }
    }
    out = std::move(items);
}

void Reader::operator()(std::string_view name, std::vector<nlohmann::json>& out) {
    const nlohmann::json* member = array(name);
    if (!member)
        return;
    out.assign(member->begin(), member->end());
}

std::optional<nlohmann::json> ParseObject(const QByteArray& body) {
    auto value = shell::JsonRules::Parse(body);
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

} // namespace cloud::records
