#pragma once
// The notice a design opened with SVG pictures shown as placeholders gets:
// which pictures and why, so the user knows the grey boxes are kept work.
#include <QString>

#include <memory>

class QObject;

namespace document {
class ICraftingDocument;
}
namespace shell {
class II18n;
class IPageDialogService;
} // namespace shell

namespace editor::PicturePlaceholders {

// Empty when every picture draws.
QString Notice(const document::ICraftingDocument& document);
// Shows the notice, when there is one, once the page is up (queued on `context`).
void Tell(const document::ICraftingDocument& document, QObject* context, std::shared_ptr<shell::II18n> i18n,
          std::shared_ptr<shell::IPageDialogService> dialogs);

} // namespace editor::PicturePlaceholders
