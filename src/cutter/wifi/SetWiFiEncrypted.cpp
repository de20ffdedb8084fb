#include "cutter/wifi/SetWiFiEncrypted.h"

#include <cerrno>

#include <sys/random.h>

namespace cutter {

std::uint8_t SetWiFiEncrypted::Power(std::uint8_t value, std::uint8_t exponent, std::uint8_t modulus) {
    std::uint32_t result = value;
    for (int i = 1; i < exponent; ++i)
        result *= value;
    return static_cast<std::uint8_t>(result % modulus);
}

std::optional<SetWiFiEncrypted::Bytes> SetWiFiEncrypted::GenerateAppSecret_b() {
    Bytes b{};
    std::size_t filled = 0;
    while (filled < b.size()) {
        const ssize_t got = ::getrandom(b.data() + filled, b.size() - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        filled += static_cast<std::size_t>(got);
    }
    // 256 is a multiple of 4, so the low two bits are uniform.
    for (auto& value : b)
        value = static_cast<std::uint8_t>(1 + (value & 3));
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

QByteArray SetWiFiEncrypted::EncryptedSSIDPasswordIp(const QByteArray& text, const Bytes& s) {
    QByteArray cipher(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        cipher[i] = static_cast<char>(static_cast<std::uint8_t>(text[i]) + s[i % PASS_LEN]);
    return cipher;
}

QByteArray SetWiFiEncrypted::ToBytes(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), PASS_LEN);
}

} // namespace cutter
