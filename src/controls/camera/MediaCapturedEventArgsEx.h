#pragma once
// One photo or video a camera renderer captured: the file, the photo's bytes
// when it has them, and the rotation. Image and Video are made on first read,
// once, from any thread; copies share them.
#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <memory>

namespace controls {

class MediaCapturedEventArgsEx {
public:
    MediaCapturedEventArgsEx();
    MediaCapturedEventArgsEx(QString path, QByteArray imageData, double rotation);

    const QString& Path() const;
    // Empty when the renderer had no bytes.
    const QByteArray& ImageData() const;
    double Rotation() const; // degrees

    // Decoded from the bytes when there are any, else read from the file; a
    // null image when there is neither or they do not decode.
    QImage Image() const;
    // The file as a local URL; empty without a path.
    QUrl Video() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace controls

Q_DECLARE_METATYPE(controls::MediaCapturedEventArgsEx)
