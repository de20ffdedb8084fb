#include "controls/converters/ImageNameToImageSourceConverter.h"

#include "controls/converters/VariantKinds.h"
#include "shell/images/EmbeddedImageProvider.h"
#include "shell/images/SvgUtility.h"

#include <QMetaProperty>
#include <QObject>

namespace controls {
namespace {

// The value's property named path: a QObject's or a gadget's; nothing when it has none.
QVariant ReadProperty(const QVariant& value, const QString& path) {
    const QByteArray name = path.toUtf8();
    if (QObject* object = value.value<QObject*>()) return object->property(name.constData());
    const QMetaObject* meta = value.metaType().metaObject();
    if (!meta || !(value.metaType().flags() & QMetaType::IsGadget)) return {};
    const int index = meta->indexOfProperty(name.constData());
    return index < 0 ? QVariant() : meta->property(index).readOnGadget(value.constData());
}

} // namespace

QUrl ImageNameToImageSourceConverter::Convert(const QVariant& value, const QVariant& parameter) const {
    QVariant name = parameter;
    if (const auto binding = VariantKinds::As<ConverterBinding>(parameter)) name = ReadProperty(value, binding->Path);
    const auto text = VariantKinds::As<QString>(name);
    if (!text || !text->endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return {};
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(shell::EmbeddedImageProvider::kProviderId), *text));
}

QUrl ImageNameToImageSourceConverter::ImageSourceFromPngResourceName(const QString& name) {
    const QString path = shell::SvgUtility::FindResource(name);
    if (path.isEmpty()) return {};
    return QUrl(QStringLiteral("qrc") + path); // ":/a/b.png" -> "qrc:/a/b.png"
}

QUrl ImageNameToImageSourceConverter::ImageSourceFromSvgResourceName(const QString& name) {
    return ImageNameToImageSourceConverter().Convert(name, name);
}

} // namespace controls
