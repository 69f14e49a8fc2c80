/*
 * Keeps a strip's colour index and derives its fill, darker and text colours from it. Values from
 * the console enter through UpdateFromColorDriver or directly through UpdateColorIndex, which
 * stores, recolours and then signals.
 */
#include "channels/strips/TZvChannel.h"

#include "channels/strips/ChannelColors.h"
#include "drivers/channels/ChannelColorDriver.h"

cTZvChannel::cTZvChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
    const QString& channelTypeName, UWORD colorIndex)
    : cChannel(parent, channelIndex, channelNumber, type, channelTypeName, ChannelColors::StdColor(colorIndex, false),
        ChannelColors::StdColor(colorIndex, true))
    , mDefaultColorIndex(colorIndex)
    , mColorIndex(colorIndex)
{}

cTZvChannel::~cTZvChannel() = default;

bool cTZvChannel::allowedInLayer() const
{
    return true;
}

// The base strip ignores a write; its index moves only through UpdateColorIndex.
void cTZvChannel::setColorIndex(UWORD) {}

QColor cTZvChannel::txtColor() const
{
    const UWORD shown = mColorIndex == kNoColorIndex ? mDefaultColorIndex : mColorIndex;
    const bool light = shown == 0 || shown == 1 || shown == 3;
    return QColor(light ? QStringLiteral("White") : QStringLiteral("Black"));
}

void cTZvChannel::UpdateColorIndex(UWORD index)
{
    if (index == mColorIndex)
        return;
    // With default 3 and current 5, an incoming 8 stores 3, so getters see the default and not 8.
    mColorIndex = index == kNoColorIndex ? mDefaultColorIndex : index;
    // Colours are replaced before the signals, so handlers that read them back get the new ones.
    SetColors(ChannelColors::StdColor(mColorIndex, false), ChannelColors::StdColor(mColorIndex, true));
    Q_EMIT colorIndexChanged();
    Q_EMIT channelColorChanged();
    Q_EMIT darkerChannelColorChanged();
    Q_EMIT txtColorChanged();
}

void cTZvChannel::UpdateFromColorDriver(cQtChannelColorDriver* driver)
{
    if (driver)
        UpdateColorIndex(driver->value());
}
