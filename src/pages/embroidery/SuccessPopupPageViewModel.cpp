#include "SuccessPopupPageViewModel.h"

#include "SuccessPopupPageKeys.h"

namespace pages {

void SuccessPopupPageViewModel::Initialize(const shell::NavigationParameters& parameters) {
    SetTitle(parameters.GetValue<QString>(KeyText(SuccessPopupPageKeys::Title)));
    SetMessage(parameters.GetValue<QString>(KeyText(SuccessPopupPageKeys::Message)));
    const auto machine =
        parameters.GetValue<std::shared_ptr<cloud::MachineDescription>>(KeyText(SuccessPopupPageKeys::Machine));
    // Only an unset machine name falls back; an empty one is shown.
    if (machine && !machine->name().isNull())
        SetName(machine->name());
    else
        SetName(parameters.GetValue<QString>(KeyText(SuccessPopupPageKeys::Name)));
}

} // namespace pages
