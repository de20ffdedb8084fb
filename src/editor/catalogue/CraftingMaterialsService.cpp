#include "editor/catalogue/CraftingMaterialsService.h"

#include "shell/IRemoteConfig.h"
#include "shell/json/JsonRules.h"

#include <QLoggingCategory>

#include <climits>
#include <cstdint>
#include <variant>

namespace editor {
namespace {

Q_LOGGING_CATEGORY(lcCatalogue, "stitchwork.catalogue")

using nlohmann::json;

// Each reader refuses a value of another kind, as a typed reader would.
bool ReadMember(const json& value, QString& field) {
    if (value.is_null()) {
        field = QString();
        return true;
    }
    if (!value.is_string())
        return false;
    field = QString::fromStdString(value.get_ref<const std::string&>());
    return true;
}

bool ReadMember(const json& value, int& field) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX))
            return false;
        field = static_cast<int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX)
            return false;
        field = static_cast<int>(number);
        return true;
    }
    return false;
}

bool ReadMember(const json& value, float& field) {
    if (!value.is_number())
        return false;
    field = value.get<float>();
    return true;
}

template <class Entry>
struct Binding {
    const char* member;
    std::variant<QString Entry::*, int Entry::*, float Entry::*> field;
};

using M = CraftingMaterialSettings;
const Binding<M> kMaterialBindings[] = {
    {"name", &M::NameEn},
    {"name-key", &M::NameKey},
    {"family", &M::FamilyEn},
    {"family-key", &M::FamilyKey},
    {"blade-key", &M::BladeKey},
    {"cut-passes", &M::CutPasses},
    {"cut-force", &M::CutForce},
    {"cut-speed", &M::CutSpeed},
    {"deboss-force", &M::DebossForce},
    {"deboss-speed", &M::DebossSpeed},
    {"engrave-force", &M::EngraveForce},
    {"engrave-speed", &M::EngraveSpeed},
    {"cut-reverse", &M::CutReverse},
    {"default-speed", &M::DefaultSpeed},
    {"min-speed", &M::MinSpeed},
    {"max-speed", &M::MaxSpeed},
    {"min-force", &M::MinForce},
    {"max-force", &M::MaxForce},
    {"deboss-minforce", &M::DebossMinForce},
    {"deboss-maxforce", &M::DebossMaxForce},
    {"deboss-minspeed", &M::DebossMinSpeed},
    {"deboss-maxspeed", &M::DebossMaxSpeed},
    {"engrave-minforce", &M::EngraveMinForce},
    {"engrave-maxforce", &M::EngraveMaxForce},
    {"allow-cut", &M::AllowCut},
    {"allow-engrave", &M::AllowEngrave},
    {"allow-deboss", &M::AllowDeboss},
    {"cut-force-matless", &M::CutForceMatless},
};

using P = CraftingPenTypeSetting;
const Binding<P> kPenBindings[] = {
    {"name", &P::NameEn},       {"name-key", &P::NameKey},   {"width-mm", &P::Width},
    {"force", &P::Force},       {"speed", &P::Speed},        {"min-force", &P::MinForce},
    {"max-force", &P::MaxForce}, {"min-speed", &P::MinSpeed}, {"max-speed", &P::MaxSpeed},
};

// The entries of the value under key, or none with the reason logged. A
// missing value or JSON null is an empty catalogue, not a fault.
template <class Entry, std::size_t N>
std::vector<Entry> ReadCatalogue(const shell::IRemoteConfig* config, const char* key, const Binding<Entry> (&bindings)[N],
                                 const std::shared_ptr<const shell::II18n>& i18n) {
    const QString text = config ? config->GetString(QString::fromLatin1(key)) : QString();
    if (text.trimmed().isEmpty()) {
        qCWarning(lcCatalogue) << key << "has no value";
        return {};
    }
    QString error;
    const auto document = shell::JsonRules::Parse(text.toUtf8(), &error);
    if (!document) {
        qCWarning(lcCatalogue).noquote() << key << "is not JSON:" << error;
        return {};
    }
    if (document->is_null())
        return {};
    if (!document->is_array()) {
        qCWarning(lcCatalogue) << key << "is not an array";
        return {};
    }
    std::vector<Entry> entries;
    entries.reserve(document->size());
    for (std::size_t index = 0; index < document->size(); ++index) {
        const json& object = (*document)[index];
        if (!object.is_object()) {
            qCWarning(lcCatalogue) << key << "entry" << index << "is not an object";
            return {};
        }
        Entry entry;
        for (const auto& binding : bindings) {
            const auto member = object.find(binding.member);
            if (member == object.end())
                continue;
            const bool read =
                std::visit([&](auto field) { return ReadMember(*member, entry.*field); }, binding.field);
            if (!read) {
                qCWarning(lcCatalogue) << key << "entry" << index << "has a" << binding.member << "of the wrong kind";
                return {};
            }
        }
        entry.Localisation = i18n;
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

CraftingMaterialsService::CraftingMaterialsService(std::shared_ptr<const shell::IRemoteConfig> remoteConfig,
                                                   std::shared_ptr<const shell::II18n> i18n)
    : m_remoteConfig(std::move(remoteConfig)), m_i18n(std::move(i18n)) {}

std::vector<CraftingMaterialSettings> CraftingMaterialsService::GetCraftingMaterialSettings() const {
    return ReadCatalogue(m_remoteConfig.get(), MaterialSettingsKey, kMaterialBindings, m_i18n);
}

std::vector<CraftingPenTypeSetting> CraftingMaterialsService::GetCraftingPenTypeSettings() const {
    return ReadCatalogue(m_remoteConfig.get(), PenTypesKey, kPenBindings, m_i18n);
}

} // namespace editor
