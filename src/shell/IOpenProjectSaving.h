#pragma once
// What the save-changes question asked from outside the editor (the window's
// close, Sign Out) asks of the editor that is open: its last edit in the store
// now, and the answer carried out as its own leaving does, so Save writes the
// user's file as the editor's Save does. None: nothing was saved, stay.
// A QObject implementing it declares Q_INTERFACES(shell::IOpenProjectSaving).
#include "shell/SelectedActionForCloseProject.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace shell {

class IOpenProjectSaving {
public:
    virtual ~IOpenProjectSaving() = default;
    virtual void FlushUnsavedWork() = 0;
    virtual QCoro::Task<SelectedActionForCloseProject> CarryOutCloseAnswer(SelectedActionForCloseProject answer) = 0;
};

} // namespace shell

#define StitchworkOpenProjectSaving_iid "Stitchwork.Shell.IOpenProjectSaving"
Q_DECLARE_INTERFACE(shell::IOpenProjectSaving, StitchworkOpenProjectSaving_iid)
