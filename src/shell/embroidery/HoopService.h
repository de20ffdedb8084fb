#pragma once
// The machine and hoop catalogues from the remote configuration ("machines"
// and the hoop list each machine names). Every call reads them again.
#include "shell/IRemoteConfig.h"
#include "shell/embroidery/IHoopService.h"

#include <memory>

namespace shell {

class HoopService final : public IHoopService {
public:
    explicit HoopService(std::shared_ptr<IRemoteConfig> remoteConfig);

    QCoro::Task<std::optional<std::vector<Hoop>>> GetHoopsAsync(QString productId) override;
    QCoro::Task<std::optional<std::vector<Machine>>> GetMachinesAsync() override;

    // The list key whose hoops come largest first; every other list comes smallest first.
    static constexpr const char* LargestFirstList = "rb_hoops";

    // Parsers of the two catalogue texts; none when the text does not read.
    static std::optional<std::vector<Machine>> ParseMachines(const QString& text);
    static std::optional<std::vector<Hoop>> ParseHoops(const QString& text);
    // The hoops of a list that the machine supports and that are available,
    // sorted for that list; a hoop without a readable size is left out and logged.
    static std::vector<Hoop> UsableHoops(const Machine& machine, const std::vector<Hoop>& list);

private:
    std::shared_ptr<IRemoteConfig> m_remoteConfig;
};

} // namespace shell
