#pragma once
// A lazy, single-pass sequence produced by a coroutine: each step runs the
// producer up to its next co_yield, so the tree is read at the moment the
// consumer asks for the next item and a consumer that stops early reads no more.
#include <coroutine>
#include <exception>
#include <iterator>
#include <utility>
#include <vector>

namespace document {

template <typename T>
class Sequence {
public:
    struct promise_type {
        T value{};
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T item) {
            value = std::move(item);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;

        iterator() = default;
        explicit iterator(Handle handle) : m_handle(handle) {}
        const T& operator*() const { return m_handle.promise().value; }
        const T* operator->() const { return &m_handle.promise().value; }
        iterator& operator++() {
            advance(m_handle);
            if (m_handle.done()) m_handle = nullptr;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& a, std::default_sentinel_t) { return !a.m_handle; }

    private:
        Handle m_handle;
    };

    Sequence(Sequence&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            destroy();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    // Single pass: begin() starts the producer, so call it once.
    iterator begin() {
        if (!m_handle) return iterator();
        advance(m_handle);
        return m_handle.done() ? iterator() : iterator(m_handle);
    }
    std::default_sentinel_t end() const { return {}; }

    // Drains the rest of the sequence into a list.
    std::vector<T> toVector() {
        std::vector<T> items;
        for (const T& item : *this) items.push_back(item);
        return items;
    }

private:
    explicit Sequence(Handle handle) : m_handle(handle) {}
    static void advance(Handle handle) {
        handle.resume();
        if (handle.promise().error) std::rethrow_exception(std::exchange(handle.promise().error, nullptr));
    }
    void destroy() {
        if (m_handle) m_handle.destroy();
        m_handle = nullptr;
    }

    Handle m_handle;
};

} // namespace document
