/*
 * Joins the console handshake to Qt: the base class reports through virtual callbacks, and these
 * become signals. Completion and scene sync are emitted directly from the calling thread. An error
 * takes two hops: DiscoveryError turns the code into text and emits an internal signal, whose slot
 * stores the text and then emits the public error signal. A listener can therefore read ErrorText
 * as soon as that signal reaches it.
 */
#include "link/handshake/QtBrio2DiscoveryObject.h"

#include "core/Logger.h"
#include "link/LinkApplicationName.h"

namespace {
// Used only in the refusal text; no connection is counted here.
constexpr int kMaximumConnections = 3;
} // namespace

cQtBrio2DiscoveryObject::cQtBrio2DiscoveryObject(int sessionType)
    : cQtBrio2DiscoveryInterface(nullptr)
    , cBrio2VoDiscoveryObjectBase(sessionType)
    , mApplicationName(LinkApplicationName())
{
    // An automatic connection: when the handshake emits from a thread other than the one this
    // object lives in, the slot is queued to the object's own thread, so mErrorText is written
    // there.
    connect(this, &cQtBrio2DiscoveryObject::DiscoveryErrorInternalSignal, this,
        &cQtBrio2DiscoveryObject::DiscoveryErrorSlot);
}

cQtBrio2DiscoveryObject::~cQtBrio2DiscoveryObject() = default;

void cQtBrio2DiscoveryObject::Start(UBYTE)
{
    cBrio2VoDiscoveryObjectBase::Start();
}

QString cQtBrio2DiscoveryObject::ErrorText() const
{
    return mErrorText;
}

void cQtBrio2DiscoveryObject::DiscoveryComplete(
    UBYTE boxId, ULONG HWVersion, UBYTE featureVersion, UBYTE maintenanceVersion, ULONG svnVersion)
{
    Q_EMIT DiscoveryCompleteSignal(boxId, HWVersion, featureVersion, maintenanceVersion, svnVersion);
}

void cQtBrio2DiscoveryObject::SyncComplete()
{
    Q_EMIT SceneSyncCompleteSignal();
}

void cQtBrio2DiscoveryObject::DiscoveryError(int code)
{
    Q_EMIT DiscoveryErrorInternalSignal(ErrorTextForCode(code, SessionType(), mApplicationName));
}

void cQtBrio2DiscoveryObject::DiscoveryErrorSlot(QString text)
{
    // Only the log gets the Latin-1 form; the stored text stays Unicode.
    BRIO_LOG_ERROR("%s", text.toLatin1().constData());
    // Stored before the signal, since a directly connected listener may call ErrorText at once.
    mErrorText = text;
    Q_EMIT DiscoveryErrorSignal();
}

QString cQtBrio2DiscoveryObject::ErrorTextForCode(int code, int sessionType, const QString& applicationName)
{
    // A code without a case, such as 8, which eError skips, gets the default text.
    switch (code) {
    case ERROR_INVALID_BOX_ID: return QStringLiteral("Unknown unit ID");
    case ERROR_VERSION_MISMATCH:
        return QStringLiteral("This app version does not match the TZ firmware you are running");
    case ERROR_SHOW_MANAGER_BUSY: return QStringLiteral("The unit is currently busy and cannot accept connections");
    case ERROR_SESSION_REFUSED:
        if (sessionType == BRIO_SESSION_EDITOR_SYNC)
            return QStringLiteral("Cannot sync while other apps are connected to TZ");
        // The number is filled in first and the name last, so a percent sequence inside the name
        // is left alone. With the name App the text begins "A maximum of 3 App connections".
        return QStringLiteral("A maximum of %1 %2 connections, or a single editor sync session are allowed.")
            .arg(kMaximumConnections)
            .arg(applicationName);
    case ERROR_NO_DISCOVERY_REPLY: return QStringLiteral("Unit discovery timed out");
    case ERROR_NO_USERS_SYNC_REPLY: return QStringLiteral("Connection timed out");
    case ERROR_NO_FEATURE_SET_REPLY: return QStringLiteral("Feature request timed out");
    case ERROR_NO_SOCKET_MAPPER_SYNC_REPLY: return QStringLiteral("Socket sync timed out");
    case ERROR_NO_MIDI_STRIP_SYNC_REPLY: return QStringLiteral("MIDI sync timed out");
    case ERROR_NO_SCENECACHE_PULL_REPLY: return QStringLiteral("Scene cache pull timed out");
    case ERROR_NO_LIBCACHE_PULL_REPLY: return QStringLiteral("Library cache pull timed out");
    case ERROR_NO_FACTORYLIB_PROC_PULL_REPLY: return QStringLiteral("Processing library cache pull timed out");
    case ERROR_NO_FACTORYLIB_FX_PULL_REPLY: return QStringLiteral("Fx library cache pull timed out");
    case ERROR_NO_STEREO_REC_PULL_REPLY: return QStringLiteral("Stereo Record list pull timed out");
    case ERROR_NO_MULTI_PULL_REPLY: return QStringLiteral("Multi Record list pull timed out");
    case ERROR_NO_TZDRIVEINFO_PULL_REPLY: return QStringLiteral("TZDriveInfo pull timed out");
    case ERROR_NO_USB_HOST_SYNC_REPLY: return QStringLiteral("USB Host Sync timed out");
    case ERROR_NO_SCENEMANAGER_STATUS_PULL_REPLY: return QStringLiteral("Scene Manager status pull timed out");
    case ERROR_NO_SYNC_REPLY: return QStringLiteral("Scene sync timed out");
    default: return QStringLiteral("Unknown Error");
    }
}
