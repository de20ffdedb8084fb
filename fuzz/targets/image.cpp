// PNG and JPEG pictures, their headers and EXIF turns, in both pixel forms.
#include "FuzzTarget.h"

#include "gfx/Codec.h"

STITCHWORK_FUZZ_TARGET(image) {
    gfx::DecodeOptions options;
    // Large enough for any picture the fuzzer can make, small enough for its memory cap.
    options.maxPixels = 4'000'000;
    const gfx::HeaderResult header = gfx::Codec::readHeader(input, options);
    const gfx::DecodeResult decoded = gfx::Codec::decode(input, options);
    if (decoded.ok())
        FUZZ_CHECK(header.ok());
    options.colorType = gfx::ColorType::RGBA8888Unpremul;
    FUZZ_CHECK(gfx::Codec::decode(input, options).ok() == decoded.ok());
}
