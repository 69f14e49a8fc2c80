#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtMessageHandler>

// Captures the program's log lines while it lives. Each captured entry is the
// text of one log line without the colour prefix, level word and location, so
// tests can compare exact texts; raw() keeps the whole line as emitted.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    QStringList raw() const;
    int count() const;
    // Number of lines whose text contains the fragment.
    int count(const QString& fragment) const;
    bool contains(const QString& fragment) const { return count(fragment) > 0; }
    void clear();

    // Strips "\033[..mLEVEL: " and "\t(file:///...:N) \033[0m" from a line.
    static QString textOf(const QString& line);

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    mutable QMutex mMutex;
    QStringList mRaw;
    QtMessageHandler mPrevious = nullptr;
    LogCapture* mOuter = nullptr;
};
