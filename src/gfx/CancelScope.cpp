#include "gfx/CancelScope.h"

namespace gfx {

namespace {
thread_local const CancelScope* innermostScope = nullptr;
}

CancelScope::CancelScope(const std::atomic<bool>* flag) : m_flag(flag), m_outer(innermostScope) {
    innermostScope = this;
}

CancelScope::~CancelScope() { innermostScope = m_outer; }

bool CancelScope::Cancelled() {
    for (const CancelScope* scope = innermostScope; scope; scope = scope->m_outer)
        if (scope->m_flag && scope->m_flag->load(std::memory_order_relaxed))
            return true;
    return false;
}

const CancelScope* CancelScope::Current() { return innermostScope; }

CancelScope::Carried::Carried(const CancelScope* scopes) : m_saved(innermostScope) { innermostScope = scopes; }

CancelScope::Carried::~Carried() { innermostScope = m_saved; }

} // namespace gfx
