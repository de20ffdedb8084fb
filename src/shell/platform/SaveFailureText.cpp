#include "shell/platform/SaveFailureText.h"

#include "shell/II18n.h"
#include "shell/localisation/II18nExtensions.h"

#include <QDir>

namespace shell {

QString SaveFailureText(const II18n& i18n, const SaveFailure& failure) {
    const char* reasonKey = nullptr;
    switch (failure.reason) {
    case SaveFailureReason::FolderNotWritable:
        reasonKey = "crafting_save_reason_folder_not_writable";
        break;
    case SaveFailureReason::DiskFull:
        reasonKey = "crafting_save_reason_disk_full";
        break;
    case SaveFailureReason::FolderGone:
        reasonKey = "crafting_save_reason_folder_gone";
        break;
    case SaveFailureReason::WriteProtected:
        reasonKey = "crafting_save_reason_write_protected";
        break;
    case SaveFailureReason::NotRegularFile:
        reasonKey = "crafting_save_reason_not_regular_file";
        break;
    case SaveFailureReason::FileGone:
        reasonKey = "crafting_save_reason_file_gone";
        break;
    case SaveFailureReason::Other:
        break;
    }
    const QString reason = reasonKey ? i18n.GetString(QLatin1String(reasonKey)) : failure.systemText;
    const QString text = i18n.GetString(QStringLiteral("crafting_save_kyx_failed"));
    const FormatArguments arguments{QDir::toNativeSeparators(failure.path), reason};
    return II18nExtensions::TryFormat(text, arguments).value_or(text);
}

} // namespace shell
