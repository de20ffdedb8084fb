#pragma once
// The kyx file named on the command line (`stitchwork FILE.kyx`): read and
// parsed (on a worker, while the application object is made), then opened in
// the editor as a new project.
#include "app/App.h"
#include "document/CraftingDocument.h"

#include <QString>

#include <memory>
#include <string>

namespace app {

// A kyx file read and parsed; what went wrong, as written out, otherwise.
struct CommandLineFile {
    std::shared_ptr<document::CraftingDocument> document;
    std::string failure;
};

CommandLineFile ReadCommandLineFile(const QString& path);

// Sets the first page to the editor on the document read. False, with the
// failure written to standard error, when the file did not read.
bool OpenCommandLineFile(const QString& path, CommandLineFile read, App::Options& options);

} // namespace app
