#include "gfx/codecs/JpegDecoder.h"

#include "gfx/CancelScope.h"
#include "gfx/codecs/ExifOrientation.h"
#include "gfx/codecs/Orientation.h"

#include <cstdio> // jpeglib.h needs FILE
#include <jerror.h>
#include <jpeglib.h>

#include <array>
#include <csetjmp>
#include <optional>

namespace gfx::codecs {

namespace {

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated = false;
};

// Everything the decode touches lives here, outside the frame that calls
// setjmp, so a longjmp from libjpeg leaves no C++ object half-made.
struct JpegReadState : DecodeState {
    using DecodeState::DecodeState;
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    jpeg_source_mgr source{};
    std::array<JOCTET, 1 << 14> buffer{};
    bool created = false;
    int orientation = 1;

    ~JpegReadState() {
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
};

JpegReadState& stateOf(j_common_ptr cinfo) { return *static_cast<JpegReadState*>(cinfo->client_data); }

[[noreturn]] void onError(j_common_ptr cinfo) {
    char text[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, text);
    JpegReadState& state = stateOf(cinfo);
    state.message = text;
    std::longjmp(state.errors.jump, 1);
}

// libjpeg pads a cut-off file with grey and only warns; we refuse it.
void onMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        stateOf(cinfo).errors.truncated = true;
}

void silent(j_common_ptr) {}

// Called as libjpeg goes, also while it takes in a progressive file whole.
// A crafted progressive file can hold thousands of tiny scans, each costing a
// pass over the whole picture; real files have a dozen or so.
void watchProgress(j_common_ptr cinfo) {
    constexpr int kMaxScans = 1000;
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    JpegReadState& state = stateOf(cinfo);
    if (CancelScope::Cancelled()) {
        state.error = DecodeError::Cancelled;
        state.message = "cancelled";
        std::longjmp(state.errors.jump, 1);
    }
    if (decompress->input_scan_number > kMaxScans) {
        state.message = "too many JPEG scans";
        std::longjmp(state.errors.jump, 1);
    }
}

// The file as libjpeg asks for it, a buffer at a time. At its end libjpeg
// gets an end marker and a warning, as from its own memory source.
boolean fillInput(j_decompress_ptr cinfo) {
    JpegReadState& state = stateOf(reinterpret_cast<j_common_ptr>(cinfo));
    std::size_t n = state.input.read(state.buffer.data(), state.buffer.size());
    if (n == 0) {
        WARNMS(cinfo, JWRN_JPEG_EOF);
        state.buffer[0] = 0xFF;
        state.buffer[1] = JPEG_EOI;
        n = 2;
    }
    state.source.next_input_byte = state.buffer.data();
    state.source.bytes_in_buffer = n;
    return TRUE;
}

void skipInput(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr& source = stateOf(reinterpret_cast<j_common_ptr>(cinfo)).source;
    if (count <= 0)
        return;
    auto left = static_cast<std::size_t>(count);
    while (left > source.bytes_in_buffer) {
        left -= source.bytes_in_buffer;
        fillInput(cinfo);
    }
    source.next_input_byte += left;
    source.bytes_in_buffer -= left;
}

void noSourceStep(j_decompress_ptr) {}

int orientationFromMarkers(jpeg_saved_marker_ptr marker) {
    for (; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1)
            continue;
        const int orientation = exifOrientation({marker->data, marker->data_length});
        if (orientation != 1)
            return orientation;
    }
    return 1;
}

// CMYK rows as libjpeg gives them; Adobe files store the inks inverted.
void cmykToRgba(std::uint8_t* p, std::size_t pixels, bool inverted) {
    for (std::size_t i = 0; i < pixels; ++i, p += 4) {
        unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) {
            c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
        }
        p[0] = std::uint8_t((c * k + 127) / 255);
        p[1] = std::uint8_t((m * k + 127) / 255);
        p[2] = std::uint8_t((y * k + 127) / 255);
        p[3] = 255;
    }
}

// Huffman coding spends at least a bit on every block: data shorter than
// that is cut short, found before the memory the header asks for is taken
// (libjpeg would fill the missing blocks and hand out a picture of them).
bool mayHoldBlocks(JpegReadState& state) {
    const jpeg_decompress_struct& cinfo = state.cinfo;
    const std::optional<std::uint64_t> left = state.input.left();
    if (!left || cinfo.arith_code)
        return true;
    std::uint64_t blocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        blocks += std::uint64_t(cinfo.comp_info[i].width_in_blocks) * cinfo.comp_info[i].height_in_blocks;
    if ((*left + state.source.bytes_in_buffer) * 8 >= blocks)
        return true;
    state.errors.truncated = true;
    state.message = "truncated JPEG data";
    return false;
}

bool truncatedInput(JpegReadState& state) {
    if (!state.errors.truncated)
        return false;
    state.message = "truncated JPEG data";
    return true;
}

// Returns false on failure; state.error/message say why.
bool readJpeg(JpegReadState& state) {
    jpeg_decompress_struct& cinfo = state.cinfo;
    cinfo.err = jpeg_std_error(&state.errors.manager);
    state.errors.manager.error_exit = &onError;
    state.errors.manager.emit_message = &onMessage;
    state.errors.manager.output_message = &silent;
    cinfo.client_data = &state;
    if (setjmp(state.errors.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    state.created = true;
    state.progress.progress_monitor = &watchProgress;
    cinfo.progress = &state.progress;
    state.source.init_source = &noSourceStep;
    state.source.fill_input_buffer = &fillInput;
    state.source.skip_input_data = &skipInput;
    state.source.resync_to_restart = &jpeg_resync_to_restart;
    state.source.term_source = &noSourceStep;
    cinfo.src = &state.source;
    // The orientation is read with the pixels; a header check keeps no marker.
    if (!state.headerOnly)
        jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    if (!state.fitsCap(cinfo.image_width, cinfo.image_height))
        return false;
    if (state.headerOnly)
        return true;
    if (!mayHoldBlocks(state))
        return false;
    state.orientation = orientationFromMarkers(cinfo.marker_list);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    if (truncatedInput(state)) // progressive files are read whole here
        return false;
    if (!state.allocate(cinfo.output_width, cinfo.output_height))
        return false;
    std::uint8_t* base = state.bitmap.pixels();
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = base + std::size_t(cinfo.output_scanline) * state.bitmap.rowBytes();
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1 || truncatedInput(state))
            return false;
        if (cmyk)
            cmykToRgba(row, cinfo.output_width, cinfo.saw_Adobe_marker);
    }
    // A missing end marker after the last row costs nothing.
    state.pixelsRead = true;
    jpeg_finish_decompress(&cinfo);
    return true;
}

} // namespace

BitmapDecode decodeJpeg(ByteSource& source, std::uint64_t maxPixels, ColorType type, bool headerOnly) {
    // Every pixel is opaque, so either colour type holds the same bytes.
    JpegReadState state(source, maxPixels, type);
    state.headerOnly = headerOnly;
    const bool read = readJpeg(state);
    state.truncated = state.errors.truncated;
    if (!read && !state.pixelsRead)
        return state.failure("JPEG");
    if (headerOnly)
        return state.header(state.cinfo.image_width, state.cinfo.image_height);
    Bitmap upright = applyOrientation(state.bitmap, state.orientation);
    if (upright.isNull())
        return decodeFailure(DecodeError::OutOfMemory, "JPEG: cannot allocate the turned pixels");
    return BitmapDecode{std::move(upright), DecodeError::None, {}};
}

} // namespace gfx::codecs
