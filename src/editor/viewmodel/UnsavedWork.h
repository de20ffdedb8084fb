#pragma once
// Before the editor's design is replaced or left: the save-changes question
// when the store holds unsaved work of the project, and its answer carried
// out (Close when there is nothing to ask about; None: stay). `asked`, when
// given, tells whether the question was shown.
#include "shell/SelectedActionForCloseProject.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace cloud {
class IRecentFilesService;
}

namespace editor {

class CraftingProjectFiles;

QCoro::Task<shell::SelectedActionForCloseProject>
AskAboutUnsavedWork(CraftingProjectFiles& editor, std::shared_ptr<cloud::IRecentFilesService> recentFiles,
                    bool* asked = nullptr);

} // namespace editor
