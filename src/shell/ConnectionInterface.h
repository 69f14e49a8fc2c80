#pragma once

#include "drivers/CopyPasteResetDriver.h"
#include "shell/ConnectionInterfaceBase.h"

class cApplication;
class QJSEngine;
class QQmlEngine;

// The QML singleton ConnectionInterface: the connection root with the application
// object, the computer's name and the application's command drivers added for the
// pages. The copy/paste/reset driver forgets any request still outstanding whenever
// the normal connection reaches the connected state.
class cConnectionInterface : public cConnectionInterfaceBase
{
    Q_OBJECT
    Q_PROPERTY(cApplication* application READ application CONSTANT)
    Q_PROPERTY(QString deviceName READ deviceName CONSTANT)
    Q_PROPERTY(cCopyPasteResetDriver* copyPasteResetDriver READ copyPasteResetDriver CONSTANT)

public:
    explicit cConnectionInterface(QObject* networkConnection);
    ~cConnectionInterface() override;

    cApplication* application() const;
    QString deviceName() const;
    cCopyPasteResetDriver* copyPasteResetDriver() const { return mCopyPasteResetDriver; }

    // The singleton's factory: makes the one instance on first use, with the
    // network connection object, and hands the same object out afterwards. The
    // instance stays with this program, not with the engine.
    static QObject* QmlInstance(QQmlEngine* engine, QJSEngine* scriptEngine);
    // The instance the factory made, made now when there is none yet.
    static cConnectionInterface* GetOrCreate();
    // Deletes the instance, if one was made; the program does this before it
    // deletes the console system.
    static void DestroyInstance();

public Q_SLOTS:
    void ChannelManagerReadySlot(UBYTE NVUpdateType) override;

private:
    static cConnectionInterface* Existing();
    void NormalConnectionStateChanged();

    cCopyPasteResetDriver* mCopyPasteResetDriver = nullptr;
};
