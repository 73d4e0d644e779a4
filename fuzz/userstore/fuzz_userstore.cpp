// The local user store (conf.xml, with its backup copy) as the start-up judges it, puts it back or refuses
// it, and as the platform's user manager then reads it; then a login of the built-in administrator, which
// first carries a store of the old password scheme ("1.0") over to the new one ("2.0"). The input's pieces
// (see fuzzpieces.h) are the store and its backup copy, in that order; a file without a piece is not there.
// A store the start-up refused is left exactly as it was; one it took is still taken after the login wrote
// it, and every user the judge counted is one the user manager holds.
#include <cstdlib>

#include <QByteArray>
#include <QFile>

#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/userstorefile.h"
#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "orbsdk/orbsdkusermanager.h"
#include "qtalclientapp.h"

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    const QString path = FuzzEnv::ConfigDir() + QStringLiteral("/conf.xml");
    FuzzEnv::WriteConfigAndCopy(QStringLiteral("conf.xml"), pieces);
    const QByteArray before = ReadAll(path);
    const bool existed = QFile::exists(path);

    UserStoreFile store(path);
    const UserStoreFile::Outcome outcome = store.Prepare();
    if (outcome == UserStoreFile::Refused) {
        if (QFile::exists(path) != existed || ReadAll(path) != before)
            std::abort();
    } else {
        const bool taken = outcome == UserStoreFile::Usable || outcome == UserStoreFile::Restored;
        if (taken && UserStoreFile::Judge(path) != UserStoreFile::Valid)
            std::abort();
        {
            OrbSdk::CORBSDKUserManager users(FuzzEnv::ConfigDir().toStdString());
            TalClientApp().m_pSdkUserManager = &users;
            if (users.GetUserIdByName(OrbSdk::CORBSDKUserManager::BuiltInAdminName()) < 0)
                std::abort();
            const int count = users.GetUserCount();
            UserPwdEncFactory::CheckPassword(QStringLiteral("admin"), QByteArray("Admin@1234"));
            TalClientApp().m_pSdkUserManager = nullptr;
            // What the login wrote is a store the next start takes, with the same users.
            if (taken) {
                if (UserStoreFile::Judge(path) != UserStoreFile::Valid)
                    std::abort();
                OrbSdk::CORBSDKUserManager again(FuzzEnv::ConfigDir().toStdString());
                if (again.GetUserCount() != count)
                    std::abort();
            }
        }
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
