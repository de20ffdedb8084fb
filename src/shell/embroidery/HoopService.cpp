#include "shell/embroidery/HoopService.h"

#include "shell/embroidery/CatalogueReader.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcHoops, "stitchwork.hoops")

namespace shell {

namespace {

struct SizedHoop {
    Hoop hoop;
    int height;
    int width;
};

} // namespace

HoopService::HoopService(std::shared_ptr<IRemoteConfig> remoteConfig) : m_remoteConfig(std::move(remoteConfig)) {}

std::optional<std::vector<Machine>> HoopService::ParseMachines(const QString& text) {
    if (text.isEmpty())
        return std::vector<Machine>{};
    return ReadRecords<Machine>(text.toUtf8(), [](CatalogueReader& read, Machine& machine) {
        read.read("product-identifier", machine.ProductIdentifier);
        read.read("product-name", machine.ProductName);
        read.read("hoop-list", machine.HoopList);
        machine.HasSupportedHoopIdentifiers = read.has("supported-hoop-identifiers");
        read.read("supported-hoop-identifiers", machine.SupportedHoopIdentifiers);
        return true;
    });
}

std::optional<std::vector<Hoop>> HoopService::ParseHoops(const QString& text) {
    if (text.isEmpty())
        return std::vector<Hoop>{};
    return ReadRecords<Hoop>(text.toUtf8(), [](CatalogueReader& read, Hoop& hoop) {
        read.read("identifier", hoop.Identifier);
        read.read("hoop-type", hoop.HoopType);
        read.read("name", hoop.Name);
        read.read("heightInMillimeter", hoop.HeightInMillimeter);
        read.read("widthInMillimeter", hoop.WidthInMillimeter);
        read.read("hoop-id", hoop.HoopId);
        read.read("size-name", hoop.SizeName);
        read.read("is-available", hoop.IsAvailable);
        return true;
    });
}

std::vector<Hoop> HoopService::UsableHoops(const Machine& machine, const std::vector<Hoop>& list) {
    std::vector<SizedHoop> kept;
    for (const Hoop& hoop : list) {
        const auto& supported = machine.SupportedHoopIdentifiers;
        const bool fits = std::find(supported.begin(), supported.end(), hoop.Identifier) != supported.end();
        if (!fits || !hoop.IsAvailable)
            continue;
        const auto height = hoop.Height();
        const auto width = hoop.Width();
        // One unreadable record must not empty the whole list.
        if (!height || !width) {
            qCWarning(lcHoops).noquote() << "Hoop" << hoop.Identifier << "of" << machine.HoopList
                                         << "has no readable size:" << hoop.Size();
            continue;
        }
        kept.push_back({hoop, *height, *width});
    }
    const bool largestFirst = machine.HoopList == QLatin1String(LargestFirstList);
    std::stable_sort(kept.begin(), kept.end(), [largestFirst](const SizedHoop& a, const SizedHoop& b) {
        if (largestFirst)
            return std::tie(b.height, b.width) < std::tie(a.height, a.width);
        return std::tie(a.height, a.width) < std::tie(b.height, b.width);
    });
    std::vector<Hoop> hoops;
    hoops.reserve(kept.size());
    for (SizedHoop& sized : kept)
        hoops.push_back(std::move(sized.hoop));
    return hoops;
}

QCoro::Task<std::optional<std::vector<Machine>>> HoopService::GetMachinesAsync() {
    co_return ParseMachines(m_remoteConfig->GetString(QStringLiteral("machines")));
}

QCoro::Task<std::optional<std::vector<Hoop>>> HoopService::GetHoopsAsync(QString productId) {
    const auto machines = co_await GetMachinesAsync();
    if (!machines)
        co_return std::nullopt;
    // Exact texts; two absent identifiers count as equal.
    const auto machine = std::find_if(machines->begin(), machines->end(), [&](const Machine& m) {
        return m.ProductIdentifier.isNull() || productId.isNull() ? m.ProductIdentifier.isNull() && productId.isNull()
                                                                   : m.ProductIdentifier == productId;
    });
    if (machine == machines->end())
        co_return std::vector<Hoop>{};
    // A machine that names no list cannot be looked up.
    if (machine->HoopList.isNull()) {
        qCWarning(lcHoops).noquote() << "Machine" << machine->ProductIdentifier << "names no hoop list";
        co_return std::nullopt;
    }
    const QString text = m_remoteConfig->GetString(machine->HoopList);
    const auto list = ParseHoops(text);
    if (!list)
        co_return std::nullopt;
    if (!list->empty() && !machine->HasSupportedHoopIdentifiers)
        co_return std::nullopt;
    co_return UsableHoops(*machine, *list);
}

} // namespace shell
