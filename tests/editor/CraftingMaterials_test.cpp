// The material and pen catalogue against the shipped values and broken ones,
// the entries' texts, and whether a material size fits a mat.
#include "LocaleScope.h"

#include "editor/catalogue/CatalogueTexts.h"
#include "editor/catalogue/CraftingMatItem.h"
#include "editor/catalogue/CraftingMaterialColorSettings.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"

#include <QHash>
#include <gtest/gtest.h>

#include <cmath>

using editor::CraftingMaterialColorSettings;
using editor::CraftingMaterialSettings;
using editor::CraftingMaterialsService;
using editor::CraftingMatItem;
using editor::CraftingPenTypeSetting;
using Size = cutter::CraftingMachineSize;

namespace {

// Serves the given values and nothing else.
class FakeRemoteConfig final : public shell::IRemoteConfig {
public:
    explicit FakeRemoteConfig(QHash<QString, QString> values) : m_values(std::move(values)) {}
    QCoro::Task<> InitializeAsync(bool) override { co_return; }
    QString GetString(const QString& key) const override { return m_values.value(key); }

private:
    QHash<QString, QString> m_values;
};

struct Shipped {
    std::shared_ptr<shell::RemoteConfigStatic> config = std::make_shared<shell::RemoteConfigStatic>();
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, nullptr);
    CraftingMaterialsService service{config, i18n};
};

using testing_support::LocaleScope;

std::vector<CraftingMaterialSettings> MaterialsFrom(const QString& json) {
    auto config = std::make_shared<FakeRemoteConfig>(
        QHash<QString, QString>{{QString::fromLatin1(CraftingMaterialsService::MaterialSettingsKey), json}});
    return CraftingMaterialsService(config, nullptr).GetCraftingMaterialSettings();
}

std::vector<CraftingPenTypeSetting> PensFrom(const QString& json) {
    auto config = std::make_shared<FakeRemoteConfig>(
        QHash<QString, QString>{{QString::fromLatin1(CraftingMaterialsService::PenTypesKey), json}});
    return CraftingMaterialsService(config, nullptr).GetCraftingPenTypeSettings();
}

// One shipped material as listed: "-" or 0 for a member the entry lacks.
struct MaterialRow {
    const char* nameKey;
    const char* name;
    const char* familyKey;
    const char* allowCut;
    const char* blade;
    int cutForce;
    int cutSpeed;
    const char* cutReverse;
    int matless;
    const char* allowDeboss;
    int debossForce;
    const char* allowEngrave;
    int engraveForce;
};

