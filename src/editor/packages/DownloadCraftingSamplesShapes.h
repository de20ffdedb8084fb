#pragma once
// Runs the samples-and-shapes download with its question and error alert.
// The crafting home page makes one for each check.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace shell {
class II18n;
class IPageDialogService;
} // namespace shell

namespace editor {

class ICraftingSamplesOrShapesService;

class DownloadCraftingSamplesShapes {
public:
    // mainPageName: the navigation name of the application's main page now.
    DownloadCraftingSamplesShapes(std::shared_ptr<shell::II18n> i18n, std::shared_ptr<shell::IPageDialogService> dialogs,
                                  std::shared_ptr<ICraftingSamplesOrShapesService> service,
                                  std::function<QString()> mainPageName);

    // False when the user declined the download, else true.
    QCoro::Task<bool> DownloadSamplesOrShapes();

    QString OK() const;
    QString Cancel() const;
    QString Error() const;
    QString Download() const;

    // The sign-in pages: there the download runs without a question.
    static const QStringList& AuthenticationPages();

private:
    bool IsOnAuthenticationScreen() const;
    QCoro::Task<bool> AskDownloadQuestion();

    std::shared_ptr<shell::II18n> m_i18n;
    std::shared_ptr<shell::IPageDialogService> m_dialogs;
    std::shared_ptr<ICraftingSamplesOrShapesService> m_service;
    std::function<QString()> m_mainPageName;
};

} // namespace editor
