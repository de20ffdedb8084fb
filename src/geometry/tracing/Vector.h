#pragma once
// The tracer's growable sequence: contours lie back to back in one Vector and
// are reached through IIndexable views instead of being copied.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace geometry {

template <typename T>
class Vector;

// Read and write access by index into a Vector from a fixed start.
template <typename T>
class IIndexable {
public:
    IIndexable() = default;
    IIndexable(Vector<T>* owner, int start) : m_owner(owner), m_start(start) {}

    T& operator[](int index) const { return m_owner->m_items[static_cast<std::size_t>(m_start + index)]; }
    const T& Item(int index) const { return (*this)[index]; }
    void Item(int index, const T& value) const { (*this)[index] = value; }

private:
    Vector<T>* m_owner = nullptr;
    int m_start = 0;
};

template <typename T>
class Vector {
public:
    struct Iterator {
        const Vector* owner = nullptr;
        int index = 0;
    };

    Vector() = default;
    explicit Vector(int capacity) {
        if (capacity < 0) throw std::invalid_argument("capacity");
        m_items.reserve(static_cast<std::size_t>(capacity));
    }
    Vector(int count, const T& value) {
        if (count < 0) throw std::invalid_argument("count");
        m_items.assign(static_cast<std::size_t>(count), value);
    }

    int size() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    void clear() { m_items.clear(); }
    void reserve(int capacity) { m_items.reserve(static_cast<std::size_t>(capacity)); }
    void push_back(const T& value) { m_items.push_back(value); }
    T& back() { return m_items.back(); }
    const T& back() const { return m_items.back(); }
    T& operator[](int index) { return m_items[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return m_items[static_cast<std::size_t>(index)]; }
    const T& get_Item(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    void set_Item(int index, const T& value) { m_items.at(static_cast<std::size_t>(index)) = value; }

    Iterator begin() const { return {this, 0}; }
    Iterator begin(int offset) const { return {this, offset}; }
    Iterator end() const { return {this, size()}; }

    void erase(Iterator it) {
        checkOwn(it);
        m_items.erase(m_items.begin() + it.index);
    }
    void insert(int index, const std::vector<T>& items) {
        if (index < 0 || index > size()) throw std::out_of_range("index");
        m_items.insert(m_items.begin() + index, items.begin(), items.end());
    }
    // Copies srcBegin ... srcEnd-1 of another Vector before insert.
    void insert(Iterator insert, Iterator srcBegin, Iterator srcEnd) {
        if (srcBegin.owner != srcEnd.owner)
            throw std::invalid_argument("srcBegin and srcEnd point to different containers.");
        if (insert.owner == srcBegin.owner)
            throw std::invalid_argument("insert and srcBegin/srcEnd cannot be the same container.");
        if (insert.owner != this) throw std::invalid_argument("insert.src must be same as this container.");
        if (insert.index < 0 || insert.index > size()) throw std::out_of_range("index");
        const auto& src = srcBegin.owner->m_items;
        m_items.insert(m_items.begin() + insert.index, src.begin() + srcBegin.index, src.begin() + srcEnd.index);
    }

    IIndexable<T> data() { return {this, 0}; }
    IIndexable<T> ToEnd(int start) { return {this, start}; }
    std::vector<T> as_list() const { return m_items; }
    const std::vector<T>& items() const { return m_items; }

private:
    void checkOwn(const Iterator& it) const {
        if (it.owner != this) throw std::invalid_argument("it");
        if (it.index < 0 || it.index >= size()) throw std::out_of_range("index");
    }

    friend class IIndexable<T>;
    std::vector<T> m_items;
};

} // namespace geometry