const MaterialRow kShippedMaterials[] = {
    {"custom-basic-blade", "Custom - Basic Blade", "custom-setting", "yes", "cut40", 100, 500, "-", 160, "yes", 800, "no", 0},
    {"custom-deep-cut-blade", "Custom - Deep Cut Blade", "custom-setting", "yes", "cut60", 100, 300, "-", 0, "yes", 800, "no", 0},
    {"custom-rotary-blade", "Custom - Rotary Blade", "custom-setting", "yes", "rotary", 800, 400, "-", 0, "no", 0, "no", 0},
    {"quilting-cotton", "Quilting Cotton", "fabric", "yes", "rotary", 980, 400, "-", 0, "no", 0, "no", 0},
    {"extra-light-fabrics", "Extra Light Fabrics", "fabric", "yes", "rotary", 840, 400, "-", 0, "no", 0, "no", 0},
    {"light-fabrics", "Light Fabrics", "fabric", "yes", "rotary", 920, 400, "-", 0, "yes", 800, "no", 0},
    {"medium-fabrics", "Medium Fabrics", "fabric", "yes", "rotary", 960, 400, "-", 0, "yes", 1000, "no", 0},
    {"heavy-fabrics", "Heavy Fabrics", "fabric", "yes", "rotary", 1020, 400, "-", 0, "yes", 1200, "no", 0},
    {"extra-heavy-fabrics", "Extra Heavy Fabrics", "fabric", "yes", "rotary", 1080, 400, "-", 0, "yes", 1200, "no", 0},
    {"heat-transfer-vinyl-glitter", "Heat Transfer Vinyl, Glitter", "vinyl", "yes", "cut40", 160, 500, "yes", 220, "no", 0, "no", 0},
    {"heat-transfer-vinyl", "Heat Transfer Vinyl", "vinyl", "yes", "cut40", 140, 500, "yes", 200, "no", 0, "no", 0},
    {"vinyl-glitter", "Vinyl, Glitter", "vinyl", "yes", "cut40", 180, 500, "-", 260, "no", 0, "no", 0},
    {"vinyl", "Vinyl", "vinyl", "yes", "cut40", 160, 500, "-", 220, "no", 0, "no", 0},
    {"cardstock-glitter", "Cardstock, Glitter", "paper", "yes", "cut40", 340, 500, "-", 0, "yes", 1000, "no", 0},
    {"copy-paper", "Copy Paper", "paper", "yes", "cut40", 160, 500, "-", 0, "yes", 800, "no", 0},
    {"freezer-paper", "Freezer Paper", "paper", "yes", "cut40", 160, 500, "-", 0, "yes", 800, "no", 0},
    {"heavy-cardstock110", "Heavy Cardstock,110 lb", "paper", "yes", "cut40", 460, 500, "-", 0, "yes", 1200, "no", 0},
    {"kraft-paper-30", "Kraft Paper, 30 lb (50 gsm)", "paper", "yes", "cut40", 400, 500, "-", 0, "yes", 800, "no", 0},
    {"light-cardstock-65", "Light Cardstock, 65 lb (175 gsm)", "paper", "yes", "cut40", 280, 500, "-", 0, "yes", 1000, "no", 0},
    {"medium-cardstock-80", "Medium Cardstock, 80 lb (220 gsm)", "paper", "yes", "cut40", 320, 500, "-", 0, "yes", 1000, "no", 0},
    {"parchment-paper", "Parchment Paper", "paper", "yes", "cut40", 140, 500, "-", 0, "yes", 800, "no", 0},
    {"printable-sticker-paper", "Printable Sticker Paper", "paper", "yes", "cut40", 160, 500, "-", 240, "no", 0, "no", 0},
    {"vellum", "Vellum", "paper", "yes", "cut40", 280, 500, "-", 0, "yes", 1000, "no", 0},
    {"foam", "Foam", "other", "yes", "cut60", 300, 300, "-", 0, "yes", 1000, "no", 0},
    {"magnetic-sheet", "Magnetic Sheet", "other", "yes", "cut60", 560, 300, "-", 0, "no", 0, "no", 0},
    {"acetate-sheets", "Acetate Sheets", "other", "yes", "cut40", 280, 500, "-", 0, "yes", 1200, "yes", 200},
    {"mylar4mil", "Mylar 4 mil", "other", "yes", "cut40", 360, 500, "-", 0, "yes", 1200, "yes", 200},
    {"mylar7mil", "Mylar 7 mil", "other", "yes", "cut40", 580, 500, "-", 0, "yes", 1200, "yes", 200},
    {"stencil-material", "Stencil Material", "other", "yes", "cut40", 540, 500, "-", 0, "yes", 1200, "no", 0},
    {"transparency-sheets", "Transparency Sheets", "other", "yes", "cut40", 260, 500, "-", 0, "yes", 1200, "no", 0},
    {"aluminum-2", "Aluminum, < 2 mm", "other", "no", "-", 0, 0, "-", 0, "no", 0, "yes", 200},
    {"brass-2", "Brass, < 2 mm", "other", "no", "-", 0, 0, "-", 0, "no", 0, "yes", 600},
    {"bronze-2", "Bronze, < 2 mm", "other", "no", "-", 0, 0, "-", 0, "no", 0, "yes", 200},
    {"copper-2", "Copper, < 2 mm", "other", "no", "-", 0, 0, "-", 0, "no", 0, "yes", 200},
    {"stainless-steel-2", "Stainless Steel, < 2 mm", "other", "no", "-", 0, 0, "-", 0, "no", 0, "yes", 600},
    {"sterling-silver-2", "Sterling Silver, < 2 mm", "other", "no", "-", 0, 0, "-", 0, "no", 0, "yes", 200},
    {"acrylic-2", "Acrylic, < 2 mm", "other", "no", "-", 0, 0, "-", 0, "no", 0, "yes", 600},
    {"leather-2", "Leather, < 2 mm", "other", "yes", "cut60", 500, 300, "-", 0, "yes", 1200, "no", 0},
};

