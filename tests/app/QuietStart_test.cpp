// Standard error carries only what went wrong: nothing on a normal start, and
// no picture's data URL, also for a design named on the command line, which is
// read before the application object is made.
#include "ProgramStarts.h"

#include "document/kyx/Base64.h"
#include "OversizedPng.h"

#include <QFile>

#include <span>

namespace {

class QuietStartTest : public ProgramStarts {
protected:
    // The program ended once `page` settled; what it wrote to standard error.
    std::string ErrorsOfSettled(const QString& page, const QStringList& arguments) {
        qputenv("STITCHWORK_EXIT_WHEN_SETTLED", page.toUtf8());
        QProcess& start = Start(arguments);
        qunsetenv("STITCHWORK_EXIT_WHEN_SETTLED");
        EXPECT_TRUE(start.waitForFinished(120000));
        EXPECT_TRUE(Output(start).startsWith(QStringLiteral("stitchwork: page ") + page + QStringLiteral(", settled")));
        return Errors(start).toStdString();
    }
};

TEST_F(QuietStartTest, ANormalStartSaysNothing) {
    EXPECT_EQ(ErrorsOfSettled(QStringLiteral("AppIntroPage"), {}), "");
}

// Three pictures Qt refuses inside one SVG picture: Qt's reader draws in a
// program of its own, which says nothing of them; the program says nothing either.
TEST_F(QuietStartTest, RefusedPicturesPutNoDataUrlOnStandardError) {
    const QByteArray url = testing_support::OversizedPngDataUrl();
    QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                     R"(width="100" height="50" viewBox="0 0 100 50">)";
    for (int i = 0; i < 3; ++i)
        svg += "<image x=\"" + QByteArray::number(i * 8) + "\" width=\"8\" height=\"8\" xlink:href=\"" + url + "\"/>";
    svg += "</svg>";
    const QString path = home.filePath(QStringLiteral("pictures.kyx"));
    QFile design(path);
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    design.write(R"(<kyx version="1.0" width="300mm" height="200mm" viewBox="0 0 300 200" )"
                 R"(xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)"
                 R"(<image width="100" height="50" type="printing" opacity="1" xlink:href="data:image/svg+xml;base64,)" +
                 QByteArray::fromStdString(document::Base64::Encode(
                     std::span(reinterpret_cast<const std::uint8_t*>(svg.constData()), std::size_t(svg.size())))) +
                 "\"/></kyx>");
    design.close();

    const std::string errors = ErrorsOfSettled(QStringLiteral("CraftingMachineCanvasPage"), {path});
    EXPECT_EQ(errors.find(url.left(200).toStdString()), std::string::npos) << errors.substr(0, 2000);
    EXPECT_LT(errors.size(), 2000u) << errors.substr(0, 2000);
}

} // namespace
