#include "core/InvariantNumber.h"
#include "gfx/Path.h"

#include <cctype>

namespace gfx {
namespace {

// Recursive-descent reader of SVG 1.1 path data over a character range.
class SvgPathReader {
public:
    explicit SvgPathReader(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    bool read(Path& path);

private:
    static bool isWsp(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
    bool atEnd() const { return m_p == m_end; }
    void skipWsp() {
        while (m_p != m_end && isWsp(*m_p)) ++m_p;
    }
    // Optional comma between two arguments.
    void skipCommaWsp() {
        skipWsp();
        if (m_p != m_end && *m_p == ',') {
            ++m_p;
            skipWsp();
        }
    }
    bool startsNumber() const {
        return m_p != m_end && (std::isdigit(static_cast<unsigned char>(*m_p)) || *m_p == '-' || *m_p == '+' || *m_p == '.');
    }
    bool number(float& out);
    bool flag(bool& out);
    bool point(Point& out, bool relative) {
        if (!number(out.x)) return false;
        skipCommaWsp();
        if (!number(out.y)) return false;
        if (relative) out = out + m_current;
        return true;
    }
    bool command(Path& path, char op);

    const char* m_p;
    const char* m_end;
    Point m_current{};
    Point m_start{};
    Point m_lastControl{}; // last cubic second control or quad control, for S and T
    char m_previous = 0;   // upper-case letter of the previous command
};

bool SvgPathReader::number(float& out) {
    const char* begin = m_p;
    const char* p = m_p;
    if (p != m_end && (*p == '+' || *p == '-')) ++p;
    bool digits = false;
    while (p != m_end && std::isdigit(static_cast<unsigned char>(*p))) { ++p; digits = true; }
    if (p != m_end && *p == '.') {
        ++p;
        while (p != m_end && std::isdigit(static_cast<unsigned char>(*p))) { ++p; digits = true; }
    }
    if (!digits) return false;
    if (p != m_end && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != m_end && (*e == '+' || *e == '-')) ++e;
        if (e == m_end || !std::isdigit(static_cast<unsigned char>(*e))) return false;
        while (e != m_end && std::isdigit(static_cast<unsigned char>(*e))) ++e;
        p = e;
    }
    const auto value = core::parseFloat(std::string_view(begin, static_cast<size_t>(p - begin)));
    if (!value) return false;
    out = *value;
    m_p = p;
    return true;
}

// Arc flags are single characters, so "11" reads as two flags.
bool SvgPathReader::flag(bool& out) {
    if (m_p == m_end || (*m_p != '0' && *m_p != '1')) return false;
    out = *m_p++ == '1';
    return true;
}

bool SvgPathReader::command(Path& path, char op) {
    const bool relative = std::islower(static_cast<unsigned char>(op)) != 0;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(op)));
    Point p1, p2, p3;
    switch (upper) {
    case 'M':
        if (!point(p1, relative)) return false;
        path.moveTo(p1);
        m_start = m_current = p1;
        break;
    case 'L':
        if (!point(p1, relative)) return false;
        path.lineTo(p1);
        m_current = p1;
        break;
    case 'H':
        if (!number(p1.x)) return false;
        p1 = {relative ? p1.x + m_current.x : p1.x, m_current.y};
        path.lineTo(p1);
        m_current = p1;
        break;
    case 'V':
        if (!number(p1.y)) return false;
        p1 = {m_current.x, relative ? p1.y + m_current.y : p1.y};
        path.lineTo(p1);
        m_current = p1;
        break;
    case 'C':
    case 'S':
        if (upper == 'C') {
            if (!point(p1, relative)) return false;
            skipCommaWsp();
        } else {
            p1 = (m_previous == 'C' || m_previous == 'S') ? m_current * 2.0f - m_lastControl : m_current;
        }
        if (!point(p2, relative)) return false;
        skipCommaWsp();
        if (!point(p3, relative)) return false;
        path.cubicTo(p1, p2, p3);
        m_lastControl = p2;
        m_current = p3;
        break;
    case 'Q':
    case 'T':
        if (upper == 'Q') {
            if (!point(p1, relative)) return false;
            skipCommaWsp();
        } else {
            p1 = (m_previous == 'Q' || m_previous == 'T') ? m_current * 2.0f - m_lastControl : m_current;
        }
        if (!point(p2, relative)) return false;
        path.quadTo(p1, p2);
        m_lastControl = p1;
        m_current = p2;
        break;
    case 'A': {
        float rx, ry, angle;
        bool large, sweep;
        if (!number(rx)) return false;
        skipCommaWsp();
        if (!number(ry)) return false;
        skipCommaWsp();
        if (!number(angle)) return false;
        skipCommaWsp();
        if (!flag(large)) return false;
        skipCommaWsp();
        if (!flag(sweep)) return false;
        skipCommaWsp();
        if (!point(p1, relative)) return false;
        path.arcTo(rx, ry, angle, large, sweep, p1.x, p1.y);
        m_current = p1;
        break;
    }
    default: return false;
    }
    m_previous = upper == 'M' ? 'L' : upper;
    return true;
}

bool SvgPathReader::read(Path& path) {
    skipWsp();
    while (!atEnd()) {
        const char op = *m_p;
        if (!std::isalpha(static_cast<unsigned char>(op))) return false; // number before any command
        ++m_p;
        skipWsp();
        if (op == 'Z' || op == 'z') {
            path.close();
            m_current = m_start;
            m_previous = 'Z';
            continue;
        }
        if (!command(path, op)) return false;
        // Further argument sets repeat the command (a moveto repeats as lineto).
        const char repeat = op == 'M' ? 'L' : op == 'm' ? 'l' : op;
        for (;;) {
            skipWsp();
            const bool comma = !atEnd() && *m_p == ',';
            if (comma) skipCommaWsp();
            if (!startsNumber()) {
                if (comma) return false;
                break;
            }
            if (!command(path, repeat)) return false;
        }
    }
    return true;
}

} // namespace

std::optional<Path> Path::fromSvgString(std::string_view text) {
    Path path;
    SvgPathReader reader(text);
    // Each number is in range, but relative steps and reflections can add up
    // beyond it; such geometry would poison bounds and matrices downstream.
    if (!reader.read(path) || !path.isFinite()) return std::nullopt;
    return path;
}

} // namespace gfx
