#pragma once

#include "core/BrioTypes.h"
#include "drivers/values/QtValueDriverInterface.h"

#include <QObject>
#include <QPointer>

// Shows a 16-bit value driver as a float from 0.0 to 1.0 over a range QML chooses
// (driver value min at 0.0, max at 1.0). With a step, written floats are raised
// to the next multiple of 1/step. Written floats are clamped to [0, 1] and the
// driver value to 0..65535 before it is written, so no value wraps.
class cQmlFloatTranslator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float floatValue READ floatValue WRITE setFloatValue NOTIFY floatValueChanged)
    Q_PROPERTY(iQtValueDriverInterface* driver READ driver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(int min READ min WRITE setMin NOTIFY minChanged)
    Q_PROPERTY(int max READ max WRITE setMax NOTIFY maxChanged)
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY stepChanged)
    Q_PROPERTY(bool isCentered READ isCentered NOTIFY floatValueChanged)

public:
    explicit cQmlFloatTranslator(QObject* parent = nullptr);
    ~cQmlFloatTranslator() override;

    float floatValue() const { return mFloatValue; }
    Q_INVOKABLE void setFloatValue(float Value);
    iQtValueDriverInterface* driver() const { return mDriver; }
    void setDriver(iQtValueDriverInterface* driver);
    int min() const { return mMin; }
    void setMin(int min);
    int max() const { return mMax; }
    void setMax(int max);
    int step() const { return mStep; }
    void setStep(int step);
    // Within [0.495, 0.505].
    bool isCentered() const;

Q_SIGNALS:
    void floatValueChanged();
    void driverChanged();
    void minChanged();
    void maxChanged();
    void stepChanged();

public Q_SLOTS:
    void updateInternalFloatValue();

private:
    QPointer<iQtValueDriverInterface> mDriver;
    int mMin = 0;
    int mMax = 100;
    float mFloatValue = 0.0f;
    int mStep = 0;
};

// A parametric-EQ band's width as a slider value: 0 while the band's type has no
// width. Moving the slider always writes the width, 0 as 1.
class cQtPEQWidthSliderTranslator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UWORD value READ value WRITE setValue NOTIFY valueChanged)

public:
    cQtPEQWidthSliderTranslator(
        iQtValueDriverInterface* typeDriver, iQtValueDriverInterface* widthDriver, UBYTE noWidthType, QObject* parent);
    ~cQtPEQWidthSliderTranslator() override;

    UWORD value() const { return mValue; }
    void setValue(UWORD value);

Q_SIGNALS:
    void valueChanged();

public Q_SLOTS:
    void UpdateSliderValue();

private:
    QPointer<iQtValueDriverInterface> mTypeDriver;
    QPointer<iQtValueDriverInterface> mWidthDriver;
    UBYTE mNoWidthType;
    UWORD mValue = 0;
};

// Maps a driver's value onto a second pair: driverMatch shows as shownMatch, any
// other value as shownOther (when driverOther is not 0); and back.
class cQtDriverValueTranslator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UWORD value READ value WRITE setValue NOTIFY valueChanged)

public:
    // The driver is a value driver owned elsewhere.
    cQtDriverValueTranslator(QObject* driver, UWORD driverMatch, UWORD driverOther, UWORD shownMatch, UWORD shownOther);
    ~cQtDriverValueTranslator() override;

    UWORD value() const { return mValue; }
    void setValue(UWORD value);
    void SetDriverValues(UWORD driverMatch, UWORD driverOther);

Q_SIGNALS:
    void valueChanged();

public Q_SLOTS:
    void UpdateTranslatedValue();

private:
    QPointer<iQtValueDriverInterface> mDriver;
    UWORD mDriverMatch;
    UWORD mDriverOther;
    UWORD mShownMatch;
    UWORD mShownOther;
    UWORD mValue = 0;
};
