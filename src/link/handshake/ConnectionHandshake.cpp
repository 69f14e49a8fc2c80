/*
 * Keeps a replaceable factory behind a mutex and makes each handshake through it, or through the
 * program's own when it is empty.
 */
#include "link/handshake/ConnectionHandshake.h"


#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex gFactoryMutex;
tConnectionHandshakeFactory gFactory;
} // namespace

iConnectionHandshake::~iConnectionHandshake() = default;

std::unique_ptr<iConnectionHandshake> CreateConnectionHandshake(const sConnectionHandshakeRequest& request)
{
    // The copy lets the factory run with the mutex released, so it may itself call
    // SetConnectionHandshakeFactory.
    tConnectionHandshakeFactory factory;
    {
        QMutexLocker lock(&gFactoryMutex);
        factory = gFactory;
    }
    return factory ? factory(request) : CreateProgramConnectionHandshake(request);
}

void SetConnectionHandshakeFactory(tConnectionHandshakeFactory factory)
{
    QMutexLocker lock(&gFactoryMutex);
    gFactory = std::move(factory);
}
