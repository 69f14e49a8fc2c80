/*
 * Serves two users from one set of parameters: QML, through properties and invokables, and the
 * graph, through the overridden queries and slots. Gain, frequency, width and type drivers sit in
 * lists, while the high-pass filter has two drivers of its own. UpdateDrivers is the call that
 * moves everything to another channel. Menu models and lists are CONSTANT properties, so those
 * pointers must not change once QML has them; filter drivers, translators and meters have change
 * signals instead. The base derived from QObject has to stay first in the base list, as moc
 * requires.
 */
#pragma once

#include "channels/packages/DriverHolderInterface.h"
#include "channels/menus/MenuModel.h"
#include "drivers/meters/MeteringDriver.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/values/ValueTranslators.h"
#include "models/QQmlObjectListModel.h"
#include "processing/PEQDriverInterface.h"

#include <QStringList>

class cChannelManager;

// The parametric EQ of the selected audio channel: bands LF, LM, HM, HF (0-3), and the
// channel's high-pass filter drawn on the same graph as band 4. Built once with its
// drivers; later channels re-point the same drivers, so QML bindings stay. The meters
// are rebuilt for each channel. Made, updated and destroyed under the dispatch lock.
class cPEQDriverHolder : public cPEQDriverInterface, public cDriverHolderInterface
{
    Q_OBJECT
    Q_PROPERTY(bool in READ in WRITE setIn NOTIFY inChanged)
    Q_PROPERTY(cMenuModel* inTypeModel READ inTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* outTypeModel READ outTypeModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* gainDrivers READ gainDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* freqDrivers READ freqDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* widthDrivers READ widthDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* typeDrivers READ typeDrivers CONSTANT)
    Q_PROPERTY(cParamDriver* hpfFreqDriver READ hpfFreqDriver NOTIFY hpfFreqDriverChanged)
    Q_PROPERTY(cParamDriver* hpfInDriver READ hpfInDriver NOTIFY hpfInDriverChanged)
    Q_PROPERTY(bool hasHPF READ hasHPF NOTIFY hasHPFChanged)
    Q_PROPERTY(cQtPEQWidthSliderTranslator* lfSliderTranslator READ lfSliderTranslator NOTIFY lfSliderTranslatorChanged)
    Q_PROPERTY(cQtPEQWidthSliderTranslator* hfSliderTranslator READ hfSliderTranslator NOTIFY hfSliderTranslatorChanged)
    Q_PROPERTY(QStringList widthStrings READ widthStrings CONSTANT)
    Q_PROPERTY(cMeteringDriver* peqLMeterDriver READ peqLMeterDriver NOTIFY peqLMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* peqRMeterDriver READ peqRMeterDriver NOTIFY peqRMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* peqHighestMeterDriver READ peqHighestMeterDriver NOTIFY peqHighestMeterDriverChanged)

public:
    using tDriverList = QQmlObjectListModel<cParamDriver>;

    // Parametric bands are 0 to 3, and kHpfBand is the next number, 4. A loop that runs below
    // kBandCount therefore leaves the high-pass filter out, and code that uses a band as a list
    // index has to deal with band 4 first.
    static constexpr int kBandCount = 4;
    static constexpr unsigned kHpfBand = 4;
    // The high-pass filter shares the lower bound but ends at 41314, below the 56622 of the bands.
    // Both upper bounds exceed 32767, so a signed 16-bit variable cannot hold them.
    static constexpr UWORD kFreqMin = 10699;
    static constexpr UWORD kFreqMax = 56622;
    static constexpr UWORD kHpfFreqMax = 41314;
    // The range is symmetrical around 0x8000: subtracting 0x0F00 gives 0x7100, adding it gives
    // 0x8F00.
    static constexpr UWORD kGainMin = 0x7100;
    static constexpr UWORD kGainMax = 0x8F00;
    static constexpr GAIN kNoGain = -32767;

    cPEQDriverHolder(cChannel* channel, cChannelManager* channels, QObject* parent);
    ~cPEQDriverHolder() override;

