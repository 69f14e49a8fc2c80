#pragma once

#include <QHostAddress>
#include <QString>

#include <functional>
#include <string>
#include <vector>

// One console known by name, as discovery lists it.
struct sNamedUnitAddress
{
    QString name;
    quint32 ipv4 = 0;
};

// Hands out a copy of the consoles that discovery knows, in list order. While none
// is installed, names are looked up in the application's unit finder.
using tUnitListProvider = std::function<std::vector<sNamedUnitAddress>()>;
void SetUnitListProvider(tUnitListProvider provider);

// Turns a host text (UTF-8) into an IPv4 address: a text with exactly three dots
// that parses as an address is that address; any other text is the exact,
// case-sensitive name of a found console. False when neither gives an address.
bool ResolveHostAddress(const std::string& host, QHostAddress& address);
