// The value converters: every rule as a table over values of the right kind,
// of other kinds and absent; numbers in two cultures and both float widths;
// the image-name and resource-ending rules; and the same rules reached from
// QML through the Converters singleton, with JavaScript values and an image
// drawn through the embedded provider.
#include "ControlFixture.h"
#include "LocaleScope.h"

#include "controls/converters/BoolConverters.h"
#include "controls/converters/IconConverters.h"
#include "controls/converters/ImageNameToImageSourceConverter.h"
#include "controls/converters/NumberConverters.h"
#include "controls/converters/SelectionConverters.h"
#include "document/CraftingEnumerations.h"
#include "document/MultiplyProperties.h"
#include "shell/ui/CraftingPathTypeItem.h"
#include "shell/ui/UiEnumerations.h"

#include <QDateTime>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

using namespace controls;
using namespace shell::ui;
using document::CraftingElementType;
using document::CraftingPathType;
using testing_support::ControlFixture;
using testing_support::LocaleScope;

namespace {

template <class T>
QVariant V(T value) {
    return QVariant::fromValue(value);
}

// Same kind and same value: "unchanged" means the very value came back.
void ExpectSame(const QVariant& actual, const QVariant& expected, const char* what) {
    EXPECT_EQ(actual.metaType(), expected.metaType()) << what;
    EXPECT_EQ(actual, expected) << what;
}

struct BoolRow {
    const char* what;
    bool actual, expected;
};

void Check(std::initializer_list<BoolRow> rows) {
    for (const BoolRow& row : rows) EXPECT_EQ(row.actual, row.expected) << row.what;
}

} // namespace

TEST(Converters, NegationAndEmptiness) {
    const IsNotConverter isNot;
    ExpectSame(isNot.Convert(true), false, "true");
    ExpectSame(isNot.Convert(false), true, "false");
    ExpectSame(isNot.Convert(QStringLiteral("yes")), QStringLiteral("yes"), "a text passes");
    ExpectSame(isNot.Convert(0), 0, "a number passes");
    ExpectSame(isNot.Convert({}), {}, "nothing passes");

    QStandardItemModel emptyModel, oneRow;
    oneRow.appendRow(new QStandardItem(QStringLiteral("row")));
    struct Row {
        const char* what;
        QVariant value;
        bool notEmpty;
    };
    const Row rows[] = {
        {"absent", {}, false},
        {"null pointer", V<QObject*>(nullptr), false},
        {"empty text", QString(), false},
        {"text", QStringLiteral("a"), true},
        {"empty list", QVariantList{}, false},
        {"list of one", QVariantList{1}, true},
        {"string list of one", QStringList{QStringLiteral("a")}, true},
        {"empty map", QVariantMap{}, false},
        {"empty bytes", QByteArray(), false},
        {"empty item model", V<QObject*>(&emptyModel), false},
        {"item model with a row", V<QObject*>(&oneRow), true},
        {"the number 0", 0, true},
        {"false", false, true},
        {"a date", QDateTime(), true},
    };
    const IsNotNullOrEmptyConverter notEmpty;
    const IsNullOrEmptyConverter empty;
    for (const Row& row : rows) {
        EXPECT_EQ(notEmpty.Convert(row.value), row.notEmpty) << row.what;
        EXPECT_EQ(empty.Convert(row.value), !row.notEmpty) << row.what;
    }
    EXPECT_FALSE(notEmpty.ConvertBack(true).isValid());
    EXPECT_FALSE(empty.ConvertBack(false).isValid());
}

TEST(Converters, LengthsInTwoCulturesAndBothFloatWidths) {
    const DoubleToMetricConverter metric;
    const DoubleToImperialConverter imperial;
    struct Row {
        const char* culture;
        QVariant mm;
        QString metric, imperial;
    };
    const Row rows[] = {
        {"en_US", 12.345, "12.3 mm", "0.486\""},
        {"en_US", 1234.56, "1,234.6 mm", "48.605\""},
        {"en_US", 25.4, "25.4 mm", "1.000\""},
        {"en_US", V(25.4f), "25.4 mm", "1.000\""},
        {"en_US", V(12.35f), "12.4 mm", "0.486\""}, // the single's exact value is above the half
        {"en_US", -2540.0, "-2,540.0 mm", "-100.000\""},
        {"de_DE", 1234.56, "1.234,6 mm", "48,605\""},
        {"de_DE", V(25.4f), "25,4 mm", "1,000\""},
    };
    for (const Row& row : rows) {
        const LocaleScope culture(row.culture);
        const std::string what = std::string(row.culture) + " " + row.mm.toString().toStdString();
        ExpectSame(metric.Convert(row.mm), row.metric, what.c_str());
        ExpectSame(imperial.Convert(row.mm), row.imperial, what.c_str());
    }
    // Other kinds pass unchanged: an integer, a text, nothing.
    for (const QVariant& other : {QVariant(25), QVariant(QStringLiteral("25.4")), QVariant()}) {
        ExpectSame(metric.Convert(other), other, "metric passes");
        ExpectSame(imperial.Convert(other), other, "imperial passes");
    }
}

