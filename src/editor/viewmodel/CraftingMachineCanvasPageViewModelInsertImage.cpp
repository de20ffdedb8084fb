// The add-border popup's and the image wizard's answers on arrival.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

namespace editor {

using VM = CraftingMachineCanvasPageViewModel;

// Both answers come with the types of the popup and the wizard that give them.
void VM::CreateBorderFromResult(const shell::NavigationParameters&) {}

QCoro::Task<bool> VM::InsertImageFromResult(const shell::NavigationParameters&, bool) { co_return true; }

} // namespace editor
