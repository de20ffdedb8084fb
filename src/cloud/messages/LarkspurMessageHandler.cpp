#include "cloud/messages/LarkspurMessageHandler.h"

namespace cloud::LarkspurMessages {

ParsedKyx ParseAsKyx(const QString& id, const LarkspurParameters& parameters) {
    ParsedKyx parsed;
    if (id != QLatin1String(LarkspurConstants::LOAD_EMBEDDED_DESIGN) || parameters.empty())
        return parsed;
    bool found = false;
    for (const auto& [key, value] : parameters) {
        if (key == QLatin1String(LarkspurConstants::KEY_KYX)) {
            if (value.size() > MaxPayloadChars) {
                qWarning() << "A pushed design of" << value.size() << "base64 characters is over the limit; ignored";
                return ParsedKyx{};
            }
            auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                throw std::runtime_error("The pushed design is not valid base64");
            parsed.data = std::move(*decoded);
            found = true;
        } else if (key == QLatin1String(LarkspurConstants::CRAFTING_FILENAME)) {
            parsed.filename = value;
        }
    }
    parsed.success = found;
    return parsed;
}

} // namespace cloud::LarkspurMessages
