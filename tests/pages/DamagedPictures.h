#pragma once
// Pictures that do not read, as a user finds them: a PNG cut short, a JPEG
// of noise, an SVG that breaks off, text named as a photo. Every road to the
// insert-image wizard refuses each with the one alert below.
#include "PngBytes.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace testing_support {

struct DamagedPicture {
    const char* file;
    QByteArray bytes;
};

inline std::vector<DamagedPicture> DamagedPictures() {
    const QByteArray png = PngBytes(Qt::red, {64, 48}, {8, 8, 20, 20}, Qt::blue);
    QByteArray noise("\xff\xd8\xff\xe0", 4);
    for (int i = 0; i < 600; ++i)
        noise.append(char((i * 37 + 11) % 251));
    return {
        {"cut-short.png", png.left(png.size() / 2)},
        {"noise.jpg", noise},
        {"broken.svg", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                       "<rect width=\"20\" height=\"2"},
        {"notes.jpg", "just some text"},
    };
}

inline const QString kInsertRefusal =
    QStringLiteral("Error Inserting File|The selected file is not a compatible file format|OK");

} // namespace testing_support
