#pragma once

#include <QHostAddress>
#include <QMetaType>
#include <QString>

// One console found on the network: the sender address of its answer, the name
// it gave and the query text of the finder that heard it.
struct sUnit
{
    QHostAddress address;
    QString name;
    QString query;
};

// Equal when query, address and name all match; texts compare case-sensitively.
bool operator==(const sUnit& a, const sUnit& b);
inline bool operator!=(const sUnit& a, const sUnit& b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(sUnit)
