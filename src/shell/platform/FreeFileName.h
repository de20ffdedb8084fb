#pragma once
// The name a new file takes among others in a folder: "<stem><extension>",
// else the first of "<stem> (2)<extension>", "<stem> (3)<extension>", … that
// is free, as a second copy of a file is named.
#include <QDir>
#include <QString>

#include <functional>

namespace shell {

// The full path in folder; taken says whether a path is already in use.
QString FreeFileName(const QDir& folder, const QString& stem, const QString& extension,
                     const std::function<bool(const QString&)>& taken);

} // namespace shell
