// stitchwork-svg-draw: draws one SVG picture with Qt's SVG renderer for the
// program, which starts it, feeds it the request on standard input and reads
// the raster from standard output. Qt's renderer can take minutes and
// gigabytes on pictures no count foresees, and a thread inside the program can
// be neither stopped nor made to give its memory back: a process can, so the
// drawing lives here, under limits of time and memory, and dies with the
// program.
//
// Arguments: --parent PID --memory BYTES --cpu SECONDS.
#include "gfx/svgdraw/SvgDrawProtocol.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>
#include <optional>
#include <string_view>
#include <thread>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace gfx::svgdraw;

[[noreturn]] void OutOfMemory() { _exit(kOutOfMemory); }

bool ReadAll(int fd, void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = read(fd, at, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const void* from, std::size_t size) {
    const auto* at = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t put = write(fd, at, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        at += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

long long Number(int argc, char** argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (name == argv[i]) return std::atoll(argv[i + 1]);
    return 0;
}

bool Limit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    return setrlimit(resource, &limit) == 0;
}

// Test-only: how the child misbehaves (nothing else sets these).
int TestDelayMs() {
    const char* text = std::getenv("STITCHWORK_TEST_SVG_DRAW_DELAY_MS");
    return text ? std::atoi(text) : 0;
}
std::string_view TestOutput() {
    const char* text = std::getenv("STITCHWORK_TEST_SVG_DRAW_OUTPUT");
    return text ? std::string_view(text) : std::string_view();
}

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv) {
    // Dies with the program that started it, even when that one was killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const long long parent = Number(argc, argv, "--parent");
    if (parent <= 0 || getppid() != static_cast<pid_t>(parent)) return kBadRequest;
    const long long memory = Number(argc, argv, "--memory");
    const long long cpu = Number(argc, argv, "--cpu");
    // No drawing without the limits it was started under.
    if (memory > 0 && !Limit(RLIMIT_AS, static_cast<rlim_t>(memory), static_cast<rlim_t>(memory))) return kBadRequest;
    if (cpu > 0 && !Limit(RLIMIT_CPU, static_cast<rlim_t>(cpu), static_cast<rlim_t>(cpu + 1))) return kBadRequest;
    // One heap: every further arena would take its reservation from the limit.
    mallopt(M_ARENA_MAX, 1);
    std::set_new_handler(OutOfMemory);
    qInstallMessageHandler(Quiet);

    Request request{};
    if (!ReadAll(STDIN_FILENO, &request, sizeof request)) return kBadRequest;
    if (std::memcmp(request.magic, kRequestMagic, sizeof kRequestMagic) != 0) return kBadRequest;
    if (request.pixelsX < 1 || request.pixelsY < 1 || request.pixelsX > kMaxPixelSide ||
        request.pixelsY > kMaxPixelSide || request.textBytes > kMaxTextBytes)
        return kBadRequest;
    QByteArray text(static_cast<qsizetype>(request.textBytes), Qt::Uninitialized);
    if (!ReadAll(STDIN_FILENO, text.data(), static_cast<std::size_t>(text.size()))) return kBadRequest;
    close(STDIN_FILENO);

    // Text in a picture needs the font database, which needs the application;
    // a picture without text is drawn without its start (most of the child's time).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    std::optional<QGuiApplication> application;
    if (text.contains("text") || text.contains("font")) application.emplace(qtArgc, qtArgv);

    if (const int delay = TestDelayMs(); delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));

    QSvgRenderer renderer(text);
    text = QByteArray();
    if (!renderer.isValid()) return kUnreadable;
    const int width = static_cast<int>(request.pixelsX);
    const int height = static_cast<int>(request.pixelsY);
    QImage raster(width, height, QImage::Format_ARGB32_Premultiplied);
    if (raster.isNull()) return kOutOfMemory;
    raster.fill(Qt::transparent);
    {
        QPainter painter(&raster);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const double* m = request.transform;
        painter.setTransform(QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]));
        renderer.render(&painter, QRectF(0, 0, request.viewportWidth, request.viewportHeight));
    }

    Reply reply{request.pixelsX, request.pixelsY};
    std::size_t rows = static_cast<std::size_t>(height);
    const std::string_view misbehave = TestOutput();
    if (misbehave == "wrong-size") reply.pixelsY += 1;
    if (misbehave == "short") rows -= 1;
    if (!WriteAll(STDOUT_FILENO, &reply, sizeof reply)) return kBadRequest;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (std::size_t y = 0; y < rows; ++y)
        if (!WriteAll(STDOUT_FILENO, raster.constScanLine(static_cast<int>(y)), rowBytes)) return kBadRequest;
    if (misbehave == "long" || misbehave == "wrong-size")
        if (!WriteAll(STDOUT_FILENO, raster.constScanLine(0), rowBytes)) return kBadRequest;
    return kDrawn;
}
