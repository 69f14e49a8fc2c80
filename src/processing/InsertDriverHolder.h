#pragma once

#include "channels/packages/QtInsertDriver.h"
#include "drivers/DriverCleaner.h"
#include "drivers/values/ParamDriver.h"
#include "processing/DriverHolder.h"

// The insert of the selected channel: the insert editor (sends, return, level) and the
// insert-in switch, both made once and re-pointed at each audio channel. The editor, with
// its pickers' lists, is made the first time it is read.
class cInsertDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cQtInsertDriver* insertDriver READ insertDriver NOTIFY insertDriverChanged)
    Q_PROPERTY(cParamDriver* insertInDriver READ insertInDriver NOTIFY insertInDriverChanged)

public:
    static constexpr UBYTE kInsertInParam = 12;

    cInsertDriverHolder(cChannel* channel, cChannelManager* manager, QObject* parent);
    ~cInsertDriverHolder() override;

    void UpdateDrivers(cChannel* channel) override;

    cQtInsertDriver* insertDriver() const;
    cParamDriver* insertInDriver() const { return mInsertInDriver; }

Q_SIGNALS:
    void insertDriverChanged();
    void insertInDriverChanged();

private:
    cDriverCleaner* mCleaner;
    mutable cQtInsertDriver* mInsertDriver = nullptr;
    int mChannelIndex = -1; // the audio channel followed; -1 before the first
    cParamDriver* mInsertInDriver = nullptr;
};
