#pragma once

#include "core/system/VoDriverBase.h"
#include "core/threads/LatestValue.h"

#include <QObject>
#include <QString>

#include <atomic>

class cRecipientBase;

// The name of the FX preset an FX unit was last loaded from, as text for QML. It follows
// the unit's FX record through stored-library notices, library recalls into the unit,
// scene recalls and whole-state updates. It never sends anything.
//
// Messages arrive on the dispatch thread, which reads the name there and hands it to the
// GUI thread; text and textChanged belong to the GUI thread only. It is constructed and
// deleted under the dispatch lock; SetFxUnit takes the lock itself.
class cQtFXPresetNameDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit cQtFXPresetNameDriver(UBYTE fxUnit, QObject* parent = nullptr);
    ~cQtFXPresetNameDriver() override;

    QString text() const { return mText; }

    // Enabled: follows the unit and reads its name again. Disabled: keeps the unit and
    // no longer takes stored-library notices or recalls into it (scene recalls and
    // whole-state updates still refresh).
    void SetFxUnit(UBYTE fxUnit, bool enable);
    UBYTE FxUnit() const { return mFxUnit.load(); }
    bool IsEnabled() const { return mEnabled.load(); }

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message) override;

public Q_SLOTS:
    void setInternalValue(QString value, bool firstTime);

Q_SIGNALS:
    void textChanged();
    // A name was read (on the dispatch thread); the GUI thread takes the latest.
    void internalValueChanged();

private:
    void Refresh(bool firstTime);
    void OtherBrioMessage(UBYTE dest, UBYTE param);
    void SubscribeToUnit(UBYTE fxUnit);
    void ShowArrivedName();

    std::atomic<UBYTE> mFxUnit;
    std::atomic<bool> mEnabled {true};
    cRecipientBase* mLibraryRecipient = nullptr;
    QString mText;
    cLatestValue<QString> mArrivedName;
};
