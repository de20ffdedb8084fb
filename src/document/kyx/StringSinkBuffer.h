#pragma once
// A stream buffer that appends everything written to a string (whose room the
// caller may take up front).
#include <streambuf>
#include <string>

namespace document {

class StringSinkBuffer : public std::streambuf {
public:
    explicit StringSinkBuffer(std::string& text) : m_text(text) {}

protected:
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof())) m_text.push_back(traits_type::to_char_type(ch));
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        m_text.append(data, static_cast<std::size_t>(count));
        return count;
    }

private:
    std::string& m_text;
};

} // namespace document
