// trace-pbm in.pbm out.svg: traces a binary PBM (P4) into an SVG of one path
// per shape, as a whole process, so that its time and peak memory compare
// with another tracing program's on the same file.
#include "geometry/tracing/BorderTracerAlgorithm.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The next header number, skipping blanks and comments.
bool readNumber(std::FILE* in, int& value) {
    int c = std::fgetc(in);
    for (;;) {
        if (c == '#')
            while (c != '\n' && c != EOF) c = std::fgetc(in);
        else if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            c = std::fgetc(in);
        else
            break;
    }
    if (c < '0' || c > '9') return false;
    value = 0;
    while (c >= '0' && c <= '9') {
        if (value > 1'000'000) return false;
        value = value * 10 + (c - '0');
        c = std::fgetc(in);
    }
    return c == ' ' || c == '\t' || c == '\r' || c == '\n'; // one blank ends the header
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: trace-pbm in.pbm out.svg\n");
        return 2;
    }
    const File in(std::fopen(argv[1], "rb"), &std::fclose);
    int width = 0, height = 0;
    if (!in || std::fgetc(in.get()) != 'P' || std::fgetc(in.get()) != '4' || !readNumber(in.get(), width) ||
        !readNumber(in.get(), height) || width <= 0 || height <= 0) {
        std::fprintf(stderr, "trace-pbm: %s is not a binary PBM\n", argv[1]);
        return 1;
    }
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    std::vector<std::uint8_t> row(rowBytes);
    // Every byte is written below: no zeroing first.
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
    // A file byte holds eight pixels, the first in the high bit.
    std::array<std::array<std::uint8_t, 8>, 256> spread{};
    for (int v = 0; v < 256; ++v)
        for (int bit = 0; bit < 8; ++bit)
            spread[static_cast<std::size_t>(v)][static_cast<std::size_t>(bit)] =
                static_cast<std::uint8_t>((v >> (7 - bit)) & 1);
    for (int y = 0; y < height; ++y) {
        if (std::fread(row.data(), 1, rowBytes, in.get()) != rowBytes) {
            std::fprintf(stderr, "trace-pbm: %s is cut short\n", argv[1]);
            return 1;
        }
        std::uint8_t* out = bytes.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        // Eight pixels per byte of the file through the table, then the tail.
        const int whole = width / 8;
        for (int k = 0; k < whole; ++k) std::memcpy(out + 8 * k, spread[row[static_cast<std::size_t>(k)]].data(), 8);
        for (int x = 8 * whole; x < width; ++x) out[x] = (row[static_cast<std::size_t>(x) / 8] >> (7 - x % 8)) & 1;
    }

    geometry::BorderTracerAlgorithm tracer;
    const std::vector<geometry::BorderTracerShape> shapes =
        tracer.Convert01BitmapToPathEdges({bytes.get(), size}, width, height, 1);

    const File out(std::fopen(argv[2], "wb"), &std::fclose);
    if (!out) {
        std::fprintf(stderr, "trace-pbm: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out.get(),
                 "<?xml version=\"1.0\" standalone=\"no\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
                 width, height, width, height);
    for (const geometry::BorderTracerShape& shape : shapes) {
        std::fputs("<path fill-rule=\"evenodd\" d=\"", out.get());
        std::fwrite(shape.pathData.data(), 1, shape.pathData.size(), out.get());
        std::fputs("\"/>\n", out.get());
    }
    std::fputs("</svg>\n", out.get());
    return std::ferror(out.get()) ? 1 : 0;
}
