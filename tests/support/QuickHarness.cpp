#include "QuickHarness.h"

#include "controls/ControlServices.h"
#include "shell/II18n.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"
#include "shell/platform/Analytics.h"
#include "shell/preferences/SettingsPreferences.h"
#include "shell/qml/LocalisationBridge.h"
#include "shell/qml/QmlSetup.h"
#include "shell/qml/ThemeBridge.h"
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/TextStyles.h"
#include "shell/theme/ThemeColorSets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QQmlIncubationController>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include "TestPaths.h"

Q_IMPORT_QML_PLUGIN(Stitchwork_ShellPlugin)

namespace testing_support {
namespace {

QMutex warningsMutex;
QStringList warnings;
QStringList documentWarnings;
QtMessageHandler previousHandler = nullptr;

bool IsQmlFault(const QString& message) {
    static const QRegularExpression faults(
        QStringLiteral("TypeError|ReferenceError|Binding loop|binding loop|Unable to assign|is not a type|"
                       "Cannot read property|Required property .* was not initialized|Cannot assign"));
    return faults.match(message).hasMatch();
}

void CollectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg) {
        const bool aboutADocument =
            QByteArray(context.file ? context.file : "").contains(".qml") || message.contains(QLatin1String(".qml"));
        QMutexLocker lock(&warningsMutex);
        if (IsQmlFault(message))
            warnings.append(message);
        if (aboutADocument)
            documentWarnings.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

template <class T>
std::shared_ptr<T> Unowned(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

} // namespace

void CollectQmlWarnings() {
    static bool once = [] {
        previousHandler = qInstallMessageHandler(CollectWarnings);
        return true;
    }();
    Q_UNUSED(once);
}

QStringList TakeQmlDocumentWarnings() {
    QMutexLocker lock(&warningsMutex);
    return std::exchange(documentWarnings, {});
}

QuickHarness::QuickHarness(shell::NavigationTable table, Registrations extra, QSize size)
    : m_dataFolder(m_dir.path()), m_table(std::move(table)) {
    static bool once = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        return true;
    }();
    Q_UNUSED(once);
    CollectQmlWarnings();
    {
        QMutexLocker lock(&warningsMutex);
        warnings.clear();
    }

    const QString settingsFile = QDir(m_dataFolder).filePath("settings.ini");
    m_registry.addSingleton<shell::IAnalytics, shell::Analytics>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::Analytics>(); });
    m_registry.addSingleton<shell::IRemoteConfig, shell::RemoteConfigStatic>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::RemoteConfigStatic>(); });
    m_registry.addSingleton<core::IPreferences>([settingsFile](shell::ServiceRegistry&) {
        return std::make_shared<shell::SettingsPreferences>(settingsFile);
    });
    m_registry.addSingleton<shell::II18n, shell::I18n>([](shell::ServiceRegistry& r) {
        auto config = r.resolve<shell::IRemoteConfig>();
        auto preferences = r.resolve<core::IPreferences>();
        return std::shared_ptr<shell::I18n>(new shell::I18n(*config, preferences.get()),
                                            [config, preferences](shell::I18n* i18n) { delete i18n; });
    });
    if (extra)
        extra(m_registry, m_dataFolder);

    shell::FontRegistry::Application().Register();
    // The application's default font, as start-up sets it.
    QGuiApplication::setFont(shell::TextStyles::ApplicationFont());
    m_colors = std::make_unique<shell::ColorResources>();
    shell::ThemeColorSets::Load(*m_colors);
    shell::AppColors::SetResources(m_colors.get());
    m_theme = std::make_unique<shell::ThemeBridge>(*m_colors);
    m_localisation = std::make_unique<shell::LocalisationBridge>(*m_registry.resolve<shell::II18n>());
    m_engine = std::make_unique<QQmlEngine>();
    shell::SetUpEngine(*m_engine, *m_theme, *m_localisation);

    if (ApplicationWindows()) {
        // As the program's main window is made (src/app/Main.qml).
        QQmlComponent main(m_engine.get());
        main.setData("import QtQuick.Controls\nApplicationWindow { visible: false }\n", QUrl());
        m_window.reset(qobject_cast<QQuickWindow*>(main.create()));
        EXPECT_NE(m_window, nullptr) << main.errorString().toStdString();
        QQmlEngine::setObjectOwnership(m_window.get(), QQmlEngine::CppOwnership);
    }
    if (!m_window)
        m_window = std::make_unique<QQuickWindow>();
    m_window->resize(size);
    m_window->setColor(Qt::white);
    m_services = std::make_unique<shell::WindowServices>(m_registry, m_table, *m_engine, *m_window);
    m_services->RegisterInto(m_registry);
    m_registry.seal();
    m_controlServices = std::make_unique<controls::ControlServices>(m_services->Dialogs(), m_clicks);
    m_controlServices->SetNavigation(&m_services->Navigation());
    controls::ControlServices::Attach(m_engine.get(), m_controlServices.get());
}