QString Text(const char* listed) {
    return QLatin1String(listed) == QLatin1String("-") ? QString() : QString::fromUtf8(listed);
}

bool Yes(const QString& permission) { return permission == QLatin1String("yes"); }

} // namespace

TEST(CraftingMaterials, ShippedMaterialsReadBackFieldByField) {
    Shipped shipped;
    const auto materials = shipped.service.GetCraftingMaterialSettings();
    ASSERT_EQ(materials.size(), std::size(kShippedMaterials));
    const QString families[][2] = {{"custom-setting", "Custom Setting"}, {"fabric", "Fabric"}, {"vinyl", "Vinyl"},
                                   {"paper", "Paper"},                   {"other", "Other"}};
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const auto& m = materials[i];
        const auto& row = kShippedMaterials[i];
        SCOPED_TRACE(row.nameKey);
        EXPECT_EQ(m.NameKey, QString::fromLatin1(row.nameKey));
        EXPECT_EQ(m.NameEn, QString::fromUtf8(row.name));
        EXPECT_EQ(m.FamilyKey, QString::fromLatin1(row.familyKey));
        for (const auto& family : families) {
            if (family[0] == m.FamilyKey) {
                EXPECT_EQ(m.FamilyEn, family[1]);
            }
        }
        EXPECT_EQ(m.AllowCut, Text(row.allowCut));
        EXPECT_EQ(m.AllowDeboss, Text(row.allowDeboss));
        EXPECT_EQ(m.AllowEngrave, Text(row.allowEngrave));
        EXPECT_EQ(m.BladeKey, Text(row.blade));
        EXPECT_EQ(m.CutReverse, Text(row.cutReverse));
        EXPECT_TRUE(m.CutPasses.isNull());
        // Members an entry lacks keep their defaults: 100 for working forces and speeds.
        EXPECT_EQ(m.CutForce, row.cutForce ? row.cutForce : 100);
        EXPECT_EQ(m.CutSpeed, row.cutSpeed ? row.cutSpeed : 100);
        EXPECT_EQ(m.CutForceMatless, row.matless);
        EXPECT_EQ(m.DebossForce, row.debossForce ? row.debossForce : 100);
        EXPECT_EQ(m.EngraveForce, row.engraveForce ? row.engraveForce : 100);
        const bool cut = Yes(m.AllowCut), deboss = Yes(m.AllowDeboss), engrave = Yes(m.AllowEngrave);
        EXPECT_EQ(m.MinSpeed, cut ? 100 : 0);
        EXPECT_EQ(m.MaxSpeed, cut ? 500 : 0);
        EXPECT_EQ(m.MinForce, cut ? 100 : 0);
        EXPECT_EQ(m.MaxForce, cut ? 1400 : 0);
        EXPECT_EQ(m.DebossSpeed, deboss ? 500 : 100);
        EXPECT_EQ(m.DebossMinForce, deboss ? 100 : 0);
        EXPECT_EQ(m.DebossMaxForce, deboss ? 1400 : 0);
        EXPECT_EQ(m.DebossMinSpeed, deboss ? 100 : 0);
        EXPECT_EQ(m.DebossMaxSpeed, deboss ? 500 : 0);
        EXPECT_EQ(m.EngraveSpeed, engrave ? 250 : 100);
        EXPECT_EQ(m.EngraveMinForce, engrave ? 100 : 0);
        EXPECT_EQ(m.EngraveMaxForce, engrave ? 1000 : 0);
        const int defaultSpeeds[] = {500, 300, 400};
        EXPECT_EQ(m.DefaultSpeed, i < 3 ? defaultSpeeds[i] : 0);
    }
}

