// The local NVR's language files (Lang.ini) as the client's language change handles them: the NVR's copy for
// the chosen language replaces the file the NVR reads. The input's pieces (see fuzzpieces.h) are the file the
// NVR reads, its English copy and its Chinese copy; a file without a piece is not there. Whatever they hold,
// a switch to a language with a copy leaves that copy byte for byte, and one without leaves the file as it was.
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "LocalNvr/localvaultorlanguage.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        abort();
}

// The file's bytes; absent is a null array.
QByteArray Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    if (bytes.isNull())
        bytes = QByteArray("");
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    const QString config = FuzzEnv::ConfigDir();
    const QString files[] = {LocalVaultorLanguageFile(config), LocalVaultorLanguageSource(config, 1),
                             LocalVaultorLanguageSource(config, 2)};
    for (int i = 0; i < pieces.size() && i < 3; ++i)
        Write(files[i], pieces.at(i));
    // English, Chinese, then English again: each switch from what the one before left.
    for (const int language : {1, 2, 1}) {
        const QByteArray before = Read(files[0]);
        const QByteArray copy = Read(files[language == 2 ? 2 : 1]);
        const bool switched = SwitchLocalVaultorLanguage(config, language);
        if (switched != !copy.isNull())
            abort();
        if (Read(files[0]) != (switched ? copy : before))
            abort();
    }
    FuzzEnv::ClearConfig();
    return 0;
}
