#pragma once

#include <QObject>

// Turns raw 16-bit console values into display text by unit; QML names the units as
// UnitsHelper.<name>. The connection root makes one and offers it as unitsHelper.
class cUnitsHelper : public QObject
{
    Q_OBJECT

public:
    enum eUnit {
        NO_UNITS = 0,
        GAIN_OFFSET_DB = 1,
        GAIN_OFFSET_DB_NO_UNITS = 2,
        GAIN_OFFSET_DB_FORCE_ZERO = 3,
        PADDED_GAIN_OFFSET_DB_TZ_ROUNDING = 4,
        GAIN_OFFSET_DB_TZ_ROUNDING = 5,
        FREQ_HZ = 6,
        TIME_SEC = 7,
        TIME_SEC_ONLY = 8,
        TIME_HHMMSS = 9,
        DELAY_TIME_MS = 10,
        DELAY_TIME_SAMPLES = 11,
        DELAY_TIME_QUARTER_MS = 12,
        DISTANCE_FEET = 13,
        DISTANCE_METERS = 14,
        TEMP_CELCIUS = 15,
        TEMP_FARENHEIT = 16,
        STRING_ARRAY = 17,
        FX_LINEAR_OFFSET = 18,
        FX_LINEAR_OFFSET_HALFDB = 19,
        FX_LINEAR_OFFSET_TIME_MS = 20,
        FX_GAIN_M40DB_OFF = 21,
        FX_DYNEQ_WIDTHS = 22,
        FX_DYNEQ_WIDTHS_SHELF = 23,
        FX_FREQ_L20HZ_OFF = 24,
        FX_MULTI_B_COMP_RATIO = 25,
        SCENE_XFADE_TIME = 26,
        NUMBER_OF_UNIT_TYPES = 27,
    };
    Q_ENUM(eUnit)

    explicit cUnitsHelper(QObject* parent);
    ~cUnitsHelper() override;
};
