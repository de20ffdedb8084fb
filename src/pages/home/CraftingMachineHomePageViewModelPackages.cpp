// The checks for new crafting fonts and new samples and shapes, a second after
// the home page is made.
#include "pages/home/CraftingMachineHomePageViewModel.h"

#include "editor/lettering/ICraftingFontProvider.h"
#include "editor/packages/DownloadCraftingSamplesShapes.h"
#include "editor/packages/ICraftingFontDownloaderService.h"
#include "shell/dialogs/IPageDialogService.h"

#include <QPointer>

namespace editor {

namespace {

bool OnAuthenticationScreen(const std::function<cloud::LarkspurFileOpener::Page()>& currentPage) {
    return currentPage && DownloadCraftingSamplesShapes::AuthenticationPages().contains(currentPage().name);
}

} // namespace

QCoro::Task<> CraftingMachineHomePageViewModel::RunPackageChecks() {
    const QPointer<CraftingMachineHomePageViewModel> self(this);
    QCoro::Task<> fonts = CraftingFontCheck();
    co_await std::move(fonts);
    if (!self)
        co_return;
    QCoro::Task<> samples = RunSamplesCheck();
    co_await std::move(samples);
}

QCoro::Task<> CraftingMachineHomePageViewModel::CraftingFontCheck() {
    if (!m_services.FontDownloader || !m_services.PageDialogs)
        co_return;
    // The services outlive the page; the run goes on if the page goes meanwhile.
    const auto dialogs = m_services.PageDialogs;
    const auto fonts = m_services.FontProvider;
    const auto currentPage = m_services.CurrentPage;
    const QString ok = Text("emb_btn_ok");
    const QString question = Text("crafting_download_font_request_message");
    const QString cancel = Text("emb_btn_cancel");
    const QString failed = Text("crafting_error_cannot_download_fonts");
    CraftingDownloaderStages stages = m_services.FontDownloader->DownloadAndUpdate();
    auto it = co_await stages.begin();
    while (it != stages.end()) {
        const CraftingDownloaderStage stage = *it;
        const bool signingIn = OnAuthenticationScreen(currentPage);
        if (stage == CraftingDownloaderStage::downloadNotNeeded)
            co_return;
        if (stage == CraftingDownloaderStage::downloadNeeded && !signingIn) {
            QCoro::Task<bool> asking = dialogs->DisplayAlertAsync(FontAlertTitle, question, ok, cancel);
            const bool accepted = co_await std::move(asking);
            if (!accepted)
                co_return; // releasing the run downloads nothing
        } else if (stage == CraftingDownloaderStage::downloadAndInstallSucceeded) {
            if (fonts)
                fonts->ReenumerateFonts();
            co_return;
        } else if (stage == CraftingDownloaderStage::downloadAndInstallFailed) {
            if (!signingIn) {
                QCoro::Task<> alert = dialogs->DisplayAlertAsync(FontAlertTitle, failed, ok);
                co_await std::move(alert);
            }
            co_return;
        }
        co_await ++it;
    }
}

QCoro::Task<> CraftingMachineHomePageViewModel::RunSamplesCheck() {
    if (!m_services.SamplesOrShapes || !m_services.PageDialogs || !m_services.I18n)
        co_return;
    std::function<QString()> mainPageName;
    if (m_services.CurrentPage)
        mainPageName = [page = m_services.CurrentPage] { return page().name; };
    DownloadCraftingSamplesShapes check(m_services.I18n, m_services.PageDialogs, m_services.SamplesOrShapes,
                                        std::move(mainPageName));
    QCoro::Task<bool> running = check.DownloadSamplesOrShapes();
    co_await std::move(running);
}

} // namespace editor