TEST(Converters, PercentageBack) {
    const PercentageToDoubleConverter percentage;
    struct Row {
        const char* culture;
        QVariant value, expected;
    };
    const Row rows[] = {
        {"en_US", QStringLiteral("150%"), 150.0},
        {"en_US", QStringLiteral("42"), 42.0},
        {"en_US", QStringLiteral(" 12.5 "), 12.5},
        {"en_US", QStringLiteral("1,250%"), 1250.0},
        {"de_DE", QStringLiteral("12,5%"), 12.5},
        // Neither whole nor without its last character: back unchanged.
        {"en_US", QString(), QString()},
        {"en_US", QStringLiteral("%"), QStringLiteral("%")},
        {"en_US", QStringLiteral("abc"), QStringLiteral("abc")},
        {"en_US", QStringLiteral("nan%"), QStringLiteral("nan%")},
        // Not a text: unchanged.
        {"en_US", 0.5, 0.5},
        {"en_US", QVariant(), QVariant()},
    };
    for (const Row& row : rows) {
        const LocaleScope culture(row.culture);
        ExpectSame(percentage.ConvertBack(row.value), row.expected, row.value.toString().toUtf8().constData());
    }
    ExpectSame(percentage.Convert(QStringLiteral("150%")), QStringLiteral("150%"), "forward passes");
}

TEST(Converters, IntegersAndEquality) {
    const IntToBoolConverter intToBool;
    const EqualsConverter equals;
    QObject object, other;
    Check({
        {"int 1 = int 1", intToBool.Convert(1, 1), true},
        {"int 0 != int 1", intToBool.Convert(0, 1), false},
        {"parameter as text", intToBool.Convert(1, QStringLiteral("1")), false},
        {"value as text", intToBool.Convert(QStringLiteral("1"), 1), false},
        {"64-bit value", intToBool.Convert(qint64(1), 1), false},
        {"double value", intToBool.Convert(1.0, 1), false},
        {"absent", intToBool.Convert({}, 0), false},

        {"equal texts", equals.Convert(QStringLiteral("mm"), QStringLiteral("mm")), true},
        {"texts differ in case", equals.Convert(QStringLiteral("mm"), QStringLiteral("MM")), false},
        {"int and double of one value", equals.Convert(2, 2.0), true},
        {"int and text of one value", equals.Convert(2, QStringLiteral("2")), false},
        {"same enumeration value", equals.Convert(V(CraftingPathType::cut), V(CraftingPathType::cut)), true},
        {"enumeration and its number", equals.Convert(V(CraftingPathType::cut), 2), false},
        {"one object", equals.Convert(V(&object), V(&object)), true},
        {"two objects", equals.Convert(V(&object), V(&other)), false},
        {"value absent", equals.Convert({}, 1), false},
        {"parameter absent", equals.Convert(1, {}), false},
        {"both absent", equals.Convert({}, {}), false},
    });
}

