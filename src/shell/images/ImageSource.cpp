#include "shell/images/ImageSource.h"

#include "shell/images/EmbeddedImageProvider.h"

#include <QBuffer>

#include <atomic>
#include <map>
#include <mutex>

namespace shell {
namespace {

struct Registry {
    std::mutex lock;
    std::map<QString, std::weak_ptr<const QByteArray>> entries;
    std::atomic<quint64> next{1};
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

ImageSource ImageSource::Publish(QByteArray encoded) {
    Registry& r = registry();
    ImageSource source;
    source.m_bytes = std::make_shared<const QByteArray>(std::move(encoded));
    source.m_key = QString::fromLatin1(EmbeddedImageProvider::kPublishedPrefix) + QString::number(r.next++);
    const std::lock_guard guard(r.lock);
    // Drop registrations whose sources are gone, so the map does not grow without end.
    std::erase_if(r.entries, [](const auto& entry) { return entry.second.expired(); });
    r.entries.emplace(source.m_key, source.m_bytes);
    return source;
}

std::optional<QByteArray> ImageSource::Lookup(const QString& key) {
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    const auto it = r.entries.find(key);
    if (it == r.entries.end()) return std::nullopt;
    if (const auto bytes = it->second.lock()) return *bytes;
    return std::nullopt;
}

QUrl ImageSource::Url() const {
    if (isNull()) return {};
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(EmbeddedImageProvider::kProviderId), m_key));
}

const QByteArray& ImageSource::Bytes() const {
    static const QByteArray empty;
    return m_bytes ? *m_bytes : empty;
}

std::unique_ptr<QIODevice> ImageSource::OpenRead() const {
    if (isNull()) return nullptr;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(*m_bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

} // namespace shell
