#pragma once
// Records of the design and font library as its service sends them.
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace cloud::models::library {

enum class LibrarySortBy { PublishedDate = 0, Name = 1 };
enum class LibrarySortDirection { Ascending = 0, Descending = 1 };
enum class Brand { Tamsin = 0, BRANDEL = 1, RB = 2 };
enum class Styles { FreeForm = 0 };

struct Category {
    int id = 0;
    QString name;
    QString type;
    std::optional<std::vector<Category>> categories; // sub-categories

    static std::optional<Category> FromJson(const nlohmann::json& value);
};

// Lists that may be absent stay none (a failed request has none) apart from empty.
struct CategoriesResult {
    std::optional<std::vector<Category>> categories;

    static std::optional<CategoriesResult> FromJson(const nlohmann::json& value);
};

struct Price {
    double price = 0;
    QString display;

    static std::optional<Price> FromJson(const nlohmann::json& value);
};

struct Design {
    QString sku;
    QString name;
    QString label;
    std::optional<double> widthInMm;
    std::optional<double> heightInMm;
    std::optional<int> stitchCount;
    std::optional<int> colorBlockCount;
    bool isAvailableAsSinglePurchase = false;
    bool isIncludedInSubscription = false;
    QString priceGroup;
    std::optional<Price> price;
    bool allowedCountry = false;
    QString designtype;
    QString designPageUrl;
    QString designFileUrl;
    QString image;
    QString thumbnail;
    bool isFavorite = false;
    bool isPurchased = false;

    static std::optional<Design> FromJson(const nlohmann::json& value);
};

struct LibrarySearchResult {
    int total = 0;
    int limit = 0;
    int offset = 0;
    std::optional<std::vector<Design>> designs;

    static std::optional<LibrarySearchResult> FromJson(const nlohmann::json& value);
};

// The second-version search reply: the designs come in "hits".
struct LibrarySearchResultV2 {
    int total = 0;
    int limit = 0;
    int offset = 0;
    std::optional<std::vector<Design>> designs;

    static std::optional<LibrarySearchResultV2> FromJson(const nlohmann::json& value);
    LibrarySearchResult ToResult() const;
};

struct Fonts {
    QString _type;
    QString sku;
    QString name;
    QString label;
    bool isAvailableAsSinglePurchase = false;
    bool isIncludedInSubscription = false;
    QString priceGroup;
    std::optional<Price> price;
    bool allowedCountry = false;
    std::vector<QString> fontType;
    QString fontPageUrl;
    bool isFavorite = false;
    bool isPurchased = false;

    static std::optional<Fonts> FromJson(const nlohmann::json& value);
};

struct FontsSearchResult {
    int total = 0;
    int limit = 0;
    int offset = 0;
    std::optional<std::vector<Fonts>> fonts; // from "hits"

    static std::optional<FontsSearchResult> FromJson(const nlohmann::json& value);
};

struct Font {
    QString sku;
    QString name;
    QString priceGroup;
    std::optional<Price> price;
    QString label;
    QString description;
    QString image;
    QString thumbnail;
    QString thumbnailWeb;
    QString fontFileUrl;
    std::vector<Brand> brands;
    std::vector<Styles> styles;
    std::vector<nlohmann::json> fontDocuments;
    std::vector<nlohmann::json> fontProjectLinks;
    bool isAvailableAsSinglePurchase = false;
    bool isIncludedInSubscription = false;
    nlohmann::json font;
    std::vector<nlohmann::json> relatedFonts;
    QString fontPageUrl;
    std::optional<bool> isFavorite;
    bool isPurchased = false;

    static std::optional<Font> FromJson(const nlohmann::json& value);
};

} // namespace cloud::models::library
