#include "app/CommandLineFile.h"

#include "document/CraftingDocumentOpenSaveException.h"
#include "document/kyx/DrawingFileDetection.h"
#include "document/kyx/KyxDocumentReader.h"

#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <istream>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

const char* KindOfNonFile(mode_t mode) {
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a named pipe, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    return "it is not a file";
}

} // namespace

OpenedCommandLineFile::OpenedCommandLineFile(const QString& path) : m_shown(path.toLocal8Bit().toStdString()) {
    const std::string cannotRead = "stitchwork: cannot read " + m_shown + ": ";
    const QByteArray name = QFile::encodeName(path);
    // Its kind first: a device or a pipe is never opened (opening one may wait, or take a terminal).
    struct stat named {};
    if (::stat(name.constData(), &named) != 0) {
        m_failure = cannotRead + std::strerror(errno) + "\n";
        return;
    }
    if (!S_ISREG(named.st_mode)) {
        m_failure = cannotRead + KindOfNonFile(named.st_mode) + "\n";
        return;
    }
    // Not blocking and no terminal: the name may have been given to something else meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        m_failure = cannotRead + std::strerror(errno) + "\n";
        return;
    }
    struct stat file {};
    if (::fstat(fd, &file) != 0) {
        m_failure = cannotRead + std::strerror(errno) + "\n";
        ::close(fd);
        return;
    }
    if (!S_ISREG(file.st_mode)) {
        m_failure = cannotRead + KindOfNonFile(file.st_mode) + "\n";
        ::close(fd);
        return;
    }
    if (std::uintmax_t(file.st_size) > document::KyxDocumentReader::kMaxFileBytes) {
        m_failure = "stitchwork: cannot open " + m_shown + ": " +
                    std::string(document::KyxDocumentReader::kTooLarge) + "\n";
        ::close(fd);
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The system reads it ahead while the application object is made.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    m_descriptor = fd;
}

OpenedCommandLineFile::OpenedCommandLineFile(OpenedCommandLineFile&& other) noexcept
    : m_shown(std::move(other.m_shown)), m_descriptor(std::exchange(other.m_descriptor, -1)),
      m_failure(std::move(other.m_failure)) {}

OpenedCommandLineFile::~OpenedCommandLineFile() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

CommandLineFile OpenedCommandLineFile::Read() {
    if (m_descriptor < 0)
        return {nullptr, m_failure};
    const std::string cannotOpen = "stitchwork: cannot open " + m_shown + ": ";
    try {
        // The reader takes the file in one piece from the stream (which can tell its size): no other copy.
        __gnu_cxx::stdio_filebuf<char> file(std::exchange(m_descriptor, -1), std::ios::in);
        std::istream stream(&file);
        if (document::DrawingFileDetection::DetectVectorFormat(stream) != document::EVectorFormat::kyx)
            return {nullptr, "stitchwork: " + m_shown + " is not a kyx file\n"};
        auto opened = std::make_shared<document::CraftingDocument>();
        opened->OpenKYX(stream);
        return {std::move(opened), {}};
    } catch (const document::CraftingDocumentOpenSaveException& error) {
        return {nullptr, cannotOpen + error.what() + "\n"};
    } catch (const std::bad_alloc&) {
        return {nullptr, cannotOpen + "there is not enough memory to read it\n"};
    } catch (const std::exception& error) {
        return {nullptr, cannotOpen + error.what() + "\n"};
    }
}

CommandLineFile ReadCommandLineFile(const QString& path) { return OpenedCommandLineFile(path).Read(); }

bool AddCommandLineDocument(const QString& path, CommandLineFile read, shell::NavigationParameters& parameters) {
    if (!read.document)
        return false;
    const QFileInfo info(path);
    parameters.Add(QStringLiteral("SetNewProjectName"), info.completeBaseName());
    parameters.Add(QStringLiteral("CraftingDocument"),
                   QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(std::move(read.document))));
    parameters.Add(QStringLiteral("FolderPath"), info.absolutePath());
    return true;
}

bool OpenCommandLineFile(const QString& path, CommandLineFile read, App::Options& options) {
    const std::string failure = read.failure;
    options.firstPage = CommandLineFilePage;
    options.firstParameters = {};
    if (AddCommandLineDocument(path, std::move(read), options.firstParameters))
        return true;
    std::fputs(failure.c_str(), stderr);
    return false;
}

} // namespace app
