#pragma once
// Designs that do not open, each with what every road that opens a design
// says of it after its name: Home's From Device, a vault or library card, the command line.
#include "PngBytes.h"

#include <QByteArray>

#include <vector>

namespace testing_support {

struct OpenFault {
    const char* fault;
    QByteArray bytes;
    const char* why; // said after "<name> cannot be opened: "
};

inline QByteArray OpenFaultKyx(const QByteArray& body) {
    return "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
           "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">" +
           body + "</kyx>";
}

inline const std::vector<OpenFault>& OpenFaults() {
    static const std::vector<OpenFault> faults = [] {
        const QByteArray png = PngBytes().toBase64();
        const QByteArray gif = QByteArray("GIF89a\1\0\1\0", 10).toBase64();
        const QByteArray whole = OpenFaultKyx(
            "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#2040d0\" stroke-width=\"1\" "
            "material-color=\"#ffffff\" d=\"M60 60 L140 60 L140 140 L60 140 Z\" />");
        return std::vector<OpenFault>{
            {"a picture of a type not known",
             OpenFaultKyx("<image width=\"10\" height=\"10\" xlink:href=\"data:image/png;base64," + png +
                          "\"/><image width=\"10\" height=\"10\" xlink:href=\"data:image/png;base64," + gif + "\"/>"),
             "Picture 2 of the design is of a type that is not known: it is neither PNG nor JPEG."},
            {"not a kyx file", "Shopping: eggs, flour, milk.\n", "it is not a kyx file"},
            {"a truncated file", whole.left(whole.size() / 2), "Failed in OpenKYX - not valid xml."},
        };
    }();
    return faults;
}

} // namespace testing_support
