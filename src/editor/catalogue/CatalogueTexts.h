#pragma once
// Text keys of catalogue entries and their lookup.
#include <QString>

namespace shell {
class II18n;
} // namespace shell

namespace editor::CatalogueTexts {

// prefix + key with every "-" (and, for pens, every ".") replaced by "_".
QString MaterialNameKey(const QString& nameKey);
QString MaterialFamilyKey(const QString& familyKey);
QString PenNameKey(const QString& nameKey);

// The text of textKey, or the key itself without a localisation service.
QString Lookup(const shell::II18n* i18n, const QString& textKey);

// The localised text for an entry's key; an entry without a key shows its
// English member.
QString EntryText(const shell::II18n* i18n, const QString& entryKey, const QString& textKey, const QString& english);

} // namespace editor::CatalogueTexts
