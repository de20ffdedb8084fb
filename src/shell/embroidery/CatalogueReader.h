#pragma once
// Reads catalogue records by the application's JSON rules: a key matches
// exactly first, then without regard to case; unknown keys are ignored; an
// absent or null key leaves the field empty; a value of the wrong kind marks
// the reader failed.
#include "shell/json/JsonRules.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace shell {

class CatalogueReader {
public:
    explicit CatalogueReader(const nlohmann::json& object);

    bool ok() const { return m_ok; }
    // Whether the key is there with a value other than null.
    bool has(std::string_view key) const { return value(key) != nullptr; }
    void fail() { m_ok = false; }

    void read(std::string_view key, QString& out);
    void read(std::string_view key, std::optional<QString>& out);
    void read(std::string_view key, std::vector<QString>& out);
    void read(std::string_view key, bool& out);
    void read(std::string_view key, float& out);
    void read(std::string_view key, std::optional<float>& out);
    void read(std::string_view key, std::optional<int>& out);
    void read(std::string_view key, std::optional<std::int64_t>& out);
    void read(std::string_view key, std::optional<std::uint8_t>& out);
    void read(std::string_view key, std::uint32_t& out);
    void read(std::string_view key, std::optional<nlohmann::json>& out);

    // The member when present and not null.
    const nlohmann::json* value(std::string_view key) const;

private:
    // The member when present and of the kind `is` accepts; another kind fails the reader.
    const nlohmann::json* ofKind(std::string_view key, bool (nlohmann::json::*is)() const noexcept);
    // Reads into an optional and writes `out` only when a value came.
    template <class T> void readPresent(std::string_view key, T& out);
    // A whole number within [low, high], else the reader fails.
    std::optional<std::int64_t> integer(std::string_view key, std::int64_t low, std::int64_t high);

    const nlohmann::json& m_object;
    bool m_ok = true;
};

// The records of a catalogue text (a JSON array), each filled by
// fill(reader, record), which answers false for a record that does not read;
// none when the text is no array or any record does not read.
template <class T, class Fill> std::optional<std::vector<T>> ReadRecords(const QByteArray& text, Fill fill) {
    const auto value = JsonRules::Parse(text);
    if (!value || !value->is_array())
        return std::nullopt;
    std::vector<T> records;
    for (const nlohmann::json& item : *value) {
        CatalogueReader read(item);
        T record;
        if (!fill(read, record) || !read.ok())
            return std::nullopt;
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace shell
