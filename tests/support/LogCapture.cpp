/*
 * Diverts Qt's log messages into the innermost living capture, passing them on to neither the
 * earlier handler nor an outer capture. Captures stack through mOuter, so they must be destroyed
 * in reverse order of construction.
 */
#include "LogCapture.h"

#include <QMutexLocker>
#include <QRegularExpression>

#include <atomic>

namespace {
std::atomic<LogCapture*> gActive {nullptr};
}

LogCapture::LogCapture()
{
    mOuter = gActive.exchange(this);
    mPrevious = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    // For a nested capture this reinstalls the same handler, and the outer capture collects again
    // once gActive points back to it.
    qInstallMessageHandler(mPrevious);
    gActive.store(mOuter);
}

void LogCapture::handler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    LogCapture* self = gActive.load();
    if (!self)
        return;
    QMutexLocker lock(&self->mMutex);
    self->mRaw.append(message);
}

QString LogCapture::textOf(const QString& line)
{
    static const QRegularExpression prefix(QStringLiteral("^\\x1b\\[[0-9;]*m(ERROR|TODO|TRACE): "));
    static const QRegularExpression suffix(QStringLiteral("\\t\\(file:///.*:\\d+\\) \\x1b\\[0m$"));
    QString text = line;
    text.remove(prefix);
    text.remove(suffix);
    return text;
}

QStringList LogCapture::raw() const
{
    QMutexLocker lock(&mMutex);
    return mRaw;
}

QStringList LogCapture::lines() const
{
    QStringList out;
    // raw() locks the non-recursive mutex itself, so holding it here would deadlock; the stripping
    // works on a copy.
    for (const QString& line : raw())
        out.append(textOf(line));
    return out;
}

int LogCapture::count() const
{
    QMutexLocker lock(&mMutex);
    return int(mRaw.size());
}

int LogCapture::count(const QString& fragment) const
{
    int n = 0;
    for (const QString& line : lines())
        n += line.contains(fragment) ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    QMutexLocker lock(&mMutex);
    mRaw.clear();
}
