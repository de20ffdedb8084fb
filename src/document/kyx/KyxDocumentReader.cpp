#include "document/kyx/KyxDocumentReader.h"

#include "core/Decimal.h"
#include "document/FloatText.h"
#include "document/kyx/ElementFactory.h"
#include "document/StreamBytes.h"
#include "document/kyx/KyxDocumentWriter.h"
#include "document/kyx/KyxReadErrors.h"
#include "document/kyx/KyxXmlWriter.h"

#include <pugixml.hpp>

#include <cstdint>
#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

namespace document::KyxDocumentReader {

namespace {

// The text being read on this thread: the buffer parsed in place and the
// copy of it made before.
struct ReadSource {
    const char* parsed = nullptr;
    std::size_t size = 0;
    const std::shared_ptr<const std::string>* text = nullptr;
    // One bit per KyxXmlWriter::kPlainBlock bytes of the text, low bit first:
    // set for a block that is plain.
    const std::vector<std::uint64_t>* plainBlocks = nullptr;
};

struct CopiedText {
    std::shared_ptr<const std::string> text;
    std::vector<std::uint64_t> plainBlocks;
};

// The copy made in pieces small enough to be looked at while still in the
// cache, so that finding a picture's end later skips its plain blocks.
CopiedText copyMarkingPlainBlocks(const char* data, std::size_t size) {
    constexpr std::size_t kBlock = KyxXmlWriter::kPlainBlock;
    constexpr std::size_t kPiece = 64 * kBlock;
    auto text = std::make_shared<std::string>();
    text->reserve(size);
    CopiedText copied{nullptr, std::vector<std::uint64_t>((size / kBlock + 63) / 64)};
    for (std::size_t at = 0; at < size; at += kPiece) {
        const std::size_t piece = std::min(kPiece, size - at);
        text->append(data + at, piece);
        std::uint64_t word = 0;
        for (std::size_t block = 0; block < piece / kBlock; ++block)
            if (KyxXmlWriter::IsPlainRangeBlock(text->data() + at + block * kBlock)) word |= std::uint64_t(1) << block;
        if (piece / kBlock > 0) copied.plainBlocks[at / kPiece] = word;
    }
    copied.text = std::move(text);
    return copied;
}

// The end of the plain run from `at` on, skipping whole plain blocks.
std::size_t plainEnd(std::string_view text, std::size_t at, const std::vector<std::uint64_t>& plainBlocks) {
    constexpr std::size_t kBlock = KyxXmlWriter::kPlainBlock;
    while (at < text.size()) {
        const std::size_t block = at / kBlock;
        if (at % kBlock == 0 && block / 64 < plainBlocks.size() && (plainBlocks[block / 64] >> (block % 64) & 1)) {
            at += kBlock;
            continue;
        }
        const std::size_t end = std::min(text.size(), (block + 1) * kBlock);
        const std::size_t length = KyxXmlWriter::PlainLength(text.substr(at, end - at));
        if (at + length < end) return at + length;
        at = end;
    }
    return at;
}
thread_local const ReadSource* t_readSource = nullptr;

class ReadSourceScope {
public:
    explicit ReadSourceScope(const ReadSource& source) : m_previous(t_readSource) { t_readSource = &source; }
    ~ReadSourceScope() { t_readSource = m_previous; }
    ReadSourceScope(const ReadSourceScope&) = delete;
    ReadSourceScope& operator=(const ReadSourceScope&) = delete;

private:
    const ReadSource* m_previous;
};

constexpr std::string_view kNotValidXml = "Failed in OpenKYX - not valid xml.";
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

[[noreturn]] void raiseNotValidXml(const std::string& parserError) {
    try {
        throw std::runtime_error(parserError);
    } catch (...) {
        std::throw_with_nested(CraftingDocumentOpenSaveException(std::string(kNotValidXml)));
    }
}

// One element at the top, no document type declaration (DTDs are refused),
// nothing but comments, processing instructions and the declaration around it.
void checkTopLevel(const pugi::xml_document& document) {
    int elements = 0;
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_doctype) raiseNotValidXml("A document type declaration is not allowed.");
        if (node.type() == pugi::node_element) ++elements;
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            raiseNotValidXml("Text outside the document element.");
    }
    if (elements > 1) raiseNotValidXml("More than one document element.");
}

std::optional<float> sizeInMm(const pugi::xml_node& root, const char* name) {
    const std::optional<std::string_view> text = KyxReadErrors::Attribute(root, name);
    if (!text || !text->ends_with("mm")) return std::nullopt;
    return ParseFloatText(text->substr(0, text->size() - 2), false);
}