TEST(Converters, SelectionStatesAndWizardChoices) {
    const CraftingSelectionToBoolConverter selection;
    const MultiplySelectionToBoolConverter multiply;
    const MultiplyNoneSelectionToBoolConverter multiplyNotNone;
    const SelectedInsertImageConverter insertImage;
    const SelectedInsertImageWizardPageConverter wizardPage;
    const CraftingPathTypeToBoolConverter pathType;
    const CraftingPathTypeItem penItem{CraftingPathType::pen, QStringLiteral("Pen")};
    Check({
        {"selection equal", selection.Convert(V(CraftingSelectionEnum::Path), V(CraftingSelectionEnum::Path)), true},
        {"selection differs", selection.Convert(V(CraftingSelectionEnum::Path), V(CraftingSelectionEnum::Image)), false},
        {"selection against its number", selection.Convert(V(CraftingSelectionEnum::Path), 1), false},
        {"selection against another enumeration",
         selection.Convert(V(CraftingSelectionEnum::Path), V(MultiplySelectionEnum::Horizontal)), false},

        {"multiply equal", multiply.Convert(V(MultiplySelectionEnum::Tiles), V(MultiplySelectionEnum::Tiles)), true},
        {"multiply differs", multiply.Convert(V(MultiplySelectionEnum::Tiles), V(MultiplySelectionEnum::None)), false},
        {"multiply against the document's twin",
         multiply.Convert(V(MultiplySelectionEnum::Tiles), V(document::MultiplySelectionEnum::Tiles)), false},

        {"multiply none", multiplyNotNone.Convert(V(MultiplySelectionEnum::None)), false},
        {"multiply horizontal", multiplyNotNone.Convert(V(MultiplySelectionEnum::Horizontal)), true},
        {"multiply vertical", multiplyNotNone.Convert(V(MultiplySelectionEnum::Vertical)), true},
        {"multiply tiles", multiplyNotNone.Convert(V(MultiplySelectionEnum::Tiles)), true},
        {"multiply beyond its members", multiplyNotNone.Convert(V(static_cast<MultiplySelectionEnum>(-1))), true},
        {"the integer 1", multiplyNotNone.Convert(1), false},

        {"insert image equal",
         insertImage.Convert(V(SelectedInsertImageEnum::BackgroudnGuide), V(SelectedInsertImageEnum::BackgroudnGuide)), true},
        {"insert image differs",
         insertImage.Convert(V(SelectedInsertImageEnum::Print), V(SelectedInsertImageEnum::PrintAndCut)), false},
        {"insert image against the page step",
         insertImage.Convert(V(SelectedInsertImageEnum::PrintAndCut), V(InsertImageWizardPageStep::InsertImagePrintAndCut)),
         false},

        {"wizard page equal",
         wizardPage.Convert(V(InsertImageWizardPageStep::InsertImageCutToPaths), V(InsertImageWizardPageStep::InsertImageCutToPaths)),
         true},
        {"wizard page against its number", wizardPage.Convert(V(InsertImageWizardPageStep::InsertImageOptions), 0), false},

        {"path row of that type", pathType.Convert(V(penItem), V(CraftingPathType::pen)), true},
        {"path row of another type", pathType.Convert(V(penItem), V(CraftingPathType::cut)), false},
        {"path row against a number", pathType.Convert(V(penItem), 1), false},
        {"a path type instead of a row", pathType.Convert(V(CraftingPathType::pen), V(CraftingPathType::pen)), false},
    });

    // The file-type rule, value by parameter.
    using T = InsertImageFileType;
    const InsertImageFileTypeToVisibilityConverter fileType;
    struct Row {
        T parameter;
        std::vector<T> shows;
    };
    const Row rows[] = {
        {T::RASTERIMAGE, {T::PNG, T::JPG, T::RASTERIMAGE}},
        {T::EMBEDDEDSVG, {T::SVG, T::EMBEDDEDSVG}},
        {T::PNG, {T::PNG}},
        {T::SVG, {T::SVG}},
        {T::None, {T::None}},
    };
    for (const Row& row : rows) {
        for (int v = 0; v <= 5; ++v) {
            const bool expected = std::ranges::find(row.shows, T(v)) != row.shows.end();
            EXPECT_EQ(fileType.Convert(V(T(v)), V(row.parameter)), expected)
                << "value " << v << " parameter " << int(row.parameter);
        }
    }
    EXPECT_FALSE(fileType.Convert(2, V(T::PNG))) << "a number is no file type";
    EXPECT_FALSE(fileType.Convert(V(T::PNG), QVariant())) << "no parameter";
}

TEST(Converters, ElementAndActionIcons) {
    const CraftingElementToIconConverter elementIcon;
    using E = CraftingElementType;
    const std::pair<QVariant, QString> elements[] = {
        {V(E::group), QString(QChar(0xE939))},       {V(E::embeddedSvg), QString(QChar(0xEA00))},
        {V(E::image), QString(QChar(0xEA00))},       {V(E::path), QString(QChar(0xEA17))},
        {V(E::lettering), QString(QChar(0xE93A))},   {V(E::root), "Unknown"},
        {V(E::unknown), "Unknown"},                  {V(static_cast<E>(9)), "Unknown"},
        {4, "Unknown"},                              {V(CraftingPathType::pen), "Unknown"},
        {QVariant(), "Unknown"},
    };
    for (const auto& [value, glyph] : elements) EXPECT_EQ(elementIcon.Convert(value), glyph) << value.toString().toStdString();

    const CraftingElementToActionIconConverter actionIcon;
    using P = CraftingPathType;
    const std::pair<QVariant, QString> actions[] = {
        {V(P::print), QString(QChar(0xE9FF))},   {V(P::pen), QString(QChar(0xEA0F))},
        {V(P::cut), QString(QChar(0xEA08))},     {V(P::perforated_cut), QString(QChar(0xEA0E))},
        {V(P::score), QString(QChar(0xEA10))},   {V(P::engrave), QString(QChar(0xEA3A))},
        {V(P::deboss), QString(QChar(0xEA39))},  {V(P::guide), QString(QChar(0xEA11))},
        {V(static_cast<P>(8)), "Unknown"},       {2, "Unknown"},
        {V(E::path), "Unknown"},                 {QVariant(), "Unknown"},
    };
    for (const auto& [value, glyph] : actions) EXPECT_EQ(actionIcon.Convert(value), glyph) << value.toString().toStdString();
}

