#include "document/kyx/KyxXmlWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace document {

namespace {

constexpr std::size_t kDrainSize = 1 << 16;

bool isDroppedControl(unsigned char ch) {
    return ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r';
}

// U+FFFE and U+FFFF in UTF-8.
bool isNonCharacterAt(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
           static_cast<unsigned char>(text[i + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[i + 2]) == 0xBE || static_cast<unsigned char>(text[i + 2]) == 0xBF);
}

// Bytes that are escaped or dropped somewhere: control characters, the five
// XML specials and the lead byte of U+FFFE/U+FFFF.
bool mayNeedEscaping(unsigned char ch) {
    return ch < 0x20 || ch == '&' || ch == '<' || ch == '>' || ch == '"' || ch == '\'' || ch == 0xEF;
}

constexpr std::size_t kBlock = 32;

// True when none of the kBlock bytes may need escaping; tested 16 bytes at a
// time (base64 pictures are megabytes long).
bool isPlainBlock(const char* block) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    std::uint64_t any = 0;
    static_assert(kBlock == 2 * sizeof(Bytes));
    for (int half = 0; half < 2; ++half) {
        Bytes v;
        std::memcpy(&v, block + half * 16, sizeof v);
        const auto special = (v < 0x20) | (v == '&') | (v == '<') | (v == '>') | (v == '"') | (v == '\'') | (v == 0xEF);
        std::uint64_t words[2];
        std::memcpy(words, &special, sizeof words);
        any |= words[0] | words[1];
    }
    return any == 0;
}

// Calls emit for each byte XML can carry, skipping the rest.
template <typename Emit>
void forEachCarriedByte(std::string_view text, Emit emit) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isDroppedControl(static_cast<unsigned char>(text[i]))) continue;
        if (isNonCharacterAt(text, i)) {
            i += 2;
            continue;
        }
        emit(text[i]);
    }
}

// One byte XML can carry, as written inside a value quoted by `quote`.
void appendEscapedByte(std::string& out, char ch, char quote) {
    switch (ch) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    // White space is referenced: a reader turns it into spaces as it stands.
    case '\t': out += "&#x9;"; break;
    case '\n': out += "&#xA;"; break;
    case '\r': out += "&#xD;"; break;
    case '"': out += quote == '"' ? "&quot;" : "\""; break;
    case '\'': out += quote == '\'' ? "&apos;" : "'"; break;
    default: out += ch; break;
    }
}

} // namespace

KyxXmlWriter::KyxXmlWriter(std::ostream& out, Settings settings) : m_out(out), m_settings(settings) {}

KyxXmlWriter::~KyxXmlWriter() = default;

std::string KyxXmlWriter::RemoveCharactersXmlCannotCarry(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    forEachCarriedByte(text, [&](char ch) { result += ch; });
    return result;
}

bool KyxXmlWriter::CarriesAsIs(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.size() - i >= kBlock && isPlainBlock(text.data() + i)) {
            i += kBlock;
            continue;
        }
        for (const std::size_t end = std::min(text.size(), i + kBlock); i < end; ++i)
            if (isDroppedControl(static_cast<unsigned char>(text[i])) || isNonCharacterAt(text, i)) return false;
    }
    return true;
}

std::string KyxXmlWriter::EscapeAttributeValue(std::string_view value, char quote) {
    std::string result;
    result.reserve(value.size() + 8);
    forEachCarriedByte(value, [&](char ch) { appendEscapedByte(result, ch, quote); });
    return result;
}

void KyxXmlWriter::newLine() {
    if (!m_settings.indent) return;
    if (m_anyOutput) m_buffer += "\r\n";
    m_buffer.append(m_open.size() * 2, ' ');
}

void KyxXmlWriter::closeStartTag() {
    if (!m_startTagOpen) return;
    m_buffer += '>';
    m_startTagOpen = false;
}

void KyxXmlWriter::WriteStartElement(std::string_view name) {
    closeStartTag();
    newLine();
    m_buffer += '<';
    m_buffer += name;
    m_open.emplace_back(name);
    m_startTagOpen = true;
    m_anyOutput = true;
}

void KyxXmlWriter::WriteAttributeString(std::string_view name, std::string_view value) {
    WriteAttributeString(name, {}, value);
}

void KyxXmlWriter::startAttribute(std::string_view name) {
    if (!m_startTagOpen) throw std::logic_error("An attribute needs an open start tag.");
    m_buffer += ' ';
    m_buffer += name;
    m_buffer += '=';
}

void KyxXmlWriter::WriteAttributeString(std::string_view name, std::string_view prefix, std::string_view value) {
    startAttribute(name);
    const char quote = m_settings.useSingleQuote ? '\'' : '"';
    m_buffer += quote;
    appendEscaped(prefix, quote);
    if (!appendStandIn(value)) appendEscaped(value, quote);
    m_buffer += quote;
}

