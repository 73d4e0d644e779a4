// The installation's key file (code.dat) as the start-up reads it: whatever the file holds, the client comes
// up with a key that stays the same from run to run and that a stored secret scrambled under it carries. A
// file that holds a key is used as it is; any other is kept aside, the operator told, and a new key written.
#include <cstdlib>

#include <QDir>
#include <QFile>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "facetta/damagedstores.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool IsKeptAside(const QString& path, const QByteArray& content)
{
    const QFileInfoList aside = QDir(FuzzEnv::ConfigDir())
                                    .entryInfoList({QStringLiteral("code.dat.damaged-*")}, QDir::Files);
    return aside.size() == 1 && aside.first().absoluteFilePath().startsWith(path)
           && FileBytes(aside.first().absoluteFilePath()) == content;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), int(size));
    const QString path = FuzzEnv::WriteConfig(QStringLiteral("code.dat"), data, size);
    PCValue::Instance().Unload();
    Facetta::DamagedStores::TakeNotes();

    const QByteArray key = GetPCValue();
    const bool holdsKey = content.size() == 20 && content.count('\0') != 20;
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    if (holdsKey || content == PCValue::DefaultKeyText()) {
        // Taken as it is: nothing said, nothing written.
        if (key != (holdsKey ? content.toBase64() : PCValue::DefaultValue()) || !notes.isEmpty()
            || FileBytes(path) != content)
            abort();
    } else {
        // Kept aside whole and told of once; the new key is a key of its own, and the file now holds it.
        if (!IsKeptAside(path, content) || notes.size() != 1 || key.size() != 28 || key == PCValue::DefaultValue()
            || FileBytes(path).toBase64() != key)
            abort();
    }

    // The next start finds the same key, and a secret scrambled under it reads back with it as its tag.
    PCValue::Instance().Unload();
    if (GetPCValue() != key || !Facetta::DamagedStores::TakeNotes().isEmpty())
        abort();
    QByteArray scrambled;
    QByteArray plain;
    QByteArray tag;
    if (EncVudeveAPI::FastEnc("secret", key, scrambled) != 0 || EncVudeveAPI::FastUnEnc(scrambled, plain, tag) != 0
        || plain != "secret" || tag != key)
        abort();

    PCValue::Instance().Unload();
    FuzzEnv::ClearConfig();
    return 0;
}
