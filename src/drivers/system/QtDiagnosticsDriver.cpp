/*
 * Turns diagnostics records from the console into change signals and then into stored property
 * values. EntrypointMessage unpacks a message, NewRecord compares the result with the previous
 * record and emits an internal signal for what differs, and the slot connected to that signal
 * stores the values and emits the notify signal. NewRecord works only on the two records and the
 * slots only on the stored values, so the two halves meet nowhere but in the signals' arguments.
 */
#include "drivers/system/QtDiagnosticsDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"

#include <cmath>
#include <cstring>

namespace {

// Indexes into the record's groups. Within a group, element 0 is the current reading, 1 the
// minimum and 2 the maximum.
enum eRecordGroup : std::size_t {
    kCoreTemperature = 0,
    kCoreVoltage = 1,
};
// Indexes into the record's words: index n lies at record offset 96 + 4 * n, so index 3 gives 108.
// The speeds are integers, while the drives hold the bits of a float and have to go through
// WordAsFloat.
enum eRecordWord : std::size_t {
    kFan1Speed = 1, // record offset 100
    kFan2Speed = 2, // 104
    kFan1Drive = 3, // 108
    kFan2Drive = 4, // 112
};
constexpr std::size_t kDnaValidFlag = 2; // record offset 137
// This count and the next drive the text loops and must equal the number of place markers in the
// matching pattern.
constexpr std::size_t kMacBytes = 6;
constexpr std::size_t kDnaBytes = 7;

// Gives two lower-case digits with a leading zero, so 10 becomes "0a"; without the padding the
// texts built from it would vary in width.
QString Hex(UBYTE byte)
{
    return QStringLiteral("%1").arg(uint(byte), 2, 16, QLatin1Char('0'));
}

// Reinterprets the bits instead of converting the number: 0x3F000000 becomes 0.5, where a cast
// would give 1056964608. Copying the bytes avoids reading an integer through a float pointer,
// which the language does not allow.
float WordAsFloat(ULONG bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

} // namespace

cQtDiagnosticsDriver::cQtDiagnosticsDriver(QObject* parent)
    : QObject(parent)
    , cVoDriverBase(BRIO_OBJ_SCAN_NEVER)
{
    // This is the one parameter registered here, and EntrypointMessage tests the destination but
    // not the parameter byte; a second registration for the same destination would need that test.
    AddToInformList(DEST_DIAGNOSTICS, cDiagnosticsRecipient::PARAM_DIAGNOSTICS_RECORD, 0);
    // The connections use Qt's default type: a signal emitted outside the thread this object lives
    // in is queued with copies of its arguments, and the slot runs later in the object's own
    // thread.
    connect(
        this, &cQtDiagnosticsDriver::CpuTempChangedInternal, this, &cQtDiagnosticsDriver::CPUTempChangedInternalSlot);
    connect(
        this, &cQtDiagnosticsDriver::CpuVoltsChangedInternal, this, &cQtDiagnosticsDriver::CPUVoltsChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::FXTempChangedInternal, this, &cQtDiagnosticsDriver::FXTempChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::MacAddress1ChangedInternal, this,
        &cQtDiagnosticsDriver::MacAddress1ChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::MacAddress2ChangedInternal, this,
        &cQtDiagnosticsDriver::MacAddress2ChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::HostIPAddressChangedIntenal, this,
        &cQtDiagnosticsDriver::HostIPAddressChangedIntenalSlot);
    connect(
        this, &cQtDiagnosticsDriver::FanRPM1ChangedInternal, this, &cQtDiagnosticsDriver::FanRPM1ChangedInternalSlot);
    connect(
        this, &cQtDiagnosticsDriver::FanRPM2ChangedInternal, this, &cQtDiagnosticsDriver::FanRPM2ChangedInternalSlot);
    connect(
        this, &cQtDiagnosticsDriver::FanPWM1ChangedInternal, this, &cQtDiagnosticsDriver::FanPWM1ChangedInternalSlot);
    connect(
        this, &cQtDiagnosticsDriver::FanPWM2ChangedInternal, this, &cQtDiagnosticsDriver::FanPWM2ChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::TftPWMChangedInternal, this, &cQtDiagnosticsDriver::TftPWMChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::DnaChangedInternal, this, &cQtDiagnosticsDriver::DnaChangedInternalSlot);
    connect(
        this, &cQtDiagnosticsDriver::DnaValidChangedInternal, this, &cQtDiagnosticsDriver::DnaValidChangedInternalSlot);
}

cQtDiagnosticsDriver::~cQtDiagnosticsDriver() = default;

const char* cQtDiagnosticsDriver::GetName() const
{
    return "cQtDiagnosticsDriver";
}

bool cQtDiagnosticsDriver::FloatsEqual(float a, float b)
{
    // For 50 and 50.0004 the left side is about 40, not above 50, so they are equal; for 50 and
    // 50.001 it is about 100, so they differ. Zero equals only zero, and NaN equals nothing, not
    // even itself.
    return std::fabs(a - b) * 100000.f <= std::fmin(std::fabs(a), std::fabs(b));
}

QString cQtDiagnosticsDriver::MacAddressText(const UBYTE* field)
{
    QString text = QStringLiteral("%1:%2:%3:%4:%5:%6");
    // Each arg call fills the lowest-numbered marker left, so walking from the last byte to the
    // first puts field[5] in front. Hex digits contain no percent sign, so inserted text is never
    // mistaken for a marker.
    for (std::size_t i = kMacBytes; i-- > 0;)
        text = text.arg(Hex(field[i]));
    return text;
}

QString cQtDiagnosticsDriver::IPAddressText(const UBYTE* field)
{
    return QStringLiteral("%1.%2.%3.%4").arg(field[0]).arg(field[1]).arg(field[2]).arg(field[3]);
}

QString cQtDiagnosticsDriver::DnaText(const UBYTE* field)
{
    QString text = QStringLiteral("%1%2-%3%4-%5%6-%7");
    // Byte 6 fills the first marker and byte 0 the last, the same reversal as in MacAddressText.
    for (std::size_t i = kDnaBytes; i-- > 0;)
        text = text.arg(Hex(field[i]));
    return text.toUpper();
}

void cQtDiagnosticsDriver::EntrypointMessage(cBrioMessage& message)
{
    // The length is tested before the destination, so that the byte is not read from a message too
    // short to hold it.
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength
        || message[PARAM_BYTE_DEST] != DEST_DIAGNOSTICS)
        return;
    sDiagnosticsRecord record;
    if (!cDiagnosticsRecipient::UnpackDiagnostics(message.GetData() + cDiagnosticsRecipient::kRecordOffset,
            message.GetLength() - cDiagnosticsRecipient::kRecordOffset, record)) {
        // The previous record stays as it was, so the next complete one is compared with the last
        // that could be unpacked.
        BRIO_LOG_ERROR("%s Diagnostics record too short:%u", "cQtDiagnosticsDriver::EntrypointMessage",
            unsigned(message.GetLength()));
        return;
    }
    NewRecord(record);
}

