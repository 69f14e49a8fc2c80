#pragma once

#include "core/BrioTypes.h"

#include <QObject>

// What QML sees of every 16-bit value driver: one value with its notify signal.
class iQtValueDriverInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UWORD value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit iQtValueDriverInterface(QObject* parent = nullptr);
    ~iQtValueDriverInterface() override;

    virtual UWORD value() = 0;
    virtual void setValue(UWORD value) = 0;

Q_SIGNALS:
    void valueChanged();
};
