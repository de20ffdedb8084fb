#include "cloud/files/KyxReading.h"

#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingElementLeaf.h"

#include "gfx/CancelScope.h"
#include "gfx/DetachedWork.h"

#include <QCoro/QCoroFuture>

#include <sstream>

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

} // namespace cloud::KyxReading
