#pragma once
// Reading a kyx design into a document nothing else sees yet, on a worker:
// the window goes on answering while a big design is read, and the page that
// asked gets the finished document back on its own thread.
#include <QByteArray>
#include <QCoro/QCoroTask>

#include <atomic>
#include <exception>
#include <istream>
#include <memory>

namespace document {
class CraftingDocument;
}

namespace cloud::KyxReading {

struct ReadKyx {
    // None when the design did not read.
    std::shared_ptr<document::CraftingDocument> document;
    // Refused as a kyx of a newer version than this one reads.
    bool newerVersion = false;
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

} // namespace cloud::KyxReading
