#pragma once
// The kyx file named on the command line (`stitchwork FILE.kyx`): checked and
// opened before the application object exists, read and parsed once it does
// (reading draws a design's pictures and asks for fonts), then opened in the
// editor as a new project.
#include "app/App.h"
#include "document/CraftingDocument.h"

#include <QFuture>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace app {

// A kyx file read and parsed; what went wrong, as written out, otherwise.
struct CommandLineFile {
    std::shared_ptr<document::CraftingDocument> document;
    std::string failure;
    // Why, in the words the window shows after the file's name.
    QString reason;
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
    const QString& Reason() const { return m_reason; }
    // Reads the file once, straight into the reader; every failure, memory
    // included, comes back as a message. Needs the application object.
    CommandLineFile Read();

private:
    std::string m_shown;
    int m_descriptor = -1;
    std::string m_failure;
    QString m_reason;
};

CommandLineFile ReadCommandLineFile(const QString& path);

// The page a command line's file opens on.
inline const QString CommandLineFilePage = QStringLiteral("CraftingMachineCanvasPage");

// The parameters of that page for the document read; false when the file did not read.
bool AddCommandLineDocument(const QString& path, CommandLineFile read, shell::NavigationParameters& parameters);

// Sets the first page to the editor on the document read. False, with the
// failure written to standard error, when the file did not read.
bool OpenCommandLineFile(const QString& path, CommandLineFile read, App::Options& options);

// A first start's file, read on a thread of its own (gfx/DetachedWork.h)
// while the window shows the editor waiting for it under its busy sign; the
// editor takes the design when the read ends. Leaving that editor, or the
// program's end, gives the read up. What cannot be opened or read is written
// to standard error and said in the window, naming the file and why; the
// program then ends with 1, after OK or however the window is closed.
class CommandLineOpening {
public:
    // Starts the read: only once the data folder is the program's own and the
    // application object exists.
    CommandLineOpening(QString path, OpenedCommandLineFile opened);

    // Why the file cannot be opened, known before reading; empty otherwise.
    const std::string& Failure() const { return m_failure; }
    // The first page: the editor waiting for the design.
    void SetFirstPage(App::Options& options) const;
    // Once the first page shows. `end(code)` ends the program; `sayInWindow`
    // false (the test modes) ends a failure at once, without the window's word.
    void Begin(App& app, std::function<void(int)> end, bool sayInWindow);
    // The file did not open: the program's end is a failure, however it comes.
    bool Failed() const { return *m_failed; }

private:
    QString m_path;
    std::shared_ptr<std::atomic<bool>> m_givenUp = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<bool> m_failed = std::make_shared<bool>(false);
    QFuture<CommandLineFile> m_reading;
    std::string m_failure;
    QString m_reason;
};

} // namespace app
