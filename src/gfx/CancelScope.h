#pragma once
// Drawing and decoding that nobody waits for any more stop at their next
// look. A scope names a flag for the calling thread while it lives; scopes
// nest, and the work under them is cancelled once any of their flags is set.
// Decoders and drawing tasks look often (between rows, between elements), so
// a dropped design frees its threads at once instead of holding the window,
// its next page or the program's end.
#include <atomic>

namespace gfx {

class CancelScope {
public:
    // A null flag opens a scope that adds nothing.
    explicit CancelScope(const std::atomic<bool>* flag);
    ~CancelScope();
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;

    // Whether the work on this thread is no longer needed.
    static bool Cancelled();

    // The scopes open on this thread, for work done on its behalf elsewhere.
    static const CancelScope* Current();
    // Opens another thread's scopes (its Current()) here while it lives; they
    // must outlive it, as a caller waiting for its parts keeps them.
    class Carried {
    public:
        explicit Carried(const CancelScope* scopes);
        ~Carried();
        Carried(const Carried&) = delete;
        Carried& operator=(const Carried&) = delete;

    private:
        const CancelScope* m_saved;
    };

private:
    const std::atomic<bool>* m_flag;
    const CancelScope* m_outer;
};

} // namespace gfx
