#pragma once

#include "core/BrioTypes.h"
#include "drivers/values/ParamDriver.h"
#include "models/QQmlObjectListModel.h"

#include <QColor>
#include <QObject>
#include <QString>

// The console's channel-meter colour bands: five meter points, each with a level
// (the lower edge of its band, an offset gain code), a colour index and an intensity.
// The bands run from the top (point 0) down; a meter value lies in the first band
// whose level is below it, and below every level in none (black).
class cQtChannelMetersManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* levelDrivers READ levelDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* colourDrivers READ colourDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* intensityDrivers READ intensityDrivers CONSTANT)
    Q_PROPERTY(int maxColour READ maxColour CONSTANT)

public:
    static constexpr int kBands = 5;
    static constexpr int kMaxColour = 9;
    static constexpr UBYTE kLevelParam = 12;
    static constexpr UBYTE kColourParam = 13;
    static constexpr UBYTE kIntensityParam = 14;

    enum eIntensity { INTENSITY_FIXED = 0, INTENSITY_VARIABLE_1 = 1, INTENSITY_VARIABLE_2 = 2 };

    // Builds the fifteen drivers under the system lock.
    explicit cQtChannelMetersManager(QObject* parent = nullptr);
    // Deletes them under the system lock.
    ~cQtChannelMetersManager() override;

    QQmlObjectListModel<cParamDriver>* levelDrivers() const { return mLevelDrivers; }
    QQmlObjectListModel<cParamDriver>* colourDrivers() const { return mColourDrivers; }
    QQmlObjectListModel<cParamDriver>* intensityDrivers() const { return mIntensityDrivers; }
    int maxColour() const { return kMaxColour; }

    // The console restores its own defaults; nothing to do here.
    Q_INVOKABLE void restoreToDefaults();
    Q_INVOKABLE QString getColorStringFromMeterColour(UWORD colour) const;
    Q_INVOKABLE QString getColorNameFromMeterColour(UWORD colour) const;
    Q_INVOKABLE QString getContrastingTextColorStringFromMeterColour(UWORD colour) const;
    Q_INVOKABLE QString getIntensityNameFromMeterIntensity(UWORD intensity) const;
    // The colour a meter shows at the offset gain code value.
    Q_INVOKABLE QColor getMeterColour(UWORD value) const;

    // The brightness (0 to 1) of a value in a band, from the band table.
    struct sBand
    {
        UWORD level;
        UWORD colour;
        UWORD intensity;
    };
    static int BandOf(const sBand (&bands)[kBands], UWORD value);
    static double Brightness(const sBand (&bands)[kBands], int band, UWORD value);
    static QColor MeterColour(const sBand (&bands)[kBands], UWORD value);

private:
    QQmlObjectListModel<cParamDriver>* MakeDrivers(UBYTE param);

    QQmlObjectListModel<cParamDriver>* mLevelDrivers = nullptr;
    QQmlObjectListModel<cParamDriver>* mColourDrivers = nullptr;
    QQmlObjectListModel<cParamDriver>* mIntensityDrivers = nullptr;
};
