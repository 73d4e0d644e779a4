// The start's search of the five stores that hold secrets sealed under the installation's key (the user
// store, the wall plans, the settings, the security answers and the remembered login), as the start makes it
// once the key is read. The input's pieces (see fuzzpieces.h) are those five files in that order, then the
// list of a copy an earlier start made (holding a key file and the third piece): on the same key file, or, with
// a seventh piece, on another installation's. A file without a piece is not there. Whatever they hold: when
// none holds a secret under another key nothing is said or copied; when one does, the copy named is whole and
// holds every store as it was in place, the operator is told of it once, and the next start names the same
// copy. A copy whose list does not match what it holds is never named. A whole copy made on another key file
// whose every secret is under the key in use is put back: the stores in place become its own, what was in
// place is kept whole in the copy named, with that key file, and the next start says nothing.
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Encryption/pcvalue.h"
#include "Encryption/secretsunderanotherkey.h"
#include "Encryption/secretsunderanotherkeycopy.h"
#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

namespace {
const char kKey[] = "fuzz-installation-k!";
const char kOtherKey[] = "another-installat-k!";

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void WritePiece(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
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
    const QString config = FuzzEnv::ConfigDir();
    FuzzEnv::WriteConfig(QStringLiteral("code.dat"), reinterpret_cast<const uint8_t*>(kKey), sizeof kKey - 1);
    PCValue::Instance().Unload();
    const QByteArray key = GetPCValue();
    if (key != QByteArray(kKey).toBase64())
        std::abort();
    const QStringList stores{QStringLiteral("conf.xml"), QStringLiteral("VideoWallPlan.xml"),
                             QStringLiteral("SystemConfig.ini"), QStringLiteral("ClientConfig.xml"),
                             QStringLiteral("loginconfig.ini")};
    for (int i = 0; i < stores.size() && i < pieces.size(); ++i)
        WritePiece(config + QLatin1Char('/') + stores.at(i), pieces.at(i));
    QString earlier;
    if (pieces.size() > stores.size()) {
        earlier = config + QLatin1Char('/') + SecretsUnderAnotherKey::FolderPrefix() + QStringLiteral("20000101-000000");
        WritePiece(earlier + QStringLiteral("/code.dat"), QByteArray(pieces.size() > stores.size() + 1 ? kOtherKey : kKey));
        if (pieces.size() > 2)
            WritePiece(earlier + QStringLiteral("/SystemConfig.ini"), pieces.at(2));
        WritePiece(earlier + QLatin1Char('/') + SecretsUnderAnotherKeyCopy::ListName(), pieces.at(stores.size()));
    }
    const bool earlierWhole = !earlier.isEmpty() && SecretsUnderAnotherKeyCopy::IsWhole(earlier);
    const bool putBack = earlierWhole && pieces.size() > stores.size() + 1
                         && SecretsUnderAnotherKey::StoreUnderAnotherKey(earlier, key).isEmpty();
    QStringList before;
    QStringList held;
    for (const QString& name : stores) {
        before << QString::fromLatin1(FileBytes(config + QLatin1Char('/') + name).toBase64());
        held << QString::fromLatin1(FileBytes(earlier + QLatin1Char('/') + name).toBase64());
    }
    Facetta::DamagedStores::TakeNotes();

    const bool under = SecretsUnderAnotherKey::Found(config, key);
    const QString kept = SecretsUnderAnotherKey::CheckAtStart(config, key, SecretsUnderAnotherKey::KeyOrigin::Read);
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    if (!under) {
        if (!kept.isEmpty() || !notes.isEmpty())
            std::abort();
    } else if (putBack) {
        // What was in place is kept whole with the other key file; the copy's stores are in place, and it goes.
        if (kept.isEmpty() || !SecretsUnderAnotherKeyCopy::IsWhole(kept) || notes.size() != 1
            || !notes.first().contains(QStringLiteral("own key file is back"))
            || !notes.first().contains(QDir::toNativeSeparators(kept)) || QFileInfo::exists(earlier)
            || FileBytes(kept + QStringLiteral("/code.dat")) != QByteArray(kOtherKey))
            std::abort();
        for (int i = 0; i < stores.size(); ++i) {
            if (QString::fromLatin1(FileBytes(kept + QLatin1Char('/') + stores.at(i)).toBase64()) != before.at(i)
                || QString::fromLatin1(FileBytes(config + QLatin1Char('/') + stores.at(i)).toBase64()) != held.at(i))
                std::abort();
        }
        if (!SecretsUnderAnotherKey::CheckAtStart(config, key, SecretsUnderAnotherKey::KeyOrigin::Read).isEmpty()
            || !Facetta::DamagedStores::TakeNotes().isEmpty())
            std::abort();
    } else {
        // Room is there: a copy is made or an earlier whole one is taken, and it is the one told.
        if (kept.isEmpty() || !SecretsUnderAnotherKeyCopy::IsWhole(kept) || notes.size() != 1
            || !notes.first().contains(QDir::toNativeSeparators(kept)))
            std::abort();
        if (kept == earlier && !earlierWhole)
            std::abort();
        if (kept != earlier) {
            for (const QString& name : stores) {
                if (FileBytes(kept + QLatin1Char('/') + name) != FileBytes(config + QLatin1Char('/') + name))
                    std::abort();
            }
        }
        // The next start on the same key names the same copy, and makes no other.
        const QString again = SecretsUnderAnotherKey::CheckAtStart(config, key, SecretsUnderAnotherKey::KeyOrigin::Read);
        const int folders = QDir(config).entryList({SecretsUnderAnotherKey::FolderPrefix() + QLatin1Char('*')},
                                                   QDir::Dirs | QDir::NoDotAndDotDot).size();
        if (again != kept || folders != (earlier.isEmpty() || kept == earlier ? 1 : 2))
            std::abort();
    }
    Facetta::DamagedStores::TakeNotes();
    PCValue::Instance().Unload();
    FuzzEnv::ClearConfig();
    return 0;
}
