// bench_scenes_page: the GUI thread's time from selecting the Scenes page to its first
// frame, with the page made as on its first visit (the scene list of 300 rows), against
// the same selection with an empty page in the same slot, in one run.
//
// The program's main window as src/app/main.cpp makes it, in the offline session, on
// the xcb platform with the basic render loop and no swap interval; run it with
// scripts/xvfb.sh. Each round goes to the Processing page, drops what the Scenes slot
// holds, gives the slot either the Scenes page or an empty Item, and times the frame
// that selects Scenes (the slot makes its page when it shows). Rounds of the two kinds
// alternate. Prints the best time of each, and the ratio of the Scenes page to the
// empty page. Fails when a frame does not come, the page does not show, or the scene
// list does not hold 300 rows.
//
// Argument: [scale]: scale multiplies the rounds (10 at scale 1, at least 3).

#include "BenchOptions.h"
#include "ProgramSession.h"
#include "shell/pages/MenuManager.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The loader inside a page slot (the slot's only Loader).
QObject* SlotLoader(QQuickItem* slot)
{
    for (QObject* child : slot->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickLoader") == 0)
            return child;
    }
    return nullptr;
}

// The rows the page's scene list shows, or -1.
int SceneRows(QObject* page)
{
    QObject* list = page ? page->findChild<QObject*>(QStringLiteral("sceneList")) : nullptr;
    QObject* view = list ? list->property("listView").value<QObject*>() : nullptr;
    return view ? view->property("count").toInt() : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    double scale = 1;
    if (!StartBench("bench_scenes_page", argc, argv, scale))
        return 2;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_scenes_page: needs a display; run it with scripts/xvfb.sh\n");
        return 2;
    }
    qputenv("QSG_RENDER_LOOP", "basic");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    const int rounds = std::max(3, int(std::lround(10 * scale)));
    int result = 0;
    {
        cBenchProgramSession session;
        QQuickWindow* window = session.Window();
        if (!window) {
            std::printf("result: FAIL (no window)\n");
            return 1;
        }
        session.StartOffline();
        if (!session.WaitForMainPage(30000)) {
            std::printf("result: FAIL (the offline session did not show the main page)\n");
            return 1;
        }
        auto* slot = window->findChild<QQuickItem*>(QStringLiteral("scenesPage"));
        QObject* loader = slot ? SlotLoader(slot) : nullptr;
        // The slot reads its page from a file on first showing; the bench makes the same
        // page from that file and hands the slot components instead.
        const QUrl scenesSource = slot ? slot->property("source").toUrl() : QUrl();
        QQmlComponent scenesFile(qmlEngine(window), scenesSource);
        QQmlComponent* scenesComponent = scenesFile.isReady() ? &scenesFile : nullptr;
        if (slot)
            slot->setProperty("source", QUrl());
        if (!loader || !scenesComponent) {
            std::printf("result: FAIL (no Scenes slot with its page)\n");
            return 1;
        }
        QQmlComponent emptyComponent(qmlEngine(window));
        emptyComponent.setData("import QtQuick\nItem {}\n", QUrl(QStringLiteral("qrc:/EmptyBenchPage.qml")));
        if (!emptyComponent.isReady()) {
            std::printf("result: FAIL (%s)\n", qPrintable(emptyComponent.errorString()));
            return 1;
        }
        cMenuManager* menu = cConnectionInterface::GetOrCreate()->menu();
        for (int i = 0; i < 3; ++i)
            TimedFrame(window, [] {}, 10000);

        // One selection of Scenes with the slot holding a fresh page made from component.
        auto select = [&](QQmlComponent* component) {
            if (TimedFrame(window, [&] { menu->setSelectedPage(cMenuManager::Processing); }, 10000) < 0)
                return -1.0;
            loader->setProperty("active", false);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            slot->setProperty("sourceComponent", QVariant::fromValue(component));
            TimedFrame(window, [] {}, 10000);
            const double ms = TimedFrame(window, [&] { menu->setSelectedPage(cMenuManager::Scenes); }, 10000);
            auto* page = loader->property("item").value<QObject*>();
            if (!slot->isVisible() || !page)
                return -1.0;
            if (component == scenesComponent && SceneRows(page) != 300) {
                std::printf("scene list rows: %d\n", SceneRows(page));
                return -1.0;
            }
            return ms;
        };

        double bestScenes = 1e9;
        double bestEmpty = 1e9;
        for (int round = 0; round < rounds && result == 0; ++round) {
            const double scenes = select(scenesComponent);
            const double empty = select(&emptyComponent);
            if (scenes < 0 || empty < 0) {
                result = 1;
                break;
            }
            bestScenes = std::min(bestScenes, scenes);
            bestEmpty = std::min(bestEmpty, empty);
        }
        // The slot keeps the program's page at the end.
        menu->setSelectedPage(cMenuManager::Processing);
        loader->setProperty("active", false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        slot->setProperty("sourceComponent", QVariant::fromValue<QQmlComponent*>(nullptr));
        slot->setProperty("source", scenesSource);
        if (result == 0) {
            std::printf("select Scenes to first frame: %.2f ms (300 rows), empty page: %.2f ms (best of %d)\n",
                bestScenes, bestEmpty, rounds);
            std::printf("ratio Scenes / empty page: %.2f\n", bestScenes / bestEmpty);
        }
    }
    std::printf("result: %s\n", result == 0 ? "ok" : "FAIL");
    return result;
}
