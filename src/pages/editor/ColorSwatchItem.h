#pragma once
// One swatch of the colour dialog's palette or last-used row.
#include "shell/viewmodels/BindableBase.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace editor {

class ColorSwatchItem : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the colour dialog")
    Q_PROPERTY(QColor BackgroundColor READ BackgroundColor WRITE SetBackgroundColor NOTIFY BackgroundColorChanged)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
public:
    explicit ColorSwatchItem(QColor color = {}, QObject* parent = nullptr)
        : shell::BindableBase(parent), m_backgroundColor(color) {}

    QColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const QColor& value) {
        SetProperty(m_backgroundColor, value, &ColorSwatchItem::BackgroundColorChanged);
    }
    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool value) { SetProperty(m_isSelected, value, &ColorSwatchItem::IsSelectedChanged); }

    // The 42 palette colours, six a row, in a new list at every call.
    static std::vector<std::shared_ptr<ColorSwatchItem>> GetAllSwatchItems();

signals:
    void BackgroundColorChanged();
    void IsSelectedChanged();

private:
    QColor m_backgroundColor;
    bool m_isSelected = false;
};

} // namespace editor
