#pragma once
// Reading a kyx design into a document nothing else sees yet, on a worker:
// the window goes on answering while a big design is read, and the page that
// asked gets the finished document back on its own thread.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <atomic>
#include <exception>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace document {
class CraftingDocument;
}
namespace shell {
class II18n;
class IPageDialogService;
} // namespace shell

namespace cloud::KyxReading {

struct ReadKyx {
    // None when the design did not read.
    std::shared_ptr<document::CraftingDocument> document;
    // Refused as a kyx of a newer version than this one reads.
    bool newerVersion = false;
    // The reader's words for what in the file does not read ("Picture 2 of
    // the design is of a type that is not known: ..."); empty when it said none.
    std::string damage;
    // A failure other than the document's own open exception, raised again
    // by RaiseFault where the caller handles it.
    std::exception_ptr fault;

    void RaiseFault() const {
        if (fault)
            std::rethrow_exception(fault);
    }
};

// Any thread. Also works out the bounds the editor asks for first, so the
// page that opens the document has them at hand.
ReadKyx Read(std::istream& stream);
// On a thread of its own (gfx/DetachedWork.h), which the program's end does
// not wait for; `cancel` gives the read up. The stream stays the caller's and
// must outlive the task; it is read from where it stands.
QCoro::Task<ReadKyx> ReadOffThread(std::istream& stream, std::shared_ptr<const std::atomic<bool>> cancel = {});
QCoro::Task<ReadKyx> ReadOffThread(QByteArray bytes, std::shared_ptr<const std::atomic<bool>> cancel = {});

// What a road that opens a design says when it does not open: one text for
// one fault, whichever road (Home's From Device, a vault or library card, a
// file handed over or named on the command line) it came by.
//
// Why, as said after a design's name. The bytes are no kyx design:
QString NotKyxReason();
// A read that gave no document: the reader's words, else a newer version's.
QString ReasonOf(const shell::II18n& i18n, const ReadKyx& read);
// A name given to something that is no regular file, by its stat mode ("it is a folder").
const char* NotAFileReason(unsigned mode);
// A file that is not there to be read whole (a folder, a device, one the
// user may not read, none at all); none for a regular file that opens.
std::optional<QString> FileReason(const QString& path);
// "<name> cannot be opened: <why>", with the alert's title beside it.
QString CannotOpenTitle(const shell::II18n& i18n);
QString CannotOpenText(const shell::II18n& i18n, const QString& name, const QString& why);
// Says it in an alert with an OK; nothing without a dialog service or texts.
QCoro::Task<> TellCannotOpen(std::shared_ptr<shell::IPageDialogService> dialogs, std::shared_ptr<shell::II18n> i18n,
                             QString name, QString why);

} // namespace cloud::KyxReading
