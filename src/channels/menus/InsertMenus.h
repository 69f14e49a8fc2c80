#pragma once

#include "channels/menus/MenuModel.h"

#include <QObject>

#include <array>
#include <initializer_list>

class cSocketMapperObject;

// The menus of the insert editor: a type menu per side (return, left send, right send),
// the level menu, one index list per socket kind and side, and the empty list that a
// side without a socket kind shows. Every menu is a child of the given parent.
class cInsertMenus
{
public:
    enum eIndexList {
        RETURN_LOCAL,
        RETURN_TRUNX,
        RETURN_USB,
        RETURN_IOPORT,
        SEND_L_LOCAL,
        SEND_L_TRUNX,
        SEND_L_USB,
        SEND_L_IOPORT,
        FX_UNIT, // both sides of an FX unit insert
        SEND_R_LOCAL,
        SEND_R_TRUNX,
        SEND_R_USB,
        SEND_R_IOPORT,
        INDEX_LIST_COUNT
    };
    static constexpr int kTrunxPositions = 128;
    static constexpr int kUsbPositions = 32;
    static constexpr int kIoPortPositions = 128;
    static constexpr int kFxUnits = 8;

    // Builds the four choice menus with their first item selected, and the index lists
    // empty.
    explicit cInsertMenus(QObject* parent);

    cMenuModel* ReturnTypeModel() const { return mReturnType; }
    cMenuModel* SendLTypeModel() const { return mSendLType; }
    cMenuModel* SendRTypeModel() const { return mSendRType; }
    cMenuModel* LevelModel() const { return mLevel; }
    cMenuModel* EmptyModel() const { return mEmpty; }
    cMenuModel* IndexList(eIndexList list) const { return mIndexLists[list]; }
    const std::array<cMenuModel*, INDEX_LIST_COUNT>& IndexLists() const { return mIndexLists; }

    // The index list of a routing type on each side; the empty list for a type the side
    // does not offer.
    cMenuModel* ReturnIndexList(int type) const;
    cMenuModel* SendLIndexList(int type) const;
    cMenuModel* SendRIndexList(int type) const;

    // Refills every index list and selects its first item, unless force is clear and
    // they were last built for the same stereo state. The return lists of a stereo
    // channel offer socket pairs. A null mapper leaves the local socket lists empty.
    void RebuildIndexLists(bool stereo, bool force, const cSocketMapperObject* mapper);
    bool BuiltForStereo() const { return mBuiltForStereo; }

private:
    struct sTypeList
    {
        int type;
        eIndexList list;
    };
    cMenuModel* ListFor(int type, std::initializer_list<sTypeList> lists) const;

    cMenuModel* mEmpty;
    std::array<cMenuModel*, INDEX_LIST_COUNT> mIndexLists {};
    cMenuModel* mReturnType;
    cMenuModel* mSendLType;
    cMenuModel* mSendRType;
    cMenuModel* mLevel;
    bool mBuiltForStereo = false;
};
