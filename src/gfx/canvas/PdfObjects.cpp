#include "gfx/canvas/PdfObjects.h"

#include "core/InvariantNumber.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

namespace gfx::canvas {

std::string pdfNumber(float value) {
    if (!std::isfinite(value) || std::fabs(value) < 1e-6f) return "0";
    std::string text = core::formatFloat(value);
    // PDF readers know no exponents; such sizes are beyond any page anyway.
    if (text.find_first_of("eE") != std::string::npos)
        return std::fabs(value) < 1 ? "0" : core::formatInt(std::llround(std::clamp(double(value), -1e9, 1e9)));
    return text;
}

int PdfObjects::reserve() {
    m_bodies.emplace_back();
    return static_cast<int>(m_bodies.size());
}

void PdfObjects::set(int number, std::string body) { m_bodies.at(number - 1) = std::move(body); }

int PdfObjects::addStream(std::string_view dictionary, std::string_view data) {
    const int number = reserve();
    setStream(number, dictionary, data);
    return number;
}

void PdfObjects::setStream(int number, std::string_view dictionary, std::string_view data) {
    // qCompress puts a 4-byte length before the zlib stream that FlateDecode reads.
    const QByteArray packed = qCompress(reinterpret_cast<const uchar*>(data.data()), qsizetype(data.size()), 6).mid(4);
    std::string body = "<< ";
    body.append(dictionary);
    body += " /Filter /FlateDecode /Length " + core::formatInt(packed.size()) + " >>\nstream\n";
    body.append(packed.constData(), static_cast<size_t>(packed.size()));
    body += "\nendstream";
    set(number, std::move(body));
}

std::vector<std::uint8_t> PdfObjects::serialise(int catalog, int info) const {
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        offsets.push_back(out.size());
        out += core::formatInt(static_cast<long long>(i + 1)) + " 0 obj\n" + m_bodies[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n0 " + core::formatInt(static_cast<long long>(m_bodies.size() + 1)) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        std::string digits = core::formatInt(static_cast<long long>(offset));
        out += std::string(10 - std::min<size_t>(10, digits.size()), '0') + digits + " 00000 n \n";
    }
    out += "trailer\n<< /Size " + core::formatInt(static_cast<long long>(m_bodies.size() + 1)) + " /Root " +
           core::formatInt(catalog) + " 0 R" + (info ? " /Info " + core::formatInt(info) + " 0 R" : std::string()) +
           " >>\nstartxref\n" + core::formatInt(static_cast<long long>(xref)) +
           "\n%%EOF\n";
    return {out.begin(), out.end()};
}

} // namespace gfx::canvas
