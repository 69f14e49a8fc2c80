/*
 * Publishes a recall filter to the pages as a flat row of value drivers. The constructor fills a
 * fixed array of slots for the kind it is given, registers the cells with a cleaner and then fires
 * the notify signals; after that each named getter only looks up its fixed slot through DriverAt.
 * Property order, slot numbers and the item table behind ItemOfSlot have to agree, so a driver
 * added in the middle moves everything after it. Scene index, commit and readiness do not pass
 * through the drivers but go to the one dispatch the holder keeps.
 */
#pragma once

#include "drivers/scenes/SceneFilterDrivers.h"

#include <QObject>

#include <array>

// Forward declarations are enough, since the header holds these types by pointer alone. The source
// file needs the full definitions to delete the dispatch and to connect its signals.
class cPropertyCleaner;
class cQtSceneFilterDriverDispatchBase;

// One value driver per scene-filter item for the filter pages, published as 82
// properties over the 80 items: items 18 and 58 carry a second driver each
// (firstMixIndexDriver before grpPatchDriver, firstOtherIndexDriver before
// dcaNamesColoursDriver), where the pages start their mix and their other groups. Kind 0 edits the filter of one scene through a dispatch that sends the
// edits on commit; kind 1 edits the console's global recall filter item by item,
// with a dispatch that does nothing. Made and destroyed on the GUI thread.
class cSceneFilterDriverHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtSceneFilterDriverBase* ipPatchDriver READ ipPatchDriver NOTIFY ipPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipPreampsDriver READ ipPreampsDriver NOTIFY ipPreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcInsertDriver READ ipProcInsertDriver NOTIFY ipProcInsertDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcEQDriver READ ipProcEQDriver NOTIFY ipProcEQDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcDynamicsDriver READ ipProcDynamicsDriver NOTIFY ipProcDynamicsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcOtherDriver READ ipProcOtherDriver NOTIFY ipProcOtherDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipNamesColoursDriver READ ipNamesColoursDriver NOTIFY ipNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipFadersDriver READ ipFadersDriver NOTIFY ipFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipPanDriver READ ipPanDriver NOTIFY ipPanDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipMutesDriver READ ipMutesDriver NOTIFY ipMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipAmmDriver READ ipAmmDriver NOTIFY ipAmmDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxPatchDriver READ fxPatchDriver NOTIFY fxPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxParamDriver READ fxParamDriver NOTIFY fxParamDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxNamesColoursDriver READ fxNamesColoursDriver NOTIFY fxNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxFadersDriver READ fxFadersDriver NOTIFY fxFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxPanDriver READ fxPanDriver NOTIFY fxPanDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxMutesDriver READ fxMutesDriver NOTIFY fxMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxSendsDriver READ fxSendsDriver NOTIFY fxSendsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* firstMixIndexDriver READ firstMixIndexDriver NOTIFY firstMixIndexDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpPatchDriver READ grpPatchDriver NOTIFY grpPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpPreampsDriver READ grpPreampsDriver NOTIFY grpPreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcInsertDriver READ grpProcInsertDriver NOTIFY grpProcInsertDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcEQDriver READ grpProcEQDriver NOTIFY grpProcEQDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcDynamicsDriver READ grpProcDynamicsDriver NOTIFY grpProcDynamicsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcOtherDriver READ grpProcOtherDriver NOTIFY grpProcOtherDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpNamesColoursDriver READ grpNamesColoursDriver NOTIFY grpNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpFadersDriver READ grpFadersDriver NOTIFY grpFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpPanDriver READ grpPanDriver NOTIFY grpPanDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpMutesDriver READ grpMutesDriver NOTIFY grpMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpSendsDriver READ grpSendsDriver NOTIFY grpSendsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxPatchDriver READ auxPatchDriver NOTIFY auxPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxPreampsDriver READ auxPreampsDriver NOTIFY auxPreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcInsertDriver READ auxProcInsertDriver NOTIFY auxProcInsertDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcEQDriver READ auxProcEQDriver NOTIFY auxProcEQDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcDynamicsDriver READ auxProcDynamicsDriver NOTIFY auxProcDynamicsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcOtherDriver READ auxProcOtherDriver NOTIFY auxProcOtherDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxNamesColoursDriver READ auxNamesColoursDriver NOTIFY auxNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxFadersDriver READ auxFadersDriver NOTIFY auxFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxMutesDriver READ auxMutesDriver NOTIFY auxMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxSendsDriver READ auxSendsDriver NOTIFY auxSendsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainPatchDriver READ mainPatchDriver NOTIFY mainPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainPreampsDriver READ mainPreampsDriver NOTIFY mainPreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcInsertDriver READ mainProcInsertDriver NOTIFY mainProcInsertDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcEQDriver READ mainProcEQDriver NOTIFY mainProcEQDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcDynamicsDriver READ mainProcDynamicsDriver NOTIFY mainProcDynamicsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcOtherDriver READ mainProcOtherDriver NOTIFY mainProcOtherDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainNamesColoursDriver READ mainNamesColoursDriver NOTIFY mainNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainFadersDriver READ mainFadersDriver NOTIFY mainFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainMutesDriver READ mainMutesDriver NOTIFY mainMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxPatchDriver READ mtxPatchDriver NOTIFY mtxPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxPreampsDriver READ mtxPreampsDriver NOTIFY mtxPreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcInsertDriver READ mtxProcInsertDriver NOTIFY mtxProcInsertDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcEQDriver READ mtxProcEQDriver NOTIFY mtxProcEQDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcDynamicsDriver READ mtxProcDynamicsDriver NOTIFY mtxProcDynamicsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcOtherDriver READ mtxProcOtherDriver NOTIFY mtxProcOtherDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxNamesColoursDriver READ mtxNamesColoursDriver NOTIFY mtxNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxFadersDriver READ mtxFadersDriver NOTIFY mtxFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxMutesDriver READ mtxMutesDriver NOTIFY mtxMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxSendsDriver READ mtxSendsDriver NOTIFY mtxSendsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* firstOtherIndexDriver READ firstOtherIndexDriver NOTIFY firstOtherIndexDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaNamesColoursDriver READ dcaNamesColoursDriver NOTIFY dcaNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaFaderDriver READ dcaFaderDriver NOTIFY dcaFaderDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaMuteDriver READ dcaMuteDriver NOTIFY dcaMuteDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaAssignDriver READ dcaAssignDriver NOTIFY dcaAssignDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mutegrpNamesColoursDriver READ mutegrpNamesColoursDriver NOTIFY mutegrpNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mutegrpMuteDriver READ mutegrpMuteDriver NOTIFY mutegrpMuteDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mutegrpAssignDriver READ mutegrpAssignDriver NOTIFY mutegrpAssignDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* tielinePreampsDriver READ tielinePreampsDriver NOTIFY tielinePreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsLocalDriver READ opSocketsLocalDriver NOTIFY opSocketsLocalDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsTrunxDriver READ opSocketsTrunxDriver NOTIFY opSocketsTrunxDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsVkDriver READ opSocketsVkDriver NOTIFY opSocketsVkDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsUsbDriver READ opSocketsUsbDriver NOTIFY opSocketsUsbDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsIoportDriver READ opSocketsIoportDriver NOTIFY opSocketsIoportDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* softKeysDriver READ softKeysDriver NOTIFY softKeysDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* layerConfigDriver READ layerConfigDriver NOTIFY layerConfigDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* softEncodersDriver READ softEncodersDriver NOTIFY softEncodersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* gangingDriver READ gangingDriver NOTIFY gangingDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* footswitchDriver READ footswitchDriver NOTIFY footswitchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* tzControlDriver READ tzControlDriver NOTIFY tzControlDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* inputStereoDriver READ inputStereoDriver NOTIFY inputStereoDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mixStereoDriver READ mixStereoDriver NOTIFY mixStereoDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* allDriver READ allDriver NOTIFY allDriverChanged)
    Q_PROPERTY(bool sceneFilterReady READ sceneFilterReady NOTIFY sceneFilterReadyChanged)

