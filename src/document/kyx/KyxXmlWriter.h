#pragma once
// A small XML writer whose every output byte is fixed: UTF-8 without BOM, no
// declaration, CRLF line ends and two-space indentation (or one line),
// " />" for elements without children, and attribute values escaped so that
// any text survives attribute-value normalisation on reading.
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace document {

class KyxXmlWriter {
public:
    struct Settings {
        bool indent = true;
        bool useSingleQuote = false;
        // Values given as prefix + value whose value is one of these (the same
        // bytes in memory, not equal text) are written as a short mark naming
        // its index instead: text that tells what was written without copying
        // large data it can name by identity.
        std::span<const std::string_view> standIns = {};
    };

    KyxXmlWriter(std::ostream& out, Settings settings);
    ~KyxXmlWriter();
    KyxXmlWriter(const KyxXmlWriter&) = delete;
    KyxXmlWriter& operator=(const KyxXmlWriter&) = delete;

    void WriteStartElement(std::string_view name);
    // Only while the start tag of the innermost element is still open.
    void WriteAttributeString(std::string_view name, std::string_view value);
    // The value prefix + value, written without joining the two first (large
    // embedded data goes straight to the stream).
    void WriteAttributeString(std::string_view name, std::string_view prefix, std::string_view value);
    // The same for a value the caller knows escaping leaves as it is
    // (NeedsEscaping false): its bytes are copied without a look.
    void WritePlainAttributeString(std::string_view name, std::string_view prefix, std::string_view value);
    void WriteEndElement();
    // Ends every open element and hands the text to the stream.
    void Flush();
    // Hands the text written so far to the stream, leaving open what is open.
    void Drain();

    // The value as written between the quotes (without them).
    static std::string EscapeAttributeValue(std::string_view value, char quote);
    // Whether any byte of the text is escaped or dropped in some attribute value.
    static bool NeedsEscaping(std::string_view text);
    // The length of the text's start that holds no control character, no
    // XML special and no 0xEF byte: text that reads and writes as it is.
    static std::size_t PlainLength(std::string_view text);
    // The length of the text's start whose bytes all lie in '+'..'z' and are
    // not '<' or '>' (so are plain): any base64, and bytes an XML parser takes
    // into an attribute value as they are.
    static std::size_t PlainRangeLength(std::string_view text);
    static constexpr bool InPlainRange(char ch) { return ch >= '+' && ch <= 'z' && ch != '<' && ch != '>'; }
    // Drops what XML 1.0 cannot carry: control characters other than tab, LF
    // and CR, and the non-characters U+FFFE and U+FFFF.
    static std::string RemoveCharactersXmlCannotCarry(std::string_view text);
    // Whether the text holds none of those: it is written and read back as it is.
    static bool CarriesAsIs(std::string_view text);

private:
    void closeStartTag();
    void startAttribute(std::string_view name);
    void appendEscaped(std::string_view value, char quote);
    void appendRun(std::string_view run);
    bool appendStandIn(std::string_view value);
    void newLine();

    std::ostream& m_out;
    Settings m_settings;
    std::string m_buffer;
    std::vector<std::string> m_open;
    bool m_startTagOpen = false;
    bool m_anyOutput = false;
};

} // namespace document
