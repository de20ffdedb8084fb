#include "shell/dialogs/BladeErrorModalViewModel.h"

#include "shell/events/BladeErrorEvent.h"
#include "shell/events/SubscribeOnUiThread.h"

namespace shell {

BladeErrorModalViewModel::BladeErrorModalViewModel(EventAggregator& events, QObject* parent) : BindableBase(parent) {
    // A close after the dialog has gone is ignored by the dialog service.
    SubscribeOnUiThread(events.GetEvent<BladeErrorEvent>(), this, [this] { CloseDialog(); });
}

} // namespace shell
