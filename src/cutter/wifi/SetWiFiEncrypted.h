#pragma once
// The key agreement and cipher of the encrypted Wi-Fi hand-over: a separate
// one-byte Diffie-Hellman exchange in each of 32 byte positions, then every
// credential byte shifted by the key byte of its position.
#include "cutter/wifi/KeyAgreementTables.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

namespace cutter {

namespace SetWiFiEncrypted {

inline constexpr int PASS_LEN = KeyAgreementTables::PASS_LEN;
using Bytes = KeyAgreementTables::Table;

// Fresh secret exponents, each 1 to 4, drawn from the system's random
// source; nullopt when it cannot give any (nothing weaker is used instead).
std::optional<Bytes> GenerateAppSecret_b();
Bytes GenerateAPPtoMachine_B(const Bytes& b, const KeyAgreementTables& tables);
// The reply up to and including its first ";", and the 32 bytes after it
// when exactly 32 follow.
std::pair<QString, std::optional<Bytes>> ObtainAfromMachineReply(const QByteArray& reply);
Bytes CalculateCommonEncryptKey_s(const Bytes& A, const Bytes& b, const KeyAgreementTables& tables);
// Each byte of the credential text plus the key byte of its position, mod 256.
QByteArray EncryptedSSIDPasswordIp(const QByteArray& text, const Bytes& s);
inline QByteArray Combine(const QByteArray& first, const QByteArray& second) { return first + second; }
QByteArray ToBytes(const Bytes& bytes);
// value^exponent by exact 32-bit products, reduced once; an exponent of 0 or 1 gives the value itself.
std::uint8_t Power(std::uint8_t value, std::uint8_t exponent, std::uint8_t modulus);

} // namespace SetWiFiEncrypted

} // namespace cutter
