#pragma once
// What one download service offers on its live path and on its test path.
// Tests set the offers while the server's thread reads them.
#include <QMutex>
#include <QMutexLocker>

#include <optional>
#include <utility>

namespace cloudtest {

template <typename T> class LiveAndQaOffers {
public:
    // none: nothing is offered there.
    void SetLive(std::optional<T> offer) { Set(m_live, std::move(offer)); }
    void SetQA(std::optional<T> offer) { Set(m_qa, std::move(offer)); }
    std::optional<T> Offer(bool qa) const {
        QMutexLocker lock(&m_mutex);
        return qa ? m_qa : m_live;
    }
    std::optional<T> Live() const { return Offer(false); }
    std::optional<T> QA() const { return Offer(true); }

private:
    void Set(std::optional<T>& slot, std::optional<T> offer) {
        QMutexLocker lock(&m_mutex);
        slot = std::move(offer);
    }

    mutable QMutex m_mutex;
    std::optional<T> m_live;
    std::optional<T> m_qa;
};

} // namespace cloudtest
