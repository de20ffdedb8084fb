#include "gfx/JpegEncoder.h"

#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace gfx {

namespace {

struct JpegWriteErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Lives outside the frame that calls setjmp, so a longjmp from libjpeg leaves
// no C++ object half-made.
struct JpegWriteState {
    jpeg_compress_struct cinfo{};
    JpegWriteErrors errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> row;
    bool created = false;

    ~JpegWriteState() {
        if (created)
            jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

[[noreturn]] void onError(j_common_ptr cinfo) {
    std::longjmp(static_cast<JpegWriteState*>(cinfo->client_data)->errors.jump, 1);
}

void silent(j_common_ptr) {}

// One row as RGB over black.
void toRgb(const std::uint8_t* pixels, std::size_t rowBytes, ColorType type, int width, int y,
           std::vector<std::uint8_t>& out) {
    const std::uint8_t* src = pixels + rowBytes * static_cast<std::size_t>(y);
    std::uint8_t* dst = out.data();
    for (int x = 0; x < width; ++x, dst += 3) {
        switch (type) {
        case ColorType::RGBA8888Premul:
        case ColorType::RGB888x:
            std::memcpy(dst, src + 4 * x, 3);
            break;
        case ColorType::RGBA8888Unpremul: {
            const unsigned a = src[4 * x + 3];
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<std::uint8_t>((src[4 * x + c] * a + 127) / 255);
            break;
        }
        case ColorType::ARGB32Premul: {
            std::uint32_t word;
            std::memcpy(&word, src + 4 * x, 4);
            dst[0] = static_cast<std::uint8_t>(word >> 16);
            dst[1] = static_cast<std::uint8_t>(word >> 8);
            dst[2] = static_cast<std::uint8_t>(word);
            break;
        }
        case ColorType::Alpha8: // coverage of black over black
        case ColorType::Unknown:
            std::memset(dst, 0, 3);
            break;
        }
    }
}

std::optional<std::vector<std::uint8_t>> encodePixels(const std::uint8_t* pixels, std::size_t rowBytes,
                                                      ColorType type, int width, int height, int quality) {
    if (!pixels || width <= 0 || height <= 0 || quality < 0 || quality > 100 || type == ColorType::Unknown)
        return std::nullopt;
    auto state = std::make_unique<JpegWriteState>();
    state->row.resize(static_cast<std::size_t>(width) * 3);
    jpeg_compress_struct& cinfo = state->cinfo;
    cinfo.err = jpeg_std_error(&state->errors.manager);
    state->errors.manager.error_exit = onError;
    state->errors.manager.output_message = silent;
    cinfo.client_data = state.get();
    if (setjmp(state->errors.jump))
        return std::nullopt;
    jpeg_create_compress(&cinfo);
    state->created = true;
    jpeg_mem_dest(&cinfo, &state->buffer, &state->size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        toRgb(pixels, rowBytes, type, width, static_cast<int>(cinfo.next_scanline), state->row);
        JSAMPROW row = state->row.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return std::vector<std::uint8_t>(state->buffer, state->buffer + state->size);
}

} // namespace

std::optional<std::vector<std::uint8_t>> JpegEncoder::encode(const Image& image, int quality) {
    if (image.isNull())
        return std::nullopt;
    return encodePixels(image.pixels(), image.rowBytes(), image.colorType(), image.width(), image.height(), quality);
}

std::optional<std::vector<std::uint8_t>> JpegEncoder::encode(const Bitmap& bitmap, int quality) {
    if (bitmap.isNull())
        return std::nullopt;
    return encodePixels(bitmap.pixels(), bitmap.rowBytes(), bitmap.colorType(), bitmap.width(), bitmap.height(),
                        quality);
}

} // namespace gfx
