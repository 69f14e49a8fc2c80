/*
 * Stands in for a real EQ driver: the getters answer from public fields that a test fills, and the
 * setters for gain, frequency and width append to a list that the test reads back. The two sides
 * are separate, so a value the graph sends does not alter what it reads next.
 */
#pragma once

#include "processing/PEQDriverInterface.h"

#include <QList>

#include <vector>

// An EQ graph's driver with a number of bands whose values the test sets; it records
// what the graph sends.
class cPEQTestDriver : public cPEQDriverInterface
{
public:
    struct sBand
    {
        GAIN gain = 0;
        // Starts at the lower end of the default range, equal to freqMin.
        UWORD freq = 10699;
        UWORD width = 0;
        UWORD freqMin = 10699;
        UWORD freqMax = 56622;
        UBYTE type = 0;
        bool bypassed = false;
    };
    struct sSent
    {
        char what; // 'f' frequency, 'g' gain, 'w' width
        unsigned band;
        int value;
    };

    // The number of bands is fixed here by the size of mBands; a negative count would become a
    // huge size.
    explicit cPEQTestDriver(int bands)
        : cPEQDriverInterface(nullptr)
        , mBands(std::size_t(bands))
    {}

    std::vector<sBand> mBands;
    // In the order of the calls, repeats included.
    QList<sSent> mSent;
    bool mFullyBypassed = false;
    int mDbMin = -20;
    int mDbMax = 20;

    GAIN GetMeter(unsigned) override { return 0; }
    // A band number past the end gives 0, as in the other band getters, so the graph may ask for
    // more bands than exist.
    GAIN GetGain(unsigned b) override { return b < mBands.size() ? mBands[b].gain : GAIN(0); }
    UWORD GetFreq(unsigned b) override { return b < mBands.size() ? mBands[b].freq : UWORD(0); }
    UWORD GetWidth(unsigned b) override { return b < mBands.size() ? mBands[b].width : UWORD(0); }
    UWORD GetFreqMin(unsigned b) override { return b < mBands.size() ? mBands[b].freqMin : UWORD(0); }
    UWORD GetFreqMax(unsigned b) override { return b < mBands.size() ? mBands[b].freqMax : UWORD(0); }
    UBYTE GetType(unsigned b) override { return b < mBands.size() ? mBands[b].type : UBYTE(0); }
    bool GetBypassed(unsigned b) override { return b < mBands.size() && mBands[b].bypassed; }
    bool GetFullyBypassed() override { return mFullyBypassed; }
    int GetFreqLabelCount() override { return 2; }
    float GetFreqLabelHz(unsigned i) override { return i == 0 ? 100.0f : 1000.0f; }
    QString GetFreqLabelText(unsigned i) override { return i == 0 ? QStringLiteral("100") : QStringLiteral("1k"); }
    int GetGainLineCount() override { return 1; }
    int GetGainLineDb(unsigned) override { return 0; }
    int GetGraphDbMin() override { return mDbMin; }
    int GetGraphDbMax() override { return mDbMax; }
    double GetGraphHzMin() override { return 20.0; }
    double GetGraphHzMax() override { return 20000.0; }

    // Accepted but not recorded, like the range, type and bypass setters below.
    void SetBandMeter(unsigned, GAIN) override {}
    // Only records: a test that wants the graph to see the new value must write it into mBands
    // itself.
    void SetBandGain(unsigned b, GAIN g) override { mSent.append({'g', b, g}); }
    void SetBandFreq(unsigned b, UWORD f) override { mSent.append({'f', b, f}); }
    void SetBandWidth(unsigned b, UWORD w) override { mSent.append({'w', b, w}); }
    void SetBandFreqRange(unsigned, UWORD, UWORD) override {}
    void SetBandType(unsigned, UBYTE) override {}
    void SetBandBypassed(unsigned, bool) override {}
};
