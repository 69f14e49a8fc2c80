#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QJSEngine;
class QQmlEngine;

// The user interface's window onto the host platform (QML singleton MainActivity):
// whether the program is paused, the Wi-Fi network name, a notification text pushed
// by the platform, the connection help, and the signal by which the platform says
// the program may be terminated. On the desktop only the help and the termination
// wiring do anything; the platform layer feeds the other values through the static
// entry points, which may be called from any thread and do nothing while no
// instance exists.
class cMainActivity : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool appPaused READ appPaused NOTIFY appPausedChanged)
    Q_PROPERTY(QString wifiNetworkName READ wifiNetworkName NOTIFY wifiNetworkNameChanged)
    Q_PROPERTY(QString notificationMessage READ notificationMessage NOTIFY notificationMessageChanged)

public:
    // Opens a URL in the desktop's default viewer; true when the desktop accepted it.
    using tUrlOpener = std::function<bool(const QUrl&)>;

    ~cMainActivity() override;

    // The one instance, made on first use; the QML engine that asked first owns it.
    // Its termination wiring is made on the first pass of the event loop after that.
    static cMainActivity* Instance();
    static QObject* QmlInstance(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Replaces the desktop's URL handler (an empty one puts it back).
    static void SetUrlOpener(tUrlOpener opener);

    static void SetAppPaused(bool paused);
    // Double quotes around (or in) the name are dropped.
    static void SetWifiNetworkName(const QString& name);
    // A zero-terminated UTF-8 text; signals also when the text is the same.
    static void SetNotificationMessage(const char* message);
    // Empty while the instance exists, "No Device Name" when it does not.
    static QString DeviceName();

    bool appPaused() const { return mAppPaused; }
    QString wifiNetworkName() const { return mWifiNetworkName; }
    QString notificationMessage() const;

    // The help document beside the program: the folder of the executable followed
    // by "/help/Connection_Help.html".
    static QUrl HelpUrl();

    // The area (device pixels) the help may cover on platforms that show it inside
    // the window; the desktop opens it in the default viewer instead. A help file that
    // is missing, or that the desktop refuses to open, is told through helpUnavailable.
    Q_INVOKABLE void openHelp(int X, int Y, int Width, int Height);
    Q_INVOKABLE void closeHelp();
    Q_INVOKABLE QString androidDeviceName() const;

Q_SIGNALS:
    void appPausedChanged();
    void wifiNetworkNameChanged();
    void notificationMessageChanged();
    void appMayTerminate();
    // The help could not be shown: a title and a message, for the window's alert.
    void helpUnavailable(QString titleText, QString messageText);
    void waitForEventLoop();

public Q_SLOTS:
    void eventLoopInitialize();

private:
    cMainActivity();

    bool mAppPaused = false;
    QString mWifiNetworkName;
    mutable QMutex mNotificationMutex;
    QString mNotificationMessage;
};
