// A backup archive (".taldata") as the import takes it: unpacked by the archiver 7z into a private folder of
// the configuration folder, its members sorted and checked when the operator chooses it, and imported when
// the checks pass. The archive is built here from the input, as a tar archive with true header checksums,
// so that the fuzzer's changes reach what the archiver and the import make of the members' names, kinds and
// sizes rather than die in a checksum; the archiver reads a tar archive under any name. The input's pieces
// (see fuzzpieces.h) are the members, each a first line "<kind> <name>" or "<kind> <name> <target>" (kinds:
// f file, d folder, l symbolic link, h hard link) and then the file's content. Whatever the members are
// called or point at, nothing outside the configuration folder is made or changed but by the settings list
// (the local NVR's folder beside it), and nothing in it but what the import's lists name.
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include "System/qrestoreandbackup.h"
#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

namespace {
// The ustar header of one member, its checksum true.
QByteArray TarHeader(const QByteArray& name, char kind, const QByteArray& target, qint64 size)
{
    QByteArray header(512, '\0');
    auto put = [&header](int at, int length, const QByteArray& value) {
        std::memcpy(header.data() + at, value.constData(), size_t(qMin(length, value.size())));
    };
    put(0, 100, name);
    put(100, 8, "0000644");
    put(108, 8, "0000000");
    put(116, 8, "0000000");
    put(124, 12, QByteArray::number(size, 8).rightJustified(11, '0'));
    put(136, 12, "14734522100");
    header[156] = kind;
    put(157, 100, target);
    put(257, 6, QByteArray("ustar", 6));
    put(263, 2, "00");
    std::memset(header.data() + 148, ' ', 8);
    unsigned sum = 0;
    for (char c : header)
        sum += static_cast<unsigned char>(c);
    put(148, 8, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    return header;
}

QByteArray TarOf(const QByteArrayList& pieces)
{
    QByteArray tar;
    for (const QByteArray& piece : pieces) {
        const int end = piece.indexOf('\n');
        const QByteArray head = end < 0 ? piece : piece.left(end);
        const QByteArray content = end < 0 ? QByteArray() : piece.mid(end + 1);
        const QList<QByteArray> words = head.split(' ');
        const QByteArray kindWord = words.value(0);
        const QByteArray name = words.value(1);
        const QByteArray target = words.value(2);
        char kind = '0';
        if (kindWord == "d")
            kind = '5';
        else if (kindWord == "l")
            kind = '2';
        else if (kindWord == "h")
            kind = '1';
        const QByteArray data = kind == '0' ? content : QByteArray();
        tar += TarHeader(name, kind, target, data.size());
        tar += data;
        tar += QByteArray(int((512 - data.size() % 512) % 512), '\0');
    }
    return tar + QByteArray(1024, '\0');
}

// Every entry below the folder (links not followed) and a digest of what it is: the file's bytes, the
// link's target, or a folder.
QMap<QString, QByteArray> TreeOf(const QString& root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray what;
        if (info.isSymLink()) {
            what = "link " + QFile::encodeName(info.symLinkTarget());
        } else if (info.isDir()) {
            what = "folder";
        } else {
            QFile file(path);
            what = file.open(QIODevice::ReadOnly)
                ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1) : QByteArray("unreadable");
        }
        tree.insert(QDir(root).relativeFilePath(path), what);
    }
    return tree;
}

// What an import may leave in the configuration folder that was not there: a file its lists name, its
// new key, and what the settings it brought keep beside them.
bool MayBeImported(const QString& name)
{
    if (!QRestoreAndBackup::AllowedSettingTarget(name).isEmpty())
        return true;
    const QStringList lists = QRestoreAndBackup::GetDbFileList() + QRestoreAndBackup::GetFaceDbFileList()
        + QRestoreAndBackup::GetTargetDbFileList();
    if (lists.contains(name) || name.startsWith(QLatin1String("PersonPic/")) || name.startsWith(QLatin1String("FaceGather")))
        return true;
    return name.startsWith(QLatin1String("code.dat")) || name.endsWith(QLatin1String(".bak"))
        || name.startsWith(QLatin1String("DamagedFiles"));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    // The client logic library's own data hold nothing here to carry over to the new key.
    QRestoreAndBackupDeps::Instance().ImportLogicData = [](const QByteArray&, const QByteArray&, const QByteArray&,
                                                           const QByteArray&) { return 0; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The archiver unpacks whatever the archive holds: no more than a small archive's worth here.
    if (size > 16384)
        return 0;
    const QByteArray tar = TarOf(FuzzPieces::Split(data, size));
    const QString archive = FuzzEnv::WriteInput(QStringLiteral("Backup.taldata"),
                                                reinterpret_cast<const uint8_t*>(tar.constData()), size_t(tar.size()));
    const QString root = QFileInfo(FuzzEnv::ConfigDir()).absolutePath();
    // The settings, which hold the archive password, lay out their files when first read.
    QRestoreAndBackup::ArchivePassword();
    const QMap<QString, QByteArray> before = TreeOf(root);

    const bool accepted = QRestoreAndBackup::CheckImportFile(archive).isEmpty();
    // The check changes nothing at all.
    const QMap<QString, QByteArray> checked = TreeOf(root);
    if (checked != before) {
        const QStringList names = checked.keys() + before.keys();
        for (const QString& name : QSet<QString>(names.begin(), names.end())) {
            if (checked.value(name) != before.value(name))
                fprintf(stderr, "changed by the check: %s\n", qPrintable(name));
        }
        std::abort();
    }
    if (accepted && QRestoreAndBackup::PrepareImport(archive)) {
        QRestoreAndBackup::ImportSystemSetting();
        const QMap<QString, QByteArray> after = TreeOf(root);
        for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
            if (before.value(it.key()) == it.value() || it.value() == "folder")
                continue;
            const QString name = it.key();
            const bool inConfig = name.startsWith(QLatin1String("config/"));
            if (inConfig ? !MayBeImported(name.mid(7))
                         : QRestoreAndBackup::AllowedSettingTarget(QStringLiteral("../") + name).isEmpty())
                std::abort();
        }
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
