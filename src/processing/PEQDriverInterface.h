#pragma once

#include "core/BrioTypes.h"

#include <QObject>
#include <QString>

// What an EQ-like holder offers the graph back end that draws it: each band's values
// and the graph's axes as queries, the holder's changes as signals, and the user's
// edits on the graph as slots. Parametric bands carry the graph band types BELL 0,
// LFSHELF 1, HFSHELF 2, LPASS 3 and HPASS 4.
class cPEQDriverInterface : public QObject
{
    Q_OBJECT

public:
    enum eGraphBandType { BELL = 0, LFSHELF = 1, HFSHELF = 2, LPASS = 3, HPASS = 4 };

    explicit cPEQDriverInterface(QObject* parent);
    ~cPEQDriverInterface() override;

    virtual GAIN GetMeter(unsigned band) = 0;
    virtual GAIN GetGain(unsigned band) = 0;
    virtual UWORD GetFreq(unsigned band) = 0;
    virtual UWORD GetWidth(unsigned band) = 0;
    virtual UWORD GetFreqMin(unsigned band) = 0;
    virtual UWORD GetFreqMax(unsigned band) = 0;
    virtual UBYTE GetType(unsigned band) = 0;
    virtual bool GetBypassed(unsigned band) = 0;
    virtual bool GetFullyBypassed() = 0;
    virtual int GetFreqLabelCount() = 0;
    virtual float GetFreqLabelHz(unsigned i) = 0;
    virtual QString GetFreqLabelText(unsigned i) = 0;
    virtual int GetGainLineCount() = 0;
    virtual int GetGainLineDb(unsigned i) = 0;
    virtual int GetGraphDbMin() = 0;
    virtual int GetGraphDbMax() = 0;
    virtual double GetGraphHzMin() = 0;
    virtual double GetGraphHzMax() = 0;

    Q_INVOKABLE void setType(unsigned BandIndex, UBYTE Type) { SetBandType(BandIndex, Type); }

public Q_SLOTS:
    virtual void SetBandMeter(unsigned BandIndex, GAIN Meter) = 0;
    virtual void SetBandGain(unsigned BandIndex, GAIN Gain) = 0;
    virtual void SetBandFreq(unsigned BandIndex, UWORD Freq) = 0;
    virtual void SetBandWidth(unsigned BandIndex, UWORD Width) = 0;
    virtual void SetBandFreqRange(unsigned BandIndex, UWORD FreqMin, UWORD FreqMax) = 0;
    virtual void SetBandType(unsigned BandIndex, UBYTE Type) = 0;
    virtual void SetBandBypassed(unsigned BandIndex, bool Bypass) = 0;

Q_SIGNALS:
    void MeterChanged(unsigned BandIndex, GAIN Meter);
    void GainChanged(unsigned BandIndex, GAIN Gain);
    void FreqChanged(unsigned BandIndex, UWORD Freq);
    void WidthChanged(unsigned BandIndex, UWORD Width);
    void TypeChanged(unsigned BandIndex, UBYTE Type);
    void FreqRangeChanged(unsigned BandIndex, UWORD FreqMin, UWORD FreqMax);
    void BypassChanged(unsigned BandIndex, bool Bypass);
    void FullyBypassedChanged(bool Bypass);
};

// The name under which graph back ends take any implementing holder as their driver.
using cPEQDriverInterfacePtr = cPEQDriverInterface*;