void cQtDiagnosticsDriver::NewRecord(const sDiagnosticsRecord& record)
{
    // This is a reference and not a copy, so mPrevious must keep its old content until the last
    // comparison is done.
    const sDiagnosticsRecord& old = mPrevious;
    const float* temp = record.groups[kCoreTemperature];
    // The current reading alone decides whether the group is sent; minimum and maximum travel
    // along with it.
    if (!FloatsEqual(old.groups[kCoreTemperature][0], temp[0]))
        Q_EMIT CpuTempChangedInternal(temp[0], temp[1], temp[2]);
    const float* volts = record.groups[kCoreVoltage];
    if (!FloatsEqual(old.groups[kCoreVoltage][0], volts[0]))
        Q_EMIT CpuVoltsChangedInternal(volts[0], volts[1], volts[2]);
    // The speeds are compared as raw words and read as signed only when sent.
    if (old.words[kFan1Speed] != record.words[kFan1Speed])
        Q_EMIT FanRPM1ChangedInternal(int(qint32(record.words[kFan1Speed])));
    if (old.words[kFan2Speed] != record.words[kFan2Speed])
        Q_EMIT FanRPM2ChangedInternal(int(qint32(record.words[kFan2Speed])));
    const float drive1 = WordAsFloat(record.words[kFan1Drive]);
    // Both sides are decoded first, so a difference within the float tolerance causes no signal. A
    // drive of 0.5 is sent as 50.
    if (!FloatsEqual(WordAsFloat(old.words[kFan1Drive]), drive1))
        Q_EMIT FanPWM1ChangedInternal(drive1 * 100.0f);
    const float drive2 = WordAsFloat(record.words[kFan2Drive]);
    if (!FloatsEqual(WordAsFloat(old.words[kFan2Drive]), drive2))
        Q_EMIT FanPWM2ChangedInternal(drive2 * 100.0f);
    // The raw bytes are compared, so the text is built only when an address has changed.
    if (std::memcmp(old.address1, record.address1, sizeof(record.address1)) != 0)
        Q_EMIT MacAddress1ChangedInternal(MacAddressText(record.address1));
    if (std::memcmp(old.address2, record.address2, sizeof(record.address2)) != 0)
        Q_EMIT MacAddress2ChangedInternal(MacAddressText(record.address2));
    if (std::memcmp(old.hostAddress, record.hostAddress, sizeof(record.hostAddress)) != 0)
        Q_EMIT HostIPAddressChangedIntenal(IPAddressText(record.hostAddress));
    if (std::memcmp(old.deviceId, record.deviceId, sizeof(record.deviceId)) != 0)
        Q_EMIT DnaChangedInternal(DnaText(record.deviceId));
    if (old.flags2[kDnaValidFlag] != record.flags2[kDnaValidFlag])
        Q_EMIT DnaValidChangedInternal(record.flags2[kDnaValidFlag]);
    // Storing the record any earlier would make the remaining comparisons see it against itself
    // and report nothing.
    mPrevious = record;
}

