#include "shell/embroidery/FilterService.h"

#include "shell/embroidery/CatalogueReader.h"

#include <QFile>

namespace shell {

namespace {

// A member name in any letter case, or the member's number.
std::optional<Function> readFunction(const nlohmann::json& value) {
    static const std::pair<const char*, Function> names[] = {
        {"blur", Function::Blur}, {"erode", Function::Erode}, {"invert", Function::Invert},
        {"threshold", Function::Threshold}};
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        for (const auto& [name, function] : names) {
            if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return function;
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= 0 && n <= 3)
            return Function(n);
    }
    return std::nullopt;
}

bool readPreprocessing(const nlohmann::json& item, Preprocessing& step) {
    CatalogueReader read(item);
    if (const nlohmann::json* function = read.value("function")) {
        const auto parsed = readFunction(*function);
        if (!parsed)
            return false;
        step.Function = *parsed;
    }
    if (const nlohmann::json* parameters = read.value("parameters")) {
        CatalogueReader p(*parameters);
        p.read("size", step.Parameters.Size);
        p.read("value", step.Parameters.Value);
        p.read("thickness", step.Parameters.Thickness);
        if (!p.ok())
            return false;
    }
    return read.ok();
}

bool readAlgorithm(const nlohmann::json& item, Algorithm& algorithm) {
    CatalogueReader read(item);
    read.read("algorithm_type", algorithm.AlgorithmType);
    if (const nlohmann::json* parameters = read.value("parameters")) {
        CatalogueReader p(*parameters);
        AlgorithmParameters& a = algorithm.Parameters;
        p.read("longest_side_in_mm", a.LongestSideInMm);
        p.read("density", a.Density);
        p.read("trace_type", a.TraceType);
        p.read("border_width_in_mm", a.BorderWidthInMm);
        p.read("border_density", a.BorderDensity);
        p.read("run_length_in_mm", a.RunLengthInMm);
        if (!p.ok())
            return false;
    }
    return read.ok();
}

} // namespace

FilterService::FilterService(QString path) : m_path(std::move(path)) {}

std::optional<std::vector<Filter>> FilterService::ParseFilters(const QByteArray& text) {
    return ReadRecords<Filter>(text, [](CatalogueReader& read, Filter& filter) {
        read.read("name", filter.Name);
        read.read("name_inches", filter.NameInches);
        read.read("filter_image", filter.FilterImage);
        if (const nlohmann::json* steps = read.value("preprocessing")) {
            if (!steps->is_array())
                return false;
            for (const nlohmann::json& s : *steps) {
                Preprocessing step;
                if (!readPreprocessing(s, step))
                    return false;
                filter.Preprocessing.push_back(std::move(step));
            }
        }
        const nlohmann::json* algorithm = read.value("algorithm");
        return !algorithm || readAlgorithm(*algorithm, filter.Algorithm);
    });
}

QCoro::Task<std::optional<std::vector<Filter>>> FilterService::GetFiltersAsync() {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    QByteArray text = file.readAll();
    file.close();
    // A byte-order mark is no part of the JSON text.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    co_return ParseFilters(text);
}

} // namespace shell
