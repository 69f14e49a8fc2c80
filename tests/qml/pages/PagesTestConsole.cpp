#include "PagesTestConsole.h"

#include "core/BrioMessage.h"
#include "core/BrioObject.h"
#include "core/BrioSystem.h"
#include "mirror/PasswordLongId.h"
#include "mirror/UserRecord.h"
#include "state/NVPacking.h"

#include <QVariantMap>

#include <cstring>

void cPagesTestConsole::syncUsers(const QVariantList& users)
{
    tUserTable table {};
    for (const QVariant& entry : users) {
        const QVariantMap user = entry.toMap();
        const int id = user.value(QStringLiteral("id")).toInt();
        if (id < 0 || id > kHighestUserId)
            continue;
        UBYTE* record = table.data() + std::size_t(id) * kUserRecordSize;
        const QByteArray name = user.value(QStringLiteral("name")).toString().toUtf8().left(int(kUserNameLength));
        std::memcpy(record + kUserNameAt, name.constData(), std::size_t(name.size()));
        const QByteArray password = user.value(QStringLiteral("password")).toString().toLatin1();
        NVPacking::PutULONG(record + kUserLongIdAt, PasswordToLongId(password.constData(), std::size_t(password.size())));
        for (const QVariant& bit : user.value(QStringLiteral("permissions")).toList()) {
            const int permission = bit.toInt();
            if (permission >= 0 && permission < 256)
                record[kUserPermissionsAt + std::size_t(permission / 8)] |= UBYTE(1u << (permission % 8));
        }
        NVPacking::PutUWORD(record + kUserSceneToAt, kHighestScene);
        record[kUserActiveAt] = user.value(QStringLiteral("active"), true).toBool() ? 1 : 0;
    }
    cBrioMessage reply(kUserTableSize, Ov_MT_USERS_SYNC_REPLY);
    reply.mLongForm = 1;
    std::memcpy(reply.GetData(), table.data(), kUserTableSize);
    cBrioSystemLocker lock;
    GetBrioSystem()->SendLocalMessage(reply, nullptr);
}
