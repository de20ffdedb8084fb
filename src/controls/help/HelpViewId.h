#pragma once
// The help topics that page layouts attach to their controls. Layouts and view
// models hand topics around as text (the member's name); the values only fix
// the order.
#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

namespace controls {

enum class HelpViewId : int {
#define STITCHWORK_HELP_VIEW_ID(name) name,
#include "controls/help/HelpViewIds.def"
#undef STITCHWORK_HELP_VIEW_ID
};

namespace HelpViewIds {

inline constexpr int Count = static_cast<int>(HelpViewId::helpid_crafting_machine_sample_design_list_empty) + 1;

// The member's name; empty for a value outside the enumeration.
std::string_view Name(HelpViewId id);
QString NameText(HelpViewId id);
// Exact, case-sensitive.
std::optional<HelpViewId> FromName(QStringView name);

} // namespace HelpViewIds

} // namespace controls