void KyxXmlWriter::WritePlainAttributeString(std::string_view name, std::string_view prefix, std::string_view value) {
    startAttribute(name);
    const char quote = m_settings.useSingleQuote ? '\'' : '"';
    m_buffer += quote;
    appendEscaped(prefix, quote);
    if (!appendStandIn(value)) appendRun(value);
    m_buffer += quote;
}

bool KyxXmlWriter::appendStandIn(std::string_view value) {
    for (std::size_t i = 0; i < m_settings.standIns.size(); ++i) {
        const std::string_view standIn = m_settings.standIns[i];
        if (standIn.data() != value.data() || standIn.size() != value.size()) continue;
        // A control byte never stands in written text (escaped or dropped).
        m_buffer += '\x01';
        m_buffer += std::to_string(i);
        return true;
    }
    return false;
}

bool KyxXmlWriter::NeedsEscaping(std::string_view text) {
    // Block by block as in appendEscaped: a picture's text is megabytes long.
    const auto needs = [](char ch) { return mayNeedEscaping(static_cast<unsigned char>(ch)); };
    std::size_t i = 0;
    for (; text.size() - i >= kBlock; i += kBlock) {
        if (!isPlainBlock(text.data() + i) && std::any_of(text.begin() + i, text.begin() + i + kBlock, needs))
            return true;
    }
    return std::any_of(text.begin() + i, text.end(), needs);
}

namespace {

constexpr std::size_t kWideBlock = 64;

// Base64 lies in '+'..'z', where only '<' and '>' are special: true when
// every byte of the block does so. Other blocks are looked at byte by byte.
bool inPlainRange(const char* block) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Mask = std::int8_t __attribute__((vector_size(16)));
    Mask any{};
    for (std::size_t at = 0; at < kWideBlock; at += sizeof(Bytes)) {
        Bytes v;
        std::memcpy(&v, block + at, sizeof v);
        any |= (Mask)((Bytes)(v - '+') > ('z' - '+')) | (Mask)(v == '<') | (Mask)(v == '>');
    }
    std::uint64_t words[2];
    std::memcpy(words, &any, sizeof words);
    return (words[0] | words[1]) == 0;
}

} // namespace

std::size_t KyxXmlWriter::PlainRangeLength(std::string_view text) {
    std::size_t i = 0;
    while (text.size() - i >= kWideBlock && inPlainRange(text.data() + i)) i += kWideBlock;
    while (i < text.size() && InPlainRange(text[i])) ++i;
    return i;
}

std::size_t KyxXmlWriter::PlainLength(std::string_view text) {
    const auto special = [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte < 0x20 || mayNeedEscaping(byte);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        while (text.size() - i >= kWideBlock && inPlainRange(text.data() + i)) i += kWideBlock;
        for (const std::size_t end = std::min(text.size(), i + kWideBlock); i < end; ++i)
            if (special(text[i])) return i;
    }
    return i;
}

// Runs that need no escaping are copied as they are; a long one goes to the
// stream directly instead of through the buffer.
void KyxXmlWriter::appendRun(std::string_view run) {
    if (run.size() < kDrainSize) {
        m_buffer.append(run);
        return;
    }
    Drain();
    m_out.write(run.data(), static_cast<std::streamsize>(run.size()));
}

void KyxXmlWriter::appendEscaped(std::string_view value, char quote) {
    // Blocks without a byte that could need escaping are passed over in one
    // step (cheap to test, so long base64 values cost little more than a copy);
    // the rest goes byte by byte.
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < value.size()) {
        if (value.size() - i >= kBlock && isPlainBlock(value.data() + i)) {
            i += kBlock;
            continue;
        }
        const std::size_t end = std::min(value.size(), i + kBlock);
        for (; i < end; ++i) {
            const char ch = value[i];
            if (!mayNeedEscaping(static_cast<unsigned char>(ch))) continue;
            appendRun(value.substr(run, i - run));
            run = i + 1;
            if (isDroppedControl(static_cast<unsigned char>(ch))) continue;
            if (isNonCharacterAt(value, i)) {
                i += 2;
                run = i + 1;
                continue;
            }
            appendEscapedByte(m_buffer, ch, quote);
        }
    }
    appendRun(value.substr(run));
}

void KyxXmlWriter::WriteEndElement() {
    if (m_open.empty()) throw std::logic_error("No element to end.");
    if (m_startTagOpen) {
        m_buffer += " />";
        m_startTagOpen = false;
        m_open.pop_back();
    } else {
        std::string name = std::move(m_open.back());
        m_open.pop_back();
        newLine();
        m_buffer += "</";
        m_buffer += name;
        m_buffer += '>';
    }
    if (m_buffer.size() >= kDrainSize) Drain();
}

void KyxXmlWriter::Drain() {
    m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_buffer.clear();
}

void KyxXmlWriter::Flush() {
    while (!m_open.empty()) WriteEndElement();
    Drain();
    m_out.flush();
}

} // namespace document
