#pragma once
// The light and dark colour sets and the switch between them.
#include "shell/theme/AppTheme.h"

#include <QString>
#include <QStringList>

namespace shell {

class ColorResources;

namespace ThemeColorSets {

inline constexpr const char* EmbeddedPath = ":/theme/ThemeColors.json";

// Fills the "Light"/"Dark" sets and the plain keys (light values until the
// first switch). False when the data cannot be read or a colour is malformed.
bool Load(ColorResources& resources, const QString& path = QString::fromLatin1(EmbeddedPath));

// The 48 names the switch copies, in the order it copies them.
const QStringList& SwitchedNames();

// Copies the set of the theme into the plain keys, then bumps the colour
// update counter. False, and nothing switched, when a source key is missing.
bool Apply(ColorResources& resources, AppTheme theme);

// The theme of the last successful Apply (Unspecified before any): what view
// models that pick pictures by theme ask.
AppTheme LastApplied();

} // namespace ThemeColorSets

} // namespace shell
