#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a normal quit of the event loop, so that a stop
// from the terminal or the session manager shuts the program down in order.
class cQuitOnSignal : public QObject
{
    Q_OBJECT
public:
    explicit cQuitOnSignal(QObject* parent = nullptr);
    ~cQuitOnSignal() override;

private:
    static void Handler(int signal);
    QSocketNotifier* mNotifier = nullptr;
};
