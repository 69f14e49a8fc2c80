#pragma once

#include <QByteArray>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class cConsoleSimulator;

// Plays the console's part for the page tests: it sends user tables into the
// console system as the console's users sync reply would, and runs the loopback
// console simulator that the link connects to at 127.0.0.1.
class cPagesTestConsole : public QObject
{
    Q_OBJECT
    // From the link's socket connecting until the state machine has had the
    // link's report of its end: a new connection waits for it.
    Q_PROPERTY(bool linkUp READ linkUp NOTIFY linkUpChanged)

public:
    cPagesTestConsole();
    ~cPagesTestConsole() override;

    // Starts the simulator and points the link at it, with short time-to-live ticks.
    void Start();
    void Stop();
    // The console's user table; each entry: { id, name, password, active (default
    // true), permissions: [n, ...] }. Users not listed are inactive.
    static QByteArray UserTable(const QVariantList& users);
    bool linkUp() const { return mLinkUp; }

    Q_INVOKABLE void syncUsers(const QVariantList& users);
    // From now on the simulator answers the handshake, keeps the link alive and
    // plays this console: { users: [...] as for syncUsers, busy (false), boxId (3) }.
    Q_INVOKABLE void playConsole(const QVariantMap& console);
    // A silent console sends nothing: its time to live runs down.
    Q_INVOKABLE void setSilent(bool silent);
    // The console closes its end of the TCP connection.
    Q_INVOKABLE void closeConnection();

Q_SIGNALS:
    void linkUpChanged();

private:
    void SetLinkUp(bool up);

    std::unique_ptr<cConsoleSimulator> mSimulator;
    bool mLinkUp = false;
};
