#pragma once

#include <thread>

// Loads, on a thread of its own, what the first page asks of the system and is slow to
// find the first time: the font database with the fallbacks of the fonts the pages
// use, and the image format plugins. Meanwhile the GUI thread builds the console
// system and the hub, and the engine reads the window's types; whatever the thread
// has not loaded yet when the page needs it, the GUI thread loads itself (both go
// through Qt's own locks), so the pages look and behave the same with or without it.
// Needs the QGuiApplication.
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
