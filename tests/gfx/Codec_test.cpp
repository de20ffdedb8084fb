#include "gfx/CancelScope.h"
#include "gfx/Codec.h"
#include "gfx/PngEncoder.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>
#include <iterator>
#include "ChildPeak.h"
#include "TestPaths.h"

using namespace gfx;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFixture(const std::string& name) {
    std::ifstream in(testing_support::TestDataPath().toStdString() + "/gfx/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t readBE32(const Bytes& b, size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void writeBE32(Bytes& b, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (24 - 8 * i));
}

std::uint32_t crc32(const std::uint8_t* p, size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// The 5 x 3 picture written into palette.png and rgba16_adam7.png.
constexpr Color kGrid[3][5] = {
    {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000},
    {0x80FF0000, 0x00000000, 0x40102030, 0xFF808080, 0xC0FFFF00},
    {0xFF00FFFF, 0xFFFF00FF, 0x01FFFFFF, 0x7F7F7F7F, 0xFF123456},
};

Bitmap gridBitmap(ColorType type) {
    Bitmap b = Bitmap::make(5, 3, type);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            b.setPixel(x, y, kGrid[y][x]);
    return b;
}

Bytes rawRows(const uint8_t* pixels, size_t rowBytes, int width, int height, int bpp) {
    Bytes out;
    for (int y = 0; y < height; ++y)
        out.insert(out.end(), pixels + y * rowBytes, pixels + y * rowBytes + size_t(width) * bpp);
    return out;
}

// Each row's filter type and the zlib level class, read back from the file.
struct PngStream {
    std::vector<int> rowFilters;
    int zlibLevelClass = -1; // FLEVEL of the zlib header: 0 fastest .. 3 best
};

PngStream inspectPng(const Bytes& png, int width, int height, int bpp) {
    QByteArray idat;
    for (size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = readBE32(png, at);
        if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "IDAT")
            idat.append(reinterpret_cast<const char*>(png.data() + at + 8), length);
        at += 12 + length;
    }
    PngStream out;
    if (idat.size() < 2)
        return out;
    out.zlibLevelClass = (std::uint8_t(idat[1]) >> 6) & 3;
    const size_t stride = 1 + size_t(width) * bpp;
    QByteArray sized(4, 0);
    const auto expected = std::uint32_t(stride * height);
    for (int i = 0; i < 4; ++i)
        sized[i] = char(expected >> (24 - 8 * i));
    const QByteArray raw = qUncompress(sized + idat);
    for (int y = 0; y < height && size_t(raw.size()) >= stride * (y + 1); ++y)
        out.rowFilters.push_back(raw[qsizetype(stride * y)]);
    return out;
}

enum class JpegInk { Rgb, Grey, AdobeCmyk };

// A JPEG made by libjpeg at quality 100 from colour(x, y): RGB, grey (the
// green byte) or CMYK stored inverted, as Adobe applications write it.
Bytes makeJpeg(int width, int height, JpegInk ink, Color (*colour)(int, int), bool progressive = false) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = ink == JpegInk::Grey ? 1 : ink == JpegInk::Rgb ? 3 : 4;
    cinfo.in_color_space = ink == JpegInk::Grey ? JCS_GRAYSCALE : ink == JpegInk::Rgb ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const int n = cinfo.input_components;
    std::vector<std::uint8_t> row(size_t(width) * n);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < width; ++x) {
            const Color c = colour(x, int(cinfo.next_scanline));
            const std::uint8_t rgb[3] = {std::uint8_t(colorGetR(c)), std::uint8_t(colorGetG(c)),
                                         std::uint8_t(colorGetB(c))};
            if (ink == JpegInk::Grey)
                row[x] = rgb[1];
            else
                std::copy(rgb, rgb + 3, &row[size_t(x) * n]); // inverted CMY with no black (inverted K = 255)
            if (ink == JpegInk::AdobeCmyk)
                row[size_t(x) * n + 3] = 255;
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Inserts an APP1 Exif segment holding only the orientation right after SOI.
Bytes withOrientation(Bytes jpeg, int orientation, bool bigEndian) {
    auto u16 = [&](std::uint16_t v) {
        return bigEndian ? Bytes{std::uint8_t(v >> 8), std::uint8_t(v)} : Bytes{std::uint8_t(v), std::uint8_t(v >> 8)};
    };
    Bytes tiff = bigEndian ? Bytes{'M', 'M', 0, 42, 0, 0, 0, 8} : Bytes{'I', 'I', 42, 0, 8, 0, 0, 0};
    for (const Bytes& part : {u16(1), u16(0x0112), u16(3), bigEndian ? Bytes{0, 0, 0, 1} : Bytes{1, 0, 0, 0},
                              u16(std::uint16_t(orientation)), Bytes{0, 0, 0, 0, 0, 0}})
        tiff.insert(tiff.end(), part.begin(), part.end());
    Bytes segment{0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    const size_t length = segment.size() - 2;
    segment[2] = std::uint8_t(length >> 8);
    segment[3] = std::uint8_t(length);
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

void expectNear(Color actual, Color expected, int tolerance) {
    EXPECT_EQ(colorGetA(actual), colorGetA(expected));
    EXPECT_NEAR(int(colorGetR(actual)), int(colorGetR(expected)), tolerance);
    EXPECT_NEAR(int(colorGetG(actual)), int(colorGetG(expected)), tolerance);
    EXPECT_NEAR(int(colorGetB(actual)), int(colorGetB(expected)), tolerance);
}

DecodeResult decodeUnpremul(const Bytes& bytes) {
    return Codec::decode(bytes, {.colorType = ColorType::RGBA8888Unpremul});
}

} // namespace

// Both stock settings give the same pixels back; the file really uses the
// chosen row filter and zlib level; premultiplied input is written unpremultiplied.
TEST(Codec, PngRoundTripWithEachEncoderSetting) {
    struct Setting {
        const char* name;
        PngEncoderOptions options;
        int filterType; // PNG row filter byte: 1 Sub, 4 Paeth
        int levelClass;
    };
    const Setting settings[] = {{"default", PngEncoderOptions::makeDefault(), 4, 2},
                                {"fast", PngEncoderOptions::makeFast(), 1, 0}};
    for (const auto& s : settings) {
        for (ColorType type : {ColorType::RGBA8888Premul, ColorType::RGBA8888Unpremul}) {
            SCOPED_TRACE(std::string(s.name) + (type == ColorType::RGBA8888Premul ? " premul" : " unpremul"));
            const Bitmap source = gridBitmap(type);
            auto png = PngEncoder::encode(source, s.options);
            ASSERT_TRUE(png);
            const PngStream stream = inspectPng(*png, 5, 3, 4);
            EXPECT_EQ(stream.rowFilters, std::vector<int>(3, s.filterType));
            EXPECT_EQ(stream.zlibLevelClass, s.levelClass);

            // Decoding in the source's own form gives its bytes back exactly.
            auto decoded = Codec::decode(*png, {.colorType = type});
            ASSERT_TRUE(decoded.ok()) << decoded.message;
            EXPECT_EQ(rawRows(decoded.image.pixels(), decoded.image.rowBytes(), 5, 3, 4),
                      rawRows(source.pixels(), source.rowBytes(), 5, 3, 4));
            // The file holds straight colours, within premultiplication rounding.
            auto straight = decodeUnpremul(*png);
            ASSERT_TRUE(straight.ok());
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x) {
                    SCOPED_TRACE(testing::Message() << x << "," << y);
                    const int alpha = int(colorGetA(kGrid[y][x]));
                    expectNear(straight.image.getPixel(x, y), alpha ? kGrid[y][x] : 0, alpha ? 255 / alpha : 0);
                }
        }
    }
}

TEST(Codec, PngEncodesOpaqueAndAlphaBitmapsAndRefusesBadInput) {
    Bitmap opaque = Bitmap::make(3, 2, ColorType::RGB888x);
    opaque.setPixel(1, 1, 0xFF123456);
    auto png = PngEncoder::encode(Image::fromBitmap(opaque));
    ASSERT_TRUE(png);
    EXPECT_EQ((*png)[25], 2); // colour type RGB: no alpha channel written
    auto decoded = decodeUnpremul(*png);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.image.getPixel(1, 1), 0xFF123456u);
    EXPECT_EQ(decoded.image.getPixel(0, 0), 0xFF000000u);

    Bitmap coverage = Bitmap::make(2, 1, ColorType::Alpha8);
    coverage.setPixel(1, 0, 0x80000000);
    auto a8 = PngEncoder::encode(coverage);
    ASSERT_TRUE(a8);
    decoded = decodeUnpremul(*a8);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.image.getPixel(1, 0), 0x80000000u);

    const Bitmap grid = gridBitmap(ColorType::RGBA8888Premul);
    EXPECT_FALSE(PngEncoder::encode(Bitmap()));
    EXPECT_FALSE(PngEncoder::encode(Image()));
    EXPECT_FALSE(PngEncoder::encode(grid, {0x03, 6}));  // filter values, not flags
    EXPECT_FALSE(PngEncoder::encode(grid, {PngEncoderOptions::kFilterSub, 10}));
    EXPECT_FALSE(PngEncoder::encode(grid, {PngEncoderOptions::kFilterSub, -1}));
    EXPECT_TRUE(PngEncoder::encode(grid, {PngEncoderOptions::kAllFilters, 9}));
    EXPECT_TRUE(PngEncoder::encode(grid, {0, 0}));
}

