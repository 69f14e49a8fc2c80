/*
 * Keeps a process-wide atomic pointer to the installed environment, with plain in-memory behaviour
 * to fall back on. Instance() returns that object, or a static one built on first need. Values set
 * on one object stay there, so an Install() carries neither the folder nor the box id over.
 */
#include "shows/ShowsEnvironment.h"

#include "core/Logger.h"

#include <atomic>

namespace {
std::atomic<cShowsEnvironment*> gInstalledEnvironment {nullptr};
} // namespace

cShowsEnvironment::cShowsEnvironment(QObject* parent)
    : QObject(parent)
{}

cShowsEnvironment::~cShowsEnvironment()
{
    // The exchange clears the pointer just when it still names this object, so destroying an
    // environment that was already replaced leaves its successor installed.
    cShowsEnvironment* self = this;
    gInstalledEnvironment.compare_exchange_strong(self, nullptr);
}

cShowsEnvironment* cShowsEnvironment::Instance()
{
    if (cShowsEnvironment* installed = gInstalledEnvironment.load())
        return installed;
    static cShowsEnvironment standIn;
    return &standIn;
}

void cShowsEnvironment::Install(cShowsEnvironment* environment)
{
    gInstalledEnvironment.store(environment);
}

QString cShowsEnvironment::WorkingShowDir() const
{
    return mWorkingShowDir;
}

void cShowsEnvironment::SetWorkingShowDir(const QString& path)
{
    mWorkingShowDir = path;
}

int cShowsEnvironment::OfflineBoxID() const
{
    return mOfflineBoxID;
}

void cShowsEnvironment::SetOfflineBoxID(int id)
{
    if (id != 1 && id != 2 && id != 3 && id != 7) {
        BRIO_LOG_ERROR("%s(%d) Cannot set BoxID", "setOfflineBoxID", id);
        return;
    }
    // Starting from 3, setting 3 emits nothing and setting 7 emits once.
    if (id == mOfflineBoxID)
        return;
    mOfflineBoxID = id;
    Q_EMIT offlineBoxIDChanged();
}

void cShowsEnvironment::ErrorMessage(const QString& title, const QString& text)
{
    BRIO_LOG_ERROR("%s(%s,%s)", "ErrorMessage", title.toLatin1().constData(), text.toLatin1().constData());
}

void cShowsEnvironment::ShareFile(const QString&, const QString&) {}

bool cShowsEnvironment::IsOnlineConnected() const
{
    return false;
}
