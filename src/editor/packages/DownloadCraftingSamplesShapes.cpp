#include "editor/packages/DownloadCraftingSamplesShapes.h"

#include "editor/packages/ICraftingSamplesOrShapesService.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"

#include <optional>

namespace editor {

DownloadCraftingSamplesShapes::DownloadCraftingSamplesShapes(std::shared_ptr<shell::II18n> i18n,
                                                             std::shared_ptr<shell::IPageDialogService> dialogs,
                                                             std::shared_ptr<ICraftingSamplesOrShapesService> service,
                                                             std::function<QString()> mainPageName)
    : m_i18n(std::move(i18n)), m_dialogs(std::move(dialogs)), m_service(std::move(service)),
      m_mainPageName(std::move(mainPageName)) {}

QString DownloadCraftingSamplesShapes::OK() const { return m_i18n->GetString(QStringLiteral("ok_button")); }
QString DownloadCraftingSamplesShapes::Cancel() const { return m_i18n->GetString(QStringLiteral("emb_btn_cancel")); }
QString DownloadCraftingSamplesShapes::Error() const { return m_i18n->GetString(QStringLiteral("dialog_error_title")); }
QString DownloadCraftingSamplesShapes::Download() const {
    return m_i18n->GetString(QStringLiteral("crafting_download_question_title"));
}

const QStringList& DownloadCraftingSamplesShapes::AuthenticationPages() {
    static const QStringList pages{QStringLiteral("LoginPage"), QStringLiteral("RegisterAccountPage"),
                                   QStringLiteral("AppIntroPage")};
    return pages;
}

bool DownloadCraftingSamplesShapes::IsOnAuthenticationScreen() const {
    return m_mainPageName && AuthenticationPages().contains(m_mainPageName());
}

QCoro::Task<bool> DownloadCraftingSamplesShapes::AskDownloadQuestion() {
    QCoro::Task<bool> question = m_dialogs->DisplayAlertAsync(
        Download(), m_i18n->GetString(QStringLiteral("crafting_download_request_samples_shapes_message")), OK(),
        Cancel());
    const bool accepted = co_await std::move(question);
    co_return accepted;
}

QCoro::Task<bool> DownloadCraftingSamplesShapes::DownloadSamplesOrShapes() {
    std::optional<CraftingDownloaderStage> failingStage;
    bool onAuthenticationScreen = false;
    {
        CraftingDownloaderStages stages = m_service->DownloadAndUpdate();
        auto it = co_await stages.begin();
        while (it != stages.end()) {
            const CraftingDownloaderStage stage = *it;
            onAuthenticationScreen = IsOnAuthenticationScreen();
            if (stage == CraftingDownloaderStage::errorCannotConnectToUrl ||
                stage == CraftingDownloaderStage::downloadAndInstallFailed)
                failingStage = stage;
            if (stage == CraftingDownloaderStage::downloadNeeded && !onAuthenticationScreen) {
                QCoro::Task<bool> question = AskDownloadQuestion();
                const bool accepted = co_await std::move(question);
                if (!accepted)
                    co_return false; // releasing the run downloads nothing
            }
            co_await ++it;
        }
    }
    if (m_service->EnumerateItems().empty() && !onAuthenticationScreen) {
        const QString message = failingStage
                                    ? QStringLiteral("crafting_error_cannot_find_samples_or_shapes_try_again_later")
                                    : QStringLiteral("crafting_error_cannot_find_samples_or_shapes");
        QCoro::Task<> alert = m_dialogs->DisplayAlertAsync(Error(), m_i18n->GetString(message), OK());
        co_await std::move(alert);
    }
    co_return true;
}

} // namespace editor