TEST(Codec, PngOfArgbWordsIsThePngOfTheSameRgbaPixels) {
    for (const auto& options : {PngEncoderOptions::makeDefault(), PngEncoderOptions::makeFast()}) {
        const auto rgba = PngEncoder::encode(gridBitmap(ColorType::RGBA8888Premul), options);
        const auto argb = PngEncoder::encode(gridBitmap(ColorType::ARGB32Premul), options);
        ASSERT_TRUE(rgba && argb);
        EXPECT_EQ(*argb, *rgba);
    }
}

TEST(Codec, DecodesEveryKindOfPng) {
    struct Case {
        const char* file;
        Color (*expected)(int x, int y);
    };
    const Case cases[] = {
        {"palette.png", [](int x, int y) { return kGrid[y][x]; }},
        {"rgba16_adam7.png", [](int x, int y) { return kGrid[y][x]; }},
        {"grey1.png", [](int x, int y) { return (x + y) % 2 == 0 ? kColorWhite : kColorBlack; }},
        {"grey_alpha.png", [](int x, int y) { return colorARGB(15 + 120 * y, 60 * x, 60 * x, 60 * x); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto result = decodeUnpremul(readFixture(c.file));
        ASSERT_TRUE(result.ok()) << result.message;
        ASSERT_EQ(result.image.width(), 5);
        ASSERT_EQ(result.image.height(), 3);
        EXPECT_EQ(result.image.colorType(), ColorType::RGBA8888Unpremul);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const Color want = c.expected(x, y);
                EXPECT_EQ(result.image.getPixel(x, y), colorGetA(want) ? want : 0) << x << "," << y;
            }
    }
    // The default form is premultiplied.
    auto premul = Codec::decode(readFixture("palette.png"));
    ASSERT_TRUE(premul.ok());
    EXPECT_EQ(premul.image.colorType(), ColorType::RGBA8888Premul);
    const std::uint8_t* half = premul.image.pixels() + premul.image.rowBytes(); // (0, 1): 0x80FF0000
    EXPECT_EQ(Bytes(half, half + 4), (Bytes{128, 0, 0, 128}));
}

TEST(Codec, BrokenAndForeignInputFailsCleanly) {
    const Bytes png = *PngEncoder::encode(gridBitmap(ColorType::RGBA8888Unpremul));
    const Bytes jpeg = makeJpeg(32, 32, JpegInk::Rgb, [](int x, int y) { return colorARGB(255, x * 8, y * 8, 100); });
    Bytes badCrc = png;
    badCrc[20] ^= 0x01; // inside IHDR
    Bytes badJpegBody = jpeg;
    std::fill(badJpegBody.begin() + 4, badJpegBody.begin() + 40, 0x00); // keeps FF D8 FF

    struct Case {
        const char* name;
        Bytes bytes;
        DecodeError error;
    };
    const Case cases[] = {
        {"empty", {}, DecodeError::UnknownFormat},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, DecodeError::UnknownFormat},
        {"png signature only", Bytes(png.begin(), png.begin() + 8), DecodeError::Malformed},
        {"png cut in IHDR", Bytes(png.begin(), png.begin() + 20), DecodeError::Malformed},
        {"png cut in IDAT", Bytes(png.begin(), png.end() - 20), DecodeError::Malformed},
        {"png bad IHDR crc", badCrc, DecodeError::Malformed},
        {"jpeg marker only", {0xFF, 0xD8, 0xFF}, DecodeError::Malformed},
        {"jpeg cut in half", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), DecodeError::Malformed},
        {"jpeg garbage header", badJpegBody, DecodeError::Malformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Codec::decode(c.bytes);
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(result.image.isNull());
        EXPECT_FALSE(result.message.empty());
    }
    // Only the end chunk missing: every pixel arrived, so the picture stands.
    EXPECT_TRUE(Codec::decode(Bytes(png.begin(), png.end() - 12)).ok());
}

