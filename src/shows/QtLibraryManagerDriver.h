#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/DeferredMessageQueue.h"
#include "state/library/LibraryRecord.h"

#include <QObject>
#include <QString>

class cLibraryManagerRecipient;

// The protocol face of the library manager: recall, store, overwrite, rename and clear
// requests become parameter messages to the library-manager destination, built on the
// GUI thread, queued and sent from the next tick with the driver as sender (offline the
// responder answers in the console's place). The console's replies, read after the
// recipient has stored them, come out as signals. A show recall reported by a live
// console makes the driver pull the console's list of user libraries again.
class cQtLibraryManagerDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    // Byte 4 of the request messages that carry an index.
    static constexpr UBYTE kRequestFlag = 1;
    static constexpr ULONG kNamedRequestLength = 24;
    static constexpr ULONG kNameAt = 7;
    static constexpr int kNameBytes = 16;

    cQtLibraryManagerDriver();
    ~cQtLibraryManagerDriver() override;

    const char* GetName() const override;
    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;

    // The recall parameter of a library type (1 to 10), plus one for a user library;
    // 0 for any other type.
    static UBYTE RecallParam(eLibraryType type, bool user);
    // The name in Latin-1 into bytes 7 to 22, cut at 16 characters and zero-filled after
    // its end; a byte outside 0x20 to 0x7E becomes '.'; byte 23 zero.
    static void CopyLibraryName(cBrioMessage& message, const QString& name);
    // The user-library list pull: seven bytes, the destination in bytes 0 and 1, 37.
    static void BuildLibraryCachePullRequest(cBrioMessage& message);

    // Requests, on the GUI thread; each is sent at the next tick. A recall of a type
    // outside 1 to 10 is logged and not sent.
    void SendLibraryRecall(UWORD preset, UWORD channel, eLibraryType type, bool user);
    void SendLibraryStore(UBYTE channel, eLibraryType type, const QString& name);
    void SendLibraryOverwrite(UWORD index, UBYTE channel);
    void SendLibraryRename(UWORD index, const QString& name);
    void SendLibraryClear(UWORD index);

Q_SIGNALS:
    void LibraryStoreDoneSignal(UWORD Index, bool Success, QString Name);
    void LibraryClearSignal(UWORD Index, bool Success);
    void LibraryRecallStatusSignal(bool Success);
    void LibraryCachePullReplySignal();
    void FactoryLibraryCachePullReplySignal();

private:
    // A request with the destination in bytes 0 and 1 and the parameter in byte 2.
    static cBrioMessage Request(UBYTE param, ULONG length);
    void Queue(const cBrioMessage& message);
    QString UserLibraryName(UWORD index) const;
    void HandleLibraryMessage(const cBrioMessage& message);

    cDeferredMessageQueue mQueue;
    cLibraryManagerRecipient* mRecipient = nullptr;
};
