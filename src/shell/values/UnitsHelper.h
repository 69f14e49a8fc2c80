#pragma once

#include "core/BrioTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Turns raw 16-bit console values into display text by unit; QML names the units as
// UnitsHelper.<name>. The connection root makes one and offers it as unitsHelper.
//
// The console's encodings: gains in 1/256 dB offset by 0x8000 (0 is minus infinity),
// logarithmic frequency and time codes, delays in samples at 96 kHz, FX parameters in
// 1/16 steps offset by 0x8000, and tables of fixed texts. Exponent is the number of
// decimals (for the distances the speed of sound in metres per second). Numbers print
// in fixed-point notation without a minus sign on a zero. Called from bindings on every
// value change: a call allocates at most its result text, and never fails (bad input
// gives "INVALID" for the gains, an empty text for a table index past the end, and for
// an unknown unit an empty text and one log line).
class cUnitsHelper : public QObject
{
    Q_OBJECT

public:
    // The underlying type is fixed so that any number QML passes is a valid value.
    enum eUnit : int {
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

    Q_INVOKABLE QString getStringForValue(int Value, eUnit Unit, int Exponent) const;
    // STRING_ARRAY: the entry at Value, or an empty text (logged) outside the list;
    // every other unit as above.
    Q_INVOKABLE QString getStringForValue(int Value, eUnit Unit, int Exponent, const QStringList& StringList) const;

    // Seconds of a time code, and back (truncated, as a 16-bit value).
    Q_INVOKABLE double uwordToTime(UWORD Value) const;
    Q_INVOKABLE UWORD timeToUWORD(double Time) const;
    // Seconds to samples at 96 kHz, truncated, as a 16-bit value.
    Q_INVOKABLE UWORD delayTimeToUWORD(double Time) const;
    // FX steps: SVal * 16 + 0x8000 modulo 65536, and back (truncated toward zero).
    Q_INVOKABLE UWORD fxToOffset(SWORD SVal) const;
    Q_INVOKABLE SWORD fxToSigned(UWORD Value) const;

    static QString StringForValue(int value, eUnit unit, int exponent);
};
