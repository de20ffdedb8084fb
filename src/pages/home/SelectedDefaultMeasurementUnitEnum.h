#pragma once
// The two answers of the measurement-defaults dialog (QML passes their numbers).
namespace editor {

enum class SelectedDefaultMeasurementUnitEnum : int { Metric = 0, Imperial = 1 };

} // namespace editor
