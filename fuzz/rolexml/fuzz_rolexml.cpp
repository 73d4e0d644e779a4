// The roles file (role.xml) and its backup copy as the start-up's restore pass and the shutdown's backup
// pass treat them: no owner reads the file, so what protects it is the judge of a whole XML file alone. The
// input's pieces (see fuzzpieces.h) are the file and its copy, in that order; a file without a piece is not
// there. A usable file is never touched; a damaged one is set aside and put back from a usable copy; and the
// copy the backup pass leaves is the file itself, or, when the file is not usable, the copy as it was.
#include <cstdlib>

#include <QFile>

#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "qtalclientapp.h"

namespace {
struct Kept
{
    bool there = false;
    QByteArray bytes;
};

Kept Read(const QString& path)
{
    QFile file(path);
    Kept kept;
    kept.there = file.open(QIODevice::ReadOnly);
    if (kept.there)
        kept.bytes = file.readAll();
    return kept;
}

bool operator==(const Kept& a, const Kept& b)
{
    return a.there == b.there && a.bytes == b.bytes;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Facetta::VudeveFun::IsUsable;
    FuzzEnv::WriteConfigAndCopy(QStringLiteral("role.xml"), FuzzPieces::Split(data, size));
    const QString path = FuzzEnv::ConfigDir() + QStringLiteral("/role.xml");
    const QString copyPath = Facetta::VudeveFun::BackupPathOf(path);
    const Kept file = Read(path);
    const Kept copy = Read(copyPath);
    const bool fileUsable = IsUsable(path, path);
    const bool copyUsable = IsUsable(copyPath, path);

    TalClientApp().RestoreConfigFiles();
    const Kept restored = Read(path);
    if (fileUsable && !(restored == file))
        std::abort();
    if (!fileUsable && copyUsable && !(restored.there && restored.bytes == copy.bytes))
        std::abort();
    // A damaged file with nothing to put back in its place is kept aside, never left to be read as roles.
    if (!fileUsable && !copyUsable && restored.there)
        std::abort();
    if (!(Read(copyPath) == copy))
        std::abort();

    TalClientApp().BackupConfigFiles();
    const Kept backedUp = Read(copyPath);
    if (fileUsable || copyUsable) {
        // Either way a usable file now lies in place, and its copy is that file.
        if (!(backedUp.there && backedUp.bytes == Read(path).bytes) || !IsUsable(copyPath, path))
            std::abort();
    } else if (!(backedUp == copy)) {
        std::abort();
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
