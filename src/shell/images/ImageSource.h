#pragma once
// Encoded image bytes (PNG or BMP) that QML shows through the "embedded" image
// provider. The bytes stay reachable under the source's key while any copy of
// the source lives; every read opens a new stream over them.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace shell {

class ImageSource {
public:
    ImageSource() = default; // null: no image

    // Registers the bytes under a fresh key.
    static ImageSource Publish(QByteArray encoded);
    // The bytes published under key, while their source lives.
    static std::optional<QByteArray> Lookup(const QString& key);

    bool isNull() const { return !m_bytes; }
    // "image://embedded/<key>"; empty for a null source.
    QUrl Url() const;
    QString Key() const { return m_key; }
    const QByteArray& Bytes() const;
    // A new read-only stream over the bytes; null for a null source.
    std::unique_ptr<QIODevice> OpenRead() const;

private:
    QString m_key;
    std::shared_ptr<const QByteArray> m_bytes;
};

} // namespace shell
