#include "cloud/library/LibraryRecords.h"

#include "cloud/vault/RecordReader.h"

#include "shell/json/JsonRules.h"

namespace cloud::models::library {

using records::ReadRecord;
using records::Reader;

namespace {

// Enumerations come as their numbers or their names (any case).
template <typename E>
bool readEnums(const nlohmann::json& object, std::string_view name, std::initializer_list<const char*> names,
               std::vector<E>& out) {
    const nlohmann::json* member = shell::JsonRules::Member(object, name);
    if (!member || member->is_null())
        return true;
    if (!member->is_array())
        return false;
    std::vector<E> items;
    for (const auto& item : *member) {
        qint64 index = -1;
        if (item.is_number_unsigned())
            index = item.get<quint64>() < names.size() ? qint64(item.get<quint64>()) : -1;
        else if (item.is_number_integer())
            index = item.get<qint64>();
        else if (item.is_string()) {
            const QString text = QString::fromStdString(item.get<std::string>());
            int i = 0;
            for (const char* known : names) {
                if (text.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
                    index = i;
                ++i;
            }
        }
        if (index < 0 || index >= qint64(names.size()))
            return false;
        items.push_back(E(index));
    }
    out = std::move(items);
    return true;
}

// The paging members of every search result.
template <typename R> void readLibraryPaging(Reader& read, R& r) {
    read("total", r.total);
    read("limit", r.limit);
    read("offset", r.offset);
}

// What the store says of every design and font it lists.
template <typename R> void readLibraryListing(Reader& read, R& r) {
    read("sku", r.sku);
    read("name", r.name);
    read("label", r.label);
    read("isAvailableAsSinglePurchase", r.isAvailableAsSinglePurchase);
    read("isIncludedInSubscription", r.isIncludedInSubscription);
    read("priceGroup", r.priceGroup);
    read("price", r.price);
    read("isFavorite", r.isFavorite);
    read("isPurchased", r.isPurchased);
}

} // namespace

std::optional<Category> Category::FromJson(const nlohmann::json& value) {
    return ReadRecord<Category>(value, [](Reader& read, Category& r) {
        read("id", r.id);
        read("name", r.name);
        read("type", r.type);
        read("categories", r.categories);
    });
}

std::optional<CategoriesResult> CategoriesResult::FromJson(const nlohmann::json& value) {
    return ReadRecord<CategoriesResult>(value,
                                        [](Reader& read, CategoriesResult& r) { read("categories", r.categories); });
}

std::optional<Price> Price::FromJson(const nlohmann::json& value) {
    return ReadRecord<Price>(value, [](Reader& read, Price& r) {
        read("price", r.price);
        read("display", r.display);
    });
}

std::optional<Design> Design::FromJson(const nlohmann::json& value) {
    return ReadRecord<Design>(value, [](Reader& read, Design& r) {
        readLibraryListing(read, r);
        read("widthInMm", r.widthInMm);
        read("heightInMm", r.heightInMm);
        read("stitchCount", r.stitchCount);
        read("colorBlockCount", r.colorBlockCount);
        read("allowedCountry", r.allowedCountry);
        read("designtype", r.designtype);
        read("designPageUrl", r.designPageUrl);
        read("designFileUrl", r.designFileUrl);
        read("image", r.image);
        read("thumbnail", r.thumbnail);
    });
}

std::optional<LibrarySearchResult> LibrarySearchResult::FromJson(const nlohmann::json& value) {
    return ReadRecord<LibrarySearchResult>(value, [](Reader& read, LibrarySearchResult& r) {
        readLibraryPaging(read, r);
        read("designs", r.designs);
    });
}

std::optional<LibrarySearchResultV2> LibrarySearchResultV2::FromJson(const nlohmann::json& value) {
    return ReadRecord<LibrarySearchResultV2>(value, [](Reader& read, LibrarySearchResultV2& r) {
        readLibraryPaging(read, r);
        read("hits", r.designs);
    });
}

LibrarySearchResult LibrarySearchResultV2::ToResult() const {
    return LibrarySearchResult{total, limit, offset, designs};
}

std::optional<Fonts> Fonts::FromJson(const nlohmann::json& value) {
    return ReadRecord<Fonts>(value, [](Reader& read, Fonts& r) {
        read("_type", r._type);
        readLibraryListing(read, r);
        read("allowedCountry", r.allowedCountry);
        read("fontType", r.fontType);
        read("fontPageUrl", r.fontPageUrl);
    });
}

std::optional<FontsSearchResult> FontsSearchResult::FromJson(const nlohmann::json& value) {
    return ReadRecord<FontsSearchResult>(value, [](Reader& read, FontsSearchResult& r) {
        readLibraryPaging(read, r);
        read("hits", r.fonts);
    });
}

std::optional<Font> Font::FromJson(const nlohmann::json& value) {
    auto font = ReadRecord<Font>(value, [](Reader& read, Font& r) {
        readLibraryListing(read, r);
        read("description", r.description);
        read("image", r.image);
        read("thumbnail", r.thumbnail);
        read("thumbnailWeb", r.thumbnailWeb);
        read("fontFileUrl", r.fontFileUrl);
        read("fontDocuments", r.fontDocuments);
        read("fontProjectLinks", r.fontProjectLinks);
        read("font", r.font);
        read("relatedFonts", r.relatedFonts);
        read("fontPageUrl", r.fontPageUrl);
    });
    if (font && (!readEnums(value, "brands", {"Tamsin", "BRANDEL", "RB"}, font->brands) ||
                 !readEnums(value, "styles", {"FreeForm"}, font->styles)))
        return std::nullopt;
    return font;
}

} // namespace cloud::models::library
