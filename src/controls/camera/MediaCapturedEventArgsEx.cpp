#include "controls/camera/MediaCapturedEventArgsEx.h"

#include <QDebug>

#include <mutex>

namespace controls {

struct MediaCapturedEventArgsEx::State {
    QString path;
    QByteArray imageData;
    double rotation = 0;
    std::once_flag imageOnce;
    QImage image;
    std::once_flag videoOnce;
    QUrl video;
};

MediaCapturedEventArgsEx::MediaCapturedEventArgsEx() : m_state(std::make_shared<State>()) {}

MediaCapturedEventArgsEx::MediaCapturedEventArgsEx(QString path, QByteArray imageData, double rotation)
    : m_state(std::make_shared<State>()) {
    m_state->path = std::move(path);
    m_state->imageData = std::move(imageData);
    m_state->rotation = rotation;
}

const QString& MediaCapturedEventArgsEx::Path() const { return m_state->path; }

const QByteArray& MediaCapturedEventArgsEx::ImageData() const { return m_state->imageData; }

double MediaCapturedEventArgsEx::Rotation() const { return m_state->rotation; }

QImage MediaCapturedEventArgsEx::Image() const {
    State& state = *m_state;
    std::call_once(state.imageOnce, [&state] {
        if (!state.imageData.isEmpty())
            state.image = QImage::fromData(state.imageData);
        else if (!state.path.isEmpty())
            state.image = QImage(state.path);
        else
            return;
        if (state.image.isNull())
            qWarning() << "A captured photo could not be read:" << (state.imageData.isEmpty() ? state.path : "bytes");
    });
    return state.image;
}

QUrl MediaCapturedEventArgsEx::Video() const {
    State& state = *m_state;
    std::call_once(state.videoOnce, [&state] {
        if (!state.path.isEmpty())
            state.video = QUrl::fromLocalFile(state.path);
    });
    return state.video;
}

} // namespace controls