// The cap is checked from the header: a file claiming 10^10 pixels fails at
// once instead of allocating them.
TEST(Codec, RefusesImagesAboveThePixelCap) {
    Bytes hugePng = *PngEncoder::encode(gridBitmap(ColorType::RGBA8888Unpremul));
    writeBE32(hugePng, 16, 100000);
    writeBE32(hugePng, 20, 100000);
    writeBE32(hugePng, 29, crc32(hugePng.data() + 12, 17));

    Bytes hugeJpeg = makeJpeg(16, 16, JpegInk::Rgb, [](int, int) { return kColorWhite; });
    for (size_t i = 2; i + 9 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) { // SOF0: height, width at +5, +7
            hugeJpeg[i + 5] = hugeJpeg[i + 7] = 0xEA;
            hugeJpeg[i + 6] = hugeJpeg[i + 8] = 0x60; // 60000 x 60000
            break;
        }
    const Bytes smallPng = readFixture("palette.png"); // 15 pixels

    struct Case {
        const char* name;
        const Bytes& bytes;
        std::uint64_t cap;
        DecodeError error;
    };
    const Case cases[] = {
        {"png 1e10 pixels", hugePng, DecodeOptions().maxPixels, DecodeError::TooLarge},
        {"jpeg 3.6e9 pixels", hugeJpeg, DecodeOptions().maxPixels, DecodeError::TooLarge},
        {"png one over cap", smallPng, 14, DecodeError::TooLarge},
        {"png at cap", smallPng, 15, DecodeError::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Codec::decode(c.bytes, {.maxPixels = c.cap});
        EXPECT_EQ(result.error, c.error) << result.message;
        EXPECT_EQ(result.image.isNull(), c.error != DecodeError::None);
    }
}

TEST(Codec, DecodesJpegColourAndGrey) {
    auto blocks = [](int x, int y) {
        static constexpr Color kBlocks[2][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
                                                {0xFFFFFFFF, 0xFF202020, 0xFFFFFF00}};
        return kBlocks[y / 16][x / 16];
    };
    auto colour = decodeUnpremul(makeJpeg(48, 32, JpegInk::Rgb, blocks));
    ASSERT_TRUE(colour.ok()) << colour.message;
    ASSERT_EQ(colour.image.width(), 48);
    ASSERT_EQ(colour.image.height(), 32);
    for (int y = 8; y < 32; y += 16)
        for (int x = 8; x < 48; x += 16)
            expectNear(colour.image.getPixel(x, y), blocks(x, y), 6);

    auto grey =
        Codec::decode(makeJpeg(16, 8, JpegInk::Grey, [](int x, int) { return colorARGB(255, 0, x < 8 ? 40 : 200, 0); }));
    ASSERT_TRUE(grey.ok()) << grey.message;
    expectNear(grey.image.getPixel(3, 4), 0xFF282828, 3);
    expectNear(grey.image.getPixel(12, 4), 0xFFC8C8C8, 3);

    auto cmyk = decodeUnpremul(makeJpeg(48, 32, JpegInk::AdobeCmyk, blocks));
    ASSERT_TRUE(cmyk.ok()) << cmyk.message;
    for (int y = 8; y < 32; y += 16)
        for (int x = 8; x < 48; x += 16)
            expectNear(cmyk.image.getPixel(x, y), blocks(x, y), 6);
}

// A 48 x 32 picture with distinct corner blocks, stored with each EXIF
// orientation: the decoded picture must be upright.
TEST(Codec, JpegExifOrientation) {
    enum Corner { TL, TR, BL, BR };
    static constexpr Color kCorner[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const Bytes stored = makeJpeg(48, 32, JpegInk::Rgb, [](int x, int y) {
        if (x >= 16 && x < 32)
            return Color(0xFF808080);
        return kCorner[(y >= 16 ? 2 : 0) + (x >= 32 ? 1 : 0)];
    });
    struct Case {
        int orientation;
        Corner shows[4]; // which stored corner appears at TL, TR, BL, BR
    };
    const Case cases[] = {
        {1, {TL, TR, BL, BR}}, {2, {TR, TL, BR, BL}}, {3, {BR, BL, TR, TL}}, {4, {BL, BR, TL, TR}},
        {5, {TL, BL, TR, BR}}, {6, {BL, TL, BR, TR}}, {7, {BR, TR, BL, TL}}, {8, {TR, BR, TL, BL}},
    };
    for (bool bigEndian : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (bigEndian ? " MM" : " II"));
            auto result = decodeUnpremul(withOrientation(stored, c.orientation, bigEndian));
            ASSERT_TRUE(result.ok()) << result.message;
            const bool turned = c.orientation >= 5;
            const int w = turned ? 32 : 48, h = turned ? 48 : 32;
            ASSERT_EQ(result.image.width(), w);
            ASSERT_EQ(result.image.height(), h);
            const int points[4][2] = {{4, 4}, {w - 5, 4}, {4, h - 5}, {w - 5, h - 5}};
            for (int i = 0; i < 4; ++i)
                expectNear(result.image.getPixel(points[i][0], points[i][1]), kCorner[c.shows[i]], 6);
        }
    // An orientation outside 1..8 is ignored.
    auto odd = decodeUnpremul(withOrientation(stored, 9, true));
    ASSERT_TRUE(odd.ok());
    EXPECT_EQ(odd.image.width(), 48);
}

namespace {

// A PNG with a chunk put in after IHDR: its declared length, its type and
// the bytes that follow (the rest of the file, when the chunk is cut short).
Bytes withChunkAfterHeader(const Bytes& png, std::uint32_t length, const char* type, const Bytes& body, bool whole) {
    Bytes chunk(8);
    writeBE32(chunk, 0, length);
    std::copy(type, type + 4, chunk.begin() + 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    if (whole) {
        chunk.resize(chunk.size() + 4);
        writeBE32(chunk, chunk.size() - 4, crc32(chunk.data() + 4, chunk.size() - 8));
    }
    Bytes out(png.begin(), png.begin() + 33);
    out.insert(out.end(), chunk.begin(), chunk.end());
    if (whole)
        out.insert(out.end(), png.begin() + 33, png.end());
    return out;
}

// Counts what is read through it.
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(const Bytes& bytes) : m_inner(bytes) {}
    std::size_t read(std::uint8_t* out, std::size_t size) override {
        const std::size_t n = m_inner.read(out, size);
        read_ += n;
        return n;
    }
    std::size_t read_ = 0;

private:
    SpanSource m_inner;
};

} // namespace

// Chunks the pixels do not need are passed over unkept: one claiming 1.9 GB
// in a file of a hundred bytes is refused as cut short (libpng would take
// and clear that much first), and a real one above libpng's 8 MB limit
// costs a picture nothing.
TEST(Codec, ChunksThePixelsDoNotNeedAreRefusedOrPassedOverByWhatTheyHold) {
    const Bytes png = *PngEncoder::encode(gridBitmap(ColorType::RGBA8888Unpremul));
    Bytes text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    text.resize(9'000'000, 'x');
    const struct {
        const char* name;
        Bytes bytes;
        DecodeError error;
    } cases[] = {
        {"text claiming 1.9 GB", withChunkAfterHeader(png, 0x74000025, "tEXt", Bytes(20, 'x'), false), DecodeError::Malformed},
        {"profile claiming 1.9 GB", withChunkAfterHeader(png, 0x74000025, "iCCP", Bytes(20, 'x'), false), DecodeError::Malformed},
        {"9 MB of text", withChunkAfterHeader(png, std::uint32_t(text.size()), "tEXt", text, true), DecodeError::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HeaderResult header = Codec::readHeader(c.bytes);
        EXPECT_EQ(header.error, c.error) << header.message;
        EXPECT_EQ(header.truncated, c.error != DecodeError::None);
        const DecodeResult decoded = decodeUnpremul(c.bytes);
        EXPECT_EQ(decoded.error, c.error) << decoded.message;
        if (decoded.ok()) {
            EXPECT_EQ(decoded.image.getPixel(4, 2), kGrid[2][4]);
        }
        // What the chunk costs, in a child whose peak is its own.
        const auto run = testing_support::RunMeasuredInChild([&] {
            return int(Codec::readHeader(c.bytes).error) * 16 + int(Codec::decode(c.bytes).error);
        });
        ASSERT_TRUE(run);
        EXPECT_EQ(run->result, int(c.error) * 17);
        EXPECT_LT(run->peakGrowthMiB, 32);
    }
}

// The header is read once from the start of a source, only as far as it goes:
// metadata however long before it, none of the image data after it.
TEST(Codec, AHeaderIsReadOnceAsFarAsItGoes) {
    Bytes noise(300 * 200);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = std::uint8_t(i * 2654435761u >> 13);
    Bitmap picture = Bitmap::make(300, 200, ColorType::RGBA8888Unpremul);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            picture.setPixel(x, y, colorARGB(255, noise[std::size_t(y * 300 + x)], 40, 90));
    const Bytes png = *PngEncoder::encode(picture);
    const Bytes behindText = withChunkAfterHeader(png, 300'000, "tEXt", Bytes(300'000, 'x'), true);
    Bytes jpeg = makeJpeg(300, 200, JpegInk::Rgb, [](int x, int y) { return colorARGB(255, x * 7 % 256, y * 13 % 256, 0); });
    for (int i = 0; i < 5; ++i) {
        Bytes marker{0xFF, 0xE2, 0xEA, 0x60};
        marker.resize(0xEA60 + 2, 'm');
        jpeg.insert(jpeg.begin() + 2, marker.begin(), marker.end());
    }
    const struct {
        const char* name;
        const Bytes& bytes;
        std::size_t dataBytes; // the image data after the header
    } cases[] = {{"png behind 300 KB of text", behindText, png.size() - 33 - 12}, {"jpeg behind 300 KB of markers", jpeg, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingSource source(c.bytes);
        const HeaderResult header = Codec::readHeader(source);
        ASSERT_TRUE(header.ok()) << header.message;
        EXPECT_EQ(header.width, 300u);
        EXPECT_EQ(header.height, 200u);
        EXPECT_GT(source.read_, std::size_t(300'000));
        if (c.dataBytes > 0) {
            EXPECT_LE(source.read_, c.bytes.size() - c.dataBytes + 64);
        }
        EXPECT_EQ(Codec::readHeader(c.bytes).ok(), true);
    }
}

// A decode looks at the calling thread's cancel scope between rows: cancelled
// during a picture of 8 million rows, or before any, it ends at once.
TEST(Codec, ADecodeEndsBetweenRowsOnceItsWorkIsCancelled) {
    const Bytes tall = readFixture("tall-grey-1x8000000.png");
    const Bytes jpeg = makeJpeg(64, 64, JpegInk::Rgb, [](int x, int) { return colorARGB(255, x * 4, 0, 0); });
    const struct {
        const char* name;
        const Bytes& bytes;
        int cancelAfterMs; // -1: before the decode
    } cases[] = {{"tall png, during", tall, 100}, {"tall png, before", tall, -1}, {"jpeg, before", jpeg, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> cancelled = c.cancelAfterMs < 0;
        std::promise<DecodeResult> result;
        std::thread decoding([&] {
            const CancelScope scope(&cancelled);
            result.set_value(Codec::decode(c.bytes));
        });
        std::future<DecodeResult> ended = result.get_future();
        if (c.cancelAfterMs >= 0) {
            EXPECT_EQ(ended.wait_for(std::chrono::milliseconds(c.cancelAfterMs)), std::future_status::timeout)
                << "the picture takes longer than that to decode";
            cancelled = true;
        }
        // Generous: a row takes microseconds, the whole picture seconds.
        EXPECT_EQ(ended.wait_for(std::chrono::milliseconds(1500)), std::future_status::ready);
        const DecodeResult decoded = ended.get();
        decoding.join();
        EXPECT_EQ(decoded.error, DecodeError::Cancelled) << decoded.message;
        EXPECT_TRUE(decoded.image.isNull());
    }
}

// A JPEG whose header claims 10,000 x 10,000 pixels over the data of 64 x 64
// is refused as cut short before its pixels (or, progressive, its blocks)
// are taken: libjpeg would fill in the missing blocks and hand out 100
// million grey pixels.
TEST(Codec, AJpegTooShortForTheBlocksItsHeaderClaimsIsRefusedBeforeTheirMemory) {
    const auto claiming = [](bool progressive) {
        Bytes jpeg = makeJpeg(64, 64, JpegInk::Rgb, [](int x, int y) { return colorARGB(255, x * 4, y * 4, 90); },
                              progressive);
        for (size_t i = 2; i + 9 < jpeg.size(); ++i)
            if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
                jpeg[i + 5] = jpeg[i + 7] = 0x27;
                jpeg[i + 6] = jpeg[i + 8] = 0x10;
                break;
            }
        return jpeg;
    };
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const Bytes jpeg = claiming(progressive);
        EXPECT_TRUE(Codec::readHeader(jpeg).ok()) << "the header itself stands";
        const auto run = testing_support::RunMeasuredInChild([&] { return int(Codec::decode(jpeg).error); });
        ASSERT_TRUE(run);
        EXPECT_EQ(run->result, int(DecodeError::Malformed));
        EXPECT_LT(run->peakGrowthMiB, 32);
        EXPECT_TRUE(Codec::decode(makeJpeg(64, 64, JpegInk::Rgb, [](int, int) { return kColorWhite; }, progressive)).ok());
    }
}
