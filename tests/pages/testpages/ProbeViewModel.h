#pragma once
// A view model that records what navigation and dialogs do to it, in order,
// into one log shared by every probe of a test.
#include "shell/dialogs/IDialogAware.h"
#include "shell/navigation/INavigationAware.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqml.h>

namespace testpages {

class ProbeViewModel : public QObject,
                       public shell::IInitialize,
                       public shell::INavigationAware,
                       public shell::IDialogAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the tests")
    Q_PROPERTY(QString label READ label CONSTANT)
public:
    ProbeViewModel(QString label, QStringList& log) : m_label(std::move(label)), m_log(log) {
        m_log << m_label + " built";
    }
    ~ProbeViewModel() override { m_log << m_label + " freed"; }

    QString label() const { return m_label; }
    shell::NavigationParameters lastParameters;
    bool canClose = true;

    void Initialize(const shell::NavigationParameters& p) override { Record("Initialize", p); }
    void OnNavigatedTo(const shell::NavigationParameters& p) override { Record("OnNavigatedTo", p); }
    void OnNavigatedFrom(const shell::NavigationParameters& p) override { Record("OnNavigatedFrom", p); }
    void OnDialogOpened(const shell::NavigationParameters& p) override { Record("OnDialogOpened", p); }
    void OnDialogClosed() override { m_log << m_label + " OnDialogClosed"; }
    bool CanCloseDialog() override { return canClose; }

    // The view's buttons.
    Q_INVOKABLE void close(const QString& answer) { RequestClose({{QStringLiteral("answer"), answer}}); }

private:
    void Record(const char* what, const shell::NavigationParameters& p) {
        lastParameters = p;
        const QString value = p.GetValue<QString>(QStringLiteral("key"));
        m_log << m_label + " " + what + (value.isEmpty() ? QString() : " key=" + value);
    }

    QString m_label;
    QStringList& m_log;
};

} // namespace testpages