namespace {

// A view model whose property names the page's logo.
class LogoViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString LogoName MEMBER m_logo CONSTANT)
public:
    explicit LogoViewModel(QString logo) : m_logo(std::move(logo)) {}

private:
    QString m_logo;
};

} // namespace

TEST(Converters, ImageNamesAndResourceEndings) {
    const ImageNameToImageSourceConverter images;
    LogoViewModel vm(QStringLiteral("lspLogoLight.svg"));
    const CraftingPathTypeItem row{CraftingPathType::cut, QStringLiteral("Logo.svg")};
    const QVariant viewModel = V<QObject*>(&vm);
    struct Row {
        const char* what;
        QVariant value, parameter;
        const char* url;
    };
    const Row rows[] = {
        {"the parameter names it", viewModel, QStringLiteral("lspLogoLight.svg"), "image://embedded/lspLogoLight.svg"},
        {"letter case ignored", {}, QStringLiteral("Icon.SVG"), "image://embedded/Icon.SVG"},
        {"not an SVG", viewModel, QStringLiteral("icon.png"), ""},
        {"svg not at the end", {}, QStringLiteral("icon.svg.png"), ""},
        {"the value alone is not the name", QStringLiteral("a.svg"), {}, ""},
        {"not a text", {}, 5, ""},
        {"a binding reads the value's property", viewModel, V(ConverterBinding{"LogoName"}),
         "image://embedded/lspLogoLight.svg"},
        {"a binding reads a row's property", V(row), V(ConverterBinding{"Text"}), "image://embedded/Logo.svg"},
        {"a binding to a missing property", viewModel, V(ConverterBinding{"NoSuchName"}), ""},
        {"a binding without a value", {}, V(ConverterBinding{"LogoName"}), ""},
    };
    for (const Row& r : rows) EXPECT_EQ(images.Convert(r.value, r.parameter), QUrl(QString::fromLatin1(r.url))) << r.what;

    struct Resource {
        const char* name;
        const char* url;
    };
    const Resource resources[] = {
        {"icon.png", "qrc:/test-images/icon.png"}, // not big_icon.png: the ending must follow "/" or "."
        {"ICON.PNG", "qrc:/test-images/icon.png"},
        {"con.png", ""},
        {"sample_picture.png", "qrc:/test-images/Stitchwork.Assets.Images.sample_picture.png"},
        {"Stitchwork.Assets.Images.sample_picture.png", "qrc:/test-images/Stitchwork.Assets.Images.sample_picture.png"},
        {"twin.png", ""}, // two resources end with it
        {"dup/twin.png", "qrc:/test-images/dup/twin.png"},
        {"missing.png", ""},
        {"", ""},
    };
    for (const Resource& r : resources)
        EXPECT_EQ(ImageNameToImageSourceConverter::ImageSourceFromPngResourceName(QString::fromLatin1(r.name)),
                  QUrl(QString::fromLatin1(r.url)))
            << r.name;
    EXPECT_EQ(ImageNameToImageSourceConverter::ImageSourceFromSvgResourceName(QStringLiteral("Logo.svg")),
              QUrl(QStringLiteral("image://embedded/Logo.svg")));
    EXPECT_TRUE(ImageNameToImageSourceConverter::ImageSourceFromSvgResourceName(QStringLiteral("icon.png")).isEmpty());
}

