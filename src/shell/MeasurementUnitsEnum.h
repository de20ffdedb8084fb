#pragma once
// The unit lengths are shown in: the preference "Units" ("mm" or "inch").
namespace shell {

enum class MeasurementUnitsEnum { Metric = 0, Imperial = 1 };

} // namespace shell
