// The machine, hoop and filter catalogues on the embedded resources and on
// small catalogue texts in a folder of fallback files.
#include "WaitTask.h"

#include "shell/config/RemoteConfigStatic.h"
#include "shell/embroidery/FilterService.h"
#include "shell/embroidery/HoopService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using shell::Hoop;
using shell::HoopService;
using testing_support::Wait;

// A remote configuration whose values are the given catalogue texts.
class CatalogueFolder {
public:
    explicit CatalogueFolder(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [key, text] : values) {
            QFile file(QDir(m_dir.path()).filePath(QStringLiteral("Stitchwork.Resources.RemoteConfigFallback.%1.JSON")
                                                       .arg(QLatin1String(key))));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        m_config = std::make_shared<shell::RemoteConfigStatic>(m_dir.path());
    }
    HoopService Service() const { return HoopService(m_config); }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<shell::RemoteConfigStatic> m_config;
};

QStringList SizesOf(const std::optional<std::vector<Hoop>>& hoops) {
    QStringList sizes;
    if (hoops) {
        for (const Hoop& hoop : *hoops)
            sizes << hoop.Size();
    }
    return sizes;
}

std::optional<std::vector<Hoop>> HoopsOf(HoopService service, const QString& productId) {
    return Wait(service.GetHoopsAsync(productId));
}

constexpr const char* kTwoBrands = R"([
  {"product-identifier": "A1", "product-name": "One", "hoop-list": "rb_hoops",
   "supported-hoop-identifiers": ["0", "1", "2", "3", "4", "5", "6", "9"]},
  {"product-identifier": "B1", "product-name": "Two", "hoop-list": "brandel_hoops",
   "supported-hoop-identifiers": ["0", "1", "2", "3"]},
  {"product-identifier": "A1", "product-name": "Shadowed", "hoop-list": "brandel_hoops",
   "supported-hoop-identifiers": ["0"]},
  {"product-identifier": "C1", "hoop-list": "rb_hoops", "supported-hoop-identifiers": ["01", "7"]}
])";

// Largest first: height decides before width; a supported hoop the list lacks
// ("9") is ignored, unsupported, unavailable and unmarked hoops are left out.
constexpr const char* kLargeHoops = R"([
  {"identifier": "0", "hoop-type": "SP_HOOP_TYPE_260X260", "name": "h0", "is-available": true},
  {"identifier": "1", "hoop-type": "SP_HOOP_TYPE_360X200", "name": "h1", "is-available": true},
  {"identifier": "2", "hoop-type": "SP_HOOP_TYPE_460X450", "name": "h2", "is-available": true},
  {"identifier": "3", "hoop-type": "SP_HOOP_TYPE_360X350", "name": "h3", "is-available": true},
  {"identifier": "4", "hoop-type": "SP_HOOP_TYPE_465X260", "name": "h4", "IS-AVAILABLE": true},
  {"identifier": "5", "hoop-type": "SP_HOOP_TYPE_360X260", "name": "h5", "is-available": true},
  {"identifier": "6", "hoop-type": "SP_HOOP_TYPE_500X500", "name": "h6", "is-available": false},
  {"identifier": "7", "hoop-type": "SP_HOOP_TYPE_600X600", "name": "h7"},
  {"identifier": "1", "hoop-type": "SP_HOOP_TYPE_100X100", "name": "again", "is-available": true},
  {"identifier": "8", "hoop-type": "SP_HOOP_TYPE_10X10", "name": "unsupported", "is-available": true}
])";

// Smallest first, equal sizes in list order; a size name wins over the type code.
constexpr const char* kSmallHoops = R"([
  {"identifier": "3", "hoop-type": "BR_HOOP_TYPE_150X150T", "name": "b3", "is-available": true},
  {"identifier": "0", "hoop-type": "BR_HOOP_TYPE_150X150", "name": "b0", "is-available": true},
  {"identifier": "1", "hoop-type": "BR_HOOP_TYPE_120X120", "name": "b1", "is-available": true},
  {"identifier": "2", "hoop-type": "SP_HOOP_TYPE_100X150F_CLAMP", "size-name": "80x80", "name": "b2",
   "is-available": true}
])";