bool& QuickHarness::ApplicationWindows() {
    static bool application = false;
    return application;
}

QuickHarness::~QuickHarness() {
    m_controlServices.reset();
    m_services.reset();
    shell::WindowServices::Retire(*m_window);
    m_window.reset();
    m_engine.reset();
    shell::AppColors::SetResources(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QString& warning : QmlWarnings())
        ADD_FAILURE() << "QML warning: " << warning.toStdString();
}

QStringList QuickHarness::QmlWarnings() const {
    QMutexLocker lock(&warningsMutex);
    QStringList unexpected;
    for (const QString& warning : warnings) {
        if (std::none_of(m_expected.begin(), m_expected.end(),
                         [&](const QRegularExpression& e) { return e.match(warning).hasMatch(); }))
            unexpected.append(warning);
    }
    return unexpected;
}

void QuickHarness::ExpectWarning(const QString& pattern) { m_expected.append(QRegularExpression(pattern)); }

void QuickHarness::Settle() {
    if (!m_window->isVisible()) {
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // A page builds over several turns: settled means arrived.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Navigation().Busy(); }, 10000));
    // So does a part a page builds when it first shows.
    if (QQmlIncubationController* slices = m_engine->incubationController()) {
        EXPECT_TRUE(QTest::qWaitFor([slices] { return slices->incubatingObjectCount() == 0; }, 10000));
    }
    Navigation().FinishReleases();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (m_window->contentItem())
        QQuickTest::qWaitForPolish(m_window.get());
}

shell::NavigationResult QuickHarness::Navigate(const QString& name, const shell::NavigationParameters& parameters) {
    std::optional<shell::NavigationResult> result;
    Navigation().NavigateAsync(name, parameters).then([&result](shell::NavigationResult r) { result = r; });
    (void)QTest::qWaitFor([&result] { return result.has_value(); }, 5000);
    Settle();
    return result.value_or(shell::NavigationResult::Failed(QStringLiteral("Navigation did not finish")));
}

void QuickHarness::SetTheme(shell::AppTheme theme) {
    shell::ThemeColorSets::Apply(*m_colors, theme);
    Settle();
}

void QuickHarness::SetLanguage(const QString& language) {
    m_localisation->setLanguage(language);
    Settle();
}

QQuickItem* QuickHarness::Find(const QString& objectName, QQuickItem* root) const {
    QQuickItem* start = root ? root : m_window->contentItem();
    if (start->objectName() == objectName)
        return start;
    // Visual children first: items placed by code have no declared parent chain.
    for (QQuickItem* child : start->childItems()) {
        if (QQuickItem* found = Find(objectName, child))
            return found;
    }
    return nullptr;
}

QQuickItem* QuickHarness::FindShown(const QString& objectName, QQuickItem* root) const {
    QQuickItem* start = root ? root : m_window->contentItem();
    if (!start->isVisible())
        return nullptr;
    if (start->objectName() == objectName)
        return start;
    for (QQuickItem* child : start->childItems()) {
        if (QQuickItem* found = FindShown(objectName, child))
            return found;
    }
    return nullptr;
}

void QuickHarness::Click(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    ClickAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
}

void QuickHarness::ClickAt(QPointF scenePosition) {
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, scenePosition.toPoint());
    Settle();
}

void QuickHarness::Type(const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(m_window.get(), c.toLatin1());
    Settle();
}

void QuickHarness::Resize(QSize size) {
    m_window->resize(size);
    (void)QTest::qWaitFor([&] { return m_window->contentItem()->size().toSize() == size; }, 2000);
    Settle();
}

QStringList QuickHarness::TextsInOtherFaces(QQuickItem* root) const {
    QStringList embedded;
    for (const shell::FontRegistry::Entry& entry : shell::FontRegistry::Entries())
        embedded << shell::FontRegistry::Application().Face(QLatin1String(entry.alias)).family;
    QStringList found;
    const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible())
            return;
        const QString text = item->property("text").toString();
        const bool isText =
            item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
        const QString family = QFontInfo(item->property("font").value<QFont>()).family();
        if (isText && !text.isEmpty() && !embedded.contains(family))
            found << QStringLiteral("%1 \"%2\" in %3").arg(item->objectName(), text, family);
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    visit(root);
    return found;
}

QImage QuickHarness::Screenshot(const QString& name) {
    Settle();
    const QImage image = m_window->grabWindow();
    const QString path = QDir(testing_support::ArtifactsPath()).filePath(name + ".png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path);
    return image;
}

} // namespace testing_support
