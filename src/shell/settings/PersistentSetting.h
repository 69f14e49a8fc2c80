#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// One persisted settings key. The object reads its key once when it is made, holds the
// value, writes every change through to the store at once and signals it, so a QML
// control can use it as its driver through `value`.
class cPersistentSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString key READ key CONSTANT)

public:
    ~cPersistentSetting() override;

    QString key() const { return mKey; }

    // Re-reads the key (the default when it is missing), converted to the kind's type;
    // a value that differs from the held one is taken and, with emitChanged, signalled.
    virtual void reload(bool emitChanged);

Q_SIGNALS:
    void valueChanged();

protected:
    // The default fixes the kind's type; value := default, then reload(false).
    cPersistentSetting(const QString& key, const QVariant& defaultValue, QObject* parent);

    const QVariant& HeldValue() const { return mValue; }
    // Nothing happens for the held value; otherwise holds, writes and signals.
    void StoreValue(const QVariant& value);

private:
    QVariant Converted(const QVariant& raw) const;

    const QString mKey;
    const QVariant mDefault;
    QVariant mValue;
};

class cPersistentSettingBool : public cPersistentSetting
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)

public:
    cPersistentSettingBool(const QString& key, bool defaultValue, QObject* parent);

    bool value() const { return HeldValue().toBool(); }
    void setValue(bool value) { StoreValue(value); }
};

class cPersistentSettingInt : public cPersistentSetting
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

public:
    cPersistentSettingInt(const QString& key, int defaultValue, QObject* parent);

    int value() const { return HeldValue().toInt(); }
    void setValue(int value) { StoreValue(value); }
};

// Texts compare case-sensitively.
class cPersistentSettingString : public cPersistentSetting
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)

public:
    cPersistentSettingString(const QString& key, const QString& defaultValue, QObject* parent);

    QString value() const { return HeldValue().toString(); }
    void setValue(const QString& value) { StoreValue(value); }
};
