#include "document/kyx/KyxDocumentReader.h"

#include "core/Decimal.h"
#include "document/FloatText.h"
#include "document/image/RasterImageElement.h"
#include "document/kyx/ElementFactory.h"
#include "document/StreamBytes.h"
#include "document/kyx/KyxDocumentWriter.h"
#include "document/kyx/KyxReadErrors.h"
#include "document/kyx/KyxXmlWriter.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace document::KyxDocumentReader {

namespace {

// A long value of plain bytes between quotes (a picture's data) is left out
// of the copy the parser reads but for its first kKeptPrefix bytes. The
// parser takes such bytes into a value as they are, so the copy parses to
// the tree the whole text gives, without scanning megabytes of data.
constexpr std::size_t kLeftOutFrom = 16 * 1024;
// The start is what the element factory looks at to tell an image's kind.
constexpr std::size_t kKeptPrefix = 64;
// Every run of kLeftOutFrom plain bytes holds a probe; the text between
// probes is not looked at.
constexpr std::size_t kProbeBytes = 64;
constexpr std::size_t kProbeStride = kLeftOutFrom - kProbeBytes;
// A parse copy larger than this is not made: the file's text is parsed in
// place instead, so a huge file is held once (the design then shares no
// picture data from the text and keeps no thumbnail of it for the first save).
constexpr std::size_t kLargestParseCopy = std::size_t(64) << 20;

// Offsets in the file's text: the value's first byte and its closing quote.
struct LeftOut {
    std::size_t begin = 0;
    std::size_t end = 0;
};

std::vector<LeftOut> longPlainValues(std::string_view text) {
    std::vector<LeftOut> found;
    for (std::size_t probe = kProbeStride; probe + kProbeBytes <= text.size();) {
        if (KyxXmlWriter::PlainRangeLength(text.substr(probe, kProbeBytes)) < kProbeBytes) {
            probe += kProbeStride;
            continue;
        }
        std::size_t begin = probe;
        while (begin > 0 && KyxXmlWriter::InPlainRange(text[begin - 1])) --begin;
        const std::size_t end = probe + KyxXmlWriter::PlainRangeLength(text.substr(probe));
        const char quote = begin > 0 ? text[begin - 1] : '\0';
        if (end - begin >= kLeftOutFrom && (quote == '"' || quote == '\'') && end < text.size() && text[end] == quote)
            found.push_back({begin, end});
        probe = (end / kProbeStride + 1) * kProbeStride;
    }
    return found;
}

// The buffer the parser reads in place: the file's text less the values left out.
struct ParseCopy {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::vector<LeftOut> leftOut;
    // Per value left out: where its kept start begins in the copy, and how
    // many bytes of the file's text were left out before it.
    std::vector<std::size_t> copyBegins;
    std::vector<std::size_t> removedBefore;

