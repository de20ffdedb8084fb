#include "controls/buttons/EditorColorSwatch.h"

#include "shell/IEditorShortcutSuspension.h"

#include <QLoggingCategory>

namespace controls {

void EditorColorSwatch::setEditorShortcuts(QObject* editorShortcuts) {
    if (editorShortcuts == m_editorShortcuts)
        return;
    if (editorShortcuts && !qobject_cast<shell::IEditorShortcutSuspension*>(editorShortcuts))
        qWarning() << "editorShortcuts: the object cannot suspend the editor's shortcuts:" << editorShortcuts;
    m_editorShortcuts = editorShortcuts;
    emit editorShortcutsChanged();
}

} // namespace controls