TEST(CraftingMaterials, ShippedPensReadBackAsListed) {
    Shipped shipped;
    const auto pens = shipped.service.GetCraftingPenTypeSettings();
    struct Row {
        const char* nameKey;
        const char* name;
        float width;
    };
    // Widths as listed, not as the names suggest.
    const Row rows[] = {{"marker-0.4", "Marker 0.4 mm", 0.4f}, {"marker-2.5", "Marker 2.5 mm", 1.f},
                        {"marker-3.5", "Marker 3.5 mm", 1.2f}, {"gel-pen", "Gel Pen", 0.6f},
                        {"fabric-pen", "Fabric Pen", 1.f}};
    ASSERT_EQ(pens.size(), std::size(rows));
    for (std::size_t i = 0; i < pens.size(); ++i) {
        SCOPED_TRACE(rows[i].nameKey);
        EXPECT_EQ(pens[i].NameKey, QString::fromLatin1(rows[i].nameKey));
        EXPECT_EQ(pens[i].NameEn, QString::fromLatin1(rows[i].name));
        EXPECT_FLOAT_EQ(pens[i].Width, rows[i].width);
        EXPECT_EQ(pens[i].Force, 500);
        EXPECT_EQ(pens[i].Speed, 500);
        EXPECT_EQ(pens[i].MinForce, 100);
        EXPECT_EQ(pens[i].MaxForce, 1400);
        EXPECT_EQ(pens[i].MinSpeed, 100);
        EXPECT_EQ(pens[i].MaxSpeed, 500);
    }
}

TEST(CraftingMaterials, AbsentMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    const auto materials = MaterialsFrom(R"([{"name-key": "x", "min-force": 7, "colour": [1, 2], "blade-key": null},
                                             {}])");
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].MinForce, 7);
    EXPECT_TRUE(materials[0].BladeKey.isNull());
    const auto& empty = materials[1];
    for (int value : {empty.CutForce, empty.CutSpeed, empty.DebossForce, empty.DebossSpeed, empty.EngraveForce,
                      empty.EngraveSpeed})
        EXPECT_EQ(value, 100);
    for (int value : {empty.DefaultSpeed, empty.MinSpeed, empty.MaxSpeed, empty.MinForce, empty.MaxForce,
                      empty.DebossMinForce, empty.DebossMaxForce, empty.DebossMinSpeed, empty.DebossMaxSpeed,
                      empty.EngraveMinForce, empty.EngraveMaxForce, empty.CutForceMatless})
        EXPECT_EQ(value, 0);
    for (const QString* text : {&empty.NameKey, &empty.NameEn, &empty.FamilyKey, &empty.BladeKey, &empty.AllowCut,
                                &empty.CutReverse})
        EXPECT_TRUE(text->isNull());

    const auto pens = PensFrom(R"([{"name-key": "p", "width-mm": 2}])");
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_FLOAT_EQ(pens[0].Width, 2.f);
    EXPECT_EQ(pens[0].Force, 0);
    EXPECT_EQ(pens[0].MaxSpeed, 0);
}

