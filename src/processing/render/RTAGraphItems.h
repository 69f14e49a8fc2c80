#pragma once

#include "processing/render/RTAGraphItem.h"

// The three analyser displays: the meter page's (31 bands a side in stereo, 61 in
// mono), the parametric EQ graph's (61 bands on the graph's logarithmic frequency
// axis) and the graphic EQ's (its 28 bands, analyser bands 2-29). Each takes its
// band driver from the indicators.

class cRTAGraphItemSTD : public cRTAGraphItem
{
    Q_OBJECT

public:
    explicit cRTAGraphItemSTD(QQuickItem* parent = nullptr);
};

class cRTAGraphItemPEQ : public cRTAGraphItem
{
    Q_OBJECT

public:
    explicit cRTAGraphItemPEQ(QQuickItem* parent = nullptr);

    float getBandYPosition(int BandIndex) const override;
    // The band's centre frequency on the graph's 20 Hz .. 20 kHz code axis, less half a band.
    float BandLeftX(int BandIndex) const override;

    // The ISO R20 centre frequencies, 20 Hz .. 20 kHz.
    static const std::array<float, 61>& BandFrequencies();
};

class cRTAGraphItemGEQ : public cRTAGraphItem
{
    Q_OBJECT

public:
    static constexpr int kBands = 28;

    explicit cRTAGraphItemGEQ(QQuickItem* parent = nullptr);

    float getBandXPosition(int BandIndex) const override;
    int MapBandIndex(int BandIndex) const override;
    float BandLeftX(int BandIndex) const override;
    int bandCount() const override { return kBands; }
};
