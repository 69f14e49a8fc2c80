#pragma once

#include "core/system/BrioSystem.h"
#include "state/sockets/SocketMapper.h"

#include <QObject>
#include <QString>

#include <memory>

class cScene;

// The protocol system of the console family: the hub with the family's recipients,
// the live state, the socket maps and the start-up template scene, and the handling
// of the messages the generic hub leaves to the family.
class cTZBrio2System : public QObject, public cBrioSystem
{
    Q_OBJECT
public:
    cTZBrio2System(const cScene& startUpState, cBoxInfo* boxInfo);
    ~cTZBrio2System() override;

    ULONG GetNVValueForParam(UWORD index, UBYTE mix, UBYTE param, const void** data) const override;
    bool SendUnhandledLocalMessage(cBrioMessage& message, cBrioObject* sender) override;
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    void RecallSceneResult(bool ok, const char* text) override;

    cSocketMapperObject& SocketMaps() { return *mSocketMaps; }
    const cScene& TemplateScene() const { return *mTemplateScene; }

Q_SIGNALS:
    void sceneRecallFailedSignal(QString text);

private:
    void CreateRecipients();
    void ApplySocketMapReply(cBrioMessage& message);
    void LibraryRecall(cBrioMessage& message, cBrioObject* sender);

    // Owned here, attached to the hub; destroyed after the recipients.
    std::unique_ptr<cNVData> mLiveState;
    std::unique_ptr<cSocketMapperObject> mSocketMaps;
    std::unique_ptr<cScene> mTemplateScene;
};