    void UpdateDrivers(cChannel* channel) override;

    // The byte the console stores for a band's type and the graph's band type.
    static UBYTE LocalTypeToQmlPEQType(UBYTE localType);
    static UBYTE QmlPEQTypeToLocalType(UBYTE graphType);

    // The inverse of the bypass state. Writing goes through the slot the graph uses as well, so
    // setIn(false) becomes SetBandBypassed(0, true) and both routes share one piece of code.
    bool in() { return !GetFullyBypassed(); }
    void setIn(bool on) { SetBandBypassed(0, !on); }
    cMenuModel* inTypeModel() const { return mInTypeModel; }
    cMenuModel* outTypeModel() const { return mOutTypeModel; }
    // QML is not told about a new list object, because these properties have no change signal.
    // Changes belong inside the lists or in the drivers they hold.
    tDriverList* gainDrivers() const { return mGainDrivers; }
    tDriverList* freqDrivers() const { return mFreqDrivers; }
    tDriverList* widthDrivers() const { return mWidthDrivers; }
    tDriverList* typeDrivers() const { return mTypeDrivers; }
    // Either pointer can change after construction, so C++ users should read it again on its
    // change signal.
    cParamDriver* hpfFreqDriver() const { return mHpfFreqDriver; }
    cParamDriver* hpfInDriver() const { return mHpfInDriver; }
    bool hasHPF() const { return mHasHPF; }
    cQtPEQWidthSliderTranslator* lfSliderTranslator() const { return mLfSliderTranslator; }
    cQtPEQWidthSliderTranslator* hfSliderTranslator() const { return mHfSliderTranslator; }
    QStringList widthStrings() const { return mWidthStrings; }
    // A pointer kept across UpdateDrivers may refer to a meter that has been replaced. Fetch it
    // again when the matching signal arrives.
    cMeteringDriver* peqLMeterDriver() const { return mPeqLMeterDriver; }
    cMeteringDriver* peqRMeterDriver() const { return mPeqRMeterDriver; }
    cMeteringDriver* peqHighestMeterDriver() const { return mPeqHighestMeterDriver; }
    // Not a property, so QML cannot read this driver and works with the in property instead.
    cParamDriver* InDriver() const { return mInDriver; }

    // The queries from here to GetGraphHzMax are pure virtual in the interface, so the class can
    // be instantiated only while all of them are implemented.
    GAIN GetMeter(unsigned band) override;
    GAIN GetGain(unsigned band) override;
    UWORD GetFreq(unsigned band) override;
    UWORD GetWidth(unsigned band) override;
    UWORD GetFreqMin(unsigned band) override;
    UWORD GetFreqMax(unsigned band) override;
    UBYTE GetType(unsigned band) override;
    bool GetBypassed(unsigned band) override;
    bool GetFullyBypassed() override;
    int GetFreqLabelCount() override;
    float GetFreqLabelHz(unsigned i) override;
    QString GetFreqLabelText(unsigned i) override;
    int GetGainLineCount() override;
    int GetGainLineDb(unsigned i) override;
    int GetGraphDbMin() override;
    int GetGraphDbMax() override;
    double GetGraphHzMin() override;
    double GetGraphHzMax() override;

