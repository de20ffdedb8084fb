#pragma once
// A colour swatch that opens the colour dialog: a tap passes the shared
// double-tap guard, then awaits "ColorPickerDialog" with {"Color": the shown
// colour} (an unset colour as it is). An answer holding a colour under "Color"
// becomes the shown colour and is reported by colorPicked, also when it did not
// change; any other answer changes nothing. The colour is written through the
// C++ setter, so a page's binding of `color` stays in place.
//
// An answer is reported by colorPicked, not colorChanged: that is the
// property's notify signal, which a page's own binding also raises.
#include <QColor>
#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace shell {
class IDialogService;
class IEditorShortcutSuspension;
} // namespace shell

namespace controls {

class ColorSwatch : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    static constexpr const char* DialogName = "ColorPickerDialog";
    static constexpr const char* ColorKey = "Color";

    explicit ColorSwatch(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    Q_INVOKABLE void OnTap();

signals:
    void colorChanged();
    void colorPicked(QColor color);

protected:
    // Kept away from the editor while the dialog is open; none by default.
    virtual QObject* EditorShortcutsObject() const { return nullptr; }

private:
    QCoro::Task<> PickColor(shell::IDialogService& dialogs);

    QColor m_color;
};

} // namespace controls