TEST(EmbroideryCatalogues, MachinesAndHoopsFromSmallCatalogues) {
    const CatalogueFolder folder{{"machines", kTwoBrands}, {"rb_hoops", kLargeHoops}, {"brandel_hoops", kSmallHoops}};
    const auto machines = Wait(folder.Service().GetMachinesAsync());
    ASSERT_TRUE(machines);
    ASSERT_EQ(machines->size(), 4u);
    EXPECT_EQ((*machines)[1].ProductName, "Two");
    EXPECT_TRUE((*machines)[3].ProductName.isNull());

    struct Case {
        const char* productId;
        QStringList sizes;
    };
    const Case cases[] = {
        // Largest first, height before width, "again" included under its repeated identifier.
        {"A1", {"465x260", "460x450", "360x350", "360x260", "360x200", "260x260", "100x100"}},
        // Smallest first, stable for equal sizes, the size name preferred.
        {"B1", {"80x80", "120x120", "150x150T", "150x150"}},
        // Identifiers compared as text: "01" is not "1"; an unmarked hoop is not available.
        {"C1", {}},
        // Unknown and absent product identifiers, and case matters.
        {"Z9", {}},
        {"a1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        const auto hoops = HoopsOf(folder.Service(), QString::fromLatin1(c.productId));
        ASSERT_TRUE(hoops);
        EXPECT_EQ(SizesOf(hoops), c.sizes);
    }
    EXPECT_EQ(SizesOf(HoopsOf(folder.Service(), QString())), QStringList());
}

TEST(EmbroideryCatalogues, EmptyOrAbsentMachinesGiveNoHoops) {
    for (const bool absent : {false, true}) {
        SCOPED_TRACE(absent ? "absent" : "empty");
        const auto folder = absent ? std::make_unique<CatalogueFolder>(
                                         std::initializer_list<std::pair<const char*, const char*>>{{"rb_hoops", kLargeHoops}})
                                   : std::make_unique<CatalogueFolder>(std::initializer_list<std::pair<const char*, const char*>>{
                                         {"machines", ""}, {"rb_hoops", kLargeHoops}});
        const auto list = Wait(folder->Service().GetMachinesAsync());
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->empty());
        const auto hoops = HoopsOf(folder->Service(), QStringLiteral("A1"));
        ASSERT_TRUE(hoops);
        EXPECT_TRUE(hoops->empty());
    }
}

TEST(EmbroideryCatalogues, UnreadableCataloguesFailAndAnUnreadableHoopIsSkipped) {
    struct Case {
        const char* name;
        const char* machines;
        const char* hoops;
        std::optional<QStringList> sizes; // none: the call fails
    };
    const char* one = R"([{"product-identifier": "A1", "hoop-list": "rb_hoops", "supported-hoop-identifiers": ["0", "1", "2"]}])";
    const Case cases[] = {
        {"machines not JSON", "[{", kLargeHoops, std::nullopt},
        {"machines JSON null", "null", kLargeHoops, std::nullopt},
        {"hoops JSON null", one, "null", std::nullopt},
        {"a millimetre figure that is text", one,
         R"([{"identifier": "0", "hoop-type": "SP_HOOP_TYPE_1X1", "heightInMillimeter": "tall", "is-available": true}])",
         std::nullopt},
        {"no hoop list named", R"([{"product-identifier": "A1", "supported-hoop-identifiers": ["0"]}])", kLargeHoops,
         std::nullopt},
        {"no supported identifiers", R"([{"product-identifier": "A1", "hoop-list": "rb_hoops"}])", kLargeHoops,
         std::nullopt},
        {"no supported identifiers, empty list", R"([{"product-identifier": "A1", "hoop-list": "rb_hoops"}])", "[]",
         QStringList()},
        // A circular code, a code with one number and an empty size name: each left out, the rest listed.
        {"records without a readable size", one,
         R"([{"identifier": "0", "hoop-type": "SP_HOOP_TYPE_D100", "is-available": true},
             {"identifier": "1", "hoop-type": "SP_HOOP_TYPE_180X100E", "is-available": true},
             {"identifier": "2", "hoop-type": "SP_HOOP_TYPE_90X90", "size-name": "", "is-available": true}])",
         QStringList{"180x100E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogueFolder folder{{"machines", c.machines}, {"rb_hoops", c.hoops}};
        const auto hoops = HoopsOf(folder.Service(), QStringLiteral("A1"));
        ASSERT_EQ(hoops.has_value(), c.sizes.has_value());
        if (c.sizes) {
            EXPECT_EQ(SizesOf(hoops), *c.sizes);
        }
    }
}

