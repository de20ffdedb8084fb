#include "document/kyx/KyxRootTagScanner.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace document::KyxRootTagScanner {

namespace {

struct ScanFailed {};

bool isSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool isNameChar(char ch) {
    return !isSpace(ch) && ch != '=' && ch != '>' && ch != '/' && ch != '<' && ch != '"' && ch != '\'' &&
           ch != ';' && ch != '&' && ch != '\0';
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw ScanFailed{};
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Pulls the stream in chunks, only as far as the scan asks.
class Input {
public:
    explicit Input(std::istream& stream) : m_stream(stream) {}

    bool ensure(std::size_t count) {
        while (m_buffer.size() - m_pos < count) {
            if (m_buffer.size() >= kMaxScannedBytes || !m_stream) return false;
            char chunk[4096];
            m_stream.read(chunk, sizeof chunk);
            const auto got = static_cast<std::size_t>(m_stream.gcount());
            if (got == 0) return false;
            m_buffer.append(chunk, got);
        }
        return true;
    }
    char peek() { return ensure(1) ? m_buffer[m_pos] : '\0'; }
    char next() {
        if (!ensure(1)) throw ScanFailed{};
        return m_buffer[m_pos++];
    }
    bool startsWith(std::string_view text) {
        return ensure(text.size()) && std::string_view(m_buffer).substr(m_pos, text.size()) == text;
    }
    void skip(std::size_t count) { m_pos += count; }
    void skipSpace() {
        while (isSpace(peek())) ++m_pos;
    }
    void skipPast(std::string_view terminator) {
        while (!startsWith(terminator)) next();
        skip(terminator.size());
    }
    std::string name() {
        std::string result;
        while (isNameChar(peek())) result += next();
        if (result.empty()) throw ScanFailed{};
        return result;
    }
    std::string quoted() {
        const char quote = next();
        if (quote != '"' && quote != '\'') throw ScanFailed{};
        std::string result;
        for (char ch = next(); ch != quote; ch = next()) result += ch;
        return result;
    }

private:
    std::istream& m_stream;
    std::string m_buffer;
    std::size_t m_pos = 0;
};

class Scanner {
public:
    explicit Scanner(std::istream& stream) : m_in(stream) {}

    StartTag scan() {
        if (m_in.startsWith("\xEF\xBB\xBF")) m_in.skip(3);
        for (;;) {
            m_in.skipSpace();
            if (m_in.startsWith("<?")) {
                m_in.skipPast("?>");
            } else if (m_in.startsWith("<!--")) {
                m_in.skipPast("-->");
            } else if (m_in.startsWith("<!DOCTYPE")) {
                m_in.skip(9);
                readDoctype();
            } else if (m_in.peek() == '<') {
                m_in.skip(1);
                return readStartTag();
            } else {
                throw ScanFailed{};
            }
        }
    }

private:
    void readDoctype() {
        while (m_in.peek() != '[' && m_in.peek() != '>') {
            if (m_in.peek() == '"' || m_in.peek() == '\'') m_in.quoted(); else m_in.next();
        }
        if (m_in.next() == '[') {
            for (;;) {
                m_in.skipSpace();
                if (m_in.startsWith("]")) break;
                if (m_in.startsWith("<!ENTITY")) {
                    m_in.skip(8);
                    readEntityDeclaration();
                } else if (m_in.startsWith("<!--")) {
                    m_in.skipPast("-->");
                } else if (m_in.startsWith("<?")) {
                    m_in.skipPast("?>");
                } else {
                    skipMarkupDeclaration();
                }
            }
            m_in.skip(1);
            m_in.skipSpace();
            if (m_in.next() != '>') throw ScanFailed{};
        }
    }

    void skipMarkupDeclaration() {
        if (m_in.next() != '<') throw ScanFailed{};
        for (char ch = m_in.peek(); ch != '>'; ch = m_in.peek()) {
            if (ch == '"' || ch == '\'') m_in.quoted(); else m_in.next();
        }
        m_in.next();
    }

    void readEntityDeclaration() {
        m_in.skipSpace();
        const bool parameter = m_in.peek() == '%';
        if (parameter) {
            m_in.next();
            m_in.skipSpace();
        }
        const std::string entityName = m_in.name();
        m_in.skipSpace();
        std::optional<std::string> value;
        if (m_in.peek() == '"' || m_in.peek() == '\'') value = m_in.quoted();
        // SYSTEM and PUBLIC entities are external: declared but never fetched.
        while (m_in.peek() != '>') {
            if (m_in.peek() == '"' || m_in.peek() == '\'') m_in.quoted(); else m_in.next();
        }
        m_in.next();
        if (parameter || m_entities.contains(entityName)) return;
        m_entities.emplace(entityName, value);
    }

    StartTag readStartTag() {
        StartTag tag;
        tag.name = m_in.name();
        for (;;) {
            const bool spaced = isSpace(m_in.peek());
            m_in.skipSpace();
            if (m_in.peek() == '>' || m_in.startsWith("/>")) return tag;
            if (!spaced) throw ScanFailed{};
            std::string attributeName = m_in.name();
            m_in.skipSpace();
            if (m_in.next() != '=') throw ScanFailed{};
            m_in.skipSpace();
            std::string value = decode(m_in.quoted(), 0);
            tag.attributes.insert_or_assign(std::move(attributeName), std::move(value));
        }
    }

    // Attribute-value normalisation: references resolved, white space characters
    // written literally become spaces.
    std::string decode(std::string_view raw, int depth) {
        if (depth > 8) throw ScanFailed{};
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char ch = raw[i];
            if (ch == '<') throw ScanFailed{};
            if (ch != '&') {
                out += isSpace(ch) ? ' ' : ch;
                continue;
            }
            const std::size_t end = raw.find(';', i);
            if (end == std::string_view::npos) throw ScanFailed{};
            const std::string_view reference = raw.substr(i + 1, end - i - 1);
            i = end;
            out += resolve(reference, depth);
        }
        return out;
    }

    std::string resolve(std::string_view reference, int depth) {
        if (reference.starts_with('#')) return characterReference(reference.substr(1));
        if (reference == "amp") return "&";
        if (reference == "lt") return "<";
        if (reference == "gt") return ">";
        if (reference == "quot") return "\"";
        if (reference == "apos") return "'";
        const auto found = m_entities.find(std::string(reference));
        if (found == m_entities.end() || !found->second) throw ScanFailed{};
        std::string expansion = decode(*found->second, depth + 1);
        m_expanded += expansion.size();
        if (m_expanded > kMaxEntityExpansion) throw ScanFailed{};
        return expansion;
    }

    static std::string characterReference(std::string_view digits) {
        const bool hex = digits.starts_with('x');
        if (hex) digits.remove_prefix(1);
        if (digits.empty() || digits.size() > 8) throw ScanFailed{};
        std::uint32_t cp = 0;
        for (char ch : digits) {
            int digit;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (hex && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (hex && ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else throw ScanFailed{};
            cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        }
        std::string out;
        appendUtf8(out, cp);
        return out;
    }

    Input m_in;
    std::map<std::string, std::optional<std::string>> m_entities;
    std::size_t m_expanded = 0;
};

} // namespace

std::optional<StartTag> ScanFirstStartTag(std::istream& stream) {
    try {
        return Scanner(stream).scan();
    } catch (const ScanFailed&) {
        return std::nullopt;
    }
}

} // namespace document::KyxRootTagScanner