TEST(CraftingMaterials, UnreadableValuesGiveEmptyLists) {
    // Each value is served as both catalogues; a member only one reader knows
    // breaks only that reader.
    struct Case {
        const char* what;
        const char* json;
        bool breaksMaterials;
        bool breaksPens;
    };
    const Case cases[] = {
        {"nothing", "", true, true},
        {"blank", "  \n", true, true},
        {"null", "null", true, true},
        {"malformed", R"([{"name-key": "vinyl", )", true, true},
        {"an object, not an array", R"({"name-key": "vinyl"})", true, true},
        {"an entry that is not an object", R"([{"name-key": "vinyl"}, 3])", true, true},
        {"a null entry", R"([{"name-key": "vinyl"}, null])", true, true},
        {"a number where text belongs", R"([{"name-key": 5}])", true, true},
        {"text where a number belongs", R"([{"cut-force": "160"}])", true, false},
        {"a fraction where a whole number belongs", R"([{"cut-force": 160.5}])", true, false},
        {"a number too large", R"([{"cut-force": 4294967296}])", true, false},
        {"a negative number too large", R"([{"force": -4294967296}])", false, true},
        {"null where a number belongs", R"([{"speed": null}])", false, true},
        {"text where the width belongs", R"([{"width-mm": "1"}])", false, true},
        {"a readable entry", R"([{"name-key": "vinyl", "cut-force": -5, "width-mm": 1.5, "force": 2}])", false, false},
    };
    for (const auto& c : cases) {
        const QString json = QString::fromUtf8(c.json);
        EXPECT_EQ(MaterialsFrom(json).empty(), c.breaksMaterials) << c.what;
        EXPECT_EQ(PensFrom(json).empty(), c.breaksPens) << c.what;
    }
    // No configuration service at all.
    EXPECT_TRUE(CraftingMaterialsService(nullptr, nullptr).GetCraftingMaterialSettings().empty());
}

TEST(CraftingMaterials, TextKeysAreDerivedFromTheEntryKeys) {
    using namespace editor::CatalogueTexts;
    EXPECT_EQ(MaterialNameKey("custom-basic-blade"), "crafting_material_custom_basic_blade");
    EXPECT_EQ(MaterialNameKey("heavy-cardstock110"), "crafting_material_heavy_cardstock110");
    EXPECT_EQ(MaterialFamilyKey("custom-setting"), "crafting_material_family_custom_setting");
    // Pens also lose their dots; materials keep them.
    EXPECT_EQ(PenNameKey("marker-0.4"), "crafting_pen_types_marker_0_4");
    EXPECT_EQ(MaterialNameKey("a.b-c"), "crafting_material_a.b_c");
}

TEST(CraftingMaterials, NamesFollowTheUserLanguage) {
    Shipped shipped;
    const auto find = [](const auto& entries, const char* key) {
        for (const auto& entry : entries) {
            if (entry.NameKey == QLatin1String(key))
                return entry;
        }
        ADD_FAILURE() << key;
        return entries.front();
    };
    struct Case {
        const char* locale;
        const char* vinyl;
        const char* paperFamily;
        const char* marker;
    };
    // Four shipped materials have development texts only; every language shows those.
    const Case cases[] = {{"en_US", "Vinyl", "Paper", "Marker 0.4 mm"}, {"fr_FR", "Vinyle", "Papier", "Marqueur 0,4 mm"}};
    for (const auto& c : cases) {
        LocaleScope locale(c.locale);
        const auto materials = shipped.service.GetCraftingMaterialSettings();
        const auto pens = shipped.service.GetCraftingPenTypeSettings();
        EXPECT_EQ(find(materials, "vinyl").Name(), QString::fromUtf8(c.vinyl)) << c.locale;
        EXPECT_EQ(find(materials, "copy-paper").Family(), QString::fromUtf8(c.paperFamily)) << c.locale;
        EXPECT_EQ(find(pens, "marker-0.4").Name(), QString::fromUtf8(c.marker)) << c.locale;
        EXPECT_EQ(find(materials, "foam").Name(), "Foam") << c.locale;
        EXPECT_EQ(find(materials, "mylar4mil").Name(), "Mylar 4 mil") << c.locale;
        for (const auto& m : materials) {
            EXPECT_FALSE(m.Name().startsWith("crafting_")) << m.NameKey.toStdString();
            EXPECT_FALSE(m.Family().startsWith("crafting_")) << m.NameKey.toStdString();
        }
    }
}

