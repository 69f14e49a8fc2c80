#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/meters/MeteringDriver.h"
#include "models/QQmlObjectListModel.h"

#include <QObject>

#include <array>
#include <mutex>

// All 48 input levels and the group and aux levels of one meter point, for QML:
// one proxy per input pair (propertyProxyForChannelIndex) and a list model of 24 mix
// proxies (groups from item 0, auxes from item 16). A meter message is gathered under
// one lock on the dispatch thread and raises one signal; the proxies follow on the GUI
// thread, and only those whose words changed are touched.
class cMeterMapperDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cMeterPropertyProxy>* mixProxies READ mixProxies CONSTANT)

public:
    static constexpr int kInputChannels = 122;
    static constexpr int kMeteredInputs = 48;
    static constexpr int kMixEntries = 12; // groups, and auxes, each
    static constexpr int kInputPairProxies = 24;
    static constexpr int kMonoProxies = 50;
    static constexpr int kMixProxies = 24;
    static constexpr int kFirstAuxItem = 16;
    static constexpr UWORD kInputStride = 22;
    static constexpr UWORD kMixStride = 18;

    // Built with LockBrioSystem held.
    explicit cMeterMapperDriver(int meterPoint);
    ~cMeterMapperDriver() override;

    QQmlObjectListModel<cMeterPropertyProxy>* mixProxies() const { return mMixProxies; }
    // Inputs 0-47: the proxy of their pair; 72-105: a mono proxy; anything else null.
    Q_INVOKABLE cMeterPropertyProxy* propertyProxyForChannelIndex(int Idx) const;

    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    int MeterPoint() const { return mMeterPoint; }
    UWORD InputRecordOffset() const { return mInputOffset; }
    UWORD MixRecordOffset() const { return mMixOffset; }

public Q_SLOTS:
    void updateInputProxies();
    void updateOutputProxies();

Q_SIGNALS:
    void inputMeterValuesChanged();
    void outputMeterValuesChanged();

private:
    struct sMixEntry
    {
        UWORD left = 0;
        UWORD right = 0;
        bool changed = true;
    };

    void CopyMixerConfig();
    void MarkAllChanged();
    // Stores the word at offset when it fits the message; false (logged once per
    // message) when it does not.
    bool ReadWord(const cBrioMessage& message, ULONG offset, UWORD& word, bool& logged) const;
    void ReadInputs(const cBrioMessage& message);
    void ReadMixes(const cBrioMessage& message);

    std::array<UWORD, kInputChannels> mInputValues {};
    std::array<bool, kInputChannels> mInputChanged {};
    std::array<sMixEntry, kMixEntries> mGroups {};
    std::array<sMixEntry, kMixEntries> mAuxes {};
    UWORD mInputOffset = 0;
    UWORD mMixOffset = 0;
    int mMeterPoint;
    std::array<UBYTE, cMeteringDriverBase::kMixerConfigBytes> mMixerConfig {};
    mutable std::mutex mMutex;
    std::array<cMeterPropertyProxy*, kInputPairProxies> mPairProxies {};
    std::array<cMeterPropertyProxy*, kMonoProxies> mMonoProxies {};
    QQmlObjectListModel<cMeterPropertyProxy>* mMixProxies = nullptr;
};
