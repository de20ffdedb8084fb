// What the message handler lets reach standard error and the crash reports:
// a picture's data URL only by its head and length, and no chatter. Standard
// error is the process's own, caught in a file while each case runs.
#include "shell/crash/LocalCrashReporter.h"
#include "shell/crash/LoggingListeners.h"

#include "OversizedPng.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <unistd.h>

using namespace shell;

namespace {

Q_LOGGING_CATEGORY(lcPictureMessages, "stitchwork.pictures")

// What the process writes to standard error while `work` runs.
std::string standardErrorOf(const std::function<void()>& work) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("stderr.txt")));
    std::fflush(stderr);
    const int kept = ::dup(STDERR_FILENO);
    FILE* file = std::fopen(path.constData(), "w");
    ::dup2(::fileno(file), STDERR_FILENO);
    work();
    std::fflush(stderr);
    ::dup2(kept, STDERR_FILENO);
    ::close(kept);
    std::fclose(file);
    QFile written(QString::fromLocal8Bit(path));
    EXPECT_TRUE(written.open(QIODevice::ReadOnly));
    return written.readAll().toStdString();
}

class LoggingListenersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt's own handler before ours, as in the program.
        earlier = qInstallMessageHandler(nullptr);
        qunsetenv("QT_LOGGING_RULES");
        LoggingListeners::SetupLoggingListeners(reporter);
    }
    void TearDown() override {
        LoggingListeners::Remove();
        qInstallMessageHandler(earlier);
    }
    QStringList ReportedErrors() const {
        QStringList errors;
        QDir folder(reporter.ReportsFolder());
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            errors << QJsonDocument::fromJson(file.readAll()).object()["error"].toString();
        }
        return errors;
    }

    QtMessageHandler earlier = nullptr;
    QTemporaryDir dir;
    LocalCrashReporter reporter{dir.path()};
};

TEST_F(LoggingListenersTest, APicturesDataUrlReachesStandardErrorAndTheReportsShortened) {
    const QByteArray url = testing_support::OversizedPngDataUrl();
    ASSERT_GT(url.size(), 1'000'000);
    const std::string head = testing_support::kShortenedOversizedPngUrl;
    // Qt's SVG reader names an image it cannot make by its whole href.
    const std::string fromQt = standardErrorOf([&] {
        QSvgRenderer renderer(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' "
                                         "xmlns:xlink='http://www.w3.org/1999/xlink' width='10' height='10'>"
                                         "<image width='10' height='10' xlink:href='") +
                              url + "'/><rect width='1' height='1' fill='url(#none)'/></svg>");
        QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        renderer.render(&painter);
    });
    EXPECT_NE(fromQt.find("QImageIOHandler: Rejecting image as it exceeds the current allocation limit"),
              std::string::npos)
        << fromQt;
    EXPECT_NE(fromQt.find("qt.svg: Could not create image from \"" + head + "\"\n"), std::string::npos)
        << fromQt.substr(0, 2000);
    EXPECT_NE(fromQt.find("Could not resolve property: #none"), std::string::npos) << fromQt.substr(0, 2000);
    EXPECT_LT(fromQt.size(), 1000u);

    // Ours, with two of them and a short one, which stays as it is.
    const std::string fromUs = standardErrorOf([&] {
        qCWarning(lcPictureMessages).noquote() << "Pictures" << url << "and" << url + ")" << "and data:image/png;base64,AAAA";
    });
    EXPECT_EQ(fromUs, "stitchwork.pictures: Pictures " + head + " and " + head + ") and data:image/png;base64,AAAA\n");
    const QStringList reported = ReportedErrors();
    ASSERT_FALSE(reported.isEmpty());
    for (const QString& error : reported) EXPECT_LT(error.size(), 1000) << error.left(300).toStdString();
    EXPECT_EQ(reported.last().toStdString(), "Pictures " + head + " and " + head + ") and data:image/png;base64,AAAA");
}

TEST_F(LoggingListenersTest, StandardErrorCarriesOnlyWhatWentWrong) {
    const struct {
        QtMsgType type;
        const char* category;
        const char* message;
        const char* printed;
    } cases[] = {
        {QtDebugMsg, "default", "Last clipboard change", ""},
        {QtInfoMsg, "stitchwork.pictures", "Checking if logged in... ", ""},
        {QtWarningMsg, "default", "This plugin does not support propagateSizeHints()", ""},
        {QtWarningMsg, "stitchwork.pictures", "The vault did not answer", "stitchwork.pictures: The vault did not answer\n"},
        {QtCriticalMsg, "stitchwork.pictures", "The store is damaged", "stitchwork.pictures: The store is damaged\n"},
        // Qt writes these only when asked (QSG_INFO here).
        {QtDebugMsg, "qt.scenegraph.general", "Using existing QOpenGLContext",
         "qt.scenegraph.general: Using existing QOpenGLContext\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const QMessageLogContext context(__FILE__, __LINE__, Q_FUNC_INFO, c.category);
        EXPECT_EQ(standardErrorOf([&] { qt_message_output(c.type, context, QString::fromLatin1(c.message)); }),
                  c.printed);
    }
    // Logging rules given ask for the chatter too.
    LoggingListeners::Remove();
    qputenv("QT_LOGGING_RULES", "stitchwork.pictures.debug=true");
    LoggingListeners::SetupLoggingListeners(reporter);
    const QMessageLogContext context(__FILE__, __LINE__, Q_FUNC_INFO, "stitchwork.pictures");
    EXPECT_EQ(standardErrorOf([&] { qt_message_output(QtInfoMsg, context, QStringLiteral("asked for")); }),
              "stitchwork.pictures: asked for\n");
    qunsetenv("QT_LOGGING_RULES");
}

} // namespace

namespace {

// A design named on the command line is read on a worker before the
// application object installs the listeners: the handler is there from the
// moment the Qt application is made (the test's main made this one).
TEST(LoggingListenersFromTheStart, MessagesAreShortenedBeforeTheListenersAreSetUp) {
    const std::string written = standardErrorOf([] {
        qCWarning(lcPictureMessages).noquote() << "Early" << testing_support::OversizedPngDataUrl();
        qCInfo(lcPictureMessages) << "early chatter";
    });
    EXPECT_EQ(written, std::string("stitchwork.pictures: Early ") + testing_support::kShortenedOversizedPngUrl + "\n");
}

} // namespace
