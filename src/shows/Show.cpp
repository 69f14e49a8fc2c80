/*
 * Builds show entries, the shorter constructor leaving path and creation time empty, and makes
 * setName return early on an equal name, so listeners hear only of real changes.
 */
#include "shows/Show.h"

cShow::cShow(int number, const QString& name, const QString& path, const QTime& dateCreated, QObject* parent)
    : iQtMenuItemInterface(parent)
    , mNumber(number)
    , mName(name)
    , mPath(path)
    , mDateCreated(dateCreated)
{}

cShow::cShow(int number, const QString& name, QObject* parent)
    : cShow(number, name, QString(), QTime(), parent)
{}

cShow::~cShow() = default;

void cShow::setName(const QString& name)
{
    if (name == mName)
        return;
    mName = name;
    Q_EMIT nameChanged();
    Q_EMIT buttonTextChanged();
}
