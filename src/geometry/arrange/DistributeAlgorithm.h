#pragma once
// Equal gaps between items along one axis. The items spanning the smallest
// start and the largest end stay; the others are spread between them in the
// order of their middles. Nothing is computed until the result is walked.
#include "document/Sequence.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

namespace geometry::DistributeAlgorithm {

// (item index, translation along the axis) for every item that moves.
using Move = std::pair<int, double>;

namespace detail {

template <typename T>
using Extent = std::function<double(const T&)>;

// Indices of all items but one, ordered by middle; ties keep the input order.
template <typename T>
std::vector<int> othersByMiddle(const std::vector<T>& items, const Extent<T>& itemMin, const Extent<T>& itemMax,
                                std::initializer_list<int> excluded) {
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (std::find(excluded.begin(), excluded.end(), i) == excluded.end()) others.push_back(i);
    const auto middle = [&](int i) { return 0.5 * itemMin(items[i]) + 0.5 * itemMax(items[i]); };
    std::stable_sort(others.begin(), others.end(), [&](int a, int b) { return middle(a) < middle(b); });
    return others;
}

// Places the items one after the other from start, each gap wide.
template <typename T>
document::Sequence<Move> spread(std::vector<T> items, Extent<T> itemMin, Extent<T> itemMax, std::vector<int> order, double start,
                      double gap) {
    double position = start;
    for (int i : order) {
        const double translate = position + gap - itemMin(items[i]);
        co_yield Move{i, translate};
        position = itemMax(items[i]) + translate;
    }
}

template <typename T>
double widths(const std::vector<T>& items, const Extent<T>& itemMin, const Extent<T>& itemMax,
              const std::vector<int>& order) {
    return std::accumulate(order.begin(), order.end(), 0.0,
                           [&](double sum, int i) { return sum + (itemMax(items[i]) - itemMin(items[i])); });
}

} // namespace detail

// One item spans all others: they get equal gaps inside it, to its inner edges too.
template <typename T>
document::Sequence<Move> DistributeCase1(std::vector<T> items, std::type_identity_t<detail::Extent<T>> itemMin,
                               std::type_identity_t<detail::Extent<T>> itemMax, int firstAndLast) {
    const std::vector<int> others = detail::othersByMiddle(items, itemMin, itemMax, {firstAndLast});
    const double span = itemMax(items[firstAndLast]) - itemMin(items[firstAndLast]);
    const double gap = (span - detail::widths(items, itemMin, itemMax, others)) / (others.size() + 1.0);
    const double start = itemMin(items[firstAndLast]);
    for (const Move& move : detail::spread(std::move(items), itemMin, itemMax, others, start, gap)) co_yield move;
}

template <typename T>
document::Sequence<Move> Distribute(std::vector<T> items, std::type_identity_t<detail::Extent<T>> itemMin,
                          std::type_identity_t<detail::Extent<T>> itemMax) {
    if (items.empty()) co_return;
    int first = 0;
    int last = 0;
    for (int i = 1; i < static_cast<int>(items.size()); ++i) {
        if (itemMin(items[i]) < itemMin(items[first])) first = i;
        if (itemMax(items[i]) >= itemMax(items[last])) last = i;
    }
    if (first == last) {
        for (const Move& move : DistributeCase1(std::move(items), itemMin, itemMax, first)) co_yield move;
        co_return;
    }
    const std::vector<int> mids = detail::othersByMiddle(items, itemMin, itemMax, {first, last});
    const double room = itemMin(items[last]) - itemMax(items[first]);
    const double gap = (room - detail::widths(items, itemMin, itemMax, mids)) / (mids.size() + 1.0);
    const double start = itemMax(items[first]);
    for (const Move& move : detail::spread(std::move(items), itemMin, itemMax, mids, start, gap)) co_yield move;
}

} // namespace geometry::DistributeAlgorithm
