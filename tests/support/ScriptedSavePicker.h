#pragma once
// The system's save dialog, which an offscreen test cannot drive: it answers
// what the test set (none: cancelled) and counts how often it was asked.
#include "shell/platform/ISaveFilePicker.h"

#include <optional>

namespace testing_support {

struct ScriptedSavePicker final : shell::ISaveFilePicker {
    std::optional<QString> answer;
    int asked = 0;
    std::optional<QString> PickSaveFile(const QString&, const QString&, const QStringList&) override {
        ++asked;
        return answer;
    }
};

} // namespace testing_support
