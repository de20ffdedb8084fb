#include "shell/theme/FontRegistry.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

namespace shell {
namespace {

Q_LOGGING_CATEGORY(lcFonts, "stitchwork.fonts")

} // namespace

const std::array<FontRegistry::Entry, 6>& FontRegistry::Entries() {
    static const std::array<Entry, 6> entries = {{
        {"FontIcons", FontIconsFile, QFont::Normal},
        {"FontAwesome", FontAwesomeFile, QFont::Black},
        {"PoppinsRegular", "Poppins-Regular.ttf", QFont::Normal},
        {"PoppinsSemiBold", "Poppins-SemiBold.ttf", QFont::DemiBold},
        {"PoppinsLatinRegular", "PoppinsLatinRegular.ttf", QFont::Normal},
        {"PoppinsLatinSemiBold", "PoppinsLatinSemibold.ttf", QFont::DemiBold},
    }};
    return entries;
}

FontRegistry::FontRegistry(QString folder) : m_folder(std::move(folder)) { m_ids.fill(-1); }

FontRegistry::~FontRegistry() {
    if (!m_removeOnDestruction)
        return;
    for (const int id : m_ids) {
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
    }
}

int FontRegistry::Register() {
    int loaded = 0;
    for (std::size_t i = 0; i < Entries().size(); ++i) {
        if (m_ids[i] < 0) {
            const QString path = QDir(m_folder).filePath(QString::fromLatin1(Entries()[i].file));
            m_ids[i] = QFontDatabase::addApplicationFont(path);
            const QStringList families = m_ids[i] >= 0 ? QFontDatabase::applicationFontFamilies(m_ids[i]) : QStringList();
            if (families.isEmpty()) {
                qCWarning(lcFonts).noquote() << "The font" << path << "could not be loaded; "
                                             << Entries()[i].alias << "shows the default family.";
                continue;
            }
            m_faces[i] = {families.first(), Entries()[i].weight, true};
        }
        // A file that was added but named no family stays unloaded on every call.
        if (m_faces[i].loaded)
            ++loaded;
    }
    return loaded;
}

const FontRegistry::Entry* FontRegistry::Find(const QString& aliasOrFile) const {
    for (const Entry& entry : Entries()) {
        if (aliasOrFile == QLatin1String(entry.alias))
            return &entry;
        // The two icon-font keys hold file names that name the same fonts.
        const bool isKeyValue = qstrcmp(entry.file, FontIconsFile) == 0 || qstrcmp(entry.file, FontAwesomeFile) == 0;
        if (isKeyValue && aliasOrFile == QLatin1String(entry.file))
            return &entry;
    }
    return nullptr;
}

FontFace FontRegistry::Face(const QString& aliasOrFile) const {
    const Entry* entry = Find(aliasOrFile);
    if (entry) {
        const FontFace& face = m_faces[static_cast<std::size_t>(entry - Entries().data())];
        if (face.loaded)
            return face;
    }
    return {QGuiApplication::font().family(), entry ? entry->weight : QFont::Normal, false};
}

QFont FontRegistry::Font(const QString& aliasOrFile, qreal pixelSize) const {
    const FontFace face = Face(aliasOrFile);
    QFont font(face.family);
    font.setWeight(face.weight);
    font.setPixelSize(qRound(pixelSize));
    return font;
}

FontRegistry& FontRegistry::Application() {
    // Lives until the process ends; removing fonts after the application
    // object has gone would touch a dead font database.
    static FontRegistry* registry = [] {
        auto* created = new FontRegistry();
        created->m_removeOnDestruction = false;
        return created;
    }();
    return *registry;
}

} // namespace shell
