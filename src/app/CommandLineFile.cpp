#include "app/CommandLineFile.h"

#include "cloud/files/KyxReading.h"

#include "document/CraftingDocumentOpenSaveException.h"
#include "document/kyx/DrawingFileDetection.h"
#include "document/kyx/KyxDocumentReader.h"
#include "editor/viewmodel/NavigationKeys.h"
#include "gfx/DetachedWork.h"
#include "shell/II18n.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/navigation/NavigationService.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/navigation/WindowServices.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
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

OpenedCommandLineFile::OpenedCommandLineFile(const QString& path) : m_shown(path.toLocal8Bit().toStdString()) {
    const std::string cannotRead = "stitchwork: cannot read " + m_shown + ": ";
    const auto refuse = [&](const std::string& failure, const std::string& reason) {
        m_failure = failure + reason + "\n";
        m_reason = QString::fromLocal8Bit(reason.c_str());
    };
    const QByteArray name = QFile::encodeName(path);
    // Its kind first: a device or a pipe is never opened (opening one may wait, or take a terminal).
    struct stat named {};
    if (::stat(name.constData(), &named) != 0) {
        refuse(cannotRead, std::strerror(errno));
        return;
    }
    if (!S_ISREG(named.st_mode)) {
        refuse(cannotRead, cloud::KyxReading::NotAFileReason(named.st_mode));
        return;
    }
    // Not blocking and no terminal: the name may have been given to something else meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refuse(cannotRead, std::strerror(errno));
        return;
    }
    struct stat file {};
    if (::fstat(fd, &file) != 0) {
        refuse(cannotRead, std::strerror(errno));
        ::close(fd);
        return;
    }
    if (!S_ISREG(file.st_mode)) {
        refuse(cannotRead, cloud::KyxReading::NotAFileReason(file.st_mode));
        ::close(fd);
        return;
    }
    if (std::uintmax_t(file.st_size) > document::KyxDocumentReader::kMaxFileBytes) {
        refuse("stitchwork: cannot open " + m_shown + ": ", std::string(document::KyxDocumentReader::kTooLarge));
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
      m_failure(std::move(other.m_failure)), m_reason(std::move(other.m_reason)) {}

OpenedCommandLineFile::~OpenedCommandLineFile() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

CommandLineFile OpenedCommandLineFile::Read() {
    if (m_descriptor < 0)
        return {nullptr, m_failure, m_reason};
    const std::string cannotOpen = "stitchwork: cannot open " + m_shown + ": ";
    const auto refused = [&](const std::string& reason) {
        return CommandLineFile{nullptr, cannotOpen + reason + "\n", QString::fromStdString(reason)};
    };
    try {
        // The reader takes the file in one piece from the stream (which can tell its size): no other copy.
        __gnu_cxx::stdio_filebuf<char> file(std::exchange(m_descriptor, -1), std::ios::in);
        std::istream stream(&file);
        if (document::DrawingFileDetection::DetectVectorFormat(stream) != document::EVectorFormat::kyx)
            return {nullptr, "stitchwork: " + m_shown + " is not a kyx file\n", cloud::KyxReading::NotKyxReason()};
        auto opened = std::make_shared<document::CraftingDocument>();
        opened->OpenKYX(stream);
        return {std::move(opened), {}, {}};
    } catch (const document::CraftingDocumentOpenSaveException& error) {
        return refused(error.what());
    } catch (const std::bad_alloc&) {
        return refused("there is not enough memory to read it");
    } catch (const std::exception& error) {
        return refused(error.what());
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

namespace {

// Gives the read up once the editor that waits for it goes.
QCoro::Task<> LandCommandLineFile(App& app, QString path, QFuture<CommandLineFile> reading,
                                  std::shared_ptr<std::atomic<bool>> givenUp, std::shared_ptr<bool> failed,
                                  QPointer<QObject> waiting, std::function<void(int)> end, bool sayInWindow) {
    const CommandLineFile read = co_await std::move(reading);
    shell::NavigationService& navigation = app.Services().Navigation();
    const bool waited = waiting && navigation.TopViewModel() == waiting.data();
    if (read.document) {
        if (givenUp->load() || !waited)
            co_return;
        shell::NavigationParameters parameters;
        AddCommandLineDocument(path, read, parameters);
        // The editor is built anew around the design, as Open... builds it.
        co_await navigation.NavigateAsync(QLatin1Char('/') + CommandLineFilePage, parameters);
        co_return;
    }
    // From here the start ends with 1, whether by OK or by closing the window.
    *failed = true;
    std::fputs(read.failure.c_str(), stderr);
    std::fflush(stderr);
    if (!sayInWindow) {
        end(1);
        co_return;
    }
    using shell::LanguageKeys;
    namespace Ext = shell::II18nExtensions;
    const std::shared_ptr<shell::II18n> i18n = app.Registry().tryResolve<shell::II18n>();
    const QString title = i18n ? Ext::GetString2(*i18n, LanguageKeys::crafting_open_kyx_error) : QString();
    const QString message =
        i18n ? Ext::GetStringFormat(*i18n, LanguageKeys::crafting_file_cannot_open_named, {}, {path, read.reason})
             : path;
    const QString ok = i18n ? Ext::GetString2(*i18n, LanguageKeys::emb_btn_ok) : QString();
    co_await app.Services().PageDialogs().DisplayAlertAsync(title, message, ok);
    end(1);
}

} // namespace

CommandLineOpening::CommandLineOpening(QString path, OpenedCommandLineFile opened)
    : m_path(std::move(path)), m_failure(opened.Failure()), m_reason(opened.Reason()) {
    m_reading = gfx::DetachedWork::Run(
        [file = std::make_shared<OpenedCommandLineFile>(std::move(opened))] { return file->Read(); }, m_givenUp);
}

void CommandLineOpening::SetFirstPage(App::Options& options) const {
    options.firstPage = CommandLineFilePage;
    options.firstParameters = {};
    options.firstParameters.Add(editor::navigation_keys::DocumentOnItsWayKey, m_path);
}

void CommandLineOpening::Begin(App& app, std::function<void(int)> end, bool sayInWindow) {
    const QPointer<QObject> waiting = app.Services().Navigation().TopViewModel();
    if (waiting)
        QObject::connect(waiting.data(), &QObject::destroyed, [givenUp = m_givenUp] { givenUp->store(true); });
    shell::FireAndForgetSafeAsync(
        LandCommandLineFile(app, m_path, m_reading, m_givenUp, m_failed, waiting, std::move(end), sayInWindow));
}

} // namespace app
