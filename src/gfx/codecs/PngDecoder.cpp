#include "gfx/codecs/PngDecoder.h"

#include "gfx/codecs/RgbaPixels.h"

#include <png.h>

#include <csetjmp>
#include <optional>

namespace gfx::codecs {

namespace {

// Everything the decode touches lives here, outside the frame that calls
// setjmp, so a longjmp from libpng leaves no C++ object half-made.
struct PngReadState : DecodeState {
    using DecodeState::DecodeState;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~PngReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// What libpng may still keep of the chunks it does not pass over.
constexpr png_alloc_size_t kMostChunkBytes = 1u << 20;
constexpr png_uint_32 kMostKeptChunks = 64;

void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngReadState*>(png_get_error_ptr(png));
    state->message = message ? message : "PNG error";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readInput(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    if (state->input.read(out, length) < length) {
        state->truncated = true;
        png_error(png, "truncated PNG data");
    }
}

// Sets libpng's transforms so every kind of PNG arrives as 8-bit R, G, B, A;
// gives the number of passes over the rows.
int requestRgba8(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    png_set_expand(png); // palette and low-depth grey to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return passes;
}

// Deflate makes at most about 1032 bytes of one: data shorter than the
// rows need at that rate is cut short, found before the pixels are allocated
// (a picture's header can ask for 100 million of them).
bool mayHoldRows(const PngReadState& state, png_uint_32 width, png_uint_32 height) {
    constexpr std::uint64_t kMostInflated = 1032;
    constexpr std::uint64_t kStreamBytes = 4096; // the stream's own framing, generously
    const std::uint64_t bits = std::uint64_t(png_get_bit_depth(state.png, state.info)) * png_get_channels(state.png, state.info);
    // One filter byte a row and the row's own bytes; interlacing only adds.
    const std::uint64_t rows = std::uint64_t(height) * (1 + (std::uint64_t(width) * bits + 7) / 8);
    const std::optional<std::uint64_t> left = state.input.left();
    return !left || *left * kMostInflated + kStreamBytes >= rows;
}

// Returns false on a libpng error; state.error/message say why.
bool readPng(PngReadState& state) {
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    png_set_read_fn(state.png, &state, &readInput);
    // Our own cap decides; libpng's default width/height limits would refuse
    // some long, thin images the cap allows.
    png_set_user_limits(state.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    // Only the pixels and their transparency are used: every other chunk is
    // passed over unkept, whatever length it claims (libpng would otherwise
    // take and clear the memory a text chunk claims before reading it), and
    // what it still keeps is held to its limits.
    png_set_keep_unknown_chunks(state.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(state.png, kMostChunkBytes);
    png_set_chunk_cache_max(state.png, kMostKeptChunks);
    png_read_info(state.png, state.info);
    const png_uint_32 width = png_get_image_width(state.png, state.info);
    const png_uint_32 height = png_get_image_height(state.png, state.info);
    if (!state.fitsCap(width, height))
        return false;
    if (!state.headerOnly && !mayHoldRows(state, width, height)) {
        state.truncated = true;
        state.message = "truncated PNG data";
        return false;
    }
    const int passes = requestRgba8(state.png, state.info);
    if (png_get_rowbytes(state.png, state.info) != std::size_t(width) * 4) {
        state.message = "unexpected PNG row layout";
        return false;
    }
    if (state.headerOnly)
        return true;
    if (!state.allocate(width, height))
        return false;
    // Straight into the bitmap's rows, as png_read_image would with a row
    // pointer for each (for 100 million rows, 800 MB of them).
    std::uint8_t* base = state.bitmap.pixels();
    const std::size_t rowBytes = state.bitmap.rowBytes();
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            if (!state.goOn(y))
                return false;
            png_read_row(state.png, base + std::size_t(y) * rowBytes, nullptr);
        }
    }
    // A file cut off after its last pixel row still gives the whole picture.
    state.pixelsRead = true;
    png_read_end(state.png, nullptr);
    return true;
}

} // namespace

BitmapDecode decodePng(ByteSource& source, std::uint64_t maxPixels, ColorType type, bool headerOnly) {
    PngReadState state(source, maxPixels, type);
    state.headerOnly = headerOnly;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, &onError, &onWarning);
    if (state.png)
        state.info = png_create_info_struct(state.png);
    if (!state.png || !state.info)
        return decodeFailure(DecodeError::OutOfMemory, "cannot create the PNG reader");
    if (!readPng(state) && !state.pixelsRead)
        return state.failure("PNG");
    if (headerOnly)
        return state.header(png_get_image_width(state.png, state.info), png_get_image_height(state.png, state.info));
    if (type == ColorType::RGBA8888Premul)
        for (int y = 0; y < state.bitmap.height(); ++y) {
            if (!state.goOn(std::uint64_t(y)))
                return state.failure("PNG");
            premultiplyRow(state.bitmap.pixels() + std::size_t(y) * state.bitmap.rowBytes(),
                           std::size_t(state.bitmap.width()));
        }
    return BitmapDecode{std::move(state.bitmap), DecodeError::None, {}};
}

} // namespace gfx::codecs
