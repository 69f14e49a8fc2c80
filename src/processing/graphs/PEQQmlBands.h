#pragma once

#include "processing/graphs/PEQQmlBandBase.h"

// The band kinds of the EQ-style graphs: a parametric band (dragged in frequency and,
// for bells and shelves, gain; pinched in width), the high-pass filter (dragged in
// frequency only) and a dynamic-EQ band on its own 20 Hz .. 20 kHz axis, whose handle
// rides on its set curve and whose fill shows the live gain from its meter.

class cPEQQmlBand : public cPEQQmlBandBase
{
    Q_OBJECT
    Q_PROPERTY(int type READ type WRITE setType)

public:
    enum eType {
        BELL = CURVE_BELL,
        LFSHELF = CURVE_LFSHELF,
        HFSHELF = CURVE_HFSHELF,
        LPASS = CURVE_LPASS,
        HPASS = CURVE_HPASS
    };
    Q_ENUM(eType)

    explicit cPEQQmlBand(QObject* parent = nullptr);

    int type() const { return mType; }
    // Only stores: the driver's type reaches the curve through SetType.
    void setType(int type) { mType = type; }

public Q_SLOTS:
    void setDragPos(int XPos, int YPos) override;
    void setPinchDelta(double PinchDelta) override;
    void UpdateSPlaneCalculation() override;
};

class cHPFQmlBand : public cPEQQmlBandBase
{
    Q_OBJECT

public:
    enum eHighPassType {
        HPF_BUTTERWORTH_6_DB = CURVE_HPF_BUTTERWORTH_6_DB,
        HPF_BUTTERWORTH_12_DB = CURVE_HPF_BUTTERWORTH_12_DB,
        HPF_BUTTERWORTH_18_DB = CURVE_HPF_BUTTERWORTH_18_DB,
        HPF_BUTTERWORTH_24_DB = CURVE_HPF_BUTTERWORTH_24_DB,
        HPF_BESSEL_18_DB = CURVE_HPF_BESSEL_18_DB,
    };
    Q_ENUM(eHighPassType)

    explicit cHPFQmlBand(QObject* parent = nullptr);

public Q_SLOTS:
    void setDragPos(int XPos, int YPos) override;
    void UpdateSPlaneCalculation() override;
};

class cDynEqBand : public cPEQQmlBandBase
{
    Q_OBJECT
    Q_PROPERTY(int type READ type WRITE setType)

public:
    enum eDynEqBandType {
        PEQ_ALLPASS_LPF = CURVE_ALLPASS_LPF,
        PEQ_ALLPASS_HPF = CURVE_ALLPASS_HPF,
        PEQ_ALLPASS_BPF = CURVE_ALLPASS_BPF
    };
    Q_ENUM(eDynEqBandType)

    explicit cDynEqBand(QObject* parent = nullptr);

    int type() const { return mType; }
    void setType(int type) { mType = type; }

public Q_SLOTS:
    void SetPixelWidth(int pixelWidth) override;
    QPointF GetGraphDragPoint() override;
    void setDragPos(int XPos, int YPos) override;
    void setPinchDelta(double PinchDelta) override;
    void UpdateSPlaneCalculation() override;
};