public:
    // The constructor takes the kind as a plain int, so a value outside these two still compiles
    // and is caught only at run time, in MakeDrivers.
    enum eKind { SCENE_FILTER = 0, GLOBAL_FILTER = 1 };
    // Sizes both the driver array and the item table. It counts the driver properties, which are
    // two more than the items, and leaves out sceneFilterReady. A new driver property means
    // raising this number, adding a table entry and renumbering the getters behind it. A table
    // left too short would still compile with zeros at its end, and those slots would edit item 0.
    static constexpr int kDriverCount = 82;
    // Up to this slot, slot and item are the same number; from slot 19 on, the item is one less
    // than the slot.
    static constexpr int kFirstMixIndexSlot = 18;
    // The last slot whose item is one less. From slot 60 on the item is two less, so 60 gives 58
    // and the last slot, 81, gives 79.
    static constexpr int kFirstOtherIndexSlot = 59;

    // Takes the system lock and makes all drivers at once, so the getters are ready when it
    // returns. The notify signals fire inside the constructor, before a caller can have connected
    // to them, so whoever connects later has to read the getters once.
    cSceneFilterDriverHolder(int kind, QObject* parent);
    // Cleans the drivers and then deletes the dispatch, under the system lock. Pointers taken from
    // the getters or from Dispatch must not be used past this point.
    ~cSceneFilterDriverHolder() override;

    // Binds the scene being edited and pulls its filter from the console.
    Q_INVOKABLE void setSceneIndex(UWORD index);
    // Sends the edits of the bound scene's filter.
    Q_INVOKABLE void commitChanges();
    // True once the bound scene's filter has arrived; always true without a dispatch.
    bool sceneFilterReady() const;

    // The input block takes slots 0 to 10, where slot and item agree: the pan driver sits in slot
    // 8 and edits item 8.
    cQtSceneFilterDriverBase* ipPatchDriver() const { return DriverAt(0); }
    cQtSceneFilterDriverBase* ipPreampsDriver() const { return DriverAt(1); }
    // Processing is split over four drivers: insert, EQ, dynamics and other. They keep this order
    // in the group, aux, main and matrix blocks too, starting two slots after the patch driver of
    // the block.
    cQtSceneFilterDriverBase* ipProcInsertDriver() const { return DriverAt(2); }
    cQtSceneFilterDriverBase* ipProcEQDriver() const { return DriverAt(3); }
    cQtSceneFilterDriverBase* ipProcDynamicsDriver() const { return DriverAt(4); }
    cQtSceneFilterDriverBase* ipProcOtherDriver() const { return DriverAt(5); }
    cQtSceneFilterDriverBase* ipNamesColoursDriver() const { return DriverAt(6); }
    cQtSceneFilterDriverBase* ipFadersDriver() const { return DriverAt(7); }
    cQtSceneFilterDriverBase* ipPanDriver() const { return DriverAt(8); }
    cQtSceneFilterDriverBase* ipMutesDriver() const { return DriverAt(9); }
    // Only the inputs have an AMM driver. It takes the place at the end of the block where groups,
    // auxes and matrices have their sends.
    cQtSceneFilterDriverBase* ipAmmDriver() const { return DriverAt(10); }
    // The FX block runs from slot 11 to 17. It has no preamp or processing drivers but a parameter
    // driver in slot 12, so no fixed offset leads from an input slot to its FX counterpart: the
    // patch drivers are 11 slots apart, the mutes 7.
    cQtSceneFilterDriverBase* fxPatchDriver() const { return DriverAt(11); }
    cQtSceneFilterDriverBase* fxParamDriver() const { return DriverAt(12); }
    cQtSceneFilterDriverBase* fxNamesColoursDriver() const { return DriverAt(13); }
    cQtSceneFilterDriverBase* fxFadersDriver() const { return DriverAt(14); }
    cQtSceneFilterDriverBase* fxPanDriver() const { return DriverAt(15); }
    cQtSceneFilterDriverBase* fxMutesDriver() const { return DriverAt(16); }
    cQtSceneFilterDriverBase* fxSendsDriver() const { return DriverAt(17); }
    // A separate object from grpPatchDriver in the next slot, though both are made for item 18.
    // Comparing driver pointers tells the two apart; comparing items does not.
    cQtSceneFilterDriverBase* firstMixIndexDriver() const { return DriverAt(18); }
    // The group block has slots 19 to 29 for items 18 to 28. It follows the order of the input
    // block, so a group slot is the input slot plus 19: mutes are 9 there and 28 here.
    cQtSceneFilterDriverBase* grpPatchDriver() const { return DriverAt(19); }
    cQtSceneFilterDriverBase* grpPreampsDriver() const { return DriverAt(20); }
    cQtSceneFilterDriverBase* grpProcInsertDriver() const { return DriverAt(21); }
    cQtSceneFilterDriverBase* grpProcEQDriver() const { return DriverAt(22); }
    cQtSceneFilterDriverBase* grpProcDynamicsDriver() const { return DriverAt(23); }
    cQtSceneFilterDriverBase* grpProcOtherDriver() const { return DriverAt(24); }
    cQtSceneFilterDriverBase* grpNamesColoursDriver() const { return DriverAt(25); }
    cQtSceneFilterDriverBase* grpFadersDriver() const { return DriverAt(26); }
    // Pan exists for inputs, FX and groups only. The aux, main and matrix blocks go straight from
    // faders to mutes, which moves their later slots down by one.
    cQtSceneFilterDriverBase* grpPanDriver() const { return DriverAt(27); }
    cQtSceneFilterDriverBase* grpMutesDriver() const { return DriverAt(28); }
    cQtSceneFilterDriverBase* grpSendsDriver() const { return DriverAt(29); }
    // Slots 30 to 39 stand for items 29 to 38. Up to the faders an aux slot is the group slot plus
    // 11; without pan it is plus 10 for mutes and sends, so 28 becomes 38 and 29 becomes 39.
    cQtSceneFilterDriverBase* auxPatchDriver() const { return DriverAt(30); }
    cQtSceneFilterDriverBase* auxPreampsDriver() const { return DriverAt(31); }
    cQtSceneFilterDriverBase* auxProcInsertDriver() const { return DriverAt(32); }
    cQtSceneFilterDriverBase* auxProcEQDriver() const { return DriverAt(33); }
    cQtSceneFilterDriverBase* auxProcDynamicsDriver() const { return DriverAt(34); }
    cQtSceneFilterDriverBase* auxProcOtherDriver() const { return DriverAt(35); }
    cQtSceneFilterDriverBase* auxNamesColoursDriver() const { return DriverAt(36); }
    cQtSceneFilterDriverBase* auxFadersDriver() const { return DriverAt(37); }
    cQtSceneFilterDriverBase* auxMutesDriver() const { return DriverAt(38); }
    cQtSceneFilterDriverBase* auxSendsDriver() const { return DriverAt(39); }
    // Slots 40 to 48 stand for items 39 to 47. With neither pan nor sends, the main block has nine
    // drivers and is the shortest of the four mix blocks.
    cQtSceneFilterDriverBase* mainPatchDriver() const { return DriverAt(40); }
    cQtSceneFilterDriverBase* mainPreampsDriver() const { return DriverAt(41); }
    cQtSceneFilterDriverBase* mainProcInsertDriver() const { return DriverAt(42); }
    cQtSceneFilterDriverBase* mainProcEQDriver() const { return DriverAt(43); }
    cQtSceneFilterDriverBase* mainProcDynamicsDriver() const { return DriverAt(44); }
    cQtSceneFilterDriverBase* mainProcOtherDriver() const { return DriverAt(45); }
    cQtSceneFilterDriverBase* mainNamesColoursDriver() const { return DriverAt(46); }
    cQtSceneFilterDriverBase* mainFadersDriver() const { return DriverAt(47); }
    cQtSceneFilterDriverBase* mainMutesDriver() const { return DriverAt(48); }
    // Slots 49 to 58 stand for items 48 to 57. The layout is that of the aux block, so a matrix
    // slot is the aux slot plus 19.
    cQtSceneFilterDriverBase* mtxPatchDriver() const { return DriverAt(49); }
    cQtSceneFilterDriverBase* mtxPreampsDriver() const { return DriverAt(50); }
    cQtSceneFilterDriverBase* mtxProcInsertDriver() const { return DriverAt(51); }
    cQtSceneFilterDriverBase* mtxProcEQDriver() const { return DriverAt(52); }
    cQtSceneFilterDriverBase* mtxProcDynamicsDriver() const { return DriverAt(53); }
    cQtSceneFilterDriverBase* mtxProcOtherDriver() const { return DriverAt(54); }
    cQtSceneFilterDriverBase* mtxNamesColoursDriver() const { return DriverAt(55); }
    cQtSceneFilterDriverBase* mtxFadersDriver() const { return DriverAt(56); }
    cQtSceneFilterDriverBase* mtxMutesDriver() const { return DriverAt(57); }
    // Slot 58 edits item 57; item 58 belongs to slots 59 and 60. DriverAt takes a slot, so passing
    // it the item number 58 would return this driver.
    cQtSceneFilterDriverBase* mtxSendsDriver() const { return DriverAt(58); }
    // Has its own object and notify signal, although dcaNamesColoursDriver is made for the same
    // item.
    cQtSceneFilterDriverBase* firstOtherIndexDriver() const { return DriverAt(59); }
    // The DCA drivers in slots 60 to 63 hold items 58 to 61, so the fader driver in slot 61 edits
    // item 59.
    cQtSceneFilterDriverBase* dcaNamesColoursDriver() const { return DriverAt(60); }
    cQtSceneFilterDriverBase* dcaFaderDriver() const { return DriverAt(61); }
    cQtSceneFilterDriverBase* dcaMuteDriver() const { return DriverAt(62); }
    cQtSceneFilterDriverBase* dcaAssignDriver() const { return DriverAt(63); }
    // Slots 64 to 66 stand for items 62 to 64. The order is that of the DCA block without a fader,
    // so mute comes right after names and colours.
    cQtSceneFilterDriverBase* mutegrpNamesColoursDriver() const { return DriverAt(64); }
    cQtSceneFilterDriverBase* mutegrpMuteDriver() const { return DriverAt(65); }
    cQtSceneFilterDriverBase* mutegrpAssignDriver() const { return DriverAt(66); }
    // A single slot, 67, for item 65. The preamp drivers of inputs and mixes are separate and sit
    // in their own blocks.
    cQtSceneFilterDriverBase* tielinePreampsDriver() const { return DriverAt(67); }
    // The output socket drivers fill five slots in a row, 68 to 72, for items 66 to 70.
    cQtSceneFilterDriverBase* opSocketsLocalDriver() const { return DriverAt(68); }
    cQtSceneFilterDriverBase* opSocketsTrunxDriver() const { return DriverAt(69); }
    cQtSceneFilterDriverBase* opSocketsVkDriver() const { return DriverAt(70); }
    cQtSceneFilterDriverBase* opSocketsUsbDriver() const { return DriverAt(71); }
    cQtSceneFilterDriverBase* opSocketsIoportDriver() const { return DriverAt(72); }
    // From here to the end the slots no longer form blocks by channel kind. Slots 73 to 81 stand
    // for items 71 to 79, still two apart.
    cQtSceneFilterDriverBase* softKeysDriver() const { return DriverAt(73); }
    cQtSceneFilterDriverBase* layerConfigDriver() const { return DriverAt(74); }
    cQtSceneFilterDriverBase* softEncodersDriver() const { return DriverAt(75); }
    cQtSceneFilterDriverBase* gangingDriver() const { return DriverAt(76); }
    cQtSceneFilterDriverBase* footswitchDriver() const { return DriverAt(77); }
    cQtSceneFilterDriverBase* tzControlDriver() const { return DriverAt(78); }
    // Slots 79 and 80 edit items 77 and 78. Item 79 exists as well but belongs to allDriver, so
    // slot and item must not be mixed up here either.
    cQtSceneFilterDriverBase* inputStereoDriver() const { return DriverAt(79); }
    cQtSceneFilterDriverBase* mixStereoDriver() const { return DriverAt(80); }
    // Made for item 79 in the same loop as the rest; this class itself ties it to no other driver.
    // It fills the last slot, kDriverCount - 1.
    cQtSceneFilterDriverBase* allDriver() const { return DriverAt(81); }

    // The driver of a property slot, in property order.
    cQtSceneFilterDriverBase* DriverAt(int slot) const;
    // The item a property slot stands for.
    static UWORD ItemOfSlot(int slot);
    // Null when the constructor got an unknown kind, so test it before use. The holder keeps
    // ownership.
    cQtSceneFilterDriverDispatchBase* Dispatch() const { return mDispatch; }

