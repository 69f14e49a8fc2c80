#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>

// Qt's own table of debugging hooks; entry 3 is called by every QObject's constructor.
extern quintptr Q_CORE_EXPORT qtHookData[];

// Every QObject made while it lives, in the order of making. One at a time.
class cMadeObjects
{
public:
    cMadeObjects()
    {
        sRecorder = this;
        mPrevious = qtHookData[kAddObject];
        qtHookData[kAddObject] = reinterpret_cast<quintptr>(&Add);
    }
    ~cMadeObjects()
    {
        qtHookData[kAddObject] = mPrevious;
        sRecorder = nullptr;
    }
    cMadeObjects(const cMadeObjects&) = delete;
    cMadeObjects& operator=(const cMadeObjects&) = delete;

    // Where the object was made; the last making counts, as an address may be reused.
    qsizetype IndexOf(const QObject* object) const
    {
        QMutexLocker lock(&mMutex);
        return mObjects.lastIndexOf(object);
    }

private:
    static constexpr int kAddObject = 3;
    static void Add(QObject* object)
    {
        if (cMadeObjects* recorder = sRecorder) {
            QMutexLocker lock(&recorder->mMutex);
            recorder->mObjects.append(object);
        }
    }

    static inline cMadeObjects* sRecorder = nullptr;
    mutable QMutex mMutex;
    QList<const QObject*> mObjects;
    quintptr mPrevious = 0;
};
