#pragma once

#include "mirror/responders/DestinationResponder.h"

class cScene;
class cSceneManagerRecipient;
class cSocketMapperObject;

// Offline, plays the console's scene manager: stores, recalls, deletes and renames
// the scenes of the scene manager recipient's cache, answers filter and status
// pulls and resets the console. Replies go out with no sender, so only the
// recipient of their destination and its subscribers see them. Online it does
// nothing.
class cSceneManagerResponder : public cDestinationResponder
{
public:
    // The template scene gives a reset its channels; the socket maps tell it which
    // local sockets the inputs are patched to. Both outlive the responder.
    cSceneManagerResponder(const cScene* templateScene, const cSocketMapperObject* socketMaps);

    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override { return "cSceneManagerResponder"; }

    // Copies the live state into the cached scene of the slot, keeping the name and
    // the own filter of a valid scene; false (logged) when there is no such slot.
    bool StoreNv(UWORD scene);

private:
    cSceneManagerRecipient* SceneManager() const;
    void ReplySceneResult(UBYTE param, UWORD scene, bool ok, UBYTE c);
    void SendNVUpdateNote(ULONG kind);
    void Recall(UWORD scene);
    void Delete(UWORD scene);
    void Rename(const cBrioMessage& message, UWORD scene);
    void Reset(const cBrioMessage& message);
    void ReplyFilter(UWORD scene);
    void ReplyStatus();

    const cScene* mTemplateScene;
    const cSocketMapperObject* mSocketMaps;
};
