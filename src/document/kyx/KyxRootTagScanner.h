#pragma once
// Reads the attributes of the first element of an XML stream without
// building a document and without reading past that start tag. Internal
// entities of a document type declaration are expanded, at most 1,024
// characters in all; external entities are never fetched (a reference to one
// fails the scan).
#include <istream>
#include <map>
#include <optional>
#include <string>

namespace document::KyxRootTagScanner {

struct StartTag {
    std::string name;
    std::map<std::string, std::string> attributes;
};

inline constexpr std::size_t kMaxEntityExpansion = 1024;
// A start tag larger than this (the stored thumbnail is far smaller) is not scanned.
inline constexpr std::size_t kMaxScannedBytes = 16 << 20;

// None for text that is not XML up to the first start tag, or is too large.
std::optional<StartTag> ScanFirstStartTag(std::istream& stream);

} // namespace document::KyxRootTagScanner
