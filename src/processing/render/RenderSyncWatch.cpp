#include "processing/render/RenderSyncWatch.h"

#ifdef STAGIO_TSAN

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QSet>

namespace {

// One token for the syncs of every window: they are ordered through the GUI thread,
// which waits for each of them, so one token claims no order that is not there.
char gRenderSyncToken;

// Watches the windows from the application's event filter: each window is seen with its
// first event (its show and expose come before its first sync), and every event of the
// GUI thread is a boundary.
class cRenderSyncWatch : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        RenderSyncBoundary();
        if (auto* window = qobject_cast<QQuickWindow*>(watched))
            Watch(window);
        return QObject::eventFilter(watched, event);
    }

private:
    void Watch(QQuickWindow* window)
    {
        if (mWindows.contains(window))
            return;
        mWindows.insert(window);
        connect(window, &QObject::destroyed, this, [this, window] { mWindows.remove(window); });
        // The GUI thread, after polishing and right before it waits for the sync.
        connect(window, &QQuickWindow::afterAnimating, this, [] { RenderSyncBoundary(); }, Qt::DirectConnection);
        // The render thread, with the GUI thread waiting: the sync's start and end.
        connect(window, &QQuickWindow::beforeSynchronizing, this, [] { RaceTakeOver(&gRenderSyncToken); },
            Qt::DirectConnection);
        connect(window, &QQuickWindow::afterSynchronizing, this, [] { RaceHandOver(&gRenderSyncToken); },
            Qt::DirectConnection);
    }

    QSet<QObject*> mWindows;
};

} // namespace

void WatchRenderSyncs()
{
    // Gone with its application; a later application gets its own.
    static QPointer<cRenderSyncWatch> watch;
    QCoreApplication* application = QCoreApplication::instance();
    if (watch || !application)
        return;
    watch = new cRenderSyncWatch;
    watch->setParent(application);
    application->installEventFilter(watch);
    RenderSyncBoundary();
}

// No sync runs while the GUI thread runs (the render thread syncs only while the GUI
// thread waits for it), so at any point of the GUI thread every sync so far is over and
// every later one starts after it.
void RenderSyncBoundary()
{
    RaceTakeOver(&gRenderSyncToken);
    RaceHandOver(&gRenderSyncToken);
}

#endif
