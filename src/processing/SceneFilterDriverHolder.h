#pragma once

#include "drivers/scenes/SceneFilterDrivers.h"

#include <QObject>

#include <array>

class cPropertyCleaner;
class cQtSceneFilterDriverDispatchBase;

// One value driver per scene-filter item for the filter pages, published as 82
// properties: the 80 items, and second drivers for items 18 (firstMixIndexDriver)
// and 58 (firstOtherIndexDriver), where the pages start their mix and their other
// groups. Kind 0 edits the filter of one scene through a dispatch that sends the
// edits on commit; kind 1 edits the console's global recall filter item by item,
// with a dispatch that does nothing. Made and destroyed on the GUI thread.
class cSceneFilterDriverHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtSceneFilterDriverBase* ipPatchDriver READ ipPatchDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipPreampsDriver READ ipPreampsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcInsertDriver READ ipProcInsertDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcEQDriver READ ipProcEQDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcDynamicsDriver READ ipProcDynamicsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcOtherDriver READ ipProcOtherDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipNamesColoursDriver READ ipNamesColoursDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipFadersDriver READ ipFadersDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipPanDriver READ ipPanDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipMutesDriver READ ipMutesDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipAmmDriver READ ipAmmDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxPatchDriver READ fxPatchDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxParamDriver READ fxParamDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxNamesColoursDriver READ fxNamesColoursDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxFadersDriver READ fxFadersDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxPanDriver READ fxPanDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxMutesDriver READ fxMutesDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxSendsDriver READ fxSendsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpPatchDriver READ grpPatchDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpPreampsDriver READ grpPreampsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcInsertDriver READ grpProcInsertDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcEQDriver READ grpProcEQDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcDynamicsDriver READ grpProcDynamicsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcOtherDriver READ grpProcOtherDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpNamesColoursDriver READ grpNamesColoursDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpFadersDriver READ grpFadersDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpPanDriver READ grpPanDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpMutesDriver READ grpMutesDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpSendsDriver READ grpSendsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxPatchDriver READ auxPatchDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxPreampsDriver READ auxPreampsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcInsertDriver READ auxProcInsertDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcEQDriver READ auxProcEQDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcDynamicsDriver READ auxProcDynamicsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcOtherDriver READ auxProcOtherDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxNamesColoursDriver READ auxNamesColoursDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxFadersDriver READ auxFadersDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxMutesDriver READ auxMutesDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxSendsDriver READ auxSendsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainPatchDriver READ mainPatchDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainPreampsDriver READ mainPreampsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcInsertDriver READ mainProcInsertDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcEQDriver READ mainProcEQDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcDynamicsDriver READ mainProcDynamicsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcOtherDriver READ mainProcOtherDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainNamesColoursDriver READ mainNamesColoursDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainFadersDriver READ mainFadersDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainMutesDriver READ mainMutesDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxPatchDriver READ mtxPatchDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxPreampsDriver READ mtxPreampsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcInsertDriver READ mtxProcInsertDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcEQDriver READ mtxProcEQDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcDynamicsDriver READ mtxProcDynamicsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcOtherDriver READ mtxProcOtherDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxNamesColoursDriver READ mtxNamesColoursDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxFadersDriver READ mtxFadersDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxMutesDriver READ mtxMutesDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxSendsDriver READ mtxSendsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaNamesColoursDriver READ dcaNamesColoursDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaFaderDriver READ dcaFaderDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaMuteDriver READ dcaMuteDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaAssignDriver READ dcaAssignDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mutegrpNamesColoursDriver READ mutegrpNamesColoursDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mutegrpMuteDriver READ mutegrpMuteDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mutegrpAssignDriver READ mutegrpAssignDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* tielinePreampsDriver READ tielinePreampsDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsLocalDriver READ opSocketsLocalDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsTrunxDriver READ opSocketsTrunxDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsVkDriver READ opSocketsVkDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsUsbDriver READ opSocketsUsbDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsIoportDriver READ opSocketsIoportDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* softKeysDriver READ softKeysDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* layerConfigDriver READ layerConfigDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* softEncodersDriver READ softEncodersDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* gangingDriver READ gangingDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* footswitchDriver READ footswitchDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* tzControlDriver READ tzControlDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* inputStereoDriver READ inputStereoDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mixStereoDriver READ mixStereoDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* allDriver READ allDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* firstMixIndexDriver READ firstMixIndexDriver NOTIFY driversChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* firstOtherIndexDriver READ firstOtherIndexDriver NOTIFY driversChanged)
    Q_PROPERTY(bool sceneFilterReady READ sceneFilterReady NOTIFY sceneFilterReadyChanged)

