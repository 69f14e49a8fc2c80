/*
 * Exposes the console's diagnostics values as read-only Qt properties fed by a two-stage chain of
 * signals. An internal signal carries new values as arguments to a private slot; the slot writes
 * the members and emits the notify signal, on which a bound page reads the getters again.
 * Properties that change together share one notify signal, as the current, minimum and maximum
 * temperature do. The text and comparison helpers are static and use no driver state.
 */
#pragma once

#include "core/system/VoDriverBase.h"
#include "mirror/meters/DiagnosticsRecipient.h"

#include <QObject>
#include <QString>

// The console's health record for the diagnostics page: core temperature and
// voltage, fan speeds and drive levels, the two MAC addresses, the IP address and
// the device identifier. Records arrive on the dispatch thread; each changed group
// travels to the GUI thread through its internal signal, whose slot stores the
// values and emits the property's notify signal. The FX temperature and the TFT
// drive are not reported by the console and stay 0.
class cQtDiagnosticsDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT
    Q_PROPERTY(float currentCPUTemp READ currentCPUTemp NOTIFY cpuTempChanged)
    Q_PROPERTY(float minCPUTemp READ minCPUTemp NOTIFY cpuTempChanged)
    Q_PROPERTY(float maxCPUTemp READ maxCPUTemp NOTIFY cpuTempChanged)
    Q_PROPERTY(float currentCPUVolts READ currentCPUVolts NOTIFY cpuVoltsChanged)
    Q_PROPERTY(float minCPUVolts READ minCPUVolts NOTIFY cpuVoltsChanged)
    Q_PROPERTY(float maxCPUVolts READ maxCPUVolts NOTIFY cpuVoltsChanged)
    Q_PROPERTY(float currentFXTemp READ currentFXTemp NOTIFY fxTempChanged)
    Q_PROPERTY(float minFXTemp READ minFXTemp NOTIFY fxTempChanged)
    Q_PROPERTY(float maxFXTemp READ maxFXTemp NOTIFY fxTempChanged)
    Q_PROPERTY(QString macAddress1 READ macAddress1 NOTIFY macAddress1Changed)
    Q_PROPERTY(QString macAddress2 READ macAddress2 NOTIFY macAddress2Changed)
    Q_PROPERTY(QString hostIPAddress READ hostIPAddress NOTIFY hostIPAddressChanged)
    Q_PROPERTY(int fanRPM1 READ fanRPM1 NOTIFY fanRPM1Changed)
    Q_PROPERTY(int fanRPM2 READ fanRPM2 NOTIFY fanRPM2Changed)
    Q_PROPERTY(float fanPWM1 READ fanPWM1 NOTIFY fanPWM1Changed)
    Q_PROPERTY(float fanPWM2 READ fanPWM2 NOTIFY fanPWM2Changed)
    Q_PROPERTY(float tftPWM READ tftPWM NOTIFY tftPWMChanged)
    Q_PROPERTY(QString dna READ dna NOTIFY dnaChanged)
    Q_PROPERTY(bool dnaValid READ dnaValid NOTIFY dnaValidChanged)

public:
    // A parent, if given, deletes the driver along with its other children. Construction also
    // registers for the diagnostics parameter and connects the internal signals to their slots.
    explicit cQtDiagnosticsDriver(QObject* parent = nullptr);
    ~cQtDiagnosticsDriver() override;

    const char* GetName() const override;
    // Messages that are not diagnostics parameters are ignored; a record too short to unpack is
    // logged and changes no value.
    void EntrypointMessage(cBrioMessage& message) override;

    // The getters take no lock and return the members as they are, so they belong on the thread
    // that runs the slots.
    float currentCPUTemp() const { return mCurrentCPUTemp; }
    float minCPUTemp() const { return mMinCPUTemp; }
    float maxCPUTemp() const { return mMaxCPUTemp; }
    float currentCPUVolts() const { return mCurrentCPUVolts; }
    float minCPUVolts() const { return mMinCPUVolts; }
    float maxCPUVolts() const { return mMaxCPUVolts; }
    float currentFXTemp() const { return mCurrentFXTemp; }
    float minFXTemp() const { return mMinFXTemp; }
    float maxFXTemp() const { return mMaxFXTemp; }
    QString macAddress1() const { return mMacAddress1; }
    QString macAddress2() const { return mMacAddress2; }
    QString hostIPAddress() const { return mHostIPAddress; }
    int fanRPM1() const { return mFanRPM1; }
    int fanRPM2() const { return mFanRPM2; }
    float fanPWM1() const { return mFanPWM1; }
    float fanPWM2() const { return mFanPWM2; }
    float tftPWM() const { return mTftPWM; }
    QString dna() const { return mDna; }
    bool dnaValid() const { return mDnaValid; }

    // The texts of the page: "66:55:44:33:22:11" for field bytes 11 22 33 44 55 66,
    // "10.1.2.3", and the identifier "6745-2301-EFCD-AB" for bytes AB CD EF 01 23 45 67.
    static QString MacAddressText(const UBYTE* field);
    // Reads four bytes and writes them in decimal in their stored order, unlike the other two
    // texts, which reverse theirs.
    static QString IPAddressText(const UBYTE* field);
    // The field must hold at least seven bytes; the length is not passed and cannot be checked
    // here.
    static QString DnaText(const UBYTE* field);
    // Equal within Qt's relative tolerance: |a - b| * 100000 <= min(|a|, |b|).
    static bool FloatsEqual(float a, float b);

