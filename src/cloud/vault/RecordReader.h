#pragma once
// Reads the vault's and library's reply records by the application's JSON rules:
// names without regard to case, unknown members ignored, a missing or null
// member keeps the field's default. A member of the wrong kind fails the whole
// record, as it would fail the reply.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace cloud::records {

// Date-times are ISO 8601; an offset ("Z", "+02:00") makes the instant exact,
// none means local time. Invalid for text that does not read.
QDateTime ReadDateTime(const QString& text);

class Reader {
public:
    explicit Reader(const nlohmann::json& object) : object_(object) {}

    bool ok() const { return ok_; }

    void operator()(std::string_view name, QString& out);
    void operator()(std::string_view name, std::string& out);
    void operator()(std::string_view name, int& out);
    void operator()(std::string_view name, qint64& out);
    void operator()(std::string_view name, double& out);
    void operator()(std::string_view name, bool& out);
    void operator()(std::string_view name, QDateTime& out);
    void operator()(std::string_view name, nlohmann::json& out);
    void operator()(std::string_view name, std::vector<QString>& out);
    void operator()(std::string_view name, std::vector<nlohmann::json>& out);

    template <typename T> void operator()(std::string_view name, std::optional<T>& out) {
        if (!present(name))
            return;
        T value{};
        (*this)(name, value);
        if (ok_)
            out = std::move(value);
    }

    // A nested record or list of records, each read by T::FromJson.
    template <typename T>
        requires requires(const nlohmann::json& j) { T::FromJson(j); }
    void operator()(std::string_view name, T& out) {
        const nlohmann::json* member = present(name);
        if (!member)
            return;
        auto value = T::FromJson(*member);
        if (value)
            out = std::move(*value);
        else
            ok_ = false;
    }

    template <typename T>
        requires requires(const nlohmann::json& j) { T::FromJson(j); }
    void operator()(std::string_view name, std::vector<T>& out) {
        const nlohmann::json* member = array(name);
        if (!member)
            return;
        std::vector<T> items;
        for (const auto& item : *member) {
            auto value = T::FromJson(item);
            if (!value) {
                ok_ = false;
                return;
            }
            items.push_back(std::move(*value));
        }
        out = std::move(items);
    }

private:
    // The member when there and not null.
    const nlohmann::json* present(std::string_view name) const;
    // The member when it is an array; a present non-array fails the record.
    const nlohmann::json* array(std::string_view name);

    const nlohmann::json& object_;
    bool ok_ = true;
};

// Runs `fill` over an object's members; none for a value that is no object or
// a member that does not read.
template <typename T, typename Fill> std::optional<T> ReadRecord(const nlohmann::json& value, Fill fill) {
    if (!value.is_object())
        return std::nullopt;
    T record;
    Reader read(value);
    fill(read, record);
    if (!read.ok())
        return std::nullopt;
    return record;
}

// A record from reply text: none unless it is a JSON object that reads.
template <typename T> std::optional<T> Parse(const QByteArray& body);
std::optional<nlohmann::json> ParseObject(const QByteArray& body);

template <typename T> std::optional<T> Parse(const QByteArray& body) {
    const auto value = ParseObject(body);
    if (!value)
        return std::nullopt;
    return T::FromJson(*value);
}

} // namespace cloud::records
