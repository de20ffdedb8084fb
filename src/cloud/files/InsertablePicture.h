#pragma once
// Whether the insert-image wizard can make its picture of a file's bytes, and
// the alert that refuses a file it cannot. Every road to the wizard (a file of
// this computer, Home's Open, a vault card) checks before the wizard opens, so
// a damaged picture is refused at once, as a damaged kyx is. The check
// decodes the whole picture: it runs on a worker, and the decoded bitmap goes
// on to the wizard, which shows it without decoding it again.
#include "cloud/files/InsertImageFileType.h"
#include "gfx/Image.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <memory>
#include <string>

namespace shell {
class II18n;
class IPageDialogService;
} // namespace shell

namespace cloud::InsertablePicture {

// What the check found: whether the wizard can make its picture of the
// bytes and, for a bitmap type, the decoded bitmap.
struct Reading {
    bool readable = false;
    gfx::Image image;
    // For an SVG refused because it would take too long to draw: why (a sentence).
    std::string tooSlow;
};

// A bitmap type: the bytes decode; an SVG type: they read as a drawing; None:
// not readable. Any thread: it touches nothing but the bytes.
Reading Read(const QByteArray& bytes, InsertImageFileType type);
// The same on a worker; the task resumes on the thread that awaits it.
QCoro::Task<Reading> ReadOffThread(QByteArray bytes, InsertImageFileType type);

// "Error Inserting File" / "The selected file is not a compatible file format" / OK; for a reading
// refused as too slow, the message names the file and says why.
QCoro::Task<> ShowRefusal(std::shared_ptr<shell::II18n> i18n, std::shared_ptr<shell::IPageDialogService> dialogs,
                          Reading reading = {}, QString fileName = {});

} // namespace cloud::InsertablePicture