public:
    enum eKind { SCENE_FILTER = 0, GLOBAL_FILTER = 1 };
    static constexpr int kDriverCount = 82;
    static constexpr int kFirstMixIndexSlot = 80;
    static constexpr int kFirstOtherIndexSlot = 81;
    static constexpr UWORD kFirstMixIndexItem = 18;
    static constexpr UWORD kFirstOtherIndexItem = 58;

    cSceneFilterDriverHolder(int kind, QObject* parent);
    ~cSceneFilterDriverHolder() override;

    // Binds the scene being edited and pulls its filter from the console.
    Q_INVOKABLE void setSceneIndex(UWORD index);
    // Sends the edits of the bound scene's filter.
    Q_INVOKABLE void commitChanges();
    // True once the bound scene's filter has arrived; always true without a dispatch.
    bool sceneFilterReady() const;

    cQtSceneFilterDriverBase* ipPatchDriver() const { return DriverAt(0); }
    cQtSceneFilterDriverBase* ipPreampsDriver() const { return DriverAt(1); }
    cQtSceneFilterDriverBase* ipProcInsertDriver() const { return DriverAt(2); }
    cQtSceneFilterDriverBase* ipProcEQDriver() const { return DriverAt(3); }
    cQtSceneFilterDriverBase* ipProcDynamicsDriver() const { return DriverAt(4); }
    cQtSceneFilterDriverBase* ipProcOtherDriver() const { return DriverAt(5); }
    cQtSceneFilterDriverBase* ipNamesColoursDriver() const { return DriverAt(6); }
    cQtSceneFilterDriverBase* ipFadersDriver() const { return DriverAt(7); }
    cQtSceneFilterDriverBase* ipPanDriver() const { return DriverAt(8); }
    cQtSceneFilterDriverBase* ipMutesDriver() const { return DriverAt(9); }
    cQtSceneFilterDriverBase* ipAmmDriver() const { return DriverAt(10); }
    cQtSceneFilterDriverBase* fxPatchDriver() const { return DriverAt(11); }
    cQtSceneFilterDriverBase* fxParamDriver() const { return DriverAt(12); }
    cQtSceneFilterDriverBase* fxNamesColoursDriver() const { return DriverAt(13); }
    cQtSceneFilterDriverBase* fxFadersDriver() const { return DriverAt(14); }
    cQtSceneFilterDriverBase* fxPanDriver() const { return DriverAt(15); }
    cQtSceneFilterDriverBase* fxMutesDriver() const { return DriverAt(16); }
    cQtSceneFilterDriverBase* fxSendsDriver() const { return DriverAt(17); }
    cQtSceneFilterDriverBase* grpPatchDriver() const { return DriverAt(18); }
    cQtSceneFilterDriverBase* grpPreampsDriver() const { return DriverAt(19); }
    cQtSceneFilterDriverBase* grpProcInsertDriver() const { return DriverAt(20); }
    cQtSceneFilterDriverBase* grpProcEQDriver() const { return DriverAt(21); }
    cQtSceneFilterDriverBase* grpProcDynamicsDriver() const { return DriverAt(22); }
    cQtSceneFilterDriverBase* grpProcOtherDriver() const { return DriverAt(23); }
    cQtSceneFilterDriverBase* grpNamesColoursDriver() const { return DriverAt(24); }
    cQtSceneFilterDriverBase* grpFadersDriver() const { return DriverAt(25); }
    cQtSceneFilterDriverBase* grpPanDriver() const { return DriverAt(26); }
    cQtSceneFilterDriverBase* grpMutesDriver() const { return DriverAt(27); }
    cQtSceneFilterDriverBase* grpSendsDriver() const { return DriverAt(28); }
    cQtSceneFilterDriverBase* auxPatchDriver() const { return DriverAt(29); }
    cQtSceneFilterDriverBase* auxPreampsDriver() const { return DriverAt(30); }
    cQtSceneFilterDriverBase* auxProcInsertDriver() const { return DriverAt(31); }
    cQtSceneFilterDriverBase* auxProcEQDriver() const { return DriverAt(32); }
    cQtSceneFilterDriverBase* auxProcDynamicsDriver() const { return DriverAt(33); }
    cQtSceneFilterDriverBase* auxProcOtherDriver() const { return DriverAt(34); }
    cQtSceneFilterDriverBase* auxNamesColoursDriver() const { return DriverAt(35); }
    cQtSceneFilterDriverBase* auxFadersDriver() const { return DriverAt(36); }
    cQtSceneFilterDriverBase* auxMutesDriver() const { return DriverAt(37); }
    cQtSceneFilterDriverBase* auxSendsDriver() const { return DriverAt(38); }
    cQtSceneFilterDriverBase* mainPatchDriver() const { return DriverAt(39); }
    cQtSceneFilterDriverBase* mainPreampsDriver() const { return DriverAt(40); }
    cQtSceneFilterDriverBase* mainProcInsertDriver() const { return DriverAt(41); }
    cQtSceneFilterDriverBase* mainProcEQDriver() const { return DriverAt(42); }
    cQtSceneFilterDriverBase* mainProcDynamicsDriver() const { return DriverAt(43); }
    cQtSceneFilterDriverBase* mainProcOtherDriver() const { return DriverAt(44); }
    cQtSceneFilterDriverBase* mainNamesColoursDriver() const { return DriverAt(45); }
    cQtSceneFilterDriverBase* mainFadersDriver() const { return DriverAt(46); }
    cQtSceneFilterDriverBase* mainMutesDriver() const { return DriverAt(47); }
    cQtSceneFilterDriverBase* mtxPatchDriver() const { return DriverAt(48); }
    cQtSceneFilterDriverBase* mtxPreampsDriver() const { return DriverAt(49); }
    cQtSceneFilterDriverBase* mtxProcInsertDriver() const { return DriverAt(50); }
    cQtSceneFilterDriverBase* mtxProcEQDriver() const { return DriverAt(51); }
    cQtSceneFilterDriverBase* mtxProcDynamicsDriver() const { return DriverAt(52); }
    cQtSceneFilterDriverBase* mtxProcOtherDriver() const { return DriverAt(53); }
    cQtSceneFilterDriverBase* mtxNamesColoursDriver() const { return DriverAt(54); }
    cQtSceneFilterDriverBase* mtxFadersDriver() const { return DriverAt(55); }
    cQtSceneFilterDriverBase* mtxMutesDriver() const { return DriverAt(56); }
    cQtSceneFilterDriverBase* mtxSendsDriver() const { return DriverAt(57); }
    cQtSceneFilterDriverBase* dcaNamesColoursDriver() const { return DriverAt(58); }
    cQtSceneFilterDriverBase* dcaFaderDriver() const { return DriverAt(59); }
    cQtSceneFilterDriverBase* dcaMuteDriver() const { return DriverAt(60); }
    cQtSceneFilterDriverBase* dcaAssignDriver() const { return DriverAt(61); }
    cQtSceneFilterDriverBase* mutegrpNamesColoursDriver() const { return DriverAt(62); }
    cQtSceneFilterDriverBase* mutegrpMuteDriver() const { return DriverAt(63); }
    cQtSceneFilterDriverBase* mutegrpAssignDriver() const { return DriverAt(64); }
    cQtSceneFilterDriverBase* tielinePreampsDriver() const { return DriverAt(65); }
    cQtSceneFilterDriverBase* opSocketsLocalDriver() const { return DriverAt(66); }
    cQtSceneFilterDriverBase* opSocketsTrunxDriver() const { return DriverAt(67); }
    cQtSceneFilterDriverBase* opSocketsVkDriver() const { return DriverAt(68); }
    cQtSceneFilterDriverBase* opSocketsUsbDriver() const { return DriverAt(69); }
    cQtSceneFilterDriverBase* opSocketsIoportDriver() const { return DriverAt(70); }
    cQtSceneFilterDriverBase* softKeysDriver() const { return DriverAt(71); }
    cQtSceneFilterDriverBase* layerConfigDriver() const { return DriverAt(72); }
    cQtSceneFilterDriverBase* softEncodersDriver() const { return DriverAt(73); }
    cQtSceneFilterDriverBase* gangingDriver() const { return DriverAt(74); }
    cQtSceneFilterDriverBase* footswitchDriver() const { return DriverAt(75); }
    cQtSceneFilterDriverBase* tzControlDriver() const { return DriverAt(76); }
    cQtSceneFilterDriverBase* inputStereoDriver() const { return DriverAt(77); }
    cQtSceneFilterDriverBase* mixStereoDriver() const { return DriverAt(78); }
    cQtSceneFilterDriverBase* allDriver() const { return DriverAt(79); }
    cQtSceneFilterDriverBase* firstMixIndexDriver() const { return DriverAt(80); }
    cQtSceneFilterDriverBase* firstOtherIndexDriver() const { return DriverAt(81); }

    // The driver of a property slot (0 to 79 the items, then the two second drivers).
    cQtSceneFilterDriverBase* DriverAt(int slot) const;
    // The item a property slot stands for.
    static UWORD ItemOfSlot(int slot);
    cQtSceneFilterDriverDispatchBase* Dispatch() const { return mDispatch; }

Q_SIGNALS:
    void driversChanged();
    void sceneFilterReadyChanged();
    void indexOutOfRange();

private:
    void MakeDrivers(int kind);

    cQtSceneFilterDriverDispatchBase* mDispatch = nullptr;
    cPropertyCleaner* mCleaner = nullptr;
    std::array<QObject*, kDriverCount> mDrivers {};
};