TEST(CraftingMaterials, NamesWithoutKeysOrLocalisation) {
    const auto materials = MaterialsFrom(R"([{"name-key": "vinyl", "family-key": "paper"},
                                             {"name": "Felt", "family": "Fabric"},
                                             {"name": null}])");
    ASSERT_EQ(materials.size(), 3u);
    // Without a localisation service a name is its text key.
    EXPECT_EQ(materials[0].Name(), "crafting_material_vinyl");
    EXPECT_EQ(materials[0].Family(), "crafting_material_family_paper");
    // Without a key, the English member; without that, an empty text.
    EXPECT_EQ(materials[1].Name(), "Felt");
    EXPECT_EQ(materials[1].Family(), "Fabric");
    EXPECT_TRUE(materials[2].Name().isEmpty());
    EXPECT_FALSE(materials[2].Name().isNull());
    const auto pens = PensFrom(R"([{"name-key": "gel-pen"}, {"name": "Brush"}])");
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(pens[0].Name(), "crafting_pen_types_gel_pen");
    EXPECT_EQ(pens[1].Name(), "Brush");
}

TEST(CraftingMaterials, MatsAsDefined) {
    const shell::RemoteConfigStatic config;
    const shell::I18n i18n(config, nullptr);
    LocaleScope locale("en_US");
    struct Row {
        const char* key;
        float height;
        float width;
        const char* image;
        char16_t icon;
        const char* text;
    };
    const Row rows[] = {
        {"12-inch-by-12-inch", 304.8f, 304.8f, "Mat_12x12", 0xEA18, "12\" x 12\""},
        {"24-inch-by-12-inch-portrait", 609.6f, 304.8f, "Mat_24x12_Pt", 0xEA1A, "24\" x 12\" Portrait"},
        {"24-inch-by-12-inch-landscape", 304.8f, 609.6f, "Mat_24x12_Ls", 0xEA19, "12\" x 24\" Landscape"},
        {"24-inch-by-24", 609.6f, 609.6f, "Mat_24x24", 0xEA1B, "24\" x 24\""},
        {"no-cutting-mat", -1.f, -1.f, "", 0xE90E, "No cutting mat"},
    };
    const auto definitions = CraftingMatItem::Definitions();
    ASSERT_EQ(definitions.size(), std::size(rows));
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const CraftingMatItem mat = CraftingMatItem::FromDefinition(definitions[i], &i18n);
        SCOPED_TRACE(rows[i].key);
        EXPECT_EQ(mat.Key(), QString::fromLatin1(rows[i].key));
        EXPECT_EQ(mat.HeightInMm(), rows[i].height);
        EXPECT_EQ(mat.WidthInMm(), rows[i].width);
        EXPECT_EQ(mat.MatImage(), QString::fromLatin1(rows[i].image));
        EXPECT_EQ(mat.MatIcon(), QString(QChar(rows[i].icon)));
        EXPECT_EQ(mat.Text(), QString::fromUtf8(rows[i].text));
        EXPECT_EQ(CraftingMatItem::FindDefinition(mat.Key()), &definitions[i]);
    }
    EXPECT_EQ(CraftingMatItem::FindDefinition("24-inch-by-24-inch"), nullptr);
}

TEST(CraftingMaterials, MatItemAnnouncesChangedValuesOnly) {
    CraftingMatItem mat("12-inch-by-12-inch", 304.8f, 304.8f, "a", "Mat_12x12", "12");
    std::vector<std::string> raised;
    mat.Subscribe([&](std::string_view name) { raised.emplace_back(name); });
    mat.SetMatIcon("a");
    mat.SetMatIcon("b");
    mat.SetText("12");
    mat.SetText("twelve");
    mat.SetMatImage("Mat_12x12");
    mat.SetMatImage("other");
    mat.SetKey("k");
    mat.SetWidthInMm(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"MatIcon", "Text", "MatImage"}));
    // A copy travels without the listeners.
    CraftingMatItem copy = mat;
    copy.SetText("copy");
    EXPECT_EQ(raised.size(), 3u);
}

