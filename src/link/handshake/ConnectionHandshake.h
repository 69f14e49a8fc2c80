#pragma once

#include "core/BrioTypes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// What the connection state machine sees of a handshake object: the object that
// emits DiscoveryCompleteSignal (UBYTE, ULONG, UBYTE, UBYTE, ULONG),
// SceneSyncCompleteSignal () and DiscoveryErrorSignal (), its Start and its error text.
// Deleting the handle deletes the handshake object; the machine does both under
// the system's dispatch lock.
class iConnectionHandshake
{
public:
    struct sCallbacks
    {
        std::function<void(UBYTE, ULONG, UBYTE, UBYTE, ULONG)> discoveryComplete;
        std::function<void()> sceneSyncComplete;
        std::function<void()> discoveryError;
    };

    virtual ~iConnectionHandshake();

    // The callbacks run on the context's thread (queued when the handshake emits
    // from another thread) and stop when the context or the handshake goes.
    virtual void ConnectSignals(QObject* context, const sCallbacks& callbacks) = 0;
    virtual void Start(UBYTE boxId) = 0;
    virtual QString ErrorText() const = 0;
    virtual QObject* Object() const = 0;
};

// A handle for any handshake type with those three signals, Start (UBYTE) and
// ErrorText (); the handle owns the object.
template <typename tHandshake> class cConnectionHandshakeOf : public iConnectionHandshake
{
public:
    explicit cConnectionHandshakeOf(tHandshake* handshake)
        : mHandshake(handshake)
    {
    }
    ~cConnectionHandshakeOf() override { delete mHandshake; }

    void ConnectSignals(QObject* context, const sCallbacks& callbacks) override
    {
        QObject::connect(mHandshake, &tHandshake::DiscoveryCompleteSignal, context, callbacks.discoveryComplete);
        QObject::connect(mHandshake, &tHandshake::SceneSyncCompleteSignal, context, callbacks.sceneSyncComplete);
        QObject::connect(mHandshake, &tHandshake::DiscoveryErrorSignal, context, callbacks.discoveryError);
    }
    void Start(UBYTE boxId) override { mHandshake->Start(boxId); }
    QString ErrorText() const override { return mHandshake->ErrorText(); }
    QObject* Object() const override { return mHandshake; }

private:
    tHandshake* mHandshake;
};

template <typename tHandshake> std::unique_ptr<iConnectionHandshake> MakeConnectionHandshake(tHandshake* handshake)
{
    return std::make_unique<cConnectionHandshakeOf<tHandshake>>(handshake);
}

// Which handshake a connection needs: the offline session's, or the console
// handshake with session type 2 (normal) or 3 (editor sync).
struct sConnectionHandshakeRequest
{
    bool offline = false;
    int sessionType = 2;
};

using tConnectionHandshakeFactory
    = std::function<std::unique_ptr<iConnectionHandshake>(const sConnectionHandshakeRequest&)>;

// Creates the handshake object for a request through the installed factory, or the
// program's own one when none is installed. Null when there is no handshake to make.
// Called with the system's dispatch lock held.
std::unique_ptr<iConnectionHandshake> CreateConnectionHandshake(const sConnectionHandshakeRequest& request);
// The program's own factory: the offline session object or the console handshake.
std::unique_ptr<iConnectionHandshake> CreateProgramConnectionHandshake(const sConnectionHandshakeRequest& request);
// Replaces the factory (tests); an empty one restores the program's own.
void SetConnectionHandshakeFactory(tConnectionHandshakeFactory factory);
