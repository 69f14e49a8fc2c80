/*
 * Decides where discovery queries leave from and where they go, on the computer's real network or
 * on loopback. A finder binds one socket to each local address and sends to the target and port
 * given here. The system variant reads the interfaces at every call, while the loopback variant
 * settles its list in the constructor.
 */
#include "link/discovery/DiscoveryNetwork.h"

#include <QNetworkInterface>

bool IsUsableDiscoveryAddress(const QHostAddress& address)
{
    if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    return address.toIPv4Address() != 0 && !address.isLoopback();
}

QList<QHostAddress> cSystemDiscoveryNetwork::LocalAddresses() const
{
    QList<QHostAddress> addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& netInterface : interfaces) {
        if (!netInterface.isValid())
            continue;
        const QList<QNetworkAddressEntry> entries = netInterface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            if (IsUsableDiscoveryAddress(entry.ip()))
                addresses.append(entry.ip());
        }
    }
    return addresses;
}

QHostAddress cSystemDiscoveryNetwork::QueryTarget() const
{
    return QHostAddress(QHostAddress::Broadcast);
}

quint16 cSystemDiscoveryNetwork::QueryPort() const
{
    return kDiscoveryPort;
}

cLoopbackDiscoveryNetwork::cLoopbackDiscoveryNetwork(quint16 port, QList<QHostAddress> localAddresses)
    : mPort(port)
{
    // Only loopback addresses: the stand-in must never reach a real network.
    for (const QHostAddress& address : localAddresses) {
        // The protocol test is needed as well, because the IPv6 address ::1 also counts as
        // loopback.
        if (address.protocol() == QAbstractSocket::IPv4Protocol && address.isLoopback())
            mLocalAddresses.append(address);
    }
    if (mLocalAddresses.isEmpty())
        mLocalAddresses.append(QHostAddress(QHostAddress::LocalHost));
}

QList<QHostAddress> cLoopbackDiscoveryNetwork::LocalAddresses() const
{
    return mLocalAddresses;
}

QHostAddress cLoopbackDiscoveryNetwork::QueryTarget() const
{
    return QHostAddress(QHostAddress::LocalHost);
}

quint16 cLoopbackDiscoveryNetwork::QueryPort() const
{
    return mPort;
}

std::shared_ptr<const iDiscoveryNetwork> SystemDiscoveryNetwork()
{
    // Built once, on the first call, even when several threads call at the same time.
    static const std::shared_ptr<const iDiscoveryNetwork> network = std::make_shared<cSystemDiscoveryNetwork>();
    return network;
}
