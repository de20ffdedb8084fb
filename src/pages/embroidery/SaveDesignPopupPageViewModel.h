#pragma once
// The save-design popup: the file name as typed; Save goes back with it,
// untrimmed, under "name". Whoever saves under that name checks it.
#include "shell/viewmodels/ViewModelBase.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace shell {
class INavigationService;
}

namespace pages {

class SaveDesignPopupPageViewModel : public shell::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
public:
    static constexpr const char* NameKey = "name";

    SaveDesignPopupPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                                 std::shared_ptr<shell::INavigationService> navigation);

    QString ScreenName() const override { return QStringLiteral("save_design"); }

    QString Name() const { return m_name; }
    void SetName(const QString& value) { SetProperty(m_name, value, &SaveDesignPopupPageViewModel::NameChanged); }

    Q_INVOKABLE void SelectName();
    void OnSelectName();

signals:
    void NameChanged();

private:
    std::shared_ptr<shell::INavigationService> m_navigation;
    QString m_name;
};

} // namespace pages