// Digits with at most one decimal point, nothing else.
std::optional<core::Decimal> parseVersion(std::string_view text) {
    int points = 0;
    int digits = 0;
    for (char ch : text) {
        if (ch == '.') ++points;
        else if (ch >= '0' && ch <= '9') ++digits;
        else return std::nullopt;
    }
    if (points > 1 || digits == 0) return std::nullopt;
    std::string normalised(text);
    if (normalised.front() == '.') normalised.insert(0, "0");
    if (normalised.back() == '.') normalised.pop_back();
    return core::Decimal::parse(normalised);
}

int depthBelow(const pugi::xml_node& root) {
    int maxDepth = 0;
    int depth = 0;
    // Iterative walk: the depth check must not itself recurse.
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        maxDepth = std::max(maxDepth, depth + 1);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node != root) node = node.next_sibling();
    }
    return maxDepth;
}

Result readRoot(const pugi::xml_node& root) {
    if (!root || std::string_view(root.name()) != "kyx") KyxReadErrors::RaiseBadStructure("missing kyx element");
    Result result;
    const std::optional<float> width = sizeInMm(root, "width");
    if (!width) KyxReadErrors::RaiseBadStructure("missing or bad kyx.width");
    const std::optional<float> height = sizeInMm(root, "height");
    if (!height) KyxReadErrors::RaiseBadStructure("missing or bad kyx.height");
    const std::optional<std::string_view> versionText = KyxReadErrors::Attribute(root, "version");
    if (!versionText) KyxReadErrors::RaiseBadStructure("missing kyx.version");
    const std::optional<core::Decimal> version = parseVersion(*versionText);
    if (!version) KyxReadErrors::RaiseBadStructure("bad kyx.version");
    // Older versions were never written: a number below 1.0 is a bad version, not a newer one.
    if (*version < core::Decimal(1)) KyxReadErrors::RaiseBadStructure("bad kyx.version");
    if (*version != core::Decimal(1))
        throw CraftingDocumentOpenSaveException("Failed in OpenKYX - kyx.version is newer",
                                                CraftingDocumentOpenSaveException::ECause::newerVersion);
    if (depthBelow(root) > kMaxNestingDepth) KyxReadErrors::RaiseBadStructure(KyxReadErrors::kBadChildElement);
    result.elements = ElementFactory::ReadChildren(root);
    result.widthInMm = *width;
    result.heightInMm = *height;
    for (const std::string_view name : {KyxDocumentWriter::kContentWidth, KyxDocumentWriter::kContentHeight,
                                        KyxDocumentWriter::kThumbnail, KyxDocumentWriter::kThumbnailWidth,
                                        KyxDocumentWriter::kThumbnailHeight}) {
        if (const std::optional<std::string_view> value = KyxReadErrors::Attribute(root, std::string(name).c_str()))
            result.drawnAttributes.emplace_back(name, *value);
    }
    return result;
}

} // namespace

std::optional<SharedValue> ShareValue(const char* parsedValue) {
    if (!t_readSource) return std::nullopt;
    const auto at = reinterpret_cast<std::uintptr_t>(parsedValue);
    const auto begin = reinterpret_cast<std::uintptr_t>(t_readSource->parsed);
    if (at < begin || at >= begin + t_readSource->size) return std::nullopt;
    const std::string_view text = **t_readSource->text;
    const std::size_t offset = at - begin;
    const std::size_t length = plainEnd(text, offset, *t_readSource->plainBlocks) - offset;
    // Plain up to a quote where the parser ended the value: nothing in it was
    // decoded or normalised, so the parsed value is these bytes.
    const std::size_t end = offset + length;
    if (end >= text.size() || (text[end] != '"' && text[end] != '\'') || parsedValue[length] != '\0')
        return std::nullopt;
    return SharedValue{*t_readSource->text, text.substr(offset, length)};
}

Result Read(std::istream& stream) {
    std::optional<StreamBuffer> text = ReadStreamBuffer(stream, kMaxFileBytes);
    if (!text) throw CraftingDocumentOpenSaveException(std::string(kTooLarge));
    // Parsed in place: names and values point into the one buffer, which
    // outlives the tree; elements copy what they keep.
    CopiedText copied = copyMarkingPlainBlocks(text->data.get(), text->size);
    const std::shared_ptr<const std::string> source = std::move(copied.text);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(text->data.get(), text->size, kParseOptions);
    if (!parsed)
        raiseNotValidXml(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
    checkTopLevel(document);
    const ReadSource readSource{text->data.get(), text->size, &source, &copied.plainBlocks};
    const ReadSourceScope scope(readSource);
    try {
        Result result = readRoot(document.document_element());
        result.text = std::move(source);
        result.rootNameOffset = static_cast<std::size_t>(document.document_element().offset_debug());
        return result;
    } catch (const CraftingDocumentOpenSaveException&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        std::throw_with_nested(CraftingDocumentOpenSaveException(std::string(KyxReadErrors::kBadDataFormat)));
    }
}

} // namespace document::KyxDocumentReader
