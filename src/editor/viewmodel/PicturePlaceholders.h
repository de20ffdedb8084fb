#pragma once
// The notice a design opened with SVG pictures shown as placeholders gets:
// which pictures and why, so the user knows the grey boxes are kept work. A
// picture drawn in the background shows as its placeholder until drawn; one
// whose drawing fails or runs out of time is said when it ends.
#include <QString>

#include <functional>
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

// Empty when every picture draws. With `onlyEndedDrawings`, only the
// pictures whose drawing gave up and that no notice named yet; a notice names
// each such picture once.
QString Notice(const document::ICraftingDocument& document, bool onlyEndedDrawings = false);
// Shows the notice, when there is one, once the page is up (queued on `context`).
void Tell(const document::ICraftingDocument& document, QObject* context, std::shared_ptr<shell::II18n> i18n,
          std::shared_ptr<shell::IPageDialogService> dialogs);
// While `context` lives, each picture drawing that ends runs `drawn` (the
// editor draws the picture, no edit made), then says the pictures of
// `document()` whose drawing gave up.
void Follow(QObject* context, std::function<const document::ICraftingDocument*()> document,
            std::function<void()> drawn, std::shared_ptr<shell::II18n> i18n,
            std::shared_ptr<shell::IPageDialogService> dialogs);

} // namespace editor::PicturePlaceholders
