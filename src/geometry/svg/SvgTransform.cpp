#include "geometry/svg/SvgTransform.h"

#include "geometry/svg/SvgText.h"

#include <array>
#include <utility>

namespace geometry::svg {

namespace {

struct TransformSyntax {
    std::string_view name;
    SvgTransform::Kind kind;
    size_t minArgs, maxArgs;
};

constexpr std::array<TransformSyntax, 6> kKinds{{
    {"matrix", SvgTransform::Kind::matrix, 6, 6},
    {"rotate", SvgTransform::Kind::rotate, 1, 3},
    {"scale", SvgTransform::Kind::scale, 1, 2},
    {"skewX", SvgTransform::Kind::skewX, 1, 1},
    {"skewY", SvgTransform::Kind::skewY, 1, 1},
    {"translate", SvgTransform::Kind::translate, 1, 2},
}};

bool completeArguments(SvgTransform& t) {
    std::vector<float>& v = t.Values;
    switch (t.Type) {
    case SvgTransform::Kind::rotate:
        if (v.size() == 2) return false;
        if (v.size() == 1) v.insert(v.end(), {0, 0});
        return true;
    case SvgTransform::Kind::scale:
        if (v.size() == 1) v = {v[0], v[0]};
        return true;
    case SvgTransform::Kind::translate:
        if (v.size() == 1) v = {v[0], 0.f};
        return true;
    default:
        return true;
    }
}

} // namespace

std::optional<std::vector<SvgTransform>> SvgTransform::ParseList(std::string_view text) {
    std::vector<SvgTransform> list;
    for (;;) {
        SkipSeparators(text);
        if (text.empty()) return list;
        const TransformSyntax* syntax = nullptr;
        for (const TransformSyntax& candidate : kKinds)
            if (text.starts_with(candidate.name)) syntax = &candidate;
        if (!syntax) return std::nullopt;
        text.remove_prefix(syntax->name.size());
        text = Trim(text);
        if (text.empty() || text.front() != '(') return std::nullopt;
        text.remove_prefix(1);
        SvgTransform transform{syntax->kind, {}};
        for (;;) {
            SkipSeparators(text);
            if (!text.empty() && text.front() == ')') break;
            const std::optional<float> number = ReadNumber(text);
            if (!number) return std::nullopt;
            transform.Values.push_back(*number);
        }
        text.remove_prefix(1);
        const size_t count = transform.Values.size();
        if (count < syntax->minArgs || count > syntax->maxArgs || !completeArguments(transform)) return std::nullopt;
        list.push_back(std::move(transform));
    }
}

} // namespace geometry::svg