TEST(CraftingMaterials, NewSettingsCarryTheirDefaults) {
    const CraftingMaterialColorSettings settings("a4-portrait");
    EXPECT_EQ(settings.CraftingMat, "12-inch-by-12-inch");
    EXPECT_EQ(settings.MaterialSize, "a4-portrait");
    EXPECT_TRUE(settings.MaterialKey.isNull());
    EXPECT_EQ(settings.MaterialSizeWidthInMm, 0.f);
    EXPECT_EQ(settings.MaterialSizeHeightInMm, 0.f);
    EXPECT_EQ(settings.ArrangeCutPieces, -1);
    EXPECT_FALSE(settings.ArrangeManually);
    EXPECT_TRUE(settings.QuickWeld);
    EXPECT_FALSE(settings.FlipForReverseCutting);
    EXPECT_TRUE(settings.CraftingMatIcon.isNull());
    EXPECT_TRUE(settings.CraftingMatImg.isNull());
    // It travels in navigation parameters.
    const QVariant carried = QVariant::fromValue(settings);
    EXPECT_EQ(carried.value<CraftingMaterialColorSettings>().MaterialSize, "a4-portrait");
}

TEST(CraftingMaterials, MaterialFitsOnMatOrMachine) {
    const auto mat = [](const char* key) {
        return CraftingMatItem::FromDefinition(*CraftingMatItem::FindDefinition(QString::fromLatin1(key)), nullptr);
    };
    const CraftingMatItem noMat = mat("no-cutting-mat"), m12 = mat("12-inch-by-12-inch"),
                          portrait = mat("24-inch-by-12-inch-portrait"), landscape = mat("24-inch-by-12-inch-landscape"),
                          m24 = mat("24-inch-by-24");
    const float past12 = std::nextafter(304.8f, 1000.f), past24 = std::nextafter(609.6f, 1000.f);
    struct Case {
        const CraftingMatItem* mat;
        float width;
        float height;
        Size machine;
        bool fits;
    };
    const Size all[] = {Size::unknown, Size::_12inch, Size::_24inch, Size::_c16inch};
    std::vector<Case> cases;
    // Without a mat only the width counts: up to 12 inches everywhere, up to 24 on a 24-inch machine.
    for (const CraftingMatItem* none : {static_cast<const CraftingMatItem*>(nullptr), &noMat}) {
        for (Size machine : all) {
            const bool wide = machine == Size::_24inch;
            cases.push_back({none, 200, 5000, machine, true});
            cases.push_back({none, 304.8f, 100, machine, true});
            cases.push_back({none, past12, 100, machine, wide});
            cases.push_back({none, 400, 100, machine, wide});
            cases.push_back({none, 609.6f, 100, machine, wide});
            cases.push_back({none, past24, 100, machine, false});
            cases.push_back({none, 610, 100, machine, false});
        }
    }
    // With a mat, width and height within the mat's; the machine does not count.
    for (Size machine : all) {
        cases.push_back({&m12, 304.8f, 304.8f, machine, true});
        cases.push_back({&m12, past12, 304.8f, machine, false});
        cases.push_back({&m12, 304.8f, past12, machine, false});
        cases.push_back({&portrait, 304.8f, 609.6f, machine, true});
        cases.push_back({&portrait, past12, 100, machine, false});
        cases.push_back({&portrait, 100, past24, machine, false});
        cases.push_back({&landscape, 609.6f, 304.8f, machine, true});
        cases.push_back({&landscape, 100, past12, machine, false});
        cases.push_back({&landscape, past24, 100, machine, false});
        cases.push_back({&m24, 609.6f, 609.6f, machine, true});
        cases.push_back({&m24, past24, 609.6f, machine, false});
        cases.push_back({&m24, 609.6f, past24, machine, false});
    }
    for (const auto& c : cases) {
        CraftingMaterialColorSettings settings("custom");
        settings.MaterialSizeWidthInMm = c.width;
        settings.MaterialSizeHeightInMm = c.height;
        EXPECT_EQ(settings.MaterialFitsInCraftingMat(c.mat, c.machine), c.fits)
            << (c.mat ? c.mat->Key().toStdString() : "null") << " " << c.width << " x " << c.height << " on "
            << static_cast<int>(c.machine);
    }
}
