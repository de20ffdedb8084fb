#pragma once
#include "shell/dialogs/IPageDialogService.h"

#include <QPointer>

#include <memory>
#include <vector>

class QQuickItem;

namespace shell {

class PageAlertModel;
class ViewFactory;

class PageDialogService final : public IPageDialogService {
public:
    PageDialogService(ViewFactory& views, QQuickItem* layer);
    ~PageDialogService() override;

    QCoro::Task<> DisplayAlertAsync(QString title, QString message, QString cancelButton) override;
    QCoro::Task<bool> DisplayAlertAsync(QString title, QString message, QString acceptButton,
                                        QString cancelButton) override;
    QCoro::Task<QString> DisplayActionSheetAsync(QString title, QString cancelButton, QString destroyButton,
                                                 QStringList otherButtons) override;
    QCoro::Task<std::optional<QString>> DisplayPromptAsync(QString title, QString message, QString accept,
                                                           QString cancel, QString placeholder, int maxLength,
                                                           Keyboard keyboard, QString initialValue) override;

    // Ends every open alert as cancelled (the window is closing).
    void DismissAll();
    int OpenCount() const { return static_cast<int>(m_open.size()); }
    QQuickItem* TopView() const;

private:
    struct Open;
    using Answer = std::pair<int, QString>;
    QCoro::Task<std::optional<Answer>> Show(std::unique_ptr<PageAlertModel> model);

    ViewFactory& m_views;
    QPointer<QQuickItem> m_layer;
    std::vector<std::unique_ptr<Open>> m_open;
};

} // namespace shell
