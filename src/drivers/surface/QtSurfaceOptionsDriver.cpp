/*
 * Sends one surface option as a scaled integer: setValue writes it into the message the
 * constructor prepared, queues that message and requests a scan, and ActionTick flushes the queue.
 */
#include "drivers/surface/QtSurfaceOptionsDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr UBYTE kSubscribedOption = 13;
constexpr float kFullScale = 65535.0f;
} // namespace

cQtSurfaceOptionsDriver::cQtSurfaceOptionsDriver(UBYTE option, QObject* parent)
    : QObject(parent)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
{
    AddToInformList(DEST_SURF_OPTS, kSubscribedOption, 0);
    mMessage = cBrioMessage(kParamMessageLength, Ov_MT_PARAM);
    mMessage.Clear();
    mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_SURF_OPTS;
    mMessage[PARAM_BYTE_DEST] = DEST_SURF_OPTS;
    mMessage[PARAM_BYTE_PARAM] = option;
}

cQtSurfaceOptionsDriver::~cQtSurfaceOptionsDriver() = default;

const char* cQtSurfaceOptionsDriver::GetName() const
{
    return "cQtSurfaceOptionsDriver";
}

void cQtSurfaceOptionsDriver::setValue(float value)
{
    // Tested before the clamp because std::clamp passes NaN through, and converting NaN to an
    // integer is undefined.
    if (std::isnan(value)) {
        BRIO_LOG_ERROR("%s - not a number, ignored", "cQtSurfaceOptionsDriver::setValue");
        return;
    }
    const float x = std::clamp(value, 0.0f, 1.0f);
    // The fraction is cut off, not rounded: 0.5 gives 32767.5 and is sent as 32767, while 1.0
    // gives the full 65535.
    mMessage.WriteULONG(PARAM_BYTE_CHANNEL, ULONG(std::trunc(x * kFullScale)));
    mQueue.Push(mMessage, this);
    RequestScan();
    mValue = x;
    Q_EMIT valueChanged();
}

void cQtSurfaceOptionsDriver::ActionTick()
{
    mQueue.Flush();
}

void cQtSurfaceOptionsDriver::EntrypointMessage(cBrioMessage&) {}
