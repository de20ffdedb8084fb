#pragma once
// The application-wide colour dictionary: every theme colour under "Light" +
// name, "Dark" + name and the plain name that pages use. Entries are replaced,
// never changed in place; each store is announced so bound views recolour.
#include <QColor>
#include <QHash>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

namespace shell {

class ColorResources : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool Contains(const QString& key) const;
    // An invalid colour when the dictionary lacks the key.
    QColor Color(const QString& key) const;
    void SetColor(const QString& key, const QColor& color);
    qsizetype Count() const;

signals:
    void colorChanged(const QString& key);

private:
    // Drawing code may read colours from worker threads.
    mutable QReadWriteLock _lock;
    QHash<QString, QColor> _colors;
};

} // namespace shell