TEST(EmbroideryCatalogues, SizeTextAndSortKeys) {
    struct Case {
        const char* type;
        const char* sizeName; // null: absent
        const char* size;
        std::optional<int> height;
        std::optional<int> width;
    };
    const Case cases[] = {
        {"SP_HOOP_TYPE_360X200", nullptr, "360x200", 360, 200},
        {"SP_HOOP_TYPE_170X100E", nullptr, "170x100E", 170, 100},
        {"SP_HOOP_TYPE_180X100E", nullptr, "180x100E", 180, 100},
        {"SP_HOOP_TYPE_D100", nullptr, "D100", 100, std::nullopt},
        {"SP_HOOP_TYPE_100X150F_CLAMP", "100x150", "100x150", 100, 150},
        {"SP_HOOP_TYPE_100X150F_CLAMP", "", "", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Hoop hoop;
        hoop.HoopType = QString::fromLatin1(c.type);
        if (c.sizeName)
            hoop.SizeName = QString::fromLatin1(c.sizeName);
        EXPECT_EQ(hoop.Size(), QString::fromLatin1(c.size));
        EXPECT_EQ(hoop.Height(), c.height);
        EXPECT_EQ(hoop.Width(), c.width);
    }
}

TEST(EmbroideryCatalogues, EmbeddedCataloguesListEveryMachinesHoops) {
    HoopService service(std::make_shared<shell::RemoteConfigStatic>());
    const auto machines = Wait(service.GetMachinesAsync());
    ASSERT_TRUE(machines);
    ASSERT_EQ(machines->size(), 8u);
    int largestFirst = 0;
    for (const shell::Machine& machine : *machines) {
        SCOPED_TRACE(machine.ProductIdentifier.toStdString());
        const auto hoops = Wait(HoopService(service).GetHoopsAsync(machine.ProductIdentifier));
        ASSERT_TRUE(hoops);
        ASSERT_FALSE(hoops->empty());
        EXPECT_LE(hoops->size(), machine.SupportedHoopIdentifiers.size());
        const bool descending = machine.HoopList == "rb_hoops";
        largestFirst += descending;
        for (size_t i = 1; i < hoops->size(); ++i) {
            const auto before = std::pair(*(*hoops)[i - 1].Height(), *(*hoops)[i - 1].Width());
            const auto after = std::pair(*(*hoops)[i].Height(), *(*hoops)[i].Width());
            EXPECT_TRUE(descending ? before >= after : before <= after) << (*hoops)[i].Size().toStdString();
        }
        for (const Hoop& hoop : *hoops)
            EXPECT_TRUE(hoop.IsAvailable);
    }
    EXPECT_EQ(largestFirst, 6);
    EXPECT_EQ(SizesOf(Wait(HoopService(service).GetHoopsAsync(QStringLiteral("EM-880")))),
              (QStringList{"465x260", "460x450", "400x260", "360x350", "360x260", "360x200", "300x300", "260x260",
                           "200x200", "180x130"}));
    EXPECT_EQ(SizesOf(Wait(HoopService(service).GetHoopsAsync(QStringLiteral("BR-200")))),
              (QStringList{"50x50", "80x80", "100x100", "120x120", "150x150", "150x150T", "200x200"}));
}

TEST(EmbroideryCatalogues, SixPresetsInFileOrder) {
    const auto filters = Wait(shell::FilterService().GetFiltersAsync());
    ASSERT_TRUE(filters);
    struct Row {
        const char* name;
        const char* inches;
        const char* kind;
        size_t steps;
        unsigned longestSide;
        const char* trace;
    };
    const Row rows[] = {
        {"Scatter 80mm x 80mm", "Scatter 3\" x 3\"", "Stitch", 1, 78, nullptr},
        {"Scatter 150mm x 150mm", "Scatter 6\" x 6\"", "Stitch", 1, 148, nullptr},
        {"Satin 80mm x 80mm", "Satin 3\" x 3\"", "Trace", 2, 78, "satin"},
        {"Satin 150mm x 150mm", "Satin 6\" x 6\"", "Trace", 2, 148, "satin"},
        {"Line Art 80mm x 80mm", "Line Art 3\" x 3\"", "Trace", 2, 78, "double"},
        {"Line Art 150mm x 150mm", "Line Art 6\" x 6\"", "Trace", 2, 148, "quad"},
    };
    ASSERT_EQ(filters->size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const shell::Filter& f = (*filters)[i];
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(f.Name, row.name);
        EXPECT_EQ(f.NameInches, row.inches);
        EXPECT_EQ(f.FilterImage, row.kind);
        EXPECT_EQ(f.Algorithm.AlgorithmType, row.kind);
        EXPECT_EQ(f.Algorithm.Parameters.LongestSideInMm, row.longestSide);
        EXPECT_EQ(f.Algorithm.Parameters.TraceType, row.trace ? std::optional<QString>(row.trace) : std::nullopt);
        ASSERT_EQ(f.Preprocessing.size(), row.steps);
        EXPECT_EQ(f.Preprocessing[0].Function, shell::Function::Blur);
        EXPECT_EQ(f.Preprocessing[0].Parameters.Size, 2.0f);
        if (row.steps == 2) {
            EXPECT_EQ(f.Preprocessing[1].Function, shell::Function::Erode);
            EXPECT_EQ(f.Preprocessing[1].Parameters.Thickness, 3);
        }
    }
    const auto& scatter = (*filters)[0].Algorithm.Parameters;
    EXPECT_EQ(scatter.Density, std::uint8_t(2));
    EXPECT_FALSE(scatter.RunLengthInMm);
    const auto& satin = (*filters)[2].Algorithm.Parameters;
    EXPECT_EQ(satin.BorderWidthInMm, 2);
    EXPECT_EQ(satin.BorderDensity, std::uint8_t(5));
    EXPECT_EQ((*filters)[4].Algorithm.Parameters.RunLengthInMm, 2.0f);
    EXPECT_EQ((*filters)[5].Algorithm.Parameters.RunLengthInMm, 2.5f);
}

TEST(EmbroideryCatalogues, PresetTextsThatDoNotRead) {
    struct Case {
        const char* name;
        const char* text;
        bool reads;
    };
    const Case cases[] = {
        {"function by number and in capitals", R"([{"preprocessing": [{"function": 2}, {"function": "THRESHOLD"}]}])",
         true},
        {"unknown function", R"([{"preprocessing": [{"function": "sharpen"}]}])", false},
        {"density beyond a byte", R"([{"algorithm": {"parameters": {"density": 300}}}])", false},
        {"null optional", R"([{"algorithm": {"parameters": {"density": null, "trace_type": null}}}])", true},
        {"not a list", R"({"name": "x"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shell::FilterService::ParseFilters(c.text).has_value(), c.reads);
    }
    const auto functions = shell::FilterService::ParseFilters(cases[0].text);
    ASSERT_TRUE(functions);
    EXPECT_EQ((*functions)[0].Preprocessing[0].Function, shell::Function::Invert);
    EXPECT_EQ((*functions)[0].Preprocessing[1].Function, shell::Function::Threshold);

    QTemporaryDir dir;
    EXPECT_FALSE(Wait(shell::FilterService(dir.filePath("missing.json")).GetFiltersAsync()));
}

} // namespace
