#pragma once
// One image-to-embroidery conversion preset: the pre-processing steps in order
// and the algorithm with its parameters.
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace shell {

enum class Function { Blur = 0, Erode = 1, Invert = 2, Threshold = 3 };

struct PreprocessingParameters {
    std::optional<float> Size;
    std::optional<nlohmann::json> Value;
    std::optional<int> Thickness;
};

struct Preprocessing {
    shell::Function Function = shell::Function::Blur;
    shell::PreprocessingParameters Parameters;
};

struct AlgorithmParameters {
    std::uint32_t LongestSideInMm = 0;
    std::optional<std::uint8_t> Density;
    std::optional<QString> TraceType;
    std::optional<std::int64_t> BorderWidthInMm;
    std::optional<std::uint8_t> BorderDensity;
    std::optional<float> RunLengthInMm;
};

struct Algorithm {
    QString AlgorithmType;
    shell::AlgorithmParameters Parameters;
};

struct Filter {
    QString Name;
    QString NameInches;
    QString FilterImage;
    std::vector<shell::Preprocessing> Preprocessing;
    shell::Algorithm Algorithm;
};

} // namespace shell
