#pragma once
// The kyx file named on the command line (`stitchwork FILE.kyx`): checked and
// opened before the application object exists, read and parsed once it does
// (reading draws a design's pictures and asks for fonts), then opened in the
// editor as a new project.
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

// The file open for reading when it is a regular file no larger than the
// reader takes; what went wrong otherwise. Opening never waits for a writer
// (a named pipe) and reads nothing: it may run before the application object.
class OpenedCommandLineFile {
public:
    explicit OpenedCommandLineFile(const QString& path);
    OpenedCommandLineFile(OpenedCommandLineFile&& other) noexcept;
    OpenedCommandLineFile& operator=(OpenedCommandLineFile&&) = delete;
    ~OpenedCommandLineFile();

    // Why it cannot be read; empty when it is open.
    const std::string& Failure() const { return m_failure; }
    // Reads the file once, straight into the reader; every failure, memory
    // included, comes back as a message. Needs the application object.
    CommandLineFile Read();

private:
    std::string m_shown;
    int m_descriptor = -1;
    std::string m_failure;
};

CommandLineFile ReadCommandLineFile(const QString& path);

// The page a command line's file opens on.
inline const QString CommandLineFilePage = QStringLiteral("CraftingMachineCanvasPage");

// The parameters of that page for the document read; false when the file did not read.
bool AddCommandLineDocument(const QString& path, CommandLineFile read, shell::NavigationParameters& parameters);

// Sets the first page to the editor on the document read. False, with the
// failure written to standard error, when the file did not read.
bool OpenCommandLineFile(const QString& path, CommandLineFile read, App::Options& options);

} // namespace app
