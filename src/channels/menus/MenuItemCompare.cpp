#include "channels/menus/MenuItemCompare.h"

#include "channels/menus/MenuItemInterface.h"

#include <QCollator>
#include <QLocale>

namespace {

QCollator& MenuCollator()
{
    static QCollator collator = [] {
        // The C locale compares code points and ignores the numeric mode, so a
        // system without a locale would sort "Scene 10" before "Scene 2".
        const QLocale system;
        QCollator c(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

bool cMenuItemCompare::lessThan(const iQtMenuItemInterface* a, const iQtMenuItemInterface* b)
{
    if (!a || !b)
        return a && !b;
    return MenuCollator().compare(a->buttonText(), b->buttonText()) < 0;
}
