#pragma once
// The colour dialog's answer for tests, as its real view model gives it: the
// colour under "Color" is taken when it opens; closing with a colour answers
// {"Color": that colour}, closing without one answers nothing.
#include "shell/dialogs/IDialogAware.h"
#include "shell/viewmodels/BindableBase.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ColorPickerDialogStandIn : public shell::BindableBase, public shell::IDialogAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dialog service")
    Q_PROPERTY(QColor Color READ Color NOTIFY ColorChanged)
public:
    // Told the colour it opened with.
    using Opened = std::function<void(const QColor&)>;
    explicit ColorPickerDialogStandIn(Opened opened = {}) : m_opened(std::move(opened)) {}

    QColor Color() const { return m_color; }
    void OnDialogOpened(const shell::NavigationParameters& parameters) override {
        m_color = parameters.GetValue<QColor>(QStringLiteral("Color"));
        emit ColorChanged();
        if (m_opened)
            m_opened(m_color);
    }
    // A colour given (also an unset one) is the answer; none closes without one.
    Q_INVOKABLE void Close(const QVariant& color = {}) {
        if (color.isValid())
            RequestClose({{QStringLiteral("Color"), color}});
        else
            RequestClose({});
    }

signals:
    void ColorChanged();

private:
    Opened m_opened;
    QColor m_color;
};
