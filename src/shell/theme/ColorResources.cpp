#include "shell/theme/ColorResources.h"

namespace shell {

bool ColorResources::Contains(const QString& key) const {
    QReadLocker lock(&_lock);
    return _colors.contains(key);
}

QColor ColorResources::Color(const QString& key) const {
    QReadLocker lock(&_lock);
    return _colors.value(key);
}

void ColorResources::SetColor(const QString& key, const QColor& color) {
    {
        QWriteLocker lock(&_lock);
        _colors.insert(key, color);
    }
    emit colorChanged(key);
}

qsizetype ColorResources::Count() const {
    QReadLocker lock(&_lock);
    return _colors.size();
}

} // namespace shell
