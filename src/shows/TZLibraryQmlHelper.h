#pragma once

#include "channels/menus/MenuModel.h"
#include "core/BrioTypes.h"
#include "shows/LibSelection.h"

#include <QObject>
#include <QString>

class cChannel;
class cLibraryManager;

// What the library popup shows for the page, processing tab and channel the user is
// looking at: the library type, its menu (or FX tree), the two tabs of a channel's
// libraries and which recall options apply. It carries the popup's requests to the
// library manager's driver and remembers the last pick in the factory and in the user
// list. Processing tabs and pages are given as their ids (CHANNEL 0 .. HPF 6;
// Processing 0 .. DevPage 7). GUI thread only.
class cTZLibraryQmlHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool lastSelectedLibIsUser READ lastSelectedLibIsUser WRITE setLastSelectedLibIsUser NOTIFY
            lastSelectedLibIsUserChanged)
    Q_PROPERTY(cLibSelection* lastUserLibSelection READ lastUserLibSelection CONSTANT)
    Q_PROPERTY(cLibSelection* lastFactoryLibSelection READ lastFactoryLibSelection CONSTANT)

public:
    enum eLibraryFilter {
        LFNullFilter = 0,
        LFChannelFilter = 1,
        LFPEQFilter = 2,
    };
    Q_ENUM(eLibraryFilter)

    // The processing tab ids and page ids this helper tells apart.
    static constexpr int kTabChannel = 0;
    static constexpr int kTabGate = 1;
    static constexpr int kTabInsert = 2;
    static constexpr int kTabPEQ = 3;
    static constexpr int kTabCompressor = 4;
    static constexpr int kTabGEQ = 5;
    static constexpr int kTabHPF = 6;
    static constexpr int kPageProcessing = 0;
    static constexpr int kPageIOPatch = 6;

    explicit cTZLibraryQmlHelper(cLibraryManager* manager);
    ~cTZLibraryQmlHelper() override;

    bool lastSelectedLibIsUser() const { return mLastSelectedLibIsUser; }
    void setLastSelectedLibIsUser(bool isUser);
    cLibSelection* lastUserLibSelection() { return &mLastUserLibSelection; }
    cLibSelection* lastFactoryLibSelection() { return &mLastFactoryLibSelection; }
    cMenuModel* TabMenuModel() const { return mTabModel; }

    // The library type of a tab for a channel; 0 without a channel.
    static int LibraryTypeFor(int ProcType, const cChannel* Channel, bool bAltOption);
    // The channel byte of a request: the FX unit for FX, 0 for the input patch, the
    // channel index otherwise; 0 without a channel.
    static UBYTE ChannelForLibrary(int libType, const cChannel* Channel);

    Q_INVOKABLE bool hasLibs(int ProcType, int Page, bool IOPatchEn, cChannel* Channel) const;
    Q_INVOKABLE int libraryTypeFromProcessingType(
        int ProcType, int Page, cChannel* Channel, bool IOPatchEn, bool bAltOption) const;
    Q_INVOKABLE cMenuModel* modelForProcessingTypePageAndChannel(
        int ProcType, int Page, cChannel* Channel, bool IOPatchEn, bool bAltOption, bool UserLib = false) const;
    Q_INVOKABLE cMenuModel* modelForProcessingTypeAndChannel(
        int ProcType, cChannel* Channel, bool bAltOption, bool UserLib = false) const;
    Q_INVOKABLE cMenuModel* typeModelForProcessingTypeAndChannel(
        int ProcType, int Page, cChannel* Channel, bool bAltOption, bool UserLib) const;
    Q_INVOKABLE cMenuModel* tabModel(int Page, int ProcType, cChannel* Channel, bool bAltOption);
    Q_INVOKABLE eLibraryFilter filterTypeForTypePageAndChannel(
        int ProcType, int Page, cChannel* Channel, bool IOPatchEn, bool bAltOption) const;
    Q_INVOKABLE void recallLibraryForChannel(int presetIndex, int libType, cChannel* Channel, bool UserLib = false);
    Q_INVOKABLE bool storeLibraryFromChannel(cChannel* Channel, int libType, const QString& Name);
    Q_INVOKABLE bool overwriteLibraryFromChannel(cChannel* Channel, int libType, int userLibraryIndex);
    Q_INVOKABLE bool renameLibrary(int LibraryNum, const QString& Name);
    Q_INVOKABLE bool deleteLibrary(int userLibraryIndex);
    Q_INVOKABLE bool hasChannelInputOption(int Page, cChannel* Channel) const;
    Q_INVOKABLE bool isLibTypePEQ(int TypeId) const;
    Q_INVOKABLE void setlastSelectedLib(bool isUser, int type, int subType, int Index);
    Q_INVOKABLE void resetlastSelectedLib();

Q_SIGNALS:
    void lastSelectedLibIsUserChanged();

public Q_SLOTS:
    // After a connection ended: nothing picked, the factory list first.
    void ResetSlot();

private:
    cMenuModel* TypeModel(int libType, bool user) const;

    cLibraryManager* mManager = nullptr;
    cMenuModel* mTabModel = nullptr;
    bool mLastSelectedLibIsUser = false;
    cLibSelection mLastUserLibSelection;
    cLibSelection mLastFactoryLibSelection;
};
