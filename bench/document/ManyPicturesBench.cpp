// Opening a design of many small pictures: the time per picture should not
// grow with their number.
#include "document/CraftingDocument.h"
#include "document/kyx/Base64.h"
#include "document/kyx/TextViewBuffer.h"

#include "NoiseImage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace {

std::uint32_t pngCrc(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A 64 x 64 noise PNG (about 16.5 KB as Base64, long enough to be left out of
// the parse copy) made distinct by a text chunk naming its number.
std::string numberedPicture(const std::vector<std::uint8_t>& png, int number) {
    constexpr std::size_t kIend = 12; // the last chunk: length, type, CRC
    std::vector<std::uint8_t> bytes(png.begin(), png.end() - kIend);
    std::vector<std::uint8_t> chunk{'t', 'E', 'X', 't', 'n', 0};
    for (const char ch : std::to_string(number)) chunk.push_back(static_cast<std::uint8_t>(ch));
    appendBigEndian(bytes, static_cast<std::uint32_t>(chunk.size() - 4));
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    appendBigEndian(bytes, pngCrc(chunk.data(), chunk.size()));
    bytes.insert(bytes.end(), png.end() - kIend, png.end());
    return document::Base64::Encode(bytes);
}

const std::string& manyPicturesDesign(int pictures) {
    static std::map<int, std::string> made;
    std::string& text = made[pictures];
    if (!text.empty()) return text;
    const std::vector<std::uint8_t> png = benchsupport::NoiseImageFile(64, 64, "PNG", -1, 7);
    text = "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
           "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">";
    for (int i = 0; i < pictures; ++i)
        text += "<image width=\"10\" height=\"10\" transform=\"matrix(1 0 0 1 " + std::to_string(i % 290) + " " +
                std::to_string(i / 290 % 190) + ")\" type=\"printing\" opacity=\"1\" " +
                "xlink:href=\"data:image/png;base64," + numberedPicture(png, i) + "\"/>";
    text += "</kyx>";
    return text;
}

// As Open reads a file: the whole text into a new document.
void BM_OpenKyxOfManyPictures(benchmark::State& state) {
    const int pictures = static_cast<int>(state.range(0));
    const std::string& text = manyPicturesDesign(pictures);
    for (auto _ : state) {
        document::CraftingDocument doc;
        document::TextViewBuffer buffer(text);
        std::istream stream(&buffer);
        doc.OpenKYX(stream);
        benchmark::DoNotOptimize(doc.RootElement());
    }
    state.counters["MB"] = double(text.size()) / 1e6;
    state.counters["pictures"] = pictures;
}
BENCHMARK(BM_OpenKyxOfManyPictures)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
