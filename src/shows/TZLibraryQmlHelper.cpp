/*
 * Maps a processing tab, page and channel to a library type, and that type to a menu of the
 * library manager. LibraryTypeFor makes the choice for the menu, tab and filter queries, so a
 * change there shows up in each of them. Recalls go to the manager itself, while store, overwrite,
 * rename and delete go to its driver; without a manager the lookups give null and the requests do
 * nothing. The last picks are kept here and are independent of the lookups.
 */
#include "shows/TZLibraryQmlHelper.h"

#include "channels/strips/Channel.h"
#include "core/Logger.h"
#include "shows/LibraryManager.h"
#include "shows/QtLibraryManagerDriver.h"
#include "state/library/LibraryRecord.h"

namespace {

bool IsLibraryMixChannelType(int type)
{
    return type == cChannel::AUX || type == cChannel::GROUP || type == cChannel::MATRIX || type == cChannel::MAIN_LR;
}

bool IsLibraryFxChannelType(int type)
{
    return type == cChannel::FX_RETURN || type == cChannel::FX_SEND;
}

} // namespace

cTZLibraryQmlHelper::cTZLibraryQmlHelper(cLibraryManager* manager)
    : QObject(manager)
    , mManager(manager)
{
    // Both texts are placeholders that tabModel() replaces: item 0 stands for the whole-channel
    // library, item 1 for the library of the current tab. The item order must match the indexes
    // used there.
    mTabModel = new cMenuModel(QStringLiteral("ProcessingTabs"),
        QList<cMenuModel::sItem> {{QStringLiteral("Channel Input"), 0, 0}, {QStringLiteral("Main Tab"), 0, 0}}, this);
}

cTZLibraryQmlHelper::~cTZLibraryQmlHelper() = default;

void cTZLibraryQmlHelper::setLastSelectedLibIsUser(bool isUser)
{
    if (isUser == mLastSelectedLibIsUser)
        return;
    mLastSelectedLibIsUser = isUser;
    Q_EMIT lastSelectedLibIsUserChanged();
}

int cTZLibraryQmlHelper::LibraryTypeFor(int ProcType, const cChannel* Channel, bool bAltOption)
{
    if (!Channel)
        return LIB_NULL;
    const int type = Channel->uiChannelType();
    // The alternative option asks for the whole-channel library, so the processing tab is ignored:
    // an input on the gate tab gives LIB_INPUTCHANNEL instead of LIB_GATE. FX channels have no
    // such library and give LIB_NULL.
    if (bAltOption) {
        if (type == cChannel::INPUT)
            return LIB_INPUTCHANNEL;
        return IsLibraryMixChannelType(type) ? LIB_MIXCHANNEL : LIB_NULL;
    }
    // Just the channel tab depends on the channel type; the gate, PEQ, compressor and GEQ tabs
    // give the same type for any channel. Insert and HPF fall to the default and have no library.
    switch (ProcType) {
    case kTabChannel:
        if (type == cChannel::INPUT)
            return LIB_PREAMPMODEL;
        if (IsLibraryMixChannelType(type))
            return LIB_MIXCHANNEL;
        return IsLibraryFxChannelType(type) ? LIB_FX : LIB_NULL;
    case kTabGate: return LIB_GATE;
    case kTabPEQ: return LIB_PEQ;
    case kTabCompressor: return LIB_COMP;
    case kTabGEQ: return LIB_GEQ;
    default: return LIB_NULL;
    }
}

UBYTE cTZLibraryQmlHelper::ChannelForLibrary(int libType, const cChannel* Channel)
{
    if (!Channel)
        return 0;
    // Channel numbers count from 1 and FX units from 0, so channel number 1 becomes unit 0.
    if (libType == LIB_FX)
        return UBYTE(Channel->channelNumber() - 1);
    if (libType == LIB_INPUTPATCH)
        return 0;
    return UBYTE(Channel->channelIndex());
}

cMenuModel* cTZLibraryQmlHelper::TypeModel(int libType, bool user) const
{
    return mManager ? mManager->ModelForLibraryType(libType, user) : nullptr;
}

