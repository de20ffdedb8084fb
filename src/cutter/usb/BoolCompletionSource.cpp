#include "cutter/usb/BoolCompletionSource.h"

namespace cutter {

BoolCompletionSource::~BoolCompletionSource() { TrySetResult(false); }

bool BoolCompletionSource::TrySetResult(bool result) {
    if (m_result)
        return false;
    m_result = result;
    // A resumed waiter may drop this source; work on a copy.
    const auto waiters = std::move(m_waiters);
    m_waiters.clear();
    for (Awaiter* waiter : waiters)
        waiter->m_value = result;
    for (Awaiter* waiter : waiters)
        waiter->m_handle.resume();
    return true;
}

} // namespace cutter
