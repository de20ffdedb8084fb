#include "cutter/wifi/SetWiFiEncrypted.h"

#include <random>

namespace cutter {

std::uint8_t SetWiFiEncrypted::Power(std::uint8_t value, std::uint8_t exponent, std::uint8_t modulus) {
    std::uint32_t result = value;
    for (int i = 1; i < exponent; ++i)
        result *= value;
    return static_cast<std::uint8_t>(result % modulus);
}

SetWiFiEncrypted::Bytes SetWiFiEncrypted::GenerateAppSecret_b() {
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<int> exponent(1, 4);
    Bytes b{};
    for (auto& value : b)
        value = static_cast<std::uint8_t>(exponent(generator));
    return b;
}

SetWiFiEncrypted::Bytes SetWiFiEncrypted::GenerateAPPtoMachine_B(const Bytes& b, const KeyAgreementTables& tables) {
    Bytes B{};
    for (int i = 0; i < PASS_LEN; ++i)
        B[i] = Power(tables.TAB_g[i], b[i], tables.TAB_p[i]);
    return B;
}

std::pair<QString, std::optional<SetWiFiEncrypted::Bytes>> SetWiFiEncrypted::ObtainAfromMachineReply(const QByteArray& reply) {
    const qsizetype end = reply.indexOf(';');
    if (end < 0)
        return {QString(), std::nullopt};
    const QString text = QString::fromLatin1(reply.left(end + 1));
    if (reply.size() - end - 1 != PASS_LEN)
        return {text, std::nullopt};
    Bytes A{};
    for (int i = 0; i < PASS_LEN; ++i)
        A[i] = static_cast<std::uint8_t>(reply[end + 1 + i]);
    return {text, A};
}

SetWiFiEncrypted::Bytes SetWiFiEncrypted::CalculateCommonEncryptKey_s(const Bytes& A, const Bytes& b,
                                                                      const KeyAgreementTables& tables) {
    Bytes s{};
    for (int i = 0; i < PASS_LEN; ++i)
        s[i] = Power(A[i], b[i], tables.TAB_p[i]);
    return s;
}

QByteArray SetWiFiEncrypted::EncryptedSSIDPasswordIp(const QString& text, const Bytes& s) {
    QByteArray cipher(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        cipher[i] = static_cast<char>((text.at(i).unicode() & 0xFF) + s[i % PASS_LEN]);
    return cipher;
}

QByteArray SetWiFiEncrypted::ToBytes(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), PASS_LEN);
}

} // namespace cutter
