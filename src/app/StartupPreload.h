#pragma once

#include <QString>

#include <future>
#include <thread>

// The families of the two fonts the program carries in its resources ("qrc:/opensans"
// and "qrc:/digital7"); empty where a font could not be added.
struct sStartupFonts
{
    QString normalFamily;
    QString digitalFamily;
};

// Loads, on a thread of its own, what the first page asks of the system and is slow to
// find the first time: the font database with the program's own two fonts and the
// fallbacks of the fonts the pages use, and the image format plugins. Meanwhile the GUI
// thread builds the console system and the hub, and the engine reads the window's
// types; whatever the thread has not loaded yet when the page needs it, the GUI thread
// loads itself (both go through Qt's own locks), so the pages look and behave the same
// with or without it. Needs the QGuiApplication.
class cStartupPreload
{
public:
    cStartupPreload();
    ~cStartupPreload();
    cStartupPreload(const cStartupPreload&) = delete;
    cStartupPreload& operator=(const cStartupPreload&) = delete;

    // The program's fonts, once the thread has added them to the font database (it
    // does that first); later calls return the same at once.
    sStartupFonts Fonts();

    // Waits until the thread is done; later calls return at once.
    void Finish();

private:
    std::promise<sStartupFonts> mFontsPromise;
    std::shared_future<sStartupFonts> mFonts;
    std::thread mThread;
};