Q_SIGNALS:
    // The internal signals carry the values themselves, so the receiving slot never has to look at
    // the record, which by then may have been replaced by a newer one.
    void CpuTempChangedInternal(float current, float minimum, float maximum);
    // Announces all three temperature properties at once, after the last of them has been stored.
    void cpuTempChanged();
    void CpuVoltsChangedInternal(float current, float minimum, float maximum);
    void cpuVoltsChanged();
    void FXTempChangedInternal(float current, float minimum, float maximum);
    void fxTempChanged();
    // Carries the finished text, so the formatting is done where the record is compared and the
    // slot only stores it.
    void MacAddress1ChangedInternal(QString text);
    void macAddress1Changed();
    void MacAddress2ChangedInternal(QString text);
    void macAddress2Changed();
    void HostIPAddressChangedIntenal(QString text);
    void hostIPAddressChanged();
    void FanRPM1ChangedInternal(int rpm);
    void fanRPM1Changed();
    void FanRPM2ChangedInternal(int rpm);
    void fanRPM2Changed();
    // The record's drive level times 100: a level of 0.25 arrives here as 25.
    void FanPWM1ChangedInternal(float percent);
    void fanPWM1Changed();
    void FanPWM2ChangedInternal(float percent);
    void fanPWM2Changed();
    void TftPWMChangedInternal(float percent);
    void tftPWMChanged();
    void DnaChangedInternal(QString text);
    void dnaChanged();
    void DnaValidChangedInternal(bool valid);
    void dnaValidChanged();

private Q_SLOTS:
    // These slots run through the connections made in the constructor. A new value needs its own
    // internal signal, slot, connection and comparison in NewRecord, or its property never
    // changes.
    void CPUTempChangedInternalSlot(float current, float minimum, float maximum);
    void CPUVoltsChangedInternalSlot(float current, float minimum, float maximum);
    void FXTempChangedInternalSlot(float current, float minimum, float maximum);
    void MacAddress1ChangedInternalSlot(QString text);
    void MacAddress2ChangedInternalSlot(QString text);
    void HostIPAddressChangedIntenalSlot(QString text);
    void FanRPM1ChangedInternalSlot(int rpm);
    void FanRPM2ChangedInternalSlot(int rpm);
    void FanPWM1ChangedInternalSlot(float percent);
    void FanPWM2ChangedInternalSlot(float percent);
    void TftPWMChangedInternalSlot(float percent);
    void DnaChangedInternalSlot(QString text);
    void DnaValidChangedInternalSlot(bool valid);

private:
    // Emits an internal signal for each value that differs from mPrevious, then replaces mPrevious
    // with the new record.
    void NewRecord(const sDiagnosticsRecord& record);

    // Dispatch thread only.
    sDiagnosticsRecord mPrevious {};

    // GUI thread only.
    float mCurrentCPUTemp = 0;
    // The zeros here match the all-zero mPrevious: a first record with a zero reading causes no
    // signal, and the property already shows the right value.
    float mMinCPUTemp = 0;
    float mMaxCPUTemp = 0;
    float mCurrentCPUVolts = 0;
    float mMinCPUVolts = 0;
    float mMaxCPUVolts = 0;
    float mCurrentFXTemp = 0;
    float mMinFXTemp = 0;
    float mMaxFXTemp = 0;
    // Empty until an address with a non-zero byte arrives, because an all-zero one equals the
    // initial mPrevious and is not reported.
    QString mMacAddress1;
    QString mMacAddress2;
    QString mHostIPAddress;
    // Signed, although the record holds the speed as an unsigned word; NewRecord converts it.
    int mFanRPM1 = 0;
    int mFanRPM2 = 0;
    float mFanPWM1 = 0;
    float mFanPWM2 = 0;
    float mTftPWM = 0;
    QString mDna;
    // Follows its own flag in the record and is not derived from the identifier text, so either
    // can change without the other.
    bool mDnaValid = false;
};
