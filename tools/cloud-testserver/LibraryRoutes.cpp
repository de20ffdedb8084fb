#include "LibraryRoutes.h"

#include "AccountStore.h"
#include "Fixtures.h"
#include "RouteTable.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QUrl>

#include <algorithm>

namespace cloudtest {

namespace {

using nlohmann::json;

constexpr const char* Favourites = "favorites";
constexpr const char* Purchases = "purchases";

// Members the service keeps for searching and sorting; not part of a record.
const char* const ServerOnly[] = {"publishedDate", "categories", "techniques"};

const json& catalogue() { return Fixture("library.json"); }

struct Caller {
    bool known = false; // false: nobody's request
    json marks = json::object();

    bool Has(const char* list, const std::string& sku) const {
        const auto found = marks.find(list);
        return found != marks.end() && std::find(found->begin(), found->end(), sku) != found->end();
    }
};

// Nobody's for no token, none (401) for a token that is not known.
std::optional<Caller> callerOf(const AccountStore& accounts, const RequestContext& r) {
    const QString token = r.SessionTokenHeader();
    if (token.isEmpty())
        return Caller{};
    const auto account = accounts.AccountFor(token);
    if (!account)
        return std::nullopt;
    return Caller{true, account->data.value("library", json::object())};
}

// Query items decoded form-style ('+' is a space).
std::map<QString, QString> formItems(const QUrlQuery& query) {
    std::map<QString, QString> items;
    for (auto [name, value] : query.queryItems(QUrl::FullyEncoded)) {
        const auto decode = [](QString text) { return QUrl::fromPercentEncoding(text.replace(u'+', u' ').toLatin1()); };
        items.emplace(decode(name), decode(value));
    }
    return items;
}

class Query {
public:
    explicit Query(const QUrlQuery& query) : m_items(formItems(query)) {}

