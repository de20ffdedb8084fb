#pragma once
// SVG drawing: the text is rendered by Qt's SVG renderer into a picture, in a
// child process of our own (stitchwork-svg-draw) under limits of time and
// memory, which the caller's cancel scope (gfx/CancelScope.h) also ends. The
// caller hands in text it has already stripped of external references.
#include "gfx/Matrix.h"
#include "gfx/Picture.h"
#include "gfx/Rect.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gfx {

struct SvgPictureOptions {
    // The pixels of the rendering grow with its size up to this density...
    float maxPixelsPerUnit = 10;
    // ...and never beyond this many on the longer side, whatever the size.
    int maxPixelSide = 2048;
};

// Why a drawing gave no picture.
enum class SvgDrawFailure {
    none,
    // The renderer cannot read the text, or the cull rect has no area.
    unreadable,
    // It ran past its time.
    tooSlow,
    // It needed more memory than a drawing may take.
    tooBig,
    // Its caller's scope was cancelled.
    cancelled,
    // The drawing program failed, could not be started or said something else than asked.
    failed,
};

// The sentence the user reads for a failure ("" for none and cancelled).
std::string SvgDrawFailureReason(SvgDrawFailure failure);

// The limits of one drawing: its time grows with its pixels.
struct SvgDrawLimits {
    std::chrono::milliseconds time{4000};
    std::chrono::milliseconds timePerMegapixel{250};
    std::size_t memoryBytes = std::size_t(1536) << 20;
    // Drawings at once; the others wait their turn (their time starts then).
    int atOnce = 4;
};
// Those in force: the defaults, STITCHWORK_SVG_DRAW_LIMIT_MS (the time, at any
// size) and STITCHWORK_SVG_DRAW_MEMORY_MB when set, or the last set here.
SvgDrawLimits CurrentSvgDrawLimits();
void SetSvgDrawLimits(const SvgDrawLimits& limits);

// Renders the document's viewport (0, 0, viewportWidth, viewportHeight) under
// `transform` into a picture with the cull rect. Blocks until the drawing
// ends; callable from any thread. None when it fails, and then `failure`,
// when given, says why.
std::optional<Picture> renderSvgPicture(std::string_view svgText, float viewportWidth, float viewportHeight,
                                        const Matrix& transform, const Rect& cullRect,
                                        const SvgPictureOptions& options = {}, SvgDrawFailure* failure = nullptr);

// The drawing program in use (tests start it themselves).
std::string SvgDrawProgram();

} // namespace gfx
