#pragma once

#include "link/handshake/Brio2DiscoveryObjectBase.h"

#include <mutex>

// The post-connect handshake: one request per step, sent on an action tick, then
// a bounded wait (in 20 ms ticks) for the reply that the step's recipient stores.
// It identifies and checks the console, asks for a session and pulls everything
// the mirror needs; an editor-sync session stops after the factory FX library.
//
// Created, started and deleted on the GUI thread under the dispatch lock; ticks
// and replies arrive on the dispatch thread. The state is guarded by a mutex of
// its own; the callbacks are made with that mutex released.
class cBrio2VoDiscoveryObjectBase : public cBrio2DiscoveryObjectBase, public cBrioVoDiscoveryObjectInterface
{
public:
    enum eState : int {
        STATE_IDLE = 0,
        STATE_FAILED = 1,
        STATE_COMPLETE = 2,
        STATE_START = 3,
        STATE_WAITING_DISCOVERY_REPLY = 4,
        STATE_CHECK_DISCOVERY_REPLY = 5,
        STATE_USERS_SYNC = 6,
        STATE_WAITING_USERS_SYNC_REPLY = 7,
        STATE_USERS_SYNC_RECEIVED = 8,
        STATE_FEATURE_SET = 9,
        STATE_WAITING_FEATURE_SET_REPLY = 10,
        STATE_SYNC_PARAM_MASK = 11,
        STATE_SOCKET_MAPPER_SYNC = 12,
        STATE_WAITING_SOCKET_MAPPER_SYNC_REPLY = 13,
        STATE_SOCKET_MAPPER_SYNC_RECEIVED = 14,
        STATE_MIDI_STRIP_SYNC = 18,
        STATE_WAITING_MIDI_STRIP_SYNC_REPLY = 19,
        STATE_MIDI_STRIP_SYNC_RECEIVED = 20,
        STATE_SCENECACHE_PULL = 22,
        STATE_WAITING_SCENECACHE_PULL_REPLY = 23,
        STATE_SCENECACHE_PULL_RECEIVED = 24,
        STATE_LIBCACHE_PULL = 25,
        STATE_WAITING_LIBCACHE_PULL_REPLY = 26,
        STATE_LIBCACHE_PULL_RECEIVED = 27,
        STATE_FACTORYLIB_PROC_PULL = 28,
        STATE_WAITING_FACTORYLIB_PROC_PULL_REPLY = 29,
        STATE_FACTORYLIB_PROC_PULL_RECEIVED = 30,
        STATE_FACTORYLIB_FX_PULL = 31,
        STATE_WAITING_FACTORYLIB_FX_PULL_REPLY = 32,
        STATE_FACTORYLIB_FX_PULL_RECEIVED = 33,
        STATE_USB_HOST_SYNC = 34,
        STATE_WAITING_USB_HOST_SYNC_REPLY = 35,
        STATE_USB_HOST_SYNC_RECEIVED = 36,
        STATE_STEREO_REC_PULL = 37,
        STATE_WAITING_STEREO_REC_PULL_REPLY = 38,
        STATE_STEREO_REC_PULL_RECEIVED = 39,
        STATE_MULTI_PULL = 40,
        STATE_WAITING_MULTI_PULL_REPLY = 41,
        STATE_MULTI_PULL_RECEIVED = 42,
        STATE_TZDRIVEINFO_PULL = 43,
        STATE_WAITING_TZDRIVEINFO_PULL_REPLY = 44,
        STATE_TZDRIVEINFO_PULL_RECEIVED = 45,
        STATE_SCENEMANAGER_STATUS_PULL = 46,
        STATE_WAITING_SCENEMANAGER_STATUS_PULL_REPLY = 47,
        STATE_SCENEMANAGER_STATUS_PULL_RECEIVED = 48,
        STATE_SYNC = 49,
        STATE_WAITING_SYNC_REPLY = 50,
        STATE_SYNC_RECEIVED = 51,
    };

    // The error codes of DiscoveryError.
    enum eError : int {
        ERROR_INVALID_BOX_ID = 0,
        ERROR_VERSION_MISMATCH = 1,
        ERROR_SHOW_MANAGER_BUSY = 2,
        ERROR_SESSION_REFUSED = 3,
        ERROR_NO_DISCOVERY_REPLY = 4,
        ERROR_NO_USERS_SYNC_REPLY = 5,
        ERROR_NO_FEATURE_SET_REPLY = 6,
        ERROR_NO_SOCKET_MAPPER_SYNC_REPLY = 7,
        ERROR_NO_MIDI_STRIP_SYNC_REPLY = 9,
        ERROR_NO_SCENECACHE_PULL_REPLY = 10,
        ERROR_NO_LIBCACHE_PULL_REPLY = 11,
        ERROR_NO_FACTORYLIB_PROC_PULL_REPLY = 12,
        ERROR_NO_FACTORYLIB_FX_PULL_REPLY = 13,
        ERROR_NO_STEREO_REC_PULL_REPLY = 14,
        ERROR_NO_MULTI_PULL_REPLY = 15,
        ERROR_NO_TZDRIVEINFO_PULL_REPLY = 16,
        ERROR_NO_USB_HOST_SYNC_REPLY = 17,
        ERROR_NO_SCENEMANAGER_STATUS_PULL_REPLY = 18,
        ERROR_NO_SYNC_REPLY = 19,
    };

    static constexpr SWORD kShortWait = 250;
    static constexpr SWORD kLongWait = 500;

    explicit cBrio2VoDiscoveryObjectBase(int sessionType);
    ~cBrio2VoDiscoveryObjectBase() override;

    void Start();
    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;

    int DiscoveryState() const;
    SWORD Countdown() const { return mCountdown; }

private:
    void SetState(int state);
    // Sends the request of a request state and moves to its waiting state.
    void SendRequest(int state);
    void CheckDiscoveryReply();
    void Wait(int timeoutCode);
    void SendToUnit();
    void OnDiscoveryReply(const cBrioMessage& message);
    void OnFeatureSetReply(const cBrioMessage& message);
    // A reply expected in one waiting state: that state moves on by one, any
    // other state logs the text with the state number.
    void OnReply(int expectedState, const char* unexpectedText);

    mutable std::mutex mStateMutex;
    int mState = STATE_IDLE;
    SWORD mCountdown = kShortWait;
};
