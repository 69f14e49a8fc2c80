/*
 * Turns a host text into an IPv4 address, first as a dotted address and then as a console name.
 * Names are searched in the installed provider's list, or in the application's unit finder while
 * no provider is installed; the two are never combined.
 */
#include "link/discovery/HostAddressLookup.h"

#include "link/discovery/MultiUnitFinder.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace {
QMutex gProviderMutex;
tUnitListProvider gProvider;

std::vector<sNamedUnitAddress> CopyUnits(bool& haveProvider)
{
    // The provider is copied under the lock but called after its release, so it may take locks of
    // its own or call SetUnitListProvider without a deadlock.
    tUnitListProvider provider;
    {
        QMutexLocker lock(&gProviderMutex);
        provider = gProvider;
    }
    // Tells an installed provider with an empty list from no provider at all; only the latter
    // leads to the unit finder.
    haveProvider = bool(provider);
    return provider ? provider() : std::vector<sNamedUnitAddress> {};
}
} // namespace

void SetUnitListProvider(tUnitListProvider provider)
{
    QMutexLocker lock(&gProviderMutex);
    // An empty function removes the provider and brings the unit finder back into use.
    gProvider = std::move(provider);
}

bool ResolveHostAddress(const std::string& host, QHostAddress& address)
{
    const QString text = QString::fromUtf8(host.data(), qsizetype(host.size()));
    // The address parser also takes shorter forms, so without the dot count a console named "10"
    // would be read as an address.
    if (!host.empty() && std::count(host.begin(), host.end(), '.') == 3) {
        QHostAddress parsed;
        if (parsed.setAddress(text) && parsed.protocol() == QAbstractSocket::IPv4Protocol) {
            address = parsed;
            return true;
        }
    }
    bool haveProvider = false;
    const std::vector<sNamedUnitAddress> units = CopyUnits(haveProvider);
    if (!haveProvider) {
        // The program's own unit finder, when the application has made one.
        if (const std::optional<QHostAddress> found = FindUnitAddress(text)) {
            address = *found;
            return true;
        }
        return false;
    }
    for (const sNamedUnitAddress& unit : units) {
        if (unit.name == text) {
            address = QHostAddress(unit.ipv4);
            return true;
        }
    }
    // On failure the caller's address is left untouched.
    return false;
}
