// What an import stopped half-way leaves for the next start: the mark of the begun import (".import"), its
// list of the files to put in place (".list"), a staged settings file, the record of what was put in place
// (".placed") and the note of an exit import chosen last, in pieces (see fuzzpieces.h). The
// start finishes or drops it as the program entry does; a file beside the configuration folder that an
// import never writes, changed or made, is a finding.
#include <cstdlib>

#include <QDir>
#include <QFile>

#include "System/qrestoreandbackup.h"
#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

namespace {
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::ClearConfig();
    const QString config = FuzzEnv::ConfigDir();
    const QString root = QDir::cleanPath(config + QStringLiteral("/.."));
    const QString victim = root + QStringLiteral("/victim.txt");
    Write(victim, "victim");
    QStringList before = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    before.removeAll(QStringLiteral("Vaultor"));

    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    const QString stage = config + QStringLiteral("/RestoreStage");
    // Then the record of what runs put in place, and the note of an exit import that first finished the one
    // chosen before it.
    const QString names[] = {stage + QStringLiteral("/.import"), stage + QStringLiteral("/.list"),
                             stage + QStringLiteral("/in/SystemConfig.ini"), stage + QStringLiteral("/.placed"),
                             config + QStringLiteral("/RestoreChosenLast.note")};
    for (int i = 0; i < pieces.size() && i < 5; ++i)
        Write(names[i], pieces.at(i));

    QRestoreAndBackup::FinishOrDropStoppedImport();
    Facetta::DamagedStores::TakeNotes();

    // Only the local NVR's own folder may come beside the configuration folder.
    QStringList after = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    after.removeAll(QStringLiteral("Vaultor"));
    QFile kept(victim);
    if (after != before || !kept.open(QIODevice::ReadOnly) || kept.readAll() != "victim")
        abort();
    return 0;
}
