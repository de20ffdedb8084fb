#include "controls/buttons/ColorSwatch.h"

#include "controls/ControlServices.h"
#include "shell/IEditorShortcutSuspension.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/helpers/ScopeGuard.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>

namespace controls {
namespace {

Q_LOGGING_CATEGORY(lcSwatch, "stitchwork.controls.swatch")

shell::IEditorShortcutSuspension* Suspension(QObject* object) {
    return qobject_cast<shell::IEditorShortcutSuspension*>(object);
}

} // namespace

ColorSwatch::ColorSwatch(QQuickItem* parent) : QQuickItem(parent) {}

void ColorSwatch::setColor(const QColor& color) {
    // QColor's == tells an unset colour from every set one.
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
}

void ColorSwatch::OnTap() {
    ControlServices* services = ControlServices::AttachedTo(qmlEngine(this));
    if (!services) {
        qCWarning(lcSwatch) << "No control services attached to this engine: the colour dialog cannot open";
        return;
    }
    if (services->Clicks().IsDoubleClick())
        return;
    shell::FireAndForgetSafeAsync(PickColor(services->Dialogs()));
}

QCoro::Task<> ColorSwatch::PickColor(shell::IDialogService& dialogs) {
    QPointer<ColorSwatch> self(this);
    // Whatever happens to the dialog, the editor gets its keys and right click back.
    QPointer<QObject> editor(EditorShortcutsObject());
    if (auto* suspension = Suspension(editor))
        suspension->SuspendShortcutKeysAndRightClick();
    shell::ScopeGuard resume([editor] {
        if (auto* suspension = Suspension(editor))
            suspension->ResumeShortcutKeysAndRightClick();
    });

    shell::NavigationParameters parameters;
    parameters.Add(QLatin1String(ColorKey), QVariant::fromValue(m_color));
    const shell::DialogResult answer = co_await dialogs.ShowDialogAsync(QLatin1String(DialogName), parameters);
    const QVariant picked = answer.Parameters.Value(QLatin1String(ColorKey));
    if (!self || picked.metaType() != QMetaType::fromType<QColor>())
        co_return;
    const QColor color = picked.value<QColor>();
    setColor(color);
    emit colorPicked(color);
}

} // namespace controls
