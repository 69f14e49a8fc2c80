#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/DeferredMessageQueue.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>

class cSceneManagerRecipient;

// The protocol face of the scene manager: every scene and cue-list operation the
// user starts becomes one command to the scene-manager destination, built on the
// GUI thread, queued and sent from the next tick with the driver as sender (offline
// the responder answers in the console's place). The console's replies and
// notifications, read back from the scene-manager recipient that has just stored
// them, come out as signals; the scene manager receives them queued on the GUI
// thread. The driver also holds the cue list's next scene and next cue.
//
// Scene indices of 300 or more are refused with a log line: the console's scene
// reference has only 12 bits, so a larger index would name another scene.
class cQtSceneDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    static constexpr UWORD kSceneCount = 300;

    cQtSceneDriver();
    ~cQtSceneDriver() override;

    const char* GetName() const override;
    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;

    // Commands, on the GUI thread.
    void StoreScene(UWORD sceneIndex);
    void RecallSpecificScene(UWORD sceneIndex);
    void RecallScene(UWORD sceneIndex, bool autoIncrement);
    void DeleteScene(UWORD sceneIndex);
    // The name as Latin-1, at most 16 bytes.
    void RenameScene(const QString& name, UWORD sceneIndex);
    void SetNextSceneIndex(UWORD index);
    void SetNextCueIndex(UWORD index);
    void SetCueListActive(UBYTE state);
    void InsertCue(UWORD first, UWORD second);
    void AddCue(UWORD sceneIndex);
    void RemoveCue(UWORD cueIndex);
    void RemoveAllCues();
    void MoveCueUp(UWORD cueIndex);
    void MoveCueDown(UWORD cueIndex);
    void RenumberCueRange(UWORD start, UWORD end, ULONG cueNumber, ULONG cueIncrement);
    void SetCrossFade(UWORD sceneIndex, UWORD fade);
    void SetAutoIncrement(UBYTE state);
    // The registry's NV update, delivered locally only (no sender): every driver
    // refreshes from the state.
    void SendLocalInit(UBYTE nvUpdateType);
    // A status pull at the next tick, sent only while the system is offline.
    void RequestSceneCachePull();

    UWORD NextSceneIndex() const { return mNextSceneIndex.load(); }
    UWORD NextCueIndex() const { return mNextCueIndex.load(); }

Q_SIGNALS:
    void SceneChanged(int Index);
    void CachePullCompleteSignal(bool IsOnlineIgnoreSceneData);
    void CueDataUpdated(int Index);
    void SceneStoreDoneSignal(UWORD Index, bool Success, bool Rename, bool HasFilter, QString Name);
    void SceneStoreClearSignal(UWORD Index, bool Success);
    void CueListAddedSignal(UWORD Index, UWORD SceneIndex);
    void CueListRemovedSignal(UWORD Index);
    void SceneFilterChangedSignal(UWORD Index, bool FilterIn);
    void CueListActiveSignal(UBYTE ActiveState);
    void AutoIncrementSignal(UBYTE ActiveState);
    void CrossFadeSignal(int SceneIndex, UWORD FadeValue);
    void CurrentSceneIndexChanged(UWORD Index, QString Name);
    void NextSceneChanged(UWORD Index, QString Name);
    void NextSceneIndexChangedInternalSignal(UWORD Index);
    void NextCueIndexChangedInternalSignal(UWORD Index);
    void NextSceneIndexChanged(UWORD Index);
    void NextCueIndexChanged(UWORD Index);

private Q_SLOTS:
    void NextSceneIndexSlot(UWORD Index);
    void NextCueIndexSlot(UWORD Index);

private:
    bool IsOnline() const;
    QString SceneName(UWORD index) const;
    void RefreshFromRecipient();
    void HandleSceneManagerMessage(const cBrioMessage& message);

    // False (logged) for an index of 300 or more.
    bool CheckScene(const char* command, UWORD sceneIndex) const;
    // A seven-byte command to the scene manager with bytes 3 to 6 zero.
    static cBrioMessage Command(UBYTE param, ULONG length = 7);
    cBrioMessage SceneCommand(
        UBYTE param, UBYTE autoIncrement, UBYTE setBit, UBYTE renameBit, UWORD sceneIndex, UWORD value = 0) const;
    void Queue(const cBrioMessage& message, cBrioObject* sender);
    void QueueIndex(UBYTE param, UWORD index);
    void QueueNextIndices();

    cSceneManagerRecipient* mRecipient = nullptr;
    std::atomic<UWORD> mNextSceneIndex {0};
    std::atomic<UWORD> mNextCueIndex {0};
    cDeferredMessageQueue mQueue;
    std::mutex mMutex; // guards mStatusPullPending only
    bool mStatusPullPending = false;
};
