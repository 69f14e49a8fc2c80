/*
 * Picks volume arrivals and removals out of the native Windows messages and passes them to the
 * sink. The filter unpacks the message, and DeviceChange does the checking and copying without any
 * Windows types, so it works on plain values.
 */
#include "shell/QtWindowsEventFilter.h"

#include <QByteArray>

#include <cstddef>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

bool cQtWindowsEventFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#ifdef Q_OS_WIN
    if (message && (eventType == "windows_generic_MSG" || eventType == "windows_dispatcher_MSG")) {
        const MSG* msg = static_cast<const MSG*>(message);
        DeviceChange(ULONG(msg->message), std::uintptr_t(msg->wParam), reinterpret_cast<const void*>(msg->lParam));
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

bool cQtWindowsEventFilter::DeviceChange(ULONG message, std::uintptr_t wParam, const void* lParam)
{
    if (message != kWmDeviceChange || (wParam != kDeviceArrival && wParam != kDeviceRemoveComplete) || !lParam)
        return false;
    // The header's size and device type come first; read only what the size covers.
    ULONG header[2];
    std::memcpy(header, lParam, sizeof header);
    // The size must reach to the end of unitMask; the flags after it are not needed, so a record
    // that stops before them is accepted. A smaller one is refused before the second copy reads
    // it.
    if (header[1] != kDeviceTypeVolume || header[0] < offsetof(sBroadcastVolume, unitMask) + sizeof(ULONG))
        return false;
    sBroadcastVolume volume;
    std::memcpy(&volume, lParam, offsetof(sBroadcastVolume, unitMask) + sizeof(ULONG));
    if (mSink)
        mSink->VolumeNotice(sVolumeNotice {volume.unitMask, wParam == kDeviceArrival});
    return true;
}
