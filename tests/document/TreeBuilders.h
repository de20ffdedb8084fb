#pragma once
// Small builders for element trees in tests.
#include "document/GroupElement.h"
#include "document/PathElement.h"
#include "document/RootElement.h"

#include <memory>
#include <string>

namespace document::test {

inline std::unique_ptr<PathElement> makePath(const std::string& d, CraftingPathType type = CraftingPathType::cut,
                                             std::optional<CraftingMatrix> transform = std::nullopt) {
    auto path = std::make_unique<PathElement>();
    path->SetPathD(d);
    path->SetPathType(type);
    path->SetTransform(transform);
    return path;
}

inline std::unique_ptr<GroupElement> makeGroup(std::optional<CraftingMatrix> transform = std::nullopt,
                                               bool attached = false) {
    auto group = std::make_unique<GroupElement>();
    group->SetTransform(transform);
    group->SetIsAttached(attached);
    return group;
}

// Adds the element to a root or group and returns it typed.
template <typename Container, typename Element>
Element* add(Container& container, std::unique_ptr<Element> element) {
    Element* raw = element.get();
    container.Add(std::move(element));
    return raw;
}

inline CraftingMatrix translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

} // namespace document::test
