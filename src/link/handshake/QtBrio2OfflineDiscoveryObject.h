#pragma once

#include "core/system/VoDriverBase.h"
#include "link/handshake/QtBrio2DiscoveryInterface.h"

#include <memory>
#include <mutex>

class cScene;

// Plays the console's part for an offline session, one step per tick and without
// a request to anybody: declares the console model, posts the replies a console
// would send for the socket maps, users and MIDI strips, and recalls the show in
// memory or else the model's default show. Started again, it runs again with the
// new model. Created and deleted on the GUI thread under the dispatch lock.
class cQtBrio2OfflineDiscoveryObject : public cQtBrio2DiscoveryInterface, public cVoDriverBase
{
    Q_OBJECT
public:
    enum eState : int {
        OFFLINE_IDLE = 0,
        OFFLINE_RECALL = 1,
        OFFLINE_DECLARE = 2,
        OFFLINE_POST_REPLIES = 3,
    };

    // What the offline console reports as its firmware.
    static constexpr ULONG kMajorVersion = 1;
    static constexpr UBYTE kFeatureVersion = 6;
    static constexpr UBYTE kMaintenanceVersion = 1;
    static constexpr ULONG kSvnRevision = 1234;

    cQtBrio2OfflineDiscoveryObject();
    ~cQtBrio2OfflineDiscoveryObject() override;

    // A box id other than 1, 2, 3 or 7 is logged and taken as 3 (TZ-L).
    void Start(UBYTE boxId) override;
    void ActionTick() override;

    int State() const;
    UBYTE BoxId() const;

private:
    void Declare(UBYTE boxId);
    void PostReplies();
    void Recall(UBYTE boxId);
    // Writes the next state unless a Start came in meanwhile.
    void Advance(int from, int to);

    mutable std::mutex mMutex;
    int mState = OFFLINE_IDLE;
    UBYTE mBoxId = 3;
    std::unique_ptr<cScene> mTemplateShow; // the default show when no source gives one
};
