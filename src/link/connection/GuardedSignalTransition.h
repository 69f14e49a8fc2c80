#pragma once

#include <QSignalTransition>
#include <QString>

#include <functional>

// A signal transition that fires only while its guard answers true. The guard and
// the name are set after construction; without a guard it behaves as a plain one.
class cGuardedSignalTransition : public QSignalTransition
{
    Q_OBJECT
public:
    using tGuard = std::function<bool()>;

    cGuardedSignalTransition(const QObject* sender, const char* signal, QState* sourceState = nullptr);
    template <typename tSignal>
    cGuardedSignalTransition(const typename QtPrivate::FunctionPointer<tSignal>::Object* sender, tSignal signal,
        QState* sourceState = nullptr)
        : QSignalTransition(sender, signal, sourceState)
    {
    }
    ~cGuardedSignalTransition() override;

    void SetGuard(tGuard guard) { mGuard = std::move(guard); }
    void SetName(const QString& name) { mName = name; }
    QString Name() const { return mName; }

protected:
    bool eventTest(QEvent* event) override;

private:
    tGuard mGuard;
    QString mName;
};
