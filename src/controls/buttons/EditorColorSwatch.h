#pragma once
// The colour swatch of the editor's panels: while its dialog is open, the
// object in editorShortcuts (any QObject implementing
// shell::IEditorShortcutSuspension, such as the editor's view model) has its
// shortcut keys and right click suspended; they come back however the dialog
// ends, also when it cannot be shown. Without that object nothing is suspended.
#include "controls/buttons/ColorSwatch.h"

#include <QPointer>

namespace controls {

class EditorColorSwatch : public controls::ColorSwatch {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* editorShortcuts READ editorShortcuts WRITE setEditorShortcuts NOTIFY editorShortcutsChanged)
public:
    using ColorSwatch::ColorSwatch;

    QObject* editorShortcuts() const { return m_editorShortcuts; }
    void setEditorShortcuts(QObject* editorShortcuts);

signals:
    void editorShortcutsChanged();

protected:
    QObject* EditorShortcutsObject() const override { return m_editorShortcuts; }

private:
    QPointer<QObject> m_editorShortcuts;
};

} // namespace controls
