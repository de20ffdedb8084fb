#pragma once
// The numbered objects of a PDF file and their serialisation with a
// cross-reference table. Numbers are written without exponents.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gfx::canvas {

// A number as PDF text: invariant, no exponent, "0" for non-finite values.
std::string pdfNumber(float value);

class PdfObjects {
public:
    // Object numbers start at 1.
    int reserve();
    void set(int number, std::string body);
    // `dictionary` holds the entries without /Length; the data is compressed
    // with /FlateDecode.
    int addStream(std::string_view dictionary, std::string_view data);
    void setStream(int number, std::string_view dictionary, std::string_view data);
    // `info`: the document information object, 0 for none.
    std::vector<std::uint8_t> serialise(int catalog, int info = 0) const;

    // Image objects already written, by content key, shared by every page.
    std::map<std::string, int> images;

private:
    std::vector<std::string> m_bodies;
};

} // namespace gfx::canvas
