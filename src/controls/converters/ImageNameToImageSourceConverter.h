#pragma once
// Embedded images for pages: an SVG name becomes its "image://embedded/"
// address (the provider draws it as PNG on request); PNG resources are found
// by the ending of their name.
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace controls {

// A parameter that stands for a binding: the name is read from the value's
// property of that path.
struct ConverterBinding {
    QString Path;
};

class ImageNameToImageSourceConverter {
public:
    // The name is the parameter (or, for a ConverterBinding, the value's
    // property it names); a text ending ".svg" in any case gives its address,
    // anything else nothing.
    QUrl Convert(const QVariant& value, const QVariant& parameter) const;

    // The one embedded resource whose name ends with `name` (case ignored),
    // where the ending starts the name or follows "/" or "."; nothing when
    // none or several match.
    static QUrl ImageSourceFromPngResourceName(const QString& name);
    static QUrl ImageSourceFromSvgResourceName(const QString& name);
};

} // namespace controls

Q_DECLARE_METATYPE(controls::ConverterBinding)