bool cTZLibraryQmlHelper::hasLibs(int ProcType, int Page, bool IOPatchEn, cChannel* Channel) const
{
    if (Page != kPageProcessing)
        return Page == kPageIOPatch && IOPatchEn;
    if (!Channel)
        return false;
    const int type = Channel->uiChannelType();
    // The range test relies on the channel type ids running from INPUT to MAIN_LR without a gap
    // that matters; a new type placed between them would be offered libraries too.
    return type >= cChannel::INPUT && type <= cChannel::MAIN_LR && ProcType != kTabInsert && ProcType != kTabHPF;
}

int cTZLibraryQmlHelper::libraryTypeFromProcessingType(
    int ProcType, int Page, cChannel* Channel, bool IOPatchEn, bool bAltOption) const
{
    // The input patch belongs to no channel, so it is decided before the channel is looked at and
    // works with a null one.
    if (Page == kPageIOPatch && IOPatchEn)
        return LIB_INPUTPATCH;
    return LibraryTypeFor(ProcType, Channel, bAltOption);
}

cMenuModel* cTZLibraryQmlHelper::modelForProcessingTypePageAndChannel(
    int ProcType, int Page, cChannel* Channel, bool IOPatchEn, bool bAltOption, bool UserLib) const
{
    if (Page != kPageProcessing)
        return Page == kPageIOPatch && IOPatchEn ? TypeModel(LIB_INPUTPATCH, UserLib) : nullptr;
    // The null test must come first, as the channel type is read right after it. Insert and HPF
    // are refused here even with the alternative option, which LibraryTypeFor alone would answer
    // with a whole-channel library.
    if (!Channel || Channel->uiChannelType() > cChannel::MAIN_LR || ProcType == kTabInsert || ProcType == kTabHPF)
        return nullptr;
    return TypeModel(LibraryTypeFor(ProcType, Channel, bAltOption), UserLib);
}

cMenuModel* cTZLibraryQmlHelper::modelForProcessingTypeAndChannel(
    int ProcType, cChannel* Channel, bool bAltOption, bool UserLib) const
{
    return TypeModel(LibraryTypeFor(ProcType, Channel, bAltOption), UserLib);
}

cMenuModel* cTZLibraryQmlHelper::typeModelForProcessingTypeAndChannel(
    int ProcType, int Page, cChannel* Channel, bool, bool UserLib) const
{
    // Only FX channels on the channel tab are browsed as a tree; a null result tells the caller
    // that there is no tree for this view.
    if (!mManager || Page != kPageProcessing || !Channel || !IsLibraryFxChannelType(Channel->uiChannelType())
        || ProcType != kTabChannel)
        return nullptr;
    cLibraryFxModel* tree = UserLib ? mManager->userLibraryFxModel() : mManager->factoryLibraryFxModel();
    return tree ? tree->model() : nullptr;
}

cMenuModel* cTZLibraryQmlHelper::tabModel(int Page, int ProcType, cChannel* Channel, bool bAltOption)
{
    if (Page != kPageProcessing || !Channel)
        return nullptr;
    const int type = Channel->uiChannelType();
    if (type != cChannel::INPUT && !IsLibraryMixChannelType(type))
        return nullptr;
    cMenuModel* main = TypeModel(LibraryTypeFor(ProcType, Channel, bAltOption), false);
    if (!main)
        return nullptr;
    // The one tab model is shared by all calls, so this relabels it for whoever still shows it,
    // even when the call goes on to return null.
    mTabModel->itemAt(1)->setButtonText(main->modelName());
    cMenuModel* whole = TypeModel(LibraryTypeFor(ProcType, Channel, true), false);
    // Two tabs make sense only when they lead to different menus. An AUX on the channel tab asks
    // for LIB_MIXCHANNEL both times and gets no tabs; an input there asks for LIB_PREAMPMODEL and
    // LIB_INPUTCHANNEL and gets both.
    if (whole == main)
        return nullptr;
    if (whole)
        mTabModel->itemAt(0)->setButtonText(whole->modelName());
    return mTabModel;
}