Q_SIGNALS:
    // AnnounceDrivers picks these signals by name: a property's notify signal is sent only when
    // its name ends in DriverChanged. A driver signal named otherwise would compile and could be
    // bound, but would be passed over. The order of the declarations here does not matter, since
    // the announcement follows the property list.
    void ipPatchDriverChanged();
    void ipPreampsDriverChanged();
    void ipProcInsertDriverChanged();
    void ipProcEQDriverChanged();
    void ipProcDynamicsDriverChanged();
    void ipProcOtherDriverChanged();
    void ipNamesColoursDriverChanged();
    void ipFadersDriverChanged();
    void ipPanDriverChanged();
    void ipMutesDriverChanged();
    void ipAmmDriverChanged();
    void fxPatchDriverChanged();
    void fxParamDriverChanged();
    void fxNamesColoursDriverChanged();
    void fxFadersDriverChanged();
    void fxPanDriverChanged();
    void fxMutesDriverChanged();
    void fxSendsDriverChanged();
    void firstMixIndexDriverChanged();
    void grpPatchDriverChanged();
    void grpPreampsDriverChanged();
    void grpProcInsertDriverChanged();
    void grpProcEQDriverChanged();
    void grpProcDynamicsDriverChanged();
    void grpProcOtherDriverChanged();
    void grpNamesColoursDriverChanged();
    void grpFadersDriverChanged();
    void grpPanDriverChanged();
    void grpMutesDriverChanged();
    void grpSendsDriverChanged();
    void auxPatchDriverChanged();
    void auxPreampsDriverChanged();
    void auxProcInsertDriverChanged();
    void auxProcEQDriverChanged();
    void auxProcDynamicsDriverChanged();
    void auxProcOtherDriverChanged();
    void auxNamesColoursDriverChanged();
    void auxFadersDriverChanged();
    void auxMutesDriverChanged();
    void auxSendsDriverChanged();
    void mainPatchDriverChanged();
    void mainPreampsDriverChanged();
    void mainProcInsertDriverChanged();
    void mainProcEQDriverChanged();
    void mainProcDynamicsDriverChanged();
    void mainProcOtherDriverChanged();
    void mainNamesColoursDriverChanged();
    void mainFadersDriverChanged();
    void mainMutesDriverChanged();
    void mtxPatchDriverChanged();
    void mtxPreampsDriverChanged();
    void mtxProcInsertDriverChanged();
    void mtxProcEQDriverChanged();
    void mtxProcDynamicsDriverChanged();
    void mtxProcOtherDriverChanged();
    void mtxNamesColoursDriverChanged();
    void mtxFadersDriverChanged();
    void mtxMutesDriverChanged();
    void mtxSendsDriverChanged();
    void firstOtherIndexDriverChanged();
    void dcaNamesColoursDriverChanged();
    void dcaFaderDriverChanged();
    void dcaMuteDriverChanged();
    void dcaAssignDriverChanged();
    void mutegrpNamesColoursDriverChanged();
    void mutegrpMuteDriverChanged();
    void mutegrpAssignDriverChanged();
    void tielinePreampsDriverChanged();
    void opSocketsLocalDriverChanged();
    void opSocketsTrunxDriverChanged();
    void opSocketsVkDriverChanged();
    void opSocketsUsbDriverChanged();
    void opSocketsIoportDriverChanged();
    void softKeysDriverChanged();
    void layerConfigDriverChanged();
    void softEncodersDriverChanged();
    void gangingDriverChanged();
    void footswitchDriverChanged();
    void tzControlDriverChanged();
    void inputStereoDriverChanged();
    void mixStereoDriverChanged();
    void allDriverChanged();
    // Relayed from the dispatch by a signal-to-signal connection and not sent at construction, so
    // a page has to read the property once for the starting state.
    void sceneFilterReadyChanged();
    // Forwards the dispatch's sceneIndexOutOfRange signal. setSceneIndex returns nothing and
    // checks no range itself, so a caller who wants to hear of a bad index has to connect here.
    void indexOutOfRange();

private:
    // Called once, from the constructor with the lock held. A second call would overwrite the
    // dispatch and the cells while the first set still existed.
    void MakeDrivers(int kind);
    // Runs at the end of MakeDrivers, when all cells are filled, so a handler of one signal may
    // already read the other drivers. It goes through the meta-object, so a new driver property is
    // announced without a change to this method.
    void AnnounceDrivers();

    // Points to the scene dispatch or to the one that does nothing. Both share this base, so the
    // forwarding methods test only for null and not for the kind.
    cQtSceneFilterDriverDispatchBase* mDispatch = nullptr;
    // Parented to the holder, yet the destructor has to call Clean itself: QObject deletes its
    // children only after the members of this class, and so the registered cells, are gone.
    cPropertyCleaner* mCleaner = nullptr;
    // Held as QObject pointers because the cleaner takes each cell's address in that form;
    // DriverAt casts back to the driver base. The cells of a fixed array do not move, which keeps
    // those addresses valid as long as the holder lives. The braces start all cells at null.
    std::array<QObject*, kDriverCount> mDrivers {};
};
