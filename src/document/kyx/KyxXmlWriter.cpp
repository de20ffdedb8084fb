#include "document/kyx/KyxXmlWriter.h"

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

} // namespace

KyxXmlWriter::KyxXmlWriter(std::ostream& out, Settings settings) : m_out(out), m_settings(settings) {}

KyxXmlWriter::~KyxXmlWriter() = default;

std::string KyxXmlWriter::RemoveCharactersXmlCannotCarry(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    forEachCarriedByte(text, [&](char ch) { result += ch; });
    return result;
}

std::string KyxXmlWriter::EscapeAttributeValue(std::string_view value, char quote) {
    std::string result;
    result.reserve(value.size() + 8);
    forEachCarriedByte(value, [&](char ch) {
        switch (ch) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '\n': result += "&#xA;"; break;
        case '\r': result += "&#xD;"; break;
        case '"': result += quote == '"' ? "&quot;" : "\""; break;
        case '\'': result += quote == '\'' ? "&apos;" : "'"; break;
        default: result += ch; break;
        }
    });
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
    if (!m_startTagOpen) throw std::logic_error("An attribute needs an open start tag.");
    const char quote = m_settings.useSingleQuote ? '\'' : '"';
    m_buffer += ' ';
    m_buffer += name;
    m_buffer += '=';
    m_buffer += quote;
    m_buffer += EscapeAttributeValue(value, quote);
    m_buffer += quote;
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
    if (m_buffer.size() >= kDrainSize) drain();
}

void KyxXmlWriter::drain() {
    m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_buffer.clear();
}

void KyxXmlWriter::Flush() {
    while (!m_open.empty()) WriteEndElement();
    drain();
    m_out.flush();
}

} // namespace document
