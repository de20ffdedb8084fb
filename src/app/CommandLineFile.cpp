#include "app/CommandLineFile.h"

#include "document/CraftingDocumentOpenSaveException.h"
#include "document/kyx/DrawingFileDetection.h"

#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <cstdio>
#include <sstream>

namespace app {

CommandLineFile ReadCommandLineFile(const QString& path) {
    const std::string shown = path.toLocal8Bit().toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {nullptr, "stitchwork: cannot read " + shown + ": " + file.errorString().toLocal8Bit().toStdString() + "\n"};
    std::istringstream stream(file.readAll().toStdString());
    if (document::DrawingFileDetection::DetectVectorFormat(stream) != document::EVectorFormat::kyx)
        return {nullptr, "stitchwork: " + shown + " is not a kyx file\n"};
    auto opened = std::make_shared<document::CraftingDocument>();
    try {
        opened->OpenKYX(stream);
    } catch (const document::CraftingDocumentOpenSaveException& error) {
        return {nullptr, "stitchwork: cannot open " + shown + ": " + error.what() + "\n"};
    }
    return {std::move(opened), {}};
}

bool OpenCommandLineFile(const QString& path, CommandLineFile read, App::Options& options) {
    if (!read.document) {
        std::fputs(read.failure.c_str(), stderr);
        return false;
    }
    const QFileInfo info(path);
    options.firstPage = QStringLiteral("CraftingMachineCanvasPage");
    options.firstParameters = {};
    options.firstParameters.Add(QStringLiteral("SetNewProjectName"), info.completeBaseName());
    options.firstParameters.Add(QStringLiteral("CraftingDocument"),
                                QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(std::move(read.document))));
    options.firstParameters.Add(QStringLiteral("FolderPath"), info.absolutePath());
    return true;
}

} // namespace app
