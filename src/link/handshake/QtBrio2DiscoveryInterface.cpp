/*
 * Gives the handshake interface its default, an empty error text, which subclasses may override.
 */
#include "link/handshake/QtBrio2DiscoveryInterface.h"

cQtBrio2DiscoveryInterface::cQtBrio2DiscoveryInterface(QObject* parent)
    : QObject(parent)
{}

cQtBrio2DiscoveryInterface::~cQtBrio2DiscoveryInterface() = default;

QString cQtBrio2DiscoveryInterface::ErrorText() const
{
    return {};
}