    bool ok() const { return m_ok; }
    QString text(const char* name) const {
        const auto it = m_items.find(QLatin1String(name));
        return it == m_items.end() ? QString() : it->second;
    }
    bool flag(const char* name) const { return text(name) == QLatin1String("true"); }
    // The number, or fallback when absent; a non-number or a negative one spoils the query.
    long long number(const char* name, long long fallback = 0) {
        const QString value = text(name);
        if (value.isEmpty())
            return fallback;
        bool parsed = false;
        const long long n = value.toLongLong(&parsed);
        m_ok = m_ok && parsed && n >= 0;
        return n;
    }
    std::vector<int> ids(const char* name) {
        std::vector<int> found;
        const QString value = text(name);
        for (const QString& part : value.split(u',', Qt::SkipEmptyParts)) {
            bool parsed = false;
            found.push_back(part.trimmed().toInt(&parsed));
            m_ok = m_ok && parsed;
        }
        return found;
    }

private:
    std::map<QString, QString> m_items;
    bool m_ok = true;
};

// The size and count filters of a design search; a design without the member counts as 0.
struct BoundParameter {
    const char* parameter;
    const char* member;
    bool atMost;
};
constexpr BoundParameter BoundParameters[] = {
    {"colorBlockCountMax", "colorBlockCount", true}, {"stitchCountMax", "stitchCount", true},
    {"widthMin", "widthInMm", false},                {"widthMax", "widthInMm", true},
    {"heightMin", "heightInMm", false},              {"heightMax", "heightInMm", true}};

struct Bound {
    const char* member;
    bool atMost;
    double value;
};

bool hasAny(const json& record, const char* member, const std::vector<int>& wanted) {
    if (wanted.empty())
        return true;
    const auto found = record.find(member);
    if (found == record.end())
        return false;
    return std::any_of(wanted.begin(), wanted.end(),
                       [&](int id) { return std::find(found->begin(), found->end(), id) != found->end(); });
}

double numberOr0(const json& record, const char* member) {
    const auto found = record.find(member);
    return found != record.end() && found->is_number() ? found->get<double>() : 0.0;
}

// The record as the caller sees it: addresses on this service, the caller's marks.
json present(json record, const Caller& caller, const QString& origin) {
    for (const char* member : ServerOnly)
        record.erase(member);
    for (auto& [key, value] : record.items()) {
        if (value.is_string()) {
            std::string text = value.get<std::string>();
            if (text.rfind("{origin}", 0) == 0)
                value = origin.toStdString() + text.substr(8);
        }
    }
    const std::string sku = record.value("sku", "");
    record["isFavorite"] = caller.Has(Favourites, sku);
    record["isPurchased"] = caller.Has(Purchases, sku);
    return record;
}

bool containsText(const json& record, const QString& text) {
    if (text.isEmpty())
        return true;
    for (const char* member : {"name", "label"}) {
        if (QString::fromStdString(record.value(member, "")).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

const json* findSku(const json& list, const QString& sku) {
    for (const json& record : list) {
        if (QString::fromStdString(record.value("sku", "")) == sku)
            return &record;
    }
    return nullptr;
}

// A small kyx for a design: one cut outline of the entry's size (50 mm
// square when it has none), so every design of the catalogue opens.
QByteArray designKyx(const json& record) {
    const auto side = [&](const char* member) {
        const double value = numberOr0(record, member);
        return QByteArray::number(value > 0 ? value : 50.0);
    };
    const QByteArray w = side("widthInMm"), h = side("heightInMm");
    return "<kyx version=\"1.0\" width=\"" + w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w + " " + h +
           "\" xmlns=\"http://www.w3.org/2000/svg\"><path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" "
           "stroke-width=\"0.5\" material-color=\"#2a6f97\" d=\"M 2 2 L " +
           QByteArray::number(w.toDouble() - 2) + " 2 L " + QByteArray::number(w.toDouble() - 2) + " " +
           QByteArray::number(h.toDouble() - 2) + " L 2 " + QByteArray::number(h.toDouble() - 2) + " Z\" /></kyx>";
}

// A picture of a design: a disc in a colour of its own, as PNG.
QByteArray designPicture(const QString& sku, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int hue = int(qHash(sku) % 360);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromHsv(hue, 200, 120), size / 24.0));
    painter.setBrush(QColor::fromHsv(hue, 120, 230));
    painter.drawEllipse(QRectF(size * 0.12, size * 0.12, size * 0.76, size * 0.76));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool mark(AccountStore& accounts, const QString& email, const QString& sku, const char* list) {
    return accounts.Update(email, [&](Account& account) {
        json& marks = account.data["library"][list];
        if (!marks.is_array())
            marks = json::array();
        marks.push_back(sku.toStdString());
    });
}

} // namespace

bool LibraryRoutes::AddFavourite(AccountStore& accounts, const QString& email, const QString& sku) {
    return mark(accounts, email, sku, Favourites);
}

bool LibraryRoutes::AddPurchase(AccountStore& accounts, const QString& email, const QString& sku) {
    return mark(accounts, email, sku, Purchases);
}

void LibraryRoutes::Register(RouteTable& routes, AccountStore& accounts, std::function<QString()> scheme) {
    const auto originOf = [scheme](const RequestContext& r) {
        return scheme() + QLatin1String("://") + QString::fromLatin1(r.Header("Host"));
    };
    // Runs handle with the caller, or answers 401.
    const auto served = [&accounts, originOf](auto handle) {
        return [&accounts, originOf, handle](const RequestContext& r) {
            const auto caller = callerOf(accounts, r);
            if (!caller)
                return Reply::Status(401);
            return handle(r, *caller, originOf(r));
        };
    };
    const auto reply = [](const json& value) { return Reply::Json(200, QByteArray::fromStdString(value.dump())); };

    routes.Add(Service::Library, "GET", QStringLiteral("/api/v2/categories/all"),
               served([reply](const RequestContext& r, const Caller&, const QString&) {
                   const QString type = Query(r.query).text("type");
                   json categories = json::array();
                   for (const json& category : catalogue()["categories"]) {
                       if (type.isEmpty() || QString::fromStdString(category.value("type", "")) == type)
                           categories.push_back(category);
                   }
                   return reply({{"categories", categories}});
               }));

    routes.Add(Service::Library, "GET", QStringLiteral("/api/v2/search"),
               served([reply](const RequestContext& r, const Caller& caller, const QString& origin) {
                   Query query(r.query);
                   const bool designs = query.text("type") == QLatin1String("crafting");
                   const bool favourites = designs && query.flag("myFavorites");
                   const bool purchases = query.flag(designs ? "myPurchases" : "purchases");
                   if ((favourites || purchases) && !caller.known)
                       return Reply::Status(401);
                   const QString text = query.text("q").trimmed();
                   const std::vector<int> categories = query.ids("categories");
                   const std::vector<int> techniques = query.ids("techniques");
                   std::vector<Bound> bounds;
                   for (const BoundParameter& p : BoundParameters) {
                       if (const long long value = query.number(p.parameter); designs && value > 0)
                           bounds.push_back({p.member, p.atMost, double(value)});
                   }
                   const long long limit = query.number("limit", DefaultLimit);
                   const bool hasOffset = !query.text("offset").isEmpty();
                   const long long offset = query.number("offset");
                   if (!query.ok() || limit == 0)
                       return Reply::BadRequest();

                   std::vector<const json*> found;
                   for (const json& record : catalogue()[designs ? "designs" : "fonts"]) {
                       const std::string sku = record.value("sku", "");
                       if (!containsText(record, text) || (favourites && !caller.Has(Favourites, sku)) ||
                           (purchases && !caller.Has(Purchases, sku)) || !hasAny(record, "categories", categories) ||
                           !hasAny(record, "techniques", techniques))
                           continue;
                       const bool inBounds = std::all_of(bounds.begin(), bounds.end(), [&](const Bound& b) {
                           const double value = numberOr0(record, b.member);
                           return b.atMost ? value <= b.value : value >= b.value;
                       });
                       if (inBounds)
                           found.push_back(&record);
                   }
                   const bool byName = query.text("orderKey") == QLatin1String("name");
                   const bool ascending = query.text("order") == QLatin1String("asc");
                   std::stable_sort(found.begin(), found.end(), [&](const json* a, const json* b) {
                       const char* key = byName ? "name" : "publishedDate";
                       const auto ka = std::make_pair(a->value(key, ""), a->value("sku", ""));
                       const auto kb = std::make_pair(b->value(key, ""), b->value("sku", ""));
                       return ascending ? ka < kb : kb < ka;
                   });

                   // The page ends at offset; without one it is the first page.
                   const long long last = hasOffset ? offset : limit - 1;
                   json hits = json::array();
                   for (long long i = std::max(0LL, last - limit + 1); i <= last && i < (long long)found.size(); ++i)
                       hits.push_back(present(*found[size_t(i)], caller, origin));
                   return reply({{"total", found.size()}, {"limit", limit}, {"offset", offset}, {"hits", hits}});
               }));

    const auto byKey = [served, reply](const char* list) {
        return served([reply, list](const RequestContext& r, const Caller& caller, const QString& origin) {
            const json* record = findSku(catalogue()[list], r.tail);
            if (!record)
                return Reply::Json(404, R"({"errors":["NotFound"]})");
            return reply(present(*record, caller, origin));
        });
    };
    const auto designRecord = byKey("designs");
    routes.Add(Service::Library, "GET", QStringLiteral("/api/designs/*"),
               [designRecord](const RequestContext& r) {
                   static const QString kyxTail = QStringLiteral("/kyx");
                   if (!r.tail.endsWith(kyxTail))
                       return designRecord(r);
                   const json* record = findSku(catalogue()["designs"], r.tail.chopped(kyxTail.size()));
                   if (!record)
                       return Reply::Json(404, R"({"errors":["NotFound"]})");
                   Reply file = Reply::Status(200);
                   file.body = designKyx(*record);
                   return file;
               });
    routes.Add(Service::Library, "GET", QStringLiteral("/api/v2/fonts/*"), byKey("fonts"));
    // "{sku}.png" and "{sku}-thumb.png", the addresses the catalogue gives its designs.
    routes.Add(Service::Library, "GET", QStringLiteral("/images/*"), [](const RequestContext& r) {
        static const QString thumb = QStringLiteral("-thumb.png"), png = QStringLiteral(".png");
        const bool small = r.tail.endsWith(thumb);
        const QString sku = r.tail.chopped(small ? thumb.size() : r.tail.endsWith(png) ? png.size() : 0);
        if (sku == r.tail || !findSku(catalogue()["designs"], sku))
            return Reply::Status(404);
        Reply picture = Reply::Status(200);
        picture.headers.append({QByteArray("Content-Type"), QByteArray("image/png")});
        picture.body = designPicture(sku, small ? 144 : 480);
        return picture;
    });
}

} // namespace cloudtest
