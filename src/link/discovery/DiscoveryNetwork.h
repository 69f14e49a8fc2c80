#pragma once

#include <QHostAddress>
#include <QList>

#include <memory>

// The UDP port consoles listen on for discovery queries.
inline constexpr quint16 kDiscoveryPort = 51320;

// Where the unit finders send their queries from and to. The program uses the
// computer's own network; tests use a loopback stand-in, so that nothing is ever
// broadcast from them.
class iDiscoveryNetwork
{
public:
    virtual ~iDiscoveryNetwork() = default;
    // The local addresses to bind one query socket to each, in order.
    virtual QList<QHostAddress> LocalAddresses() const = 0;
    virtual QHostAddress QueryTarget() const = 0;
    virtual quint16 QueryPort() const = 0;
};

// Whether a local address may carry queries on the real network: IPv4, not
// 0.0.0.0 and not a loopback address.
bool IsUsableDiscoveryAddress(const QHostAddress& address);

// Every usable IPv4 address of every valid interface of the computer; queries go
// to 255.255.255.255, port 51320.
class cSystemDiscoveryNetwork final : public iDiscoveryNetwork
{
public:
    QList<QHostAddress> LocalAddresses() const override;
    QHostAddress QueryTarget() const override;
    quint16 QueryPort() const override;
};

// Loopback stand-in: the given IPv4 loopback addresses (others are dropped;
// 127.0.0.1 when none is left), queries to 127.0.0.1 on the given port.
class cLoopbackDiscoveryNetwork final : public iDiscoveryNetwork
{
public:
    explicit cLoopbackDiscoveryNetwork(quint16 port, QList<QHostAddress> localAddresses = {});
    QList<QHostAddress> LocalAddresses() const override;
    QHostAddress QueryTarget() const override;
    quint16 QueryPort() const override;

private:
    quint16 mPort;
    QList<QHostAddress> mLocalAddresses;
};

// The computer's network, shared by every finder made without another one.
std::shared_ptr<const iDiscoveryNetwork> SystemDiscoveryNetwork();
