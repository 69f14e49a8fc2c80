#pragma once

#include <QObject>
#include <QString>

class cChannel;
class iQtMenuItemInterface;

// A text QML or a channel object holds by pointer, with a change signal.
class cStringContainer : public QObject
{
    Q_OBJECT

public:
    explicit cStringContainer(const QString& text, QObject* parent = nullptr);
    ~cStringContainer() override;

    QString text() const { return mText; }
    // Stores the text; signals only when it differs.
    void setText(const QString& text);

    // The one empty container shared by strips that show no text; made on first use and
    // never deleted, so nobody may delete it.
    static cStringContainer* SharedEmpty();

Q_SIGNALS:
    void textChanged(QString TextValue);

private:
    QString mText;
};

// Follows a menu entry's button text (the entry is not owned).
class cMenuItemStringContainer : public cStringContainer
{
    Q_OBJECT

public:
    cMenuItemStringContainer(iQtMenuItemInterface* item, QObject* parent = nullptr);
};

// Follows a channel's display name: its name, or its designator while it has none.
class cChannelStringContainer : public cStringContainer
{
    Q_OBJECT

public:
    cChannelStringContainer(cChannel* channel, QObject* parent = nullptr);
};
