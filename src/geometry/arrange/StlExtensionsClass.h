#pragma once
// Standard-container style helpers on lists.
#include <cstddef>
#include <vector>

namespace document::StlExtensionsClass {

template <typename T>
void push_back(std::vector<T>& list, T value) {
    list.push_back(std::move(value));
}

template <typename T>
std::size_t size(const std::vector<T>& list) {
    return list.size();
}

template <typename T>
bool empty(const std::vector<T>& list) {
    return list.empty();
}

// 0 clears; otherwise default values are appended, or the last items removed,
// until the list holds n items.
template <typename T>
void resize(std::vector<T>& list, std::size_t n) {
    if (n == 0) list.clear();
    while (list.size() < n) list.push_back(T{});
    while (list.size() > n) list.pop_back();
}

} // namespace document::StlExtensionsClass
