#pragma once

#include "channels/users/QtUserPermissionManager.h"
#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "link/ProtocolSystemFactory.h"
#include "mirror/users/PasswordLongId.h"
#include "mirror/users/UserPermissionsRecipient.h"
#include "state/records/NVPacking.h"

#include <QByteArray>

#include <cstring>
#include <memory>
#include <vector>

// The console system with a user-permission manager on it, a link that records what
// would go to the console, and builders for user tables and users messages.
class cUsersFixture
{
public:
    class cRecordingLink : public iUnitLink
    {
    public:
        void SendMessageToUnit(const cBrioMessage& message) override
        {
            sent.push_back(QByteArray(reinterpret_cast<const char*>(message.GetData()), int(message.GetLength())));
        }
        std::vector<QByteArray> sent;
    };

    cUsersFixture()
        : mSystem(CreateProtocolSystem())
        , mPreviousLink(GetUnitLink())
    {
        SetUnitLink(&link);
        manager = std::make_unique<cQtUserPermissionManager>(nullptr);
    }
    ~cUsersFixture()
    {
        manager.reset();
        SetUnitLink(mPreviousLink);
        delete mSystem;
    }

    // A table where only the given users are active, user n named "Name n" with the
    // password "pw n" and the given permissions.
    static tUserTable Table(std::initializer_list<int> active, std::initializer_list<unsigned> permissions = {})
    {
        tUserTable table {};
        for (int user : active) {
            UBYTE* record = table.data() + user * kUserRecordSize;
            const QByteArray name = "Name " + QByteArray::number(user);
            std::memcpy(record + kUserNameAt, name.constData(), std::size_t(name.size()));
            NVPacking::PutULONG(
                record + kUserLongIdAt, PasswordToLongId(("pw " + QByteArray::number(user)).constData()));
            for (unsigned bit : permissions)
                record[kUserPermissionsAt + bit / 8] |= UBYTE(1u << (bit % 8));
            NVPacking::PutUWORD(record + kUserSceneToAt, 299);
            record[kUserActiveAt] = 1;
        }
        return table;
    }

    // As the console sends it; the driver's signals reach the manager directly.
    void Sync(const tUserTable& table)
    {
        cBrioMessage reply(kUserTableSize, Ov_MT_USERS_SYNC_REPLY);
        reply.mLongForm = 1;
        std::memcpy(reply.GetData(), table.data(), kUserTableSize);
        mSystem->SendLocalMessage(reply, nullptr);
    }

    void UsersParam(UBYTE param, ULONG user, ULONG value)
    {
        const bool longForm = param == 12 || param == 14 || param == 18;
        const ULONG length = param == 12 ? 23 : param == 14 ? 11 : param == 18 ? 39 : kParamMessageLength;
        cBrioMessage message(length, Ov_MT_PARAM);
        message.Clear();
        message.mLongForm = length > kParamMessageLength;
        message[0] = message[1] = DEST_USERS;
        message[2] = param;
        if (longForm) {
            message.WriteULONG(3, user);
            message.WriteULONG(7, value);
        } else {
            message[3] = UBYTE(user);
            message.WriteUWORD(5, UWORD(value));
        }
        mSystem->SendLocalMessage(message, nullptr);
    }

    void Tick() { mSystem->TickScan1(); }
    cBrioSystem& System() { return *mSystem; }

    cRecordingLink link;
    std::unique_ptr<cQtUserPermissionManager> manager;

private:
    cBrioSystem* mSystem;
    iUnitLink* mPreviousLink;
};
