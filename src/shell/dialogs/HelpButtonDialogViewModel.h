#pragma once
// The help page popup ("HelpButtonDialog"): shows the help site's page for a
// topic ("HelpButtonDialogIdUrlKey") or a named page ("HelpButtonDialogHtmlUrlKey");
// the page wins when both are given. Topic, language and page name are
// percent-encoded into the address.
#include "core/IPreferences.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/BindableBase.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace shell {

class HelpButtonDialogViewModel : public BindableBase, public INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString WebViewSource READ WebViewSource NOTIFY WebViewSourceChanged)
    Q_PROPERTY(bool IsDebugTextVisible READ IsDebugTextVisible WRITE SetIsDebugTextVisible NOTIFY IsDebugTextVisibleChanged)
    Q_PROPERTY(QString DebugText READ DebugText WRITE SetDebugText NOTIFY DebugTextChanged)
    Q_PROPERTY(bool ShowDebugHelpUrl READ ShowDebugHelpUrl CONSTANT)
    Q_PROPERTY(bool HasWebView READ HasWebView CONSTANT)
    Q_PROPERTY(QString HelpButtonDialogViewModelIsFinished READ HelpButtonDialogViewModelIsFinished CONSTANT)
public:
    static constexpr const char* HelpButtonDialogIdUrlKey = "HelpButtonDialogIdUrlKey";
    static constexpr const char* HelpButtonDialogHtmlUrlKey = "HelpButtonDialogHtmlUrlKey";
    static constexpr const char* ResultKey = "HelpButtonDialogViewModel";
    static constexpr const char* IsFinished = "HelpButtonDialogViewModelIsFinished";

    // downloadQA: whether the tester marker asks for the help site's test paths.
    HelpButtonDialogViewModel(std::shared_ptr<INavigationService> navigation, std::shared_ptr<core::IPreferences> preferences,
                              std::function<bool()> downloadQA = {}, QObject* parent = nullptr);

    QString WebViewSource() const { return m_webViewSource; }
    bool IsDebugTextVisible() const { return m_isDebugTextVisible; }
    void SetIsDebugTextVisible(bool visible);
    QString DebugText() const { return m_debugText; }
    void SetDebugText(const QString& text);
    bool ShowDebugHelpUrl() const;
    QString HelpButtonDialogViewModelIsFinished() const { return QString::fromLatin1(IsFinished); }
    // Whether this system has the web view that shows help pages in place.
    static bool HasWebView();
    // The current culture's two-letter language, lower-cased.
    static QString LangCode();

    Q_INVOKABLE void CloseHelpButtonDialog();
    // The help view is about to open `address`: fills the tester's debug line
    // and answers whether the view may go there. Another web address is
    // handed to the desktop's browser once the view has been told no.
    Q_INVOKABLE bool OnWebNavigating(const QString& address);
    // Without a help view: the help address in the desktop's browser.
    Q_INVOKABLE bool OpenInBrowser();

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    void OnNavigatedFrom(const NavigationParameters&) override {}

signals:
    void WebViewSourceChanged();
    void IsDebugTextVisibleChanged();
    void DebugTextChanged();

private:
    QString Root() const;

    std::shared_ptr<INavigationService> m_navigation;
    std::shared_ptr<core::IPreferences> m_preferences;
    std::function<bool()> m_downloadQA;
    QString m_webViewSource;
    bool m_isDebugTextVisible = false;
    QString m_debugText;
};

} // namespace shell
