#pragma once

#include "shell/VolumeNotifier.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>

// The application's native event filter. On Windows it turns WM_DEVICECHANGE
// volume arrivals and removals into volume notices for its sink; elsewhere no
// such event exists and it never delivers. It never consumes an event.
class cQtWindowsEventFilter : public QAbstractNativeEventFilter, public iVolumeNotifier
{
public:
    // The Windows values it looks at.
    static constexpr ULONG kWmDeviceChange = 537;
    static constexpr std::uintptr_t kDeviceArrival = 0x8000;
    static constexpr std::uintptr_t kDeviceRemoveComplete = 0x8004;
    static constexpr ULONG kDeviceTypeVolume = 2;

    // The volume broadcast record that lParam points to (DEV_BROADCAST_VOLUME).
    struct sBroadcastVolume
    {
        ULONG size;
        ULONG deviceType;
        ULONG reserved;
        ULONG unitMask;
        UWORD flags;
    };

    void SetSink(iVolumeNoticeSink* sink) override { mSink = sink; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // One window message: a volume arrival or removal goes to the sink as a notice
    // (true); anything else is ignored (false). lParam may be null.
    bool DeviceChange(ULONG message, std::uintptr_t wParam, const void* lParam);

private:
    iVolumeNoticeSink* mSink = nullptr;
};
