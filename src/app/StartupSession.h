#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class cConnectionStatus;

// What the command line asks the program to do once its window is up: start the
// offline session (optionally on a chosen console model) or connect to a console.
// Without either it waits on the console list like any other start.
struct sStartupRequest
{
    bool offline = false;
    int offlineBoxId = 0; // 0: the stored model
    QString consoleHost;
    QString error; // not empty when the command line could not be read
};

// --offline, --model S|M|L|X (implies --offline), --console HOST.
sStartupRequest ParseStartupRequest(const QStringList& arguments);

// Carries the request out on the normal connection as soon as its state machine
// runs (a request made before that would be lost).
class cStartupSession : public QObject
{
    Q_OBJECT
public:
    cStartupSession(const sStartupRequest& request, cConnectionStatus* normalConnection);

private:
    void Begin();

    sStartupRequest mRequest;
    cConnectionStatus* mConnection;
};