TEST(Converters, FromQmlThroughTheSingleton) {
    const LocaleScope culture("en_US");
    ControlFixture fixture({240, 120});
    QQuickItem* root = fixture.Show(QStringLiteral(R"(
Item {
    property ListModel emptyModel: ListModel {}
    property ListModel oneRow: ListModel { ListElement { name: "a" } }
    property var results: ({
        isNotText: Converters.isNot("text"),
        isNotTrue: Converters.isNot(true),
        emptyArray: Converters.isNotNullOrEmpty([]),
        arrayOfOne: Converters.isNotNullOrEmpty([1]),
        nullValue: Converters.isNotNullOrEmpty(null),
        undefinedValue: Converters.isNotNullOrEmpty(undefined),
        zero: Converters.isNotNullOrEmpty(0),
        emptyModel: Converters.isNullOrEmpty(emptyModel),
        modelWithRow: Converters.isNullOrEmpty(oneRow),
        metricWhole: Converters.doubleToMetric(25),
        metric: Converters.doubleToMetric(1234.56),
        imperial: Converters.doubleToImperial(25.4),
        metricText: Converters.doubleToMetric("25"),
        invertBool: Converters.invertBool(true),
        intToBool: Converters.intToBool(1, 1),
        intToBoolText: Converters.intToBool(1, "1"),
        intToBoolFraction: Converters.intToBool(1.5, 1.5),
        equalsNumbers: Converters.equals(2, 2.0),
        equalsText: Converters.equals(2, "2"),
        selection: Converters.craftingSelectionToBool(UiEnums.CraftingSelectionEnum.Path, 1),
        selectionDiffers: Converters.craftingSelectionToBool(1, 2),
        multiplyNone: Converters.multiplyNoneSelectionToBool(0),
        multiplyTiles: Converters.multiplyNoneSelectionToBool(3),
        wizardPage: Converters.selectedInsertImageWizardPage(4, 4),
        guide: Converters.selectedInsertImage(3, 3),
        rasterJpg: Converters.insertImageFileTypeToVisibility(3, 4),
        pngJpg: Converters.insertImageFileTypeToVisibility(3, 2),
        rootIcon: Converters.craftingElementToIcon(3),
        pathIcon: Converters.craftingElementToIcon(4),
        penAction: Converters.craftingElementToActionIcon(1),
        beyondAction: Converters.craftingElementToActionIcon(8),
        pathRowFromScript: Converters.craftingPathTypeToBool({Key: 1}, 1),
        percentBack: Converters.percentageToDoubleBack("150%"),
        svg: String(Converters.imageNameToImageSource("Icon.SVG")),
        png: String(Converters.imageNameToImageSource("icon.png")),
        pngResource: String(Converters.imageSourceFromPngResourceName("sample_picture.png"))
    })
    Image { objectName: "logo"; width: 32; height: 32; cache: false
            source: Converters.imageNameToImageSource("Logo.svg") }
}
)"));
    ASSERT_NE(root, nullptr);
    const QVariantMap results = root->property("results").toMap();
    const std::pair<const char*, QVariant> expected[] = {
        {"isNotText", QStringLiteral("text")},
        {"isNotTrue", false},
        {"emptyArray", false},
        {"arrayOfOne", true},
        {"nullValue", false},
        {"undefinedValue", false},
        {"zero", true},
        {"emptyModel", true},
        {"modelWithRow", false},
        {"metricWhole", QStringLiteral("25.0 mm")},
        {"metric", QStringLiteral("1,234.6 mm")},
        {"imperial", QStringLiteral("1.000\"")},
        {"metricText", QStringLiteral("25")},
        {"invertBool", false},
        {"intToBool", true},
        {"intToBoolText", false},
        {"intToBoolFraction", false},
        {"equalsNumbers", true},
        {"equalsText", false},
        {"selection", true},
        {"selectionDiffers", false},
        {"multiplyNone", false},
        {"multiplyTiles", true},
        {"wizardPage", true},
        {"guide", true},
        {"rasterJpg", true},
        {"pngJpg", false},
        {"rootIcon", QStringLiteral("Unknown")},
        {"pathIcon", QString(QChar(0xEA17))},
        {"penAction", QString(QChar(0xEA0F))},
        {"beyondAction", QStringLiteral("Unknown")},
        {"pathRowFromScript", false}, // a script object is no path-type row
        {"percentBack", 150.0},
        {"svg", QStringLiteral("image://embedded/Icon.SVG")},
        {"png", QString()},
        {"pngResource", QStringLiteral("qrc:/test-images/Stitchwork.Assets.Images.sample_picture.png")},
    };
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(results.contains(QLatin1String(key))) << key;
        EXPECT_EQ(results.value(QLatin1String(key)), value) << key;
    }

    // The SVG address draws through the embedded provider.
    QQuickItem* logo = fixture.Find(QStringLiteral("logo"));
    ASSERT_NE(logo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return logo->property("status").toInt() == 1; }, 5000)); // Image.Ready
    const QImage shot = fixture.Screenshot(QStringLiteral("converters-svg-logo"));
    const QPointF centre = logo->mapToScene({16, 16});
    EXPECT_EQ(shot.pixelColor(centre.toPoint()), QColor(0, 255, 0));
}

#include "Converters_test.moc"
