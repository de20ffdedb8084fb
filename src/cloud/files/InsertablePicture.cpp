#include "cloud/files/InsertablePicture.h"

#include "document/image/RasterImageElement.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"

#include "gfx/DetachedWork.h"

#include <QCoro/QCoroFuture>

#include <exception>
#include <span>
#include <string_view>
#include <utility>

namespace cloud::InsertablePicture {

Reading Read(const QByteArray& bytes, InsertImageFileType type) {
    switch (type) {
    case InsertImageFileType::PNG:
    case InsertImageFileType::JPG:
    case InsertImageFileType::RASTERIMAGE: {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        const std::unique_ptr<document::RasterImageElement> element =
            document::RasterImageElement::CreateFromImageFileBytes(std::span(data, size_t(bytes.size())));
        if (!element)
            return {};
        return {true, element->Image(), {}};
    }
    case InsertImageFileType::SVG:
    case InsertImageFileType::EMBEDDEDSVG: {
        std::string whyNot;
        bool tooSlow = false;
        const bool readable = geometry::EmbeddedSvgElement::Create(std::string_view(bytes.constData(),
                                                                                    size_t(bytes.size())),
                                                                   std::nullopt, &whyNot, &tooSlow) != nullptr;
        return {readable, {}, tooSlow ? whyNot : std::string()};
    }
    case InsertImageFileType::None: break;
    }
    return {};
}

QCoro::Task<Reading> ReadOffThread(QByteArray bytes, InsertImageFileType type) {
    // A failure is handed back as it is, to be raised where the caller awaits.
    using Outcome = std::pair<Reading, std::exception_ptr>;
    QFuture<Outcome> reading = gfx::DetachedWork::Run([bytes = std::move(bytes), type]() -> Outcome {
        try {
            return {Read(bytes, type), nullptr};
        } catch (...) {
            return {{}, std::current_exception()};
        }
    });
    Outcome outcome = co_await std::move(reading);
    if (outcome.second)
        std::rethrow_exception(outcome.second);
    co_return std::move(outcome.first);
}

QCoro::Task<> ShowRefusal(std::shared_ptr<shell::II18n> i18n, std::shared_ptr<shell::IPageDialogService> dialogs,
                          Reading reading, QString fileName) {
    if (!i18n || !dialogs)
        co_return;
    using shell::LanguageKeys;
    using shell::II18nExtensions::GetString2;
    const QString message =
        reading.tooSlow.empty()
            ? GetString2(*i18n, LanguageKeys::crafting_file_is_not_kyx_or_svg)
            : QStringLiteral("\"%1\" cannot be inserted. %2").arg(fileName, QString::fromStdString(reading.tooSlow));
    QCoro::Task<> alert = dialogs->DisplayAlertAsync(GetString2(*i18n, LanguageKeys::crafting_insert_error), message,
                                                     GetString2(*i18n, LanguageKeys::emb_btn_ok));
    co_await std::move(alert);
}

} // namespace cloud::InsertablePicture