void cQtDiagnosticsDriver::CPUTempChangedInternalSlot(float current, float minimum, float maximum)
{
    // All three values are written before the one signal, so a reader that reacts to it sees
    // values from the same record.
    mCurrentCPUTemp = current;
    mMinCPUTemp = minimum;
    mMaxCPUTemp = maximum;
    Q_EMIT cpuTempChanged();
}

void cQtDiagnosticsDriver::CPUVoltsChangedInternalSlot(float current, float minimum, float maximum)
{
    mCurrentCPUVolts = current;
    mMinCPUVolts = minimum;
    mMaxCPUVolts = maximum;
    Q_EMIT cpuVoltsChanged();
}

void cQtDiagnosticsDriver::FXTempChangedInternalSlot(float current, float minimum, float maximum)
{
    mCurrentFXTemp = current;
    mMinFXTemp = minimum;
    mMaxFXTemp = maximum;
    Q_EMIT fxTempChanged();
}

void cQtDiagnosticsDriver::MacAddress1ChangedInternalSlot(QString text)
{
    // The member is set before the signal because a property binding reads the getter again as
    // soon as it is notified.
    mMacAddress1 = text;
    Q_EMIT macAddress1Changed();
}

void cQtDiagnosticsDriver::MacAddress2ChangedInternalSlot(QString text)
{
    mMacAddress2 = text;
    Q_EMIT macAddress2Changed();
}

void cQtDiagnosticsDriver::HostIPAddressChangedIntenalSlot(QString text)
{
    mHostIPAddress = text;
    Q_EMIT hostIPAddressChanged();
}

void cQtDiagnosticsDriver::FanRPM1ChangedInternalSlot(int rpm)
{
    mFanRPM1 = rpm;
    Q_EMIT fanRPM1Changed();
}

void cQtDiagnosticsDriver::FanRPM2ChangedInternalSlot(int rpm)
{
    mFanRPM2 = rpm;
    Q_EMIT fanRPM2Changed();
}

void cQtDiagnosticsDriver::FanPWM1ChangedInternalSlot(float percent)
{
    mFanPWM1 = percent;
    Q_EMIT fanPWM1Changed();
}

void cQtDiagnosticsDriver::FanPWM2ChangedInternalSlot(float percent)
{
    mFanPWM2 = percent;
    Q_EMIT fanPWM2Changed();
}

void cQtDiagnosticsDriver::TftPWMChangedInternalSlot(float percent)
{
    mTftPWM = percent;
    Q_EMIT tftPWMChanged();
}

void cQtDiagnosticsDriver::DnaChangedInternalSlot(QString text)
{
    mDna = text;
    Q_EMIT dnaChanged();
}

void cQtDiagnosticsDriver::DnaValidChangedInternalSlot(bool valid)
{
    mDnaValid = valid;
    Q_EMIT dnaValidChanged();
}
