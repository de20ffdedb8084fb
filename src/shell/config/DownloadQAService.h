#pragma once
// A tester marker file in the local application data folder switches help and
// update checks (firmware included) to their test paths. Only developer builds
// honour it: in a shipped build a stray file must not redirect firmware.
#include <QString>

namespace shell {

namespace DownloadQAService {

inline constexpr const char* Filename = "use-qa-download-zozevuvevero.txt";

// The marker's full path inside the local application data folder.
QString Path();
// Whether the marker was present when first asked (read once per process).
bool DownloadQA();
// The rule itself, for a given marker path and build kind.
bool Evaluate(const QString& markerPath, bool developerBuild);
bool IsDeveloperBuild();

} // namespace DownloadQAService

} // namespace shell
