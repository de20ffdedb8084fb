#pragma once
// Whether the insert-image wizard can make its picture of a file's bytes, and
// the alert that refuses a file it cannot. Every road to the wizard (a file of
// this computer, Home's Open, a vault card) checks before the wizard opens, so
// a damaged picture is refused at once, as a damaged kyx is.
#include "cloud/files/InsertImageFileType.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <memory>

namespace shell {
class II18n;
class IPageDialogService;
} // namespace shell

namespace cloud::InsertablePicture {

// A bitmap type: the bytes decode; an SVG type: they read as a drawing; None: false.
bool Reads(const QByteArray& bytes, InsertImageFileType type);

// "Error Inserting File" / "The selected file is not a compatible file format" / OK.
QCoro::Task<> ShowRefusal(std::shared_ptr<shell::II18n> i18n, std::shared_ptr<shell::IPageDialogService> dialogs);

} // namespace cloud::InsertablePicture