    bool Holds(const char* at) const {
        const auto address = reinterpret_cast<std::uintptr_t>(at);
        const auto begin = reinterpret_cast<std::uintptr_t>(data.get());
        return address >= begin && address < begin + size;
    }
};

ParseCopy copyLeavingOut(std::string_view text, std::vector<LeftOut> leftOut) {
    std::size_t size = text.size();
    for (const LeftOut& value : leftOut) size -= value.end - value.begin - kKeptPrefix;
    ParseCopy copy{std::make_unique_for_overwrite<char[]>(size + 1), size, std::move(leftOut), {}, {}};
    copy.copyBegins.reserve(copy.leftOut.size());
    copy.removedBefore.reserve(copy.leftOut.size());
    char* out = copy.data.get();
    std::size_t at = 0;
    std::size_t removed = 0;
    for (const LeftOut& value : copy.leftOut) {
        copy.copyBegins.push_back(value.begin - removed);
        copy.removedBefore.push_back(removed);
        removed += value.end - value.begin - kKeptPrefix;
        out = std::copy(text.data() + at, text.data() + value.begin + kKeptPrefix, out);
        at = value.end;
    }
    *std::copy(text.data() + at, text.data() + text.size(), out) = '\0';
    return copy;
}

// Where an offset in the parse copy lies in the file's text, and the value
// left out whose kept start holds it, if any.
struct FilePlace {
    std::size_t offset = 0;
    const LeftOut* leftOut = nullptr;
};

FilePlace filePlace(const ParseCopy& copy, std::size_t copyOffset) {
    // The last value left out that begins at or before the offset.
    const auto after = std::upper_bound(copy.copyBegins.begin(), copy.copyBegins.end(), copyOffset);
    if (after == copy.copyBegins.begin()) return {copyOffset, nullptr};
    const auto i = static_cast<std::size_t>(after - copy.copyBegins.begin()) - 1;
    const LeftOut& value = copy.leftOut[i];
    if (copyOffset < copy.copyBegins[i] + kKeptPrefix) return {copyOffset + copy.removedBefore[i], &value};
    return {copyOffset + copy.removedBefore[i] + (value.end - value.begin - kKeptPrefix), nullptr};
}

// The text being read on this thread: the copy parsed in place and the
// file's text it was made from.
struct ReadSource {
    const ParseCopy* copy = nullptr;
    const std::shared_ptr<const StreamBuffer>* text = nullptr;
};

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

// A parser that is not strict takes into values control bytes and
// non-characters XML 1.0 has no place for. The writer leaves them out, so
// they are left out here too: what opens is what saving writes and reads
// back. Path data keeps them (but its form feed, which is white space there,
// see ElementWithStrokeAndFill): they make it unparsable, as any byte outside
// its syntax.
void leaveOutBytesFilesCannotCarry(const pugi::xml_node& root) {
    for (pugi::xml_node node = root; node;) {
        for (pugi::xml_attribute attribute : node.attributes()) {
            if (std::string_view(attribute.name()) == "d") continue;
            const std::string_view value = attribute.value();
            if (KyxXmlWriter::CarriesAsIs(value)) continue;
            if (!attribute.set_value(KyxXmlWriter::RemoveCharactersXmlCannotCarry(value).c_str())) throw std::bad_alloc();
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != root && !node.next_sibling()) node = node.parent();
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
}

// Whether the byte at i, or the character reference starting there, is one
// that leaveOutBytesFilesCannotCarry drops once parsed.
bool givesByteToLeaveOut(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned char ch = at(i);
    if (ch == 0xEF) return at(i + 1) == 0xBF && (at(i + 2) == 0xBE || at(i + 2) == 0xBF);
    if (ch != '&') return ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r';
    if (at(i + 1) != '#') return false;
    const bool hex = at(i + 2) == 'x';
    std::uint32_t code = 0;
    std::size_t k = i + (hex ? 3 : 2);
    for (;; ++k) {
        const unsigned char digit = at(k);
        std::uint32_t value;
        if (digit >= '0' && digit <= '9') value = digit - '0';
        else if (hex && (digit | 0x20) >= 'a' && (digit | 0x20) <= 'f') value = (digit | 0x20) - 'a' + 10;
        else break;
        // Anything past U+FFFF is carried; the cap keeps the sum from wrapping.
        code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + value, 0x110000);
    }
    return (code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0xFFFE || code == 0xFFFF;
}

// Whether parsing the text can give a value holding a byte XML cannot carry.
// Most files give none, and then no value is walked or copied: one pass over
// the text, 64 bytes at a time, for control bytes, the lead byte of
// U+FFFE/U+FFFF and '&' (a character reference is decoded by the parser).
bool mayGiveBytesToLeaveOut(std::string_view text) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    constexpr std::size_t kStep = 4 * sizeof(Bytes);
    std::size_t i = 0;
    for (; text.size() - i >= kStep; i += kStep) {
        Bytes hits{};
        for (std::size_t part = 0; part < kStep; part += sizeof(Bytes)) {
            Bytes v;
            std::memcpy(&v, text.data() + i + part, sizeof v);
            const auto kept = (v == '\t') | (v == '\n') | (v == '\r');
            hits |= (((v & 0xE0) == 0) & ~kept) | (v == 0xEF) | (v == '&');
        }
        std::uint64_t words[2];
        std::memcpy(words, &hits, sizeof words);
        if ((words[0] | words[1]) == 0) continue;
        for (std::size_t k = i; k < i + kStep; ++k)
            if (givesByteToLeaveOut(text, k)) return true;
    }
    for (; i < text.size(); ++i)
        if (givesByteToLeaveOut(text, i)) return true;
    return false;
}

Result readRoot(const pugi::xml_node& root, bool mayHoldBytesToLeaveOut) {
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
    if (mayHoldBytesToLeaveOut) leaveOutBytesFilesCannotCarry(root);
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

struct NodeAttribute {
    pugi::xml_node node;
    pugi::xml_attribute attribute;
};

// The attributes whose values start at the kept starts of the values left
// out, found in one walk over the tree: the tree keeps the copy's order, so
// each value is looked for after the one before. False when one of them is
// no attribute's value.
bool attributesOfLeftOut(const pugi::xml_document& document, const ParseCopy& copy, std::vector<NodeAttribute>& found) {
    found.reserve(copy.leftOut.size());
    const auto before = [](const char* x, const char* y) { return std::less<const char*>()(x, y); };
    std::size_t next = 0;
    for (pugi::xml_node node = document.first_child(); node && next < copy.leftOut.size();) {
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const char* value = attribute.value();
            if (!copy.Holds(value)) continue;
            const char* wanted = copy.data.get() + copy.copyBegins[next];
            if (before(wanted, value)) return false;
            if (value != wanted) continue;
            found.push_back({node, attribute});
            if (++next == copy.leftOut.size()) return true;
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) node = node.parent();
        if (node) node = node.next_sibling();
    }
    return next == copy.leftOut.size();
}

// What RasterImageElement reads through ShareValue.
bool isPictureData(const pugi::xml_node& node, const pugi::xml_attribute& attribute) {
    if (std::string_view(node.name()) != "image" || node.attribute("xlink:href") != attribute) return false;
    const std::string_view start = attribute.value();
    return start.starts_with(RasterImageElement::pngDataHeaderUri) ||
           start.starts_with(RasterImageElement::jpgDataHeaderUri);
}

// Parses the copy in place. With values left out, false when parsing fails
// or one of them is not an attribute's value (the whole text is then parsed
// instead, giving the same tree or error); otherwise each is put back but a
// picture's data.
bool parseCopy(pugi::xml_document& document, const ParseCopy& copy, std::string_view text) {
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(copy.data.get(), copy.size, kParseOptions);
    if (!parsed && copy.leftOut.empty())
        raiseNotValidXml(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
    if (!parsed) return false;
    std::vector<NodeAttribute> found;
    if (!attributesOfLeftOut(document, copy, found)) return false;
    for (std::size_t i = 0; i < found.size(); ++i) {
        auto& [node, attribute] = found[i];
        if (isPictureData(node, attribute)) continue;
        const LeftOut& value = copy.leftOut[i];
        if (!attribute.set_value(text.data() + value.begin, value.end - value.begin)) throw std::bad_alloc();
    }
    return true;
}

} // namespace

std::optional<SharedValue> ShareValue(const char* parsedValue) {
    if (!t_readSource || !*t_readSource->text || !t_readSource->copy->Holds(parsedValue)) return std::nullopt;
    const ParseCopy& copy = *t_readSource->copy;
    const std::string_view text = (*t_readSource->text)->View();
    const FilePlace place = filePlace(copy, static_cast<std::size_t>(parsedValue - copy.data.get()));
    // Plain up to its closing quote.
    if (place.leftOut)
        return SharedValue{*t_readSource->text, text.substr(place.offset, place.leftOut->end - place.offset)};
    const std::size_t length = KyxXmlWriter::PlainLength(text.substr(place.offset));
    // Plain up to a quote where the parser ended the value: nothing in it was
    // decoded or normalised, so the parsed value is these bytes.
    const std::size_t end = place.offset + length;
    if (end >= text.size() || (text[end] != '"' && text[end] != '\'') || parsedValue[length] != '\0')
        return std::nullopt;
    return SharedValue{*t_readSource->text, text.substr(place.offset, length)};
}

Result Read(std::istream& stream) {
    std::optional<StreamBuffer> buffer = ReadStreamBuffer(stream, kMaxFileBytes);
    if (!buffer) throw CraftingDocumentOpenSaveException(std::string(kTooLarge));
    auto text = std::make_shared<StreamBuffer>(std::move(*buffer));
    // The text itself becomes the parse copy: nothing may share it any more.
    const auto parseTextInPlace = [&text] {
        ParseCopy copy{std::move(text->data), text->size, {}, {}, {}};
        text.reset();
        return copy;
    };
    // Parsed in place: names and values point into the copy, which outlives
    // the tree; elements copy what they keep, but a picture's data, which
    // they share from the file's text.
    std::vector<LeftOut> leftOut = longPlainValues(text->View());
    std::size_t copySize = text->size;
    for (const LeftOut& value : leftOut) copySize -= value.end - value.begin - kKeptPrefix;
    ParseCopy copy = copySize > kLargestParseCopy ? parseTextInPlace()
                                                   : copyLeavingOut(text->View(), std::move(leftOut));
    // Looked at before parsing in place changes the copy; the values left out
    // are plain by their making.
    bool mayHoldBytesToLeaveOut = mayGiveBytesToLeaveOut({copy.data.get(), copy.size});
    pugi::xml_document document;
    if (!parseCopy(document, copy, text ? text->View() : std::string_view())) {
        document.reset();
        copy = {};
        copy = text->size > kLargestParseCopy ? parseTextInPlace() : copyLeavingOut(text->View(), {});
        mayHoldBytesToLeaveOut = mayGiveBytesToLeaveOut({copy.data.get(), copy.size});
        parseCopy(document, copy, text ? text->View() : std::string_view());
    }
    checkTopLevel(document);
    const std::shared_ptr<const StreamBuffer> sharedText = std::move(text);
    const ReadSource readSource{&copy, &sharedText};
    const ReadSourceScope scope(readSource);
    try {
        Result result = readRoot(document.document_element(), mayHoldBytesToLeaveOut);
        result.text = sharedText;
        const auto rootName = static_cast<std::size_t>(document.document_element().offset_debug());
        result.rootNameOffset = filePlace(copy, rootName).offset;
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
