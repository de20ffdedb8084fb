#pragma once
// What the SVG drawing tests share: the drawing programs that run now, as the
// system lists them (those started by a process, or those whose environment
// carries a marker, which would outlive the process that started them had
// they not died with it), a setting of the drawing programs started while it
// lives, drawing limits while they live, and a design holding one picture.
#include "gfx/SvgPicture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <chrono>
#include <cstddef>
#include <vector>

#include <sys/types.h>

namespace testing_support {

// A 300 x 200 mm design holding a 100 x 50 mm picture named `name` at (50, 50)
// mm whose left half is red.
inline QByteArray HalfRedPictureDesign(const QByteArray& name) {
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="50mm" viewBox="0 0 100 50">)"
                           R"(<rect width="50" height="50" fill="#ff0000"/></svg>)";
    return R"(<kyx version="1.0" width="300mm" height="200mm" viewBox="0 0 300 200" )"
           R"(xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)"
           R"(<image name=")" + name + R"(" width="100" height="50" crafting-type="printing" )"
           R"kyx(transform="matrix(1 0 0 1 50 50)" xlink:href="data:image/svg+xml;base64,)kyx" + svg.toBase64() +
           R"("/></kyx>)";
}

namespace detail {
// The "stat" line's name and parent; false for a process that ended or is only a zombie.
inline bool DrawingChildStat(const QString& pid, pid_t* parent) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int open = line.indexOf('('), close = line.lastIndexOf(')');
    if (open < 0 || close < open || line.mid(open + 1, close - open - 1) != "stitchwork-svg-")
        return false;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 2 || fields[0] == "Z")
        return false;
    *parent = static_cast<pid_t>(fields[1].toLongLong());
    return true;
}
} // namespace detail

// Drawing programs (not zombies) whose parent is `parent`, or, with a marker,
// any whose environment holds "marker" as a whole entry.
inline std::vector<pid_t> DrawingChildren(pid_t parent, const QByteArray& marker = {}) {
    std::vector<pid_t> found;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        pid_t up = 0;
        if (!pid.toLongLong() || !detail::DrawingChildStat(pid, &up))
            continue;
        if (marker.isEmpty()) {
            if (up == parent)
                found.push_back(static_cast<pid_t>(pid.toLongLong()));
            continue;
        }
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(marker))
            found.push_back(static_cast<pid_t>(pid.toLongLong()));
    }
    return found;
}

// An environment variable the drawing programs started meanwhile inherit (a null name: none).
class DrawingProgramSetting {
public:
    DrawingProgramSetting(const char* name, const char* value) : m_name(name) {
        if (name && value)
            qputenv(name, value);
    }
    ~DrawingProgramSetting() {
        if (m_name)
            qunsetenv(m_name);
    }
    DrawingProgramSetting(const DrawingProgramSetting&) = delete;
    DrawingProgramSetting& operator=(const DrawingProgramSetting&) = delete;

private:
    const char* m_name;
};

// A drawing's time (whatever its size) and memory while it lives.
class DrawingLimits {
public:
    DrawingLimits(std::chrono::milliseconds time, std::size_t memoryBytes) : m_saved(gfx::CurrentSvgDrawLimits()) {
        gfx::SvgDrawLimits limits = m_saved;
        limits.time = time;
        limits.timePerMegapixel = std::chrono::milliseconds(0);
        limits.memoryBytes = memoryBytes;
        gfx::SetSvgDrawLimits(limits);
    }
    ~DrawingLimits() { gfx::SetSvgDrawLimits(m_saved); }
    DrawingLimits(const DrawingLimits&) = delete;
    DrawingLimits& operator=(const DrawingLimits&) = delete;

private:
    gfx::SvgDrawLimits m_saved;
};

} // namespace testing_support
