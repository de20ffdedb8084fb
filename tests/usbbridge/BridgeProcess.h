#pragma once
// Starts a bridge program on an inherited socket pair, as the application
// does, and speaks the frame protocol to it.
#include "usbbridge/protocol/Frame.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace bridge_test {

using usbbridge::protocol::Message;
using usbbridge::protocol::Pairs;

// A reply that carries only the command and its result.
inline Pairs Result(const std::string& command, const std::string& result) {
    return {{"request_command", command}, {"result", result}};
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Waits shortened so that a full 40-wait confirmation takes one second.
inline const char* const kFastTimings =
    "mainLoopStepMs=10,writeConfirmWaitMs=25,writeAttemptMs=200,sendIdleMs=5,readPauseMs=5,"
    "readWaitMs=200,readStepMs=20,recvDefaultTimeoutMs=300,longWritePollMs=20";

class BridgeProcess {
public:
    // `environment` is added to this process's environment for the child.
    explicit BridgeProcess(const std::string& program, const Pairs& environment = {},
                           const std::string& stderrPath = "/dev/null") {
        int sockets[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
            return;
        m_socket = sockets[0];
        // Kept above 3 so that dup2 onto 3 always clears close-on-exec.
        const int childEnd = ::fcntl(sockets[1], F_DUPFD_CLOEXEC, 10);
        ::close(sockets[1]);

        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.push_back(std::string(usbbridge::protocol::kSocketEnvironmentVariable) + "=3");
        for (const auto& [name, value] : environment)
            env.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (auto& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, childEnd, 3);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(childEnd);
    }

    ~BridgeProcess() {
        CloseSocket();
        if (m_pid > 0 && !WaitExit(15000)) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    BridgeProcess(const BridgeProcess&) = delete;
    BridgeProcess& operator=(const BridgeProcess&) = delete;

    bool Started() const { return m_pid > 0 && m_socket >= 0; }

    std::optional<Message> Announcement(int timeoutMs = 10000) { return WaitMessage(0, timeoutMs); }

    std::uint32_t Send(const Pairs& pairs) {
        const std::uint32_t id = ++m_lastId;
        WriteAll(usbbridge::protocol::EncodeFrame({id, pairs}));
        return id;
    }

    void WriteAll(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<std::size_t>(n);
        }
    }

    std::optional<Pairs> WaitReply(std::uint32_t id, int timeoutMs = 15000) {
        auto message = WaitMessage(id, timeoutMs);
        return message ? std::optional<Pairs>(message->pairs) : std::nullopt;
    }

    std::optional<Pairs> Request(const Pairs& pairs, int timeoutMs = 15000) { return WaitReply(Send(pairs), timeoutMs); }

    // Ids of the replies in the order they arrived.
    const std::vector<std::uint32_t>& ArrivalOrder() const { return m_arrivalOrder; }

    void CloseSocket() {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

    // The exit status once the program has ended within the time.
    std::optional<int> WaitExit(int timeoutMs) {
        if (m_exitCode)
            return m_exitCode;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        do {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return m_exitCode;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }

private:
    std::optional<Message> WaitMessage(std::uint32_t id, int timeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            if (auto it = m_received.find(id); it != m_received.end()) {
                Message message = std::move(it->second);
                m_received.erase(it);
                return message;
            }
            Message message;
            const auto status = m_reader.Next(message);
            if (status == usbbridge::protocol::FrameReader::Status::Message) {
                m_arrivalOrder.push_back(message.requestId);
                m_received.emplace(message.requestId, std::move(message));
                continue;
            }
            if (status == usbbridge::protocol::FrameReader::Status::Malformed || m_socket < 0)
                return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()).count();
            pollfd fd{m_socket, POLLIN, 0};
            if (left <= 0 || ::poll(&fd, 1, static_cast<int>(left)) <= 0)
                return std::nullopt;
            char block[65536];
            const ssize_t n = ::recv(m_socket, block, sizeof block, 0);
            if (n <= 0)
                return std::nullopt;
            m_reader.Append(block, static_cast<std::size_t>(n));
        }
    }

    pid_t m_pid = -1;
    int m_socket = -1;
    std::uint32_t m_lastId = 0;
    usbbridge::protocol::FrameReader m_reader;
    std::map<std::uint32_t, Message> m_received;
    std::vector<std::uint32_t> m_arrivalOrder;
    std::optional<int> m_exitCode;
};

} // namespace bridge_test