cTZLibraryQmlHelper::eLibraryFilter cTZLibraryQmlHelper::filterTypeForTypePageAndChannel(
    int ProcType, int Page, cChannel* Channel, bool, bool bAltOption) const
{
    if (Page == kPageIOPatch)
        return LFNullFilter;
    const int libType = LibraryTypeFor(ProcType, Channel, bAltOption);
    if (libType == LIB_PEQ) {
        // The channel is not null here, because LibraryTypeFor gives LIB_NULL without one. Inputs
        // and types beyond MAIN_LR get the PEQ filter, the mix channels between them none.
        const int type = Channel->uiChannelType();
        return type == cChannel::INPUT || type > cChannel::MAIN_LR ? LFPEQFilter : LFNullFilter;
    }
    return libType == LIB_INPUTCHANNEL || libType == LIB_MIXCHANNEL ? LFChannelFilter : LFNullFilter;
}

void cTZLibraryQmlHelper::recallLibraryForChannel(int presetIndex, int libType, cChannel* Channel, bool UserLib)
{
    if (!Channel) {
        BRIO_LOG_ERROR("Channel == nullptr");
        return;
    }
    if (mManager)
        mManager->recallLibrary(presetIndex, libType, ChannelForLibrary(libType, Channel), UserLib);
}

bool cTZLibraryQmlHelper::storeLibraryFromChannel(cChannel* Channel, int libType, const QString& Name)
{
    if (cQtLibraryManagerDriver* driver = mManager ? mManager->LibraryDriver() : nullptr)
        driver->SendLibraryStore(ChannelForLibrary(libType, Channel), eLibraryType(libType), Name);
    // The result is true whether or not a driver was there to take the request, so it says nothing
    // about the outcome. The same holds for overwrite, rename and delete.
    return true;
}

bool cTZLibraryQmlHelper::overwriteLibraryFromChannel(cChannel* Channel, int libType, int userLibraryIndex)
{
    if (cQtLibraryManagerDriver* driver = mManager ? mManager->LibraryDriver() : nullptr)
        driver->SendLibraryOverwrite(UWORD(userLibraryIndex), ChannelForLibrary(libType, Channel));
    return true;
}

bool cTZLibraryQmlHelper::renameLibrary(int LibraryNum, const QString& Name)
{
    if (cQtLibraryManagerDriver* driver = mManager ? mManager->LibraryDriver() : nullptr)
        driver->SendLibraryRename(UWORD(LibraryNum), Name);
    return true;
}

bool cTZLibraryQmlHelper::deleteLibrary(int userLibraryIndex)
{
    if (cQtLibraryManagerDriver* driver = mManager ? mManager->LibraryDriver() : nullptr)
        driver->SendLibraryClear(UWORD(userLibraryIndex));
    return true;
}

bool cTZLibraryQmlHelper::hasChannelInputOption(int Page, cChannel* Channel) const
{
    return Page == kPageProcessing && Channel && Channel->uiChannelType() == cChannel::INPUT;
}

bool cTZLibraryQmlHelper::isLibTypePEQ(int TypeId) const
{
    return TypeId == LIB_PEQ;
}

void cTZLibraryQmlHelper::setlastSelectedLib(bool isUser, int type, int subType, int Index)
{
    // Only the list picked from is updated; the other keeps its earlier pick, so switching lists
    // can restore it.
    setLastSelectedLibIsUser(isUser);
    (isUser ? mLastUserLibSelection : mLastFactoryLibSelection).Set(type, subType, Index);
}

void cTZLibraryQmlHelper::resetlastSelectedLib()
{
    mLastUserLibSelection.Reset();
    mLastFactoryLibSelection.Reset();
}

void cTZLibraryQmlHelper::ResetSlot()
{
    // Picks are cleared before the flag, so a slot run by lastSelectedLibIsUserChanged already
    // finds both lists empty of a pick.
    resetlastSelectedLib();
    setLastSelectedLibIsUser(false);
}
