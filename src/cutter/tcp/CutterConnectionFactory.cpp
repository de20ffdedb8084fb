#include "cutter/tcp/CutterConnectionFactory.h"

#include "cutter/tcp/TCPIPConnection1.h"

namespace cutter {

QCoro::Task<std::shared_ptr<ICutterConnection>> CutterConnectionFactory::MakeTCPIPConnection(
    QString server_ip, std::optional<int>) {
    auto connection = std::make_shared<TCPIPConnection1>();
    connection->IPAddress = server_ip;
    connection->Port = port_number;
    const bool connected = co_await connection->Connect();
    if (!connected)
        connection->Close();
    co_return connection;
}

} // namespace cutter
