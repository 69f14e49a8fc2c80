#pragma once

#include "app/StartupPreload.h"

#include <memory>

class cBrioSystem;
class QQmlApplicationEngine;
class QQuickWindow;

// The program's start up to its loaded window, and its end, as main() runs them; the
// start-up benchmarks make the same start. Beside the preload, start-up runs on two
// threads: the engine's loader thread reads the window's types while this one builds
// the console system and the hub. Needs the QGuiApplication. GUI thread.
class cProgramStart
{
public:
    // offlineStart: the start goes straight to the offline session (--offline), whose
    // main page is the window's first frame.
    explicit cProgramStart(bool offlineStart);
    // Ends in order: the engine with the window, the hub, the application threads, the
    // console link and the console system.
    ~cProgramStart();
    cProgramStart(const cProgramStart&) = delete;
    cProgramStart& operator=(const cProgramStart&) = delete;

    // The main window, or null when qrc:/main.qml did not load.
    QQuickWindow* Window() const { return mWindow; }
    QQmlApplicationEngine* Engine() const { return mEngine; }
    // Waits until the preload thread is done.
    void FinishPreload() { mPreload->Finish(); }
    // The time the hub took to make, in ms (the start-up benchmarks tell it apart).
    double HubMs() const { return mHubMs; }

private:
    std::unique_ptr<cStartupPreload> mPreload;
    cBrioSystem* mSystem = nullptr;
    QQmlApplicationEngine* mEngine = nullptr;
    QQuickWindow* mWindow = nullptr;
    double mHubMs = 0;
};
