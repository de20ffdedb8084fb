#pragma once
// The error of opening and saving documents, with a fixed message.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace document {

class CraftingDocumentOpenSaveException : public std::runtime_error {
public:
    enum class ECause : std::int32_t { newerVersion = 0 };

    explicit CraftingDocumentOpenSaveException(const std::string& message, std::optional<ECause> cause = std::nullopt)
        : std::runtime_error(message), m_cause(cause) {}

    // None for structural errors.
    std::optional<ECause> Cause() const { return m_cause; }

private:
    std::optional<ECause> m_cause;
};

} // namespace document
