// The databases a backup archive brings: each is judged as the store it would replace (its kind chosen by the
// first byte of the input, the rest its bytes) before anything of the installation is changed. Judging never
// changes the member.
#include <cstdlib>

#include <QFile>

#include "System/qrestoreandbackup.h"
#include "fuzzenv.h"

namespace {
const char* const kMembers[] = {
    "AccessControl.db", "ACSManagerDbFile.db", "ACSRightDeviceDbFile.db", "VideoTalk.db",
    "Gather.db",        "AlarmScheme.db",      "FaceRecognition.db", "LocalPicture.db",
    "FaceCandidate.db", "TargetDetection.db",
};
constexpr size_t kMemberCount = sizeof(kMembers) / sizeof(kMembers[0]);
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzEnv::ClearConfig();
    const QString name = QLatin1String(kMembers[data[0] % kMemberCount]);
    const QString path = FuzzEnv::WriteInput(name, data + 1, size - 1);
    QRestoreAndBackup::CheckDatabaseMember(path, name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)
        || file.readAll() != QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), int(size - 1)))
        abort();
    file.close();
    for (const char* journal : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(journal));
    return 0;
}
