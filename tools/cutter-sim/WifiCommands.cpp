#include "WifiCommands.h"

#include "SimulatorEngine.h"

#include <random>

namespace cuttersim {

namespace {
std::uint8_t power(std::uint8_t value, std::uint8_t exponent, std::uint8_t modulus) {
    std::uint32_t result = value;
    for (int i = 1; i < exponent; ++i)
        result *= value;
    return modulus ? static_cast<std::uint8_t>(result % modulus) : 0;
}

std::optional<qsizetype> number(QByteArrayView text) {
    bool ok = false;
    const qsizetype value = text.toByteArray().toLongLong(&ok);
    return ok && !text.isEmpty() && text.front() != '-' && text.front() != '+' ? std::optional(value) : std::nullopt;
}
} // namespace

QList<QByteArray> WifiCommands::splitFields(const QByteArray& text) {
    QList<QByteArray> fields{QByteArray()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == ',') {
            fields.back().append(',');
            ++i;
        } else if (text[i] == ',') {
            fields.append(QByteArray());
        } else {
            fields.back().append(text[i]);
        }
    }
    return fields;
}

bool WifiCommands::handleCommand(SimulatorEngine& engine, int connection, QByteArrayView command, QList<QByteArray>& replies) {
    if (command.startsWith("UPWIFI=")) {
        m_upgradeAddresses.append(command.sliced(7).toByteArray());
        return true;
    }
    if (!command.startsWith("SETWIFI="))
        return handleOlderLayer(engine, command, replies);
    const QByteArrayView argument = command.sliced(8);
    if (const auto length = number(argument)) {
        announce(connection, *length, replies);
        return true;
    }
    const QList<QByteArray> fields = splitFields(argument.toByteArray());
    if (fields.size() == 4)
        record({false, fields[0], fields[1], fields[2], fields[3]});
    return true;
}

void WifiCommands::announce(int connection, qsizetype length, QList<QByteArray>& replies) {
    PendingPayload payload;
    payload.expected = length;
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<int> exponent(1, 4);
    QByteArray reply = replyText;
    for (int i = 0; i < 32; ++i) {
        payload.secret[i] = static_cast<std::uint8_t>(exponent(generator));
        if (i < publicValueLength)
            reply.append(static_cast<char>(power(bases[i], payload.secret[i], moduli[i])));
    }
    reply.append(QByteArray(std::max(0, publicValueLength - 32), '\x01'));
    m_pending[connection] = payload;
    replies.append(reply);
}

qsizetype WifiCommands::takePayload(int connection, const QByteArray& bytes, qsizetype from) {
    const auto it = m_pending.find(connection);
    if (it == m_pending.end())
        return from;
    PendingPayload& payload = it->second;
    const qsizetype take = std::min(payload.expected - payload.bytes.size(), bytes.size() - from);
    payload.bytes.append(bytes.mid(from, take));
    if (payload.bytes.size() == payload.expected) {
        finishPayload(payload);
        m_pending.erase(it);
    }
    return from + take;
}

void WifiCommands::finishPayload(const PendingPayload& payload) {
    const qsizetype textLength = payload.expected - 32;
    if (textLength < 0)
        return;
    std::array<std::uint8_t, 32> key{};
    for (int i = 0; i < 32; ++i)
        key[i] = power(static_cast<std::uint8_t>(payload.bytes[textLength + i]), payload.secret[i], moduli[i]);
    QByteArray text(textLength, Qt::Uninitialized);
    for (qsizetype i = 0; i < textLength; ++i)
        text[i] = static_cast<char>(static_cast<std::uint8_t>(payload.bytes[i]) - key[i % 32]);
    const QList<QByteArray> fields = splitFields(text);
    if (fields.size() == 3)
        record({true, fields[0], QByteArray(), fields[1], fields[2]});
}

void WifiCommands::record(WifiCredentials credentials) {
    m_credentials.push_back(std::move(credentials));
    if (onRecorded)
        onRecorded(m_credentials.back());
    if (onCredentials)
        onCredentials();
}

// The older layer announces a plot with "BD:20,n,1", asks the received count
// with "wBD:20,n,0", and loads and unloads the mat with its own "BD:36" forms.
bool WifiCommands::handleOlderLayer(SimulatorEngine& engine, QByteArrayView command, QList<QByteArray>& replies) {
    const auto countReply = [](qint64 first, QByteArrayView size) {
        return ";RCMD=20," + QByteArray::number(first) + ',' + size.toByteArray() + ';';
    };
    if (command.startsWith("BD:20,") && command.endsWith(",1")) {
        replies.append(countReply(0, command.sliced(6, command.size() - 8)));
    } else if (command.startsWith("wBD:20,") && command.endsWith(",0")) {
        replies.append(countReply(engine.receivedCount(), command.sliced(7, command.size() - 9)));
    } else if (command == "BD:36,0,0,0" || command == "BD:36,0,0,1" || command == "BD:36,-10000,0") {
        engine.settings().matLoaded = command != "BD:36,-10000,0";
        replies.append(engine.settings().matLoaded ? QByteArray("RCMD=36,1,0;") : QByteArray("RCMD=36,0,0;"));
    } else {
        return false;
    }
    return true;
}

} // namespace cuttersim
