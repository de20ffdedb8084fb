#include "cutter/KestrelCommandFactoryFactory.h"

#include "cutter/CutterConnectionExtensions.h"
#include "cutter/commands/KestrelCommand_BD10_ReturnArgs3.h"
#include "cutter/commands/KestrelCommand_BD13_ReturnArgs2.h"
#include "cutter/commands/KestrelCommand_CancelCutting_BD100_6.h"
#include "cutter/commands/KestrelCommand_GETMAC.h"
#include "cutter/commands/KestrelCommand_PauseResumeCutting_BD100_7.h"
#include "cutter/commands/KestrelCommand_RHVER.h"
#include "cutter/commands/KestrelCommand_RPGHEAD.h"
#include "cutter/commands/KestrelCommand_RSVER.h"
#include "cutter/commands/KestrelCommand_StartCutting_BD100_17.h"
#include "cutter/commands/KestrelCommand_ejectMat_BD36_N10000.h"
#include "cutter/commands/KestrelCommand_feedStatus_BD36.h"

namespace cutter {

class KestrelCommandFactoryFactory::Factory : public KestrelCommandFactory {
public:
    std::unique_ptr<KestrelCommand> CreateCommand(KestrelCommandType type) const override {
        using namespace detail;
        switch (type) {
        case KestrelCommandType::machineStatus_bd10: return std::make_unique<KestrelCommand_BD10_ReturnArgs3>();
        case KestrelCommandType::dataProcessingProgress_bd13: return std::make_unique<KestrelCommand_BD13_ReturnArgs2>();
        case KestrelCommandType::feedStatus_bd36: return std::make_unique<KestrelCommand_feedStatus_BD36>();
        case KestrelCommandType::ejectMat_bd36_N10000: return std::make_unique<KestrelCommand_ejectMat_BD36_N10000>();
        case KestrelCommandType::pauseResumeCutting_bd100_7: return std::make_unique<KestrelCommand_PauseResumeCutting_BD100_7>();
        case KestrelCommandType::startCutting_bd100_17: return std::make_unique<KestrelCommand_StartCutting_BD100_17>();
        case KestrelCommandType::cancelCutting_bd100_6: return std::make_unique<KestrelCommand_CancelCutting_BD100_6>();
        case KestrelCommandType::getMacAddress: return std::make_unique<KestrelCommand_GETMAC>();
        }
        return nullptr;
    }
};

QCoro::Task<std::shared_ptr<KestrelCommandFactory>> KestrelCommandFactoryFactory::CreateFactory(
    std::shared_ptr<ICutterConnection> connection) {
    const std::shared_ptr<const KestrelCommand> queries[] = {
        std::make_shared<KestrelCommand_RSVER>(),
        std::make_shared<KestrelCommand_RHVER>(),
        std::make_shared<KestrelCommand_RPGHEAD>(),
    };
    for (const auto& query : queries) {
        const auto exchange = co_await CutterConnectionExtensions::Exchange(connection, query->FormCommand(), 1500, 500);
        if (!exchange.sent && !connection->IsValidAndOpen())
            break;
        // The replies are only noted in the log; they do not change the factory.
        if (exchange.reply) {
            const auto parsed = query->ParseResponse(*exchange.reply);
            CutterConnectionExtensions::MaybeLog(*connection, [&] {
                return QStringLiteral("CreateFactory %1 -> %2")
                    .arg(QString::fromLatin1(query->FormCommand()),
                         parsed && !parsed->StringArgs->isEmpty() ? parsed->StringArgs->first() : QString());
            });
        }
    }
    co_return std::make_shared<Factory>();
}

} // namespace cutter
