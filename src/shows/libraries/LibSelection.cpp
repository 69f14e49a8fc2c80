/*
 * Holds three numbers and signals each one as it changes. Set runs the setters one after another,
 * so a listener to typeChanged can still read the old sub-type and index.
 */
#include "shows/libraries/LibSelection.h"

cLibSelection::cLibSelection(QObject* parent)
    : QObject(parent)
{}

cLibSelection::~cLibSelection() = default;

void cLibSelection::SetType(int type)
{
    if (type == mType)
        return;
    mType = type;
    Q_EMIT typeChanged();
}

void cLibSelection::SetSubType(int subType)
{
    if (subType == mSubType)
        return;
    mSubType = subType;
    Q_EMIT subTypeChanged();
}

void cLibSelection::SetIndex(int index)
{
    if (index == mIndex)
        return;
    mIndex = index;
    Q_EMIT indexChanged();
}

void cLibSelection::Set(int type, int subType, int index)
{
    SetType(type);
    SetSubType(subType);
    SetIndex(index);
}
