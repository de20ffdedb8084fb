#pragma once
// Records drawing into a Picture with an explicit cull rect.
#include "gfx/Canvas.h"
#include "gfx/Picture.h"

#include <memory>

namespace gfx {

class PictureRecorder {
public:
    PictureRecorder();
    ~PictureRecorder();
    PictureRecorder(const PictureRecorder&) = delete;
    PictureRecorder& operator=(const PictureRecorder&) = delete;

    // Starts a new recording (dropping one in progress). The canvas lives
    // until finishRecordingAsPicture.
    Canvas& beginRecording(const Rect& cullRect);
    // Null when not recording.
    Canvas* getRecordingCanvas();
    // Ends the recording; an empty picture when none was in progress.
    Picture finishRecordingAsPicture();

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace gfx
