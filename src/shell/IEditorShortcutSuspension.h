#pragma once
// What a control that opens a dialog over the editor asks of it: the editor's
// shortcut keys and its right-click menu off while the dialog is open, and on
// again afterwards, so keys typed into the dialog never reach the editor.
// A QObject implementing it declares Q_INTERFACES(shell::IEditorShortcutSuspension),
// so QML can hand it over as a plain object.
#include <QObject>

namespace shell {

class IEditorShortcutSuspension {
public:
    virtual ~IEditorShortcutSuspension() = default;
    virtual void SuspendShortcutKeysAndRightClick() = 0;
    virtual void ResumeShortcutKeysAndRightClick() = 0;
};

} // namespace shell

#define StitchworkEditorShortcutSuspension_iid "Stitchwork.Shell.IEditorShortcutSuspension"
Q_DECLARE_INTERFACE(shell::IEditorShortcutSuspension, StitchworkEditorShortcutSuspension_iid)
