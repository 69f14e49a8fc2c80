#pragma once

#include <QString>

#include <thread>

class QQmlEngine;

// The families of the two fonts the program carries in its resources ("qrc:/opensans"
// and "qrc:/digital7"); empty where a font could not be loaded.
struct sStartupFonts
{
    QString normalFamily;
    QString digitalFamily;
};

// Adds the program's two fonts with font loaders of the engine, as the window's own
// loaders do. Those find them loaded and add nothing more: a font added while the window
// is being made would drop every font engine made so far (each text then lays out
// again) and keep a second copy of the font. Done while the engine still reads the
// window's types, it costs the start nothing. GUI thread.
sStartupFonts LoadProgramFonts(QQmlEngine* engine);

// Loads, on a thread of its own, what the first page asks of the system and is slow to
// find the first time: the font database with the fallbacks of the default font, and
// the image format plugins. Meanwhile the GUI thread builds the console system and the
// hub, and the engine reads the window's types; whatever the thread has not loaded yet
// when the page needs it, the GUI thread loads itself (both go through Qt's own locks),
// so the pages look and behave the same with or without it. Needs the QGuiApplication.
class cStartupPreload
{
public:
    cStartupPreload();
    ~cStartupPreload();
    cStartupPreload(const cStartupPreload&) = delete;
    cStartupPreload& operator=(const cStartupPreload&) = delete;

    // Waits until the thread is done; later calls return at once.
    void Finish();

private:
    std::thread mThread;
};
