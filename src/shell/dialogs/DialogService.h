#pragma once
// Opens registered dialogs over everything else, each on its own mask.
#include "shell/dialogs/IDialogService.h"
#include "shell/navigation/NavigationTable.h"

#include <QPointer>

#include <memory>
#include <vector>

class QQuickItem;

namespace shell {

class ServiceRegistry;
class ViewFactory;

class DialogService final : public IDialogService {
public:
    DialogService(ServiceRegistry& registry, const NavigationTable& table, ViewFactory& views, QQuickItem* layer);
    ~DialogService() override;

    QCoro::Task<DialogResult> ShowDialogAsync(QString name, NavigationParameters parameters = {},
                                              std::shared_ptr<DialogCloser> closer = nullptr) override;

    // Ends every open dialog as dismissed (the window is closing).
    void DismissAll();
    QStringList OpenDialogs() const;
    QQuickItem* TopView() const;
    QObject* TopViewModel() const;

private:
    struct Open;
    void Close(Open* dialog, const NavigationParameters& parameters, bool dismissed);
    static void RestoreFocus(const Open& dialog);

    ServiceRegistry& m_registry;
    const NavigationTable& m_table;
    ViewFactory& m_views;
    QPointer<QQuickItem> m_layer;
    std::vector<std::unique_ptr<Open>> m_open;
};

} // namespace shell
