#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/ThemeColorSets.h"

#include <QFile>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace shell;

namespace {

QColor Argb(quint32 argb) {
    return QColor::fromRgba(argb);
}

class AppColorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ThemeColorSets::Load(resources));
        AppColors::SetResources(&resources);
    }
    void TearDown() override { AppColors::SetResources(nullptr); }

    ColorResources resources;
};

} // namespace

TEST_F(AppColorsTest, LoadsBothSetsAndStartsLight) {
    EXPECT_EQ(resources.Count(), 49 * 3 + 2);
    EXPECT_EQ(AppColors::AccentColor(), Argb(0xFF753E7C));
    EXPECT_EQ(AppColors::AccentTextColor(), Argb(0xFFFFFFFF));
    EXPECT_EQ(AppColors::GetColor(QStringLiteral("ShadowColorWithAlpha")), Argb(0x80121212));
    EXPECT_EQ(AppColors::GetColor(QString::fromLatin1(AppColors::Keys::DarkPrimaryTextColor)), Argb(0xFFFFFFFF));
    EXPECT_EQ(AppColors::GetColor(QString::fromLatin1(AppColors::Keys::LightPrimaryTextColor)), Argb(0xFF121212));
    EXPECT_FALSE(AppColors::GetColor(QStringLiteral("NoSuchColor")).isValid());
}

TEST_F(AppColorsTest, EverySwitchedNameHasBothSetsInTheData) {
    QStringList names = ThemeColorSets::SwitchedNames();
    EXPECT_EQ(names.size(), 48);
    EXPECT_EQ(names.removeDuplicates(), 0);
    for (const QString& name : names) {
        EXPECT_TRUE(resources.Color(QStringLiteral("Light") + name).isValid()) << name.toStdString();
        EXPECT_TRUE(resources.Color(QStringLiteral("Dark") + name).isValid()) << name.toStdString();
    }
}

TEST_F(AppColorsTest, SwitchCopiesTheSetAndRaisesTheCounter) {
    std::vector<int> raised;
    const int token = AppColors::add_AppColorsIsUpdated([&raised](int counter) { raised.push_back(counter); });
    int changes = 0;
    QObject::connect(&resources, &ColorResources::colorChanged, [&changes](const QString&) { ++changes; });
    const int before = AppColors::UpdateCounter();

    struct Step {
        AppTheme theme;
        const char* prefix;
    };
    const Step steps[] = {{AppTheme::Unspecified, "Light"}, {AppTheme::Dark, "Dark"}, {AppTheme::Light, "Light"},
                          {AppTheme::Dark, "Dark"}};
    for (const auto& step : steps) {
        changes = 0;
        ASSERT_TRUE(ThemeColorSets::Apply(resources, step.theme));
        EXPECT_EQ(changes, 48);
        for (const QString& name : ThemeColorSets::SwitchedNames())
            EXPECT_EQ(resources.Color(name), resources.Color(QString::fromLatin1(step.prefix) + name)) << name.toStdString();
        EXPECT_EQ(AppColors::GetColor(QStringLiteral("CloudTextColor")), Argb(0xFFFFFFFF));
        EXPECT_EQ(AppColors::ThreadItemBorderColor(), Argb(0xFFCACACA));
        EXPECT_EQ(AppColors::ToolbarColor(), AppColors::EmbroideryMenuButtonColor());
    }
    EXPECT_EQ(raised, (std::vector<int>{before + 1, before + 2, before + 3, before + 4}));
    EXPECT_EQ(AppColors::AccentColor(), Argb(0xFFA15F9D));
    EXPECT_EQ(AppColors::GetColor(QStringLiteral("AccentColorLight")), Argb(0xFFDEC3DC));
    EXPECT_EQ(AppColors::GetColor(QStringLiteral("PageBackgroundColor")), Argb(0xFF121212));

    AppColors::remove_AppColorsIsUpdated(token);
    ThemeColorSets::Apply(resources, AppTheme::Light);
    EXPECT_EQ(raised.size(), 4u);
    EXPECT_EQ(AppColors::GetColor(QStringLiteral("PageBackgroundColor")), Argb(0xFFF9F9F9));
}

TEST_F(AppColorsTest, SetWithAMissingKeySwitchesNothing) {
    // A dark set lacking one colour in the middle of the switched names.
    const QString missing = ThemeColorSets::SwitchedNames()[20];
    const QString darkMissing = QStringLiteral("Dark") + missing;
    ColorResources partial;
    for (const QString& name : ThemeColorSets::SwitchedNames()) {
        partial.SetColor(name, resources.Color(QStringLiteral("Light") + name));
        if (name != missing)
            partial.SetColor(QStringLiteral("Dark") + name, resources.Color(QStringLiteral("Dark") + name));
    }
    int changes = 0;
    QObject::connect(&partial, &ColorResources::colorChanged, [&changes](const QString&) { ++changes; });
    const int before = AppColors::UpdateCounter();
    EXPECT_FALSE(ThemeColorSets::Apply(partial, AppTheme::Dark));
    EXPECT_EQ(changes, 0);
    for (const QString& name : ThemeColorSets::SwitchedNames())
        EXPECT_EQ(partial.Color(name), resources.Color(QStringLiteral("Light") + name)) << name.toStdString();
    EXPECT_FALSE(partial.Contains(darkMissing));
    EXPECT_EQ(AppColors::UpdateCounter(), before);
}

TEST(ThemeColorSets, MalformedDataIsRefused) {
    ColorResources resources;
    EXPECT_FALSE(ThemeColorSets::Load(resources, QStringLiteral("/no/such/theme.json")));
}