    // These wrappers widen UWORD to int, so an upper bound such as 56622 reaches QML as a positive
    // number.
    Q_INVOKABLE int getFreqMin(unsigned band) { return GetFreqMin(band); }
    Q_INVOKABLE int getFreqMax(unsigned band) { return GetFreqMax(band); }
    // The band is ignored because the gain range is the same for each one. The parameter lets a
    // page call this the way it calls getFreqMin.
    Q_INVOKABLE int getGainMin(unsigned) { return kGainMin; }
    Q_INVOKABLE int getGainMax(unsigned) { return kGainMax; }
    Q_INVOKABLE int getSliderWidthValueMin(unsigned) { return 1; }
    Q_INVOKABLE int getSliderWidthValueMax(unsigned) { return 25; }
    // Band 0 and 3: their translators (0 while the band is a shelf); 1 and 2: the width drivers.
    Q_INVOKABLE QObject* getSliderWidthDriver(unsigned band);
    // There is a single high-pass filter, hence no band argument; the result matches its own
    // bounds, 10699 to 41314.
    Q_INVOKABLE int getHpfFreqMin() { return kFreqMin; }
    Q_INVOKABLE int getHpfFreqMax() { return kHpfFreqMax; }
    // Every band to 0 dB, bell, width 16, at 63 Hz, 220 Hz, 2.5 kHz and 10 kHz.
    Q_INVOKABLE void flat();

public Q_SLOTS:
    // Calls made through a cPEQDriverInterface pointer also end in these overrides: the inherited
    // setType(2, BELL), for example, arrives at SetBandType(2, 0).
    void SetBandMeter(unsigned BandIndex, GAIN Meter) override;
    void SetBandGain(unsigned BandIndex, GAIN Gain) override;
    void SetBandFreq(unsigned BandIndex, UWORD Freq) override;
    void SetBandWidth(unsigned BandIndex, UWORD Width) override;
    void SetBandFreqRange(unsigned BandIndex, UWORD FreqMin, UWORD FreqMax) override;
    void SetBandType(unsigned BandIndex, UBYTE Type) override;
    void SetBandBypassed(unsigned BandIndex, bool Bypass) override;

Q_SIGNALS:
    // Carries no value, so QML reads the property again. The inherited BypassChanged and
    // FullyBypassedChanged pass the new state along for the graph.
    void inChanged();
    void hpfFreqDriverChanged();
    void hpfInDriverChanged();
    void hasHPFChanged();
    void lfSliderTranslatorChanged();
    void hfSliderTranslatorChanged();
    void peqLMeterDriverChanged();
    void peqRMeterDriverChanged();
    void peqHighestMeterDriverChanged();

private Q_SLOTS:
    // These slots receive no arguments, so a handler that has to report one band must work out for
    // itself which driver changed.
    void privateInChanged();
    void privateGainChanged();
    void privateFreqChanged();
    void privateWidthChanged();
    void privateTypeChanged();
    void privateHpfInChanged();

private:
    // Creates the driver in the cell (true) or re-points the one it holds (false).
    static bool CreateOrRetarget(cParamDriver*& cell, UBYTE param, UBYTE dest, UBYTE channel);
    // The list pointer is passed by reference, which lets the method set the member itself as well
    // as the list's contents.
    void UpdateList(tDriverList*& list, const QList<QPair<UBYTE, UBYTE>>& params, UBYTE channel);
    void UpdateMeterDrivers(cChannel* channel);
    static void DeleteListDrivers(tDriverList* list, cParamDriver* keep);
    UWORD DriverValue(tDriverList* list, unsigned index) const;

    bool mConstructing = true;
    // A flag of its own, so pages test hasHPF and need not judge by whether a filter driver
    // pointer is null.
    bool mHasHPF = false;
    cMenuModel* mInTypeModel = nullptr;
    cMenuModel* mOutTypeModel = nullptr;
    tDriverList* mGainDrivers = nullptr;
    tDriverList* mFreqDrivers = nullptr;
    tDriverList* mWidthDrivers = nullptr;
    tDriverList* mTypeDrivers = nullptr;
    cParamDriver* mInDriver = nullptr;
    cParamDriver* mHpfFreqDriver = nullptr;
    cParamDriver* mHpfInDriver = nullptr;
    cQtPEQWidthSliderTranslator* mLfSliderTranslator = nullptr;
    cQtPEQWidthSliderTranslator* mHfSliderTranslator = nullptr;
    // Exposed as CONSTANT, so the texts must be complete before a page reads them; a later edit
    // would go unnoticed.
    QStringList mWidthStrings;
    QStringList mFreqLabelTexts;
    cMeteringDriver* mPeqLMeterDriver = nullptr;
    cMeteringDriver* mPeqRMeterDriver = nullptr;
    cMeteringDriver* mPeqHighestMeterDriver = nullptr;
};
