#include "cloud/files/KyxReading.h"

#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingElementLeaf.h"

#include "gfx/CancelScope.h"
#include "gfx/DetachedWork.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"

#include <QCoro/QCoroFuture>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace cloud::KyxReading {

ReadKyx Read(std::istream& stream) {
    ReadKyx read;
    try {
        auto opened = std::make_shared<document::CraftingDocument>();
        opened->OpenKYX(stream);
        for (document::ICraftingDocumentElement* element : opened->Elements()) {
            // Given up: the caller drops what comes back.
            if (gfx::CancelScope::Cancelled())
                return read;
            if (const auto* leaf = document::CraftingElementTypeExtension::AsLeaf(element)) {
                (void)leaf->TightTransformedBoundingRect();
                (void)leaf->BoundingRectWithStrokesEtc(document::CraftingExtensions::GetTotalMatrix(element));
            }
        }
        read.document = std::move(opened);
    } catch (const document::CraftingDocumentOpenSaveException& error) {
        read.newerVersion = error.Cause() == document::CraftingDocumentOpenSaveException::ECause::newerVersion;
        if (!read.newerVersion)
            read.damage = error.what();
    } catch (...) {
        read.fault = std::current_exception();
    }
    return read;
}

QCoro::Task<ReadKyx> ReadOffThread(std::istream& stream, std::shared_ptr<const std::atomic<bool>> cancel) {
    QFuture<ReadKyx> reading = gfx::DetachedWork::Run([&stream] { return Read(stream); }, std::move(cancel));
    co_return co_await std::move(reading);
}

QCoro::Task<ReadKyx> ReadOffThread(QByteArray bytes, std::shared_ptr<const std::atomic<bool>> cancel) {
    QFuture<ReadKyx> reading = gfx::DetachedWork::Run(
        [bytes = std::move(bytes)] {
            std::istringstream stream(bytes.toStdString(), std::ios::binary);
            return Read(stream);
        },
        std::move(cancel));
    co_return co_await std::move(reading);
}

const char* NotAFileReason(unsigned mode) {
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

QString NotKyxReason() { return QStringLiteral("it is not a kyx file"); }

QString ReasonOf(const shell::II18n& i18n, const ReadKyx& read) {
    if (!read.damage.empty())
        return QString::fromStdString(read.damage);
    if (read.newerVersion)
        return shell::II18nExtensions::GetString2(i18n, shell::LanguageKeys::crafting_file_is_newer_kyx);
    return shell::II18nExtensions::GetString2(i18n, shell::LanguageKeys::crafting_file_is_bad_kyx);
}

std::optional<QString> FileReason(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const auto systemsWords = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    // Its kind first: a device or a pipe is never opened (opening one may wait).
    struct stat named {};
    if (::stat(name.constData(), &named) != 0)
        return systemsWords();
    if (!S_ISREG(named.st_mode))
        return QString::fromLatin1(NotAFileReason(named.st_mode));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return systemsWords();
    ::close(fd);
    return std::nullopt;
}

QString CannotOpenTitle(const shell::II18n& i18n) {
    return shell::II18nExtensions::GetString2(i18n, shell::LanguageKeys::crafting_open_kyx_error);
}

QString CannotOpenText(const shell::II18n& i18n, const QString& name, const QString& why) {
    return shell::II18nExtensions::GetStringFormat(i18n, shell::LanguageKeys::crafting_file_cannot_open_named, {},
                                                   {name, why});
}

QCoro::Task<> TellCannotOpen(std::shared_ptr<shell::IPageDialogService> dialogs, std::shared_ptr<shell::II18n> i18n,
                             QString name, QString why) {
    if (!dialogs || !i18n)
        co_return;
    const QString ok = shell::II18nExtensions::GetString2(*i18n, shell::LanguageKeys::emb_btn_ok);
    QCoro::Task<> alert = dialogs->DisplayAlertAsync(CannotOpenTitle(*i18n), CannotOpenText(*i18n, name, why), ok);
    co_await std::move(alert);
}

} // namespace cloud::KyxReading
