/*
 * Holds the state of one menu entry in plain members and hands it out through the overridden
 * getters. Construction ends in the constructor that takes a kind, so the shorter forms differ
 * just in the defaults they pass on. A setter compares, stores and then emits, in that order, so a
 * slot that reads the property back gets the new value. The kind is fixed at construction and has
 * no setter; menus cast an entry on the strength of it.
 */
#include "channels/menus/MenuItem.h"

cMenuItem::cMenuItem(const QString& buttonText, const QString& subtext, const QString& imageSource, int type, int value,
    bool enabled, int kind, QObject* parent)
    : iQtMenuItemInterface(parent)
    , mButtonText(buttonText)
    , mSubtext(subtext)
    , mImageSource(imageSource)
    , mType(type)
    , mValue(value)
    , mEnabled(enabled)
    , mKind(kind)
{}

// Passes the plain entry kind; a subclass that must be told apart uses the form with a kind
// instead.
cMenuItem::cMenuItem(const QString& buttonText, const QString& subtext, const QString& imageSource, int type, int value,
    bool enabled, QObject* parent)
    : cMenuItem(buttonText, subtext, imageSource, type, value, enabled, MENU_ITEM_KIND_MENU_ITEM, parent)
{}

cMenuItem::cMenuItem(const QString& buttonText, const QString& subtext, int type, int value, QObject* parent)
    : cMenuItem(buttonText, subtext, QString(), type, value, true, MENU_ITEM_KIND_MENU_ITEM, parent)
{}

// The number here is the value, not the type; the type stays 0, so a search for type 0 finds such
// an entry.
cMenuItem::cMenuItem(const QString& buttonText, int value, QObject* parent)
    : cMenuItem(buttonText, QString(), QString(), 0, value, true, MENU_ITEM_KIND_MENU_ITEM, parent)
{}

cMenuItem::cMenuItem(QObject* parent)
    : cMenuItem(QString(), QString(), QString(), 0, 0, true, MENU_ITEM_KIND_MENU_ITEM, parent)
{}

cMenuItem::~cMenuItem() = default;

QString cMenuItem::imageSource() const
{
    return mImageSource;
}

QString cMenuItem::selectedImageSource() const
{
    return mSelectedImageSource;
}

QString cMenuItem::buttonText() const
{
    return mButtonText;
}

QString cMenuItem::subtext() const
{
    return mSubtext;
}

int cMenuItem::type() const
{
    return mType;
}

int cMenuItem::value() const
{
    return mValue;
}

bool cMenuItem::enabled() const
{
    return mEnabled;
}

QObject* cMenuItem::childObject() const
{
    return mChildObject;
}

void cMenuItem::setButtonText(const QString& text)
{
    // Leaving on an equal text ends the chain when a slot answers the signal by setting the same
    // text again.
    if (mButtonText == text)
        return;
    mButtonText = text;
    Q_EMIT buttonTextChanged();
}

void cMenuItem::setSubtext(const QString& text)
{
    if (mSubtext == text)
        return;
    mSubtext = text;
    Q_EMIT subtextChanged();
}

void cMenuItem::setType(int type)
{
    if (mType == type)
        return;
    mType = type;
    Q_EMIT typeChanged();
}

void cMenuItem::setValue(int value)
{
    if (mValue == value)
        return;
    mValue = value;
    Q_EMIT valueChanged();
}

void cMenuItem::setImageSource(const QString& source)
{
    if (mImageSource == source)
        return;
    mImageSource = source;
    Q_EMIT imageSourceChanged();
}

void cMenuItem::setSelectedImageSource(const QString& source)
{
    if (mSelectedImageSource == source)
        return;
    mSelectedImageSource = source;
    Q_EMIT selectedImageSourceChanged();
}

void cMenuItem::setEnabled(bool enabled)
{
    if (mEnabled == enabled)
        return;
    mEnabled = enabled;
    Q_EMIT enabledChanged();
}

void cMenuItem::setChildObject(QObject* object)
{
    if (mChildObject == object)
        return;
    mChildObject = object;
    Q_EMIT childObjectChanged();
}

void cMenuItem::activate() {}

void cMenuItem::swapTextAndSubtext()
{
    // Both texts are copied first because setButtonText() overwrites mButtonText, which the second
    // call still needs. With "Kick" and "In 1", the first call makes both texts "In 1" and the
    // second turns the sub-text into "Kick"; a slot on buttonTextChanged sees that middle state.
    const QString oldButtonText = mButtonText;
    const QString oldSubtext = mSubtext;
    setButtonText(oldSubtext);
    setSubtext(oldButtonText);
}

int cMenuItem::itemKind() const
{
    return mKind;
}

QString cMenuItem::debugString() const
{
    // One pass, so "%n" inside the texts is never taken for a placeholder.
    return QStringLiteral("%1 %2 Type:%3 Value:%4")
        .arg(buttonText(), subtext(), QString::number(type()), QString::number(value()));
}
