#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/DeferredMessageQueue.h"

#include <QObject>

class cBrioMessage;
class cShowManagerRecipient;

// The protocol face of the show manager: it listens to the scene manager's show
// parameter and offers the start and the end of a console-side store, overwrite,
// recall and rename as signals. The console's messages are not read yet, so the
// signals have no source in the program; the show manager's busy state follows them
// when they come. Requests, if any, are queued and sent from the next tick.
// Created and deleted under the dispatch lock.
class cQtShowManagerDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    static constexpr UBYTE kShowParam = 2;

    cQtShowManagerDriver();
    ~cQtShowManagerDriver() override;

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    // Queues a copy of the message, sent with this driver as sender when asked, and
    // asks for one scan.
    void SendMessage(const cBrioMessage& message, bool withSender);
    // The system's show-manager recipient, or null.
    cShowManagerRecipient* ShowManagerRecipient() const;
    std::size_t QueuedCount() const { return mQueue.Count(); }

Q_SIGNALS:
    void ShowStoreNewStarted();
    void ShowStoreNewDone();
    void ShowOverwriteStarted();
    void ShowOverwriteDone();
    void ShowRecallStartedSignal();
    void ShowRecallDoneSignal();
    void ShowRenameStarted();
    void ShowRenameDone();

private:
    cDeferredMessageQueue mQueue;
};
