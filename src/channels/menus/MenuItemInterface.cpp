/*
 * Supplies the fallback behaviour of a menu entry, so a subclass may override a getter alone; the
 * setter it leaves out then drops its argument and emits no signal.
 */
#include "channels/menus/MenuItemInterface.h"

iQtMenuItemInterface::iQtMenuItemInterface(QObject* parent)
    : QObject(parent)
{}

iQtMenuItemInterface::~iQtMenuItemInterface() = default;

QString iQtMenuItemInterface::imageSource() const
{
    return QString();
}

QString iQtMenuItemInterface::selectedImageSource() const
{
    return QString();
}

QString iQtMenuItemInterface::buttonText() const
{
    return QString();
}

QString iQtMenuItemInterface::subtext() const
{
    return QString();
}

int iQtMenuItemInterface::type() const
{
    return 0;
}

int iQtMenuItemInterface::value() const
{
    // A class that keeps this answer is found when a menu searches for value 0.
    return 0;
}

bool iQtMenuItemInterface::enabled() const
{
    return true;
}

QObject* iQtMenuItemInterface::childObject() const
{
    return nullptr;
}

void iQtMenuItemInterface::setButtonText(const QString&) {}

void iQtMenuItemInterface::setSubtext(const QString&) {}

void iQtMenuItemInterface::setType(int) {}

void iQtMenuItemInterface::setValue(int) {}

void iQtMenuItemInterface::setImageSource(const QString&) {}

void iQtMenuItemInterface::setSelectedImageSource(const QString&) {}

void iQtMenuItemInterface::setEnabled(bool) {}

void iQtMenuItemInterface::setChildObject(QObject*) {}

void iQtMenuItemInterface::activate() {}

void iQtMenuItemInterface::swapTextAndSubtext() {}

int iQtMenuItemInterface::itemKind() const
{
    // A subclass that keeps this kind is not taken for a channel entry, so the menu's channel
    // lookups pass over it instead of casting it to cChannelMenuItem.
    return MENU_ITEM_KIND_INTERFACE;
}

QString iQtMenuItemInterface::debugString() const
{
    return QString();
}
