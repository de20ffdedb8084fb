#pragma once
#include "cutter/usb/platform/AppServiceTriggerDetails.h"

#include <memory>

namespace cutter {

// A background activation of the application; only application-service
// triggers carry details.
struct BackgroundActivatedEventArgs {
    std::shared_ptr<AppServiceTriggerDetails> TriggerDetails;
};

} // namespace cutter
