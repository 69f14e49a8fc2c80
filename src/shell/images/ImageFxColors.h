#pragma once

#include <QColor>
#include <QString>

// The colours the image provider's ids can name: the fixed colour table ("mybluecolor",
// "green", "red", "white", names compared case-sensitively) and colours made of four
// numbers. A missing name, or any number outside 0..255, gives an invalid colour.
QColor ImageFxTableColor(const QString& name);
QColor ImageFxColorFromNumbers(int red, int green, int blue, int alpha);
