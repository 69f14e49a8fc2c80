#pragma once

#include "channels/menus/MenuItemInterface.h"
#include "mirror/users/UserRecord.h"

#include <QObject>
#include <QString>

// What the interface knows of one console user. The password value is kept for the
// manager's own password check and is never a property.
struct sQtUserData
{
    int userId = 0;
    QString name;
    tPermissionSet permissions {};
    char nameBytes[kUserNameLength] {}; // Latin-1, not terminated when 16 long
    ULONG longId = 0;
    UWORD scene = 0;
    UWORD sceneRangeFrom = 0;
    UWORD sceneRangeTo = 0;
    bool active = false;
};

// One of the console's eleven users, shown in the user menu: the button text is the
// name, the value the id, the entry enabled while the user is active. All properties
// are read-only; only the user-permission manager writes.
class cQtUser : public iQtMenuItemInterface
{
    Q_OBJECT
    Q_PROPERTY(int userId READ userId NOTIFY userIdChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(int sceneRangeFrom READ sceneRangeFrom NOTIFY sceneRangeFromChanged)
    Q_PROPERTY(int sceneRangeTo READ sceneRangeTo NOTIFY sceneRangeToChanged)
    Q_PROPERTY(int scene READ scene NOTIFY sceneChanged)

public:
    cQtUser(int userId, QObject* parent);
    ~cQtUser() override;

    int userId() const { return mData->userId; }
    QString name() const { return mData->name; }
    bool active() const { return mData->active; }
    int sceneRangeFrom() const { return mData->sceneRangeFrom; }
    int sceneRangeTo() const { return mData->sceneRangeTo; }
    int scene() const { return mData->scene; }
    const tPermissionSet& Permissions() const { return mData->permissions; }
    ULONG LongId() const { return mData->longId; }
    const char* NameBytes() const { return mData->nameBytes; }

    QString buttonText() const override;
    int value() const override;
    bool enabled() const override;
    QString debugString() const override;

    // Each stores and announces only a change; permissions and LongId are silent.
    void SetName(const QString& name);
    void SetActive(bool active);
    void SetSceneRangeFrom(UWORD from);
    void SetSceneRangeTo(UWORD to);
    void SetScene(UWORD scene);
    void SetUserId(int userId);
    void SetPermissions(const tPermissionSet& permissions);
    void SetLongId(ULONG longId);
    // Name, active, range from, range to and scene announced as they change, then
    // the permissions and the LongId taken silently.
    void LoadFromRecord(const sUserRecord& record);

Q_SIGNALS:
    void userIdChanged();
    void nameChanged();
    void activeChanged();
    void permissionChanged();
    void sceneRangeFromChanged();
    void sceneRangeToChanged();
    void sceneChanged();

protected:
    friend class cQtCurrentUser;
    sQtUserData mOwn;
    sQtUserData* mData = &mOwn; // the block the getters read
};

// The logged-in user: it reads the user it mirrors, and keeps in its own block the
// values it last announced.
class cQtCurrentUser : public cQtUser
{
    Q_OBJECT

public:
    explicit cQtCurrentUser(QObject* parent);
    ~cQtCurrentUser() override;

    cQtUser* MirroredUser() const { return mUser; }
    // Mirrors the user; with announce, every field that differs from the values last
    // announced is signalled.
    void SetUser(cQtUser* user, bool announce);

private:
    cQtUser* mUser = nullptr;
};
