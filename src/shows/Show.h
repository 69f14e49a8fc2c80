#pragma once

#include "channels/menus/MenuItemInterface.h"

#include <QString>
#include <QTime>

// One show as a menu entry: its number (the entry's value), its name (the button
// text), its folder and when it was made. A changed name is stored and reported as
// both a name and a button-text change.
class cShow : public iQtMenuItemInterface
{
    Q_OBJECT
    Q_PROPERTY(int number READ number NOTIFY numberChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)
    Q_PROPERTY(QTime dateCreated READ dateCreated NOTIFY dateCreatedChanged)

public:
    cShow(int number, const QString& name, const QString& path, const QTime& dateCreated, QObject* parent);
    cShow(int number, const QString& name, QObject* parent);
    ~cShow() override;

    int number() const { return mNumber; }
    QString name() const { return mName; }
    void setName(const QString& name);
    QString path() const { return mPath; }
    QTime dateCreated() const { return mDateCreated; }

    QString buttonText() const override { return mName; }
    int value() const override { return mNumber; }

Q_SIGNALS:
    void numberChanged();
    void nameChanged();
    void pathChanged();
    void dateCreatedChanged();

private:
    int mNumber;
    QString mName;
    QString mPath;
    QTime mDateCreated;
};
