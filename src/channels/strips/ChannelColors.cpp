#include "channels/strips/ChannelColors.h"

#include "core/Logger.h"
#include "drivers/channels/NameAndColorHelper.h"

namespace ChannelColors {

QColor StdColor(UWORD colorIndex, bool dark)
{
    UBYTE r = 0;
    UBYTE g = 0;
    UBYTE b = 0;
    // Tested here first: an index past the table is no value of the index enumeration.
    UWORD index = colorIndex;
    if (!cNameAndColorHelper::IsValidIndex(index)) {
        BRIO_LOG_ERROR("%s Unknown color! %u", "stdColor", unsigned(colorIndex));
        index = kFallbackIndex;
    }
    cNameAndColorHelper::GetChannelRGB(cNameAndColorHelper::eChannelColorIndex(index), r, g, b, dark);
    QColor color;
    color.setRgba64(QRgba64::fromRgba64(quint16(r * 257), quint16(g * 257), quint16(b * 257), 0xFFFF));
    return color;
}

QColor MuteGroupColor()
{
    return QColor(255, 0, 0);
}

QColor MuteGroupDarkerColor()
{
    return QColor(101, 12, 40);
}

} // namespace ChannelColors
