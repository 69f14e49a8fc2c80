/*
 * Builds the insert editor's menus once and later replaces only the contents of the index lists,
 * so pointers to the menus stay the same. A type menu's item value is a routing type; passing it
 * to the lookup of the same side gives the index list to show next. The index lists start empty
 * and are filled by RebuildIndexLists, from the socket mapper for local sockets and from fixed
 * counts for the other kinds.
 */
#include "channels/menus/InsertMenus.h"

#include "channels/menus/MenuItem.h"
#include "state/sockets/RoutingTypes.h"
#include "state/sockets/SocketMapper.h"

#include <initializer_list>

namespace {

cMenuModel* NewTypeMenu(const QString& name, std::initializer_list<eRoutingType> types, QObject* parent)
{
    QList<cMenuModel::sItem> items;
    // The value is the routing type itself, not the row, so the order of the rows can change
    // without changing what an item means.
    for (eRoutingType type : types)
        items.append({QString::fromLatin1(RoutingDispLongName(type)), 0, int(type)});
    auto* menu = new cMenuModel(name, items, parent);
    menu->setCurrentIndex(0);
    return menu;
}

// One item per position, or on a pair-wise list one per pair of positions ("1/2").
QList<cMenuModel::sItem> NumberedItems(int positions, bool pairs)
{
    QList<cMenuModel::sItem> items;
    const int step = pairs ? 2 : 1;
    // The value is the zero-based first position of the item. 32 positions in pairs give 16 items,
    // from "1/2" with value 0 to "31/32" with value 30; single positions give "1" with 0 to "32"
    // with 31. Pairing needs an even count, or the last text would name a position past the end.
    for (int position = 0; position < positions; position += step) {
        const QString text
            = pairs ? QStringLiteral("%1/%2").arg(position + 1).arg(position + 2) : QString::number(position + 1);
        items.append({text, 0, position});
    }
    return items;
}

// One item per socket of the model; a pair-wise list takes every second socket, shown
// by its short name.
QList<cMenuModel::sItem> SocketItems(const tSocketModel* model, bool pairs)
{
    QList<cMenuModel::sItem> items;
    if (!model)
        return items;
    for (std::size_t position = 0; position < model->size(); position += pairs ? 2 : 1) {
        const sSocketModelElement& element = (*model)[position];
        // The value is the socket of the element, not its place in the model; for a pair it is the
        // first socket of the two.
        items.append({QString::fromLatin1(pairs ? element.shortName : element.longName), 0, int(element.socket)});
    }
    return items;
}

void Refill(cMenuModel* menu, const QList<cMenuModel::sItem>& items)
{
    menu->items()->clear();
    QList<iQtMenuItemInterface*> entries;
    entries.reserve(items.size());
    // The entries belong to the menu's item model, not to the menu's own parent.
    for (const cMenuModel::sItem& item : items)
        entries.append(new cMenuItem(item.buttonText, QString(), item.type, item.value, menu->items()));
    menu->appendItems(entries);
    // The index is set after the items are in place; -1 means that an empty list has no selection.
    menu->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

} // namespace

cInsertMenus::cInsertMenus(QObject* parent)
    : mEmpty(new cMenuModel(QStringLiteral("EmptyModel"), parent))
{
    // The names stand in the order of eIndexList, because the loop below pairs them by number. A
    // new list needs its name at the same place in both.
    static const char* const kIndexListNames[INDEX_LIST_COUNT] = {"ReturnLocalIndexModal", "ReturnTrunxIndexModel",
        "ReturnUSBPortIndexModel", "ReturnIOPortIndexModel", "SendLLocalSocketsIndexModel", "SendLTrunxIndexModel",
        "SendLUSBPortIndexModel", "SendLIOPortIndexModel", "SendLFXUnitIndexModel", "SendRLocalSocketsIndexModel",
        "SendRTrunxIndexModel", "SendRUSBPortIndexModel", "SendRIOPortIndexModel"};
    for (int list = 0; list < INDEX_LIST_COUNT; ++list)
        mIndexLists[list] = new cMenuModel(QString::fromLatin1(kIndexListNames[list]), parent);

    mReturnType = NewTypeMenu(QStringLiteral("ReturnTypeModel"),
        {ROUTING_TYPE_UNASSIGNED, ROUTING_TYPE_SOURCE_LOCAL, ROUTING_TYPE_SOURCE_TRUNX, ROUTING_TYPE_SOURCE_USB,
            ROUTING_TYPE_SOURCE_IOPORT, ROUTING_TYPE_SOURCE_FXINSERT_L},
        parent);
    mSendLType = NewTypeMenu(QStringLiteral("SendLTypeModel"),
        {ROUTING_TYPE_UNASSIGNED, ROUTING_TYPE_SINK_LOCAL, ROUTING_TYPE_SINK_TRUNX, ROUTING_TYPE_SINK_USB,
            ROUTING_TYPE_SINK_IOPORT, ROUTING_TYPE_SINK_FX_INPUT_L},
        parent);
    // Unlike the left send, the right send offers no FX input, which is why SendRIndexList has no
    // entry for one.
    mSendRType = NewTypeMenu(QStringLiteral("SendRTypeModel"),
        {ROUTING_TYPE_UNASSIGNED, ROUTING_TYPE_SINK_LOCAL, ROUTING_TYPE_SINK_TRUNX, ROUTING_TYPE_SINK_USB,
            ROUTING_TYPE_SINK_IOPORT},
        parent);
    mLevel = new cMenuModel(QStringLiteral("InsertLevelModel"),
        QList<cMenuModel::sItem> {
            {QStringLiteral("Digital"), 0, 0}, {QStringLiteral("Analogue"), 0, 1}, {QStringLiteral("-10 dBV"), 0, 2}},
        parent);
    mLevel->setCurrentIndex(0);
}

cMenuModel* cInsertMenus::ListFor(int type, std::initializer_list<sTypeList> lists) const
{
    for (const sTypeList& list : lists) {
        if (list.type == type)
            return mIndexLists[list.list];
    }
    // A type that is not in the table, such as unassigned, gets the shared empty menu, so callers
    // need no null check.
    return mEmpty;
}

cMenuModel* cInsertMenus::ReturnIndexList(int type) const
{
    return ListFor(type,
        {{ROUTING_TYPE_SOURCE_LOCAL, RETURN_LOCAL}, {ROUTING_TYPE_SOURCE_TRUNX, RETURN_TRUNX},
            {ROUTING_TYPE_SOURCE_USB, RETURN_USB}, {ROUTING_TYPE_SOURCE_IOPORT, RETURN_IOPORT},
            {ROUTING_TYPE_SOURCE_FXINSERT_L, FX_UNIT}});
}

cMenuModel* cInsertMenus::SendLIndexList(int type) const
{
    return ListFor(type,
        {{ROUTING_TYPE_SINK_LOCAL, SEND_L_LOCAL}, {ROUTING_TYPE_SINK_TRUNX, SEND_L_TRUNX},
            {ROUTING_TYPE_SINK_USB, SEND_L_USB}, {ROUTING_TYPE_SINK_IOPORT, SEND_L_IOPORT},
            {ROUTING_TYPE_SINK_FX_INPUT_L, FX_UNIT}});
}

cMenuModel* cInsertMenus::SendRIndexList(int type) const
{
    return ListFor(type,
        {{ROUTING_TYPE_SINK_LOCAL, SEND_R_LOCAL}, {ROUTING_TYPE_SINK_TRUNX, SEND_R_TRUNX},
            {ROUTING_TYPE_SINK_USB, SEND_R_USB}, {ROUTING_TYPE_SINK_IOPORT, SEND_R_IOPORT}});
}

void cInsertMenus::RebuildIndexLists(bool stereo, bool force, const cSocketMapperObject* mapper)
{
    // The stored state starts as mono, so the first fill for a mono channel needs force. So does a
    // changed mapper, which this test does not look at.
    if (stereo == mBuiltForStereo && !force)
        return;
    const tSocketModel* sources = mapper ? mapper->SourceModelLocal() : nullptr;
    const tSocketModel* sinks = mapper ? mapper->SinkModelLocal() : nullptr;
    // The send lists never pair: a stereo send takes two single sockets.
    Refill(mIndexLists[RETURN_LOCAL], SocketItems(sources, stereo));
    // For a stereo channel the 128 positions become 64 pairs, "1/2" to "127/128".
    Refill(mIndexLists[RETURN_TRUNX], NumberedItems(kTrunxPositions, stereo));
    Refill(mIndexLists[RETURN_IOPORT], NumberedItems(kIoPortPositions, stereo));
    Refill(mIndexLists[RETURN_USB], NumberedItems(kUsbPositions, stereo));
    Refill(mIndexLists[SEND_L_LOCAL], SocketItems(sinks, false));
    Refill(mIndexLists[SEND_L_TRUNX], NumberedItems(kTrunxPositions, false));
    Refill(mIndexLists[SEND_L_IOPORT], NumberedItems(kIoPortPositions, false));
    Refill(mIndexLists[SEND_L_USB], NumberedItems(kUsbPositions, false));
    // FX units stay single even for a stereo channel, although the return side shows this list
    // too.
    Refill(mIndexLists[FX_UNIT], NumberedItems(kFxUnits, false));
    Refill(mIndexLists[SEND_R_LOCAL], SocketItems(sinks, false));
    Refill(mIndexLists[SEND_R_TRUNX], NumberedItems(kTrunxPositions, false));
    Refill(mIndexLists[SEND_R_IOPORT], NumberedItems(kIoPortPositions, false));
    Refill(mIndexLists[SEND_R_USB], NumberedItems(kUsbPositions, false));
    mBuiltForStereo = stereo;
}
