#pragma once

#include "channels/packages/RoutingDriverPackage.h"
#include "core/BrioTypes.h"
#include "models/QQmlObjectListModel.h"

#include <QList>

class cChannel;

// What the send and matrix source holders share: the lists of send packages and the
// test of whether a channel has a send to a mix, by the channel types the mixer
// configuration gives their indices.
namespace SendPackages {

using tPackageList = QQmlObjectListModel<cRoutingDriverPackage>;
using tChannelList = QQmlObjectListModel<cChannel>;

// The index whose type stands for each kind of mix as a whole.
inline constexpr UBYTE kFirstGroup = 72;
inline constexpr UBYTE kFirstAux = 88;
inline constexpr UBYTE kMainLR = 104;
inline constexpr UBYTE kFirstFxSend = 107;
inline constexpr UBYTE kFirstMatrix = 115;

// The send from a channel index to a mix index has an assign switch, which is what
// makes it exist.
bool CanSend(int channelIndex, int mixIndex);
// One package (channel, mix) per mix of the list the channel can send to, parented to
// `parent`, appended to `out`; how many were made.
int MakeSends(QList<cRoutingDriverPackage*>& out, cChannel* channel, const tChannelList* mixes, QObject* parent);
// Re-points the packages of the list from position `next` on at the mixes the channel
// can send to, in the mixes' order; `next` moves on past them.
void RetargetSends(tPackageList* list, int& next, cChannel* channel, const tChannelList* mixes);

} // namespace SendPackages
