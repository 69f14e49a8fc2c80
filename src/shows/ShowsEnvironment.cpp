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

void cShowsEnvironment::ErrorMessage(const QString& title, const QString& text)
{
    BRIO_LOG_ERROR("%s(%s,%s)", "ErrorMessage", title.toLatin1().constData(), text.toLatin1().constData());
}

void cShowsEnvironment::ShareFile(const QString&, const QString&) {}

bool cShowsEnvironment::IsOnlineConnected() const
{
    return false;
}
