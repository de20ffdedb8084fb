#pragma once
// One choice of the list picker ("PickerDialog"); the opener keeps the items
// and gets back the very item tapped.
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace shell {

class PickerItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the picker's opener")
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY TextChanged)
public:
    explicit PickerItem(QString text = {}, QObject* parent = nullptr) : QObject(parent), m_text(std::move(text)) {}

    QString Text() const { return m_text; }
    void SetText(const QString& text) {
        if (text == m_text)
            return;
        m_text = text;
        emit TextChanged();
    }

signals:
    void TextChanged();

private:
    QString m_text;
};

// The value of "Items".
using PickerItems = QList<PickerItem*>;

} // namespace shell
