#include "editor/viewmodel/PicturePlaceholders.h"

#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QMetaObject>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>

namespace editor::PicturePlaceholders {

namespace {
std::vector<const geometry::EmbeddedSvgElement*> PicturesOf(const document::ICraftingDocument& document) {
    std::vector<const geometry::EmbeddedSvgElement*> pictures;
    for (document::ICraftingDocumentElement* element : document::CraftingExtensions::Enumerate(document.RootElement()))
        if (const auto* picture = dynamic_cast<const geometry::EmbeddedSvgElement*>(element)) pictures.push_back(picture);
    return pictures;
}

bool Holds(const document::ICraftingDocument& document, const void* contentKey) {
    for (const geometry::EmbeddedSvgElement* picture : PicturesOf(document))
        if (picture->ContentKey() == contentKey) return true;
    return false;
}
} // namespace

QString Notice(const document::ICraftingDocument& document, bool onlyEndedDrawings) {
    const std::vector<const geometry::EmbeddedSvgElement*> pictures = PicturesOf(document);
    QStringList told;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::string reason = pictures[i]->PlaceholderReason();
        if (reason.empty()) continue;
        const bool gaveUp = pictures[i]->DrawingGaveUp();
        if (onlyEndedDrawings && !gaveUp) continue;
        if (gaveUp && !pictures[i]->TakeFailureToTell()) continue;
        const std::optional<std::string>& name = pictures[i]->Name();
        const QString which = !name || name->empty()
                                  ? QStringLiteral("SVG picture %1 of %2").arg(i + 1).arg(pictures.size())
                                  : QStringLiteral("The picture \"%1\"").arg(QString::fromStdString(*name));
        told << QStringLiteral("%1 is shown as a grey box. %2")
                    .arg(which, QString::fromStdString(reason));
    }
    if (told.isEmpty()) return {};
    told << QStringLiteral("It is kept as it came and saved with the design.");
    return told.join(QLatin1Char(' '));
}

namespace {
void Say(const QString& notice, QObject* context, std::shared_ptr<shell::II18n> i18n,
         std::shared_ptr<shell::IPageDialogService> dialogs) {
    if (notice.isEmpty() || !dialogs || !i18n || !context) return;
    QMetaObject::invokeMethod(
        context,
        [notice, i18n, dialogs] {
            using shell::II18nExtensions::GetString2;
            shell::FireAndForgetSafeAsync(dialogs->DisplayAlertAsync(
                GetString2(*i18n, shell::LanguageKeys::common_dialog_title_warning), notice,
                GetString2(*i18n, shell::LanguageKeys::ok_button)));
        },
        Qt::QueuedConnection);
}
} // namespace

void Tell(const document::ICraftingDocument& document, QObject* context, std::shared_ptr<shell::II18n> i18n,
          std::shared_ptr<shell::IPageDialogService> dialogs) {
    Say(Notice(document), context, std::move(i18n), std::move(dialogs));
}

void Follow(QObject* context, std::function<const document::ICraftingDocument*()> document,
            std::function<void()> drawn, std::shared_ptr<shell::II18n> i18n,
            std::shared_ptr<shell::IPageDialogService> dialogs) {
    geometry::EmbeddedSvgElement::OnDrawingEnded(context, [context, document, drawn, i18n, dialogs](const void* key) {
        const document::ICraftingDocument* now = document ? document() : nullptr;
        // Pictures of other designs (a card's, a wizard's) are not this editor's.
        if (!now || !Holds(*now, key)) return;
        if (drawn) drawn();
        Say(Notice(*now, true), context, i18n, dialogs);
    });
}

} // namespace editor::PicturePlaceholders
