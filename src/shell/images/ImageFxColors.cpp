/*
 * Turns a colour name or four numbers into a QColor, with an invalid QColor as the answer to input
 * it cannot map.
 */
#include "shell/images/ImageFxColors.h"

#include <QMap>

namespace {

const QMap<QString, QColor>& colorTable()
{
    // Built once on the first call and only read afterwards.
    static const QMap<QString, QColor> table = {
        {QStringLiteral("mybluecolor"), QColor(0, 0, 255, 255)},
        {QStringLiteral("green"), QColor(0, 255, 0, 255)},
        {QStringLiteral("red"), QColor(255, 0, 0, 255)},
        {QStringLiteral("white"), QColor(255, 255, 255, 255)},
    };
    return table;
}

bool isComponent(int value)
{
    return value >= 0 && value <= 255;
}

} // namespace

QColor ImageFxTableColor(const QString& name)
{
    return colorTable().value(name, QColor());
}

QColor ImageFxColorFromNumbers(int red, int green, int blue, int alpha)
{
    // Nothing is clamped: 255 passes, but a single 256 or -1 rejects the whole colour.
    if (!isComponent(red) || !isComponent(green) || !isComponent(blue) || !isComponent(alpha))
        return QColor();
    return QColor(red, green, blue, alpha);
}
