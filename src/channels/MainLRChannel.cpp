/*
 * Fixes a mix strip to index 104 and type MAIN_LR, makes it stereo and blanks its number.
 */
#include "channels/MainLRChannel.h"

cMainLRChannel::cMainLRChannel(QObject* parent, int channelNumber)
    : cMixChannel(parent, kChannelIndex, channelNumber, MAIN_LR, QStringLiteral("MainLR"))
{
    setStereo(true);
}

cMainLRChannel::~cMainLRChannel() = default;

QString cMainLRChannel::channelNumberString() const
{
    return QString();
}
