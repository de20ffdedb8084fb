#include "gfx/PngEncoder.h"

#include "gfx/codecs/RgbaPixels.h"

#include <png.h>

#include <csetjmp>
#include <new>

namespace gfx {

namespace {

struct PixelView {
    const std::uint8_t* pixels = nullptr;
    std::size_t rowBytes = 0;
    int width = 0;
    int height = 0;
    ColorType type = ColorType::Unknown;
};

// Everything the encode touches lives here, outside the frame that calls
// setjmp, so a longjmp from libpng leaves no C++ object half-made.
struct PngWriteState {
    PixelView view;
    PngEncoderOptions options;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> row;

    ~PngWriteState() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

void writeOutput(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    try {
        state->out.insert(state->out.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory"); // no exception may cross libpng's C frames
    }
}

void flushOutput(png_structp) {}

int pngColorType(ColorType type) {
    switch (type) {
    case ColorType::RGB888x: return PNG_COLOR_TYPE_RGB;
    case ColorType::Alpha8: return PNG_COLOR_TYPE_GRAY_ALPHA;
    default: return PNG_COLOR_TYPE_RGB_ALPHA;
    }
}

// The row as libpng should see it: straight from the pixels where the layout
// already fits, else converted into state.row.
png_bytep prepareRow(PngWriteState& state, int y) {
    const PixelView& v = state.view;
    const std::uint8_t* src = v.pixels + std::size_t(y) * v.rowBytes;
    const auto w = std::size_t(v.width);
    switch (v.type) {
    case ColorType::RGBA8888Premul:
        codecs::unpremultiplyRow(src, state.row.data(), w);
        return state.row.data();
    case ColorType::ARGB32Premul:
        codecs::unpremultiplyArgbRow(src, state.row.data(), w);
        return state.row.data();
    case ColorType::Alpha8:
        for (std::size_t x = 0; x < w; ++x) {
            state.row[2 * x] = 0;
            state.row[2 * x + 1] = src[x];
        }
        return state.row.data();
    default:
        return const_cast<png_bytep>(src); // libpng does not write through it
    }
}

bool writePng(PngWriteState& state) {
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    const PixelView& v = state.view;
    png_set_write_fn(state.png, &state, &writeOutput, &flushOutput);
    png_set_IHDR(state.png, state.info, png_uint_32(v.width), png_uint_32(v.height), 8, pngColorType(v.type),
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int filters = state.options.filterFlags == 0 ? PNG_FILTER_NONE : state.options.filterFlags;
    png_set_filter(state.png, PNG_FILTER_TYPE_BASE, filters);
    png_set_compression_level(state.png, state.options.zlibLevel);
    png_write_info(state.png, state.info);
    if (v.type == ColorType::RGB888x)
        png_set_filler(state.png, 0, PNG_FILLER_AFTER); // drop the unused fourth byte
    for (int y = 0; y < v.height; ++y)
        png_write_row(state.png, prepareRow(state, y));
    png_write_end(state.png, state.info);
    return true;
}

bool validOptions(const PngEncoderOptions& options) {
    return (options.filterFlags & ~PngEncoderOptions::kAllFilters) == 0 && options.zlibLevel >= 0 &&
           options.zlibLevel <= 9;
}

std::optional<std::vector<std::uint8_t>> encodePixels(const PixelView& view, const PngEncoderOptions& options) {
    if (!view.pixels || view.width <= 0 || view.height <= 0 || view.type == ColorType::Unknown ||
        !validOptions(options))
        return std::nullopt;
    PngWriteState state;
    state.view = view;
    state.options = options;
    try {
        state.row.resize(std::size_t(view.width) * 4);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, &onError, &onWarning);
    if (state.png)
        state.info = png_create_info_struct(state.png);
    if (!state.png || !state.info || !writePng(state))
        return std::nullopt;
    return std::move(state.out);
}

} // namespace

std::optional<std::vector<std::uint8_t>> PngEncoder::encode(const Bitmap& bitmap, const PngEncoderOptions& options) {
    if (bitmap.isNull())
        return std::nullopt;
    return encodePixels({bitmap.pixels(), bitmap.rowBytes(), bitmap.width(), bitmap.height(), bitmap.colorType()},
                        options);
}

std::optional<std::vector<std::uint8_t>> PngEncoder::encode(const Image& image, const PngEncoderOptions& options) {
    if (image.isNull())
        return std::nullopt;
    return encodePixels({image.pixels(), image.rowBytes(), image.width(), image.height(), image.colorType()},
                        options);
}

} // namespace gfx
