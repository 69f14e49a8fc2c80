#pragma once

#include <QObject>

// One library the user picked in the library popup: its type, the FX category of an FX
// preset (0 otherwise) and its slot index; -1 each while nothing is picked. Each setter
// signals only a change.
class cLibSelection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ type NOTIFY typeChanged)
    Q_PROPERTY(int subType READ subType NOTIFY subTypeChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)

public:
    static constexpr int kNone = -1;

    explicit cLibSelection(QObject* parent = nullptr);
    ~cLibSelection() override;

    int type() const { return mType; }
    int subType() const { return mSubType; }
    int index() const { return mIndex; }
    void SetType(int type);
    void SetSubType(int subType);
    void SetIndex(int index);
    // Type, sub-type and index, in this order.
    void Set(int type, int subType, int index);
    void Reset() { Set(kNone, kNone, kNone); }

Q_SIGNALS:
    void typeChanged();
    void subTypeChanged();
    void indexChanged();

private:
    int mType = kNone;
    int mSubType = kNone;
    int mIndex = kNone;
};
