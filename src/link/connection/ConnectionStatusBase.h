#pragma once

#include <QObject>
#include <QString>

// The part of one connection that its state machine reads and writes: whether it
// is the editor-sync connection, whether it is offline, the console's address and
// the text of the last failure. The connection object the user interface sees
// derives from it.
class cConnectionStatusBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString connectionFailureReason READ connectionFailureReason WRITE setConnectionFailureReason NOTIFY
            connectionFailureReasonChanged)
    Q_PROPERTY(QString hostIPAddress READ hostIPAddress NOTIFY hostIPAddressChanged)
    Q_PROPERTY(bool isEditorConnection READ isEditorConnection CONSTANT)
    Q_PROPERTY(bool isOffline READ isOffline WRITE setIsOffline NOTIFY isOfflineChanged)

public:
    cConnectionStatusBase(QObject* parent, bool isEditorConnection);
    ~cConnectionStatusBase() override;

    QString connectionFailureReason() const { return mConnectionFailureReason; }
    // Always signals, even for the same text.
    void setConnectionFailureReason(const QString& reason);
    QString hostIPAddress() const { return mHostIPAddress; }
    // Always signals.
    void SetHostIPAddress(const QString& host);
    bool isEditorConnection() const { return mIsEditorConnection; }
    bool isOffline() const { return mIsOffline; }
    // Signals only a change.
    void setIsOffline(bool offline);

    // The console model an offline session simulates (1, 2, 3 or 7).
    virtual int OfflineBoxId() const;

Q_SIGNALS:
    void connectionFailureReasonChanged();
    void isOfflineChanged();
    void hostIPAddressChanged();
    void quickConnectFailedSignal();

private:
    const bool mIsEditorConnection;
    bool mIsOffline = true;
    QString mConnectionFailureReason;
    QString mHostIPAddress;
};
