// The local NVR program's error output (vaultor.err in its data folder) as the client reads it: at a failed
// start, at a start that had something to say, and when the program stopped by itself (from where its run
// began). Whatever the program wrote, the operator is shown at most its last few kilobytes, and where only
// the program's own lines are asked for, nothing else; of a running program, its notices, each once.
#include <cstdlib>

#include <QFile>
#include <QStringList>

#include "LocalNvr/localvaultorstartwatch.h"
#include "fuzzenv.h"

namespace {
// What the client shows at most of the file, in characters: each byte gives one at the most.
const int kMostShown = 4096;

bool OwnOnly(const QString& lines)
{
    if (lines.isEmpty())
        return true;
    for (const QString& line : lines.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("LocalVaultor:")))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzEnv::WriteInput(QStringLiteral("vaultor.err"), data, size);
    const QString all = LocalVaultorStartWatch::ErrorOutputOf(path, false);
    const QString own = LocalVaultorStartWatch::ErrorOutputOf(path, true);
    if (all.size() > kMostShown || own.size() > kMostShown || !OwnOnly(own) || (!own.isEmpty() && own != all))
        abort();
    QFile output(path);
    if (!output.open(QIODevice::ReadOnly))
        abort();
    // The run began somewhere in what the file holds, or past its end when the file was cut since.
    const qint64 from = size == 0 ? 0 : qint64(data[0]) * qint64(size) / 128;
    const QString stopped = LocalVaultorStartWatch::OwnLinesSince(&output, from);
    if (stopped.size() > kMostShown || !OwnOnly(stopped))
        abort();
    // A running program's notices, from where the last look ended: only its notice lines, whole, and each
    // once, however the file ends.
    const qint64 firstSize = output.size();
    qint64 noticesFrom = size < 2 ? 0 : qint64(data[1]) * qint64(size) / 255;
    const QString notices = LocalVaultorStartWatch::NoticesSince(&output, &noticesFrom);
    for (const QString& line : notices.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("LocalVaultor notice:")))
            abort();
    }
    if (noticesFrom < 0 || noticesFrom > firstSize
        || (noticesFrom < firstSize && noticesFrom > 0 && data[noticesFrom - 1] != '\n' && !notices.isEmpty()))
        abort();
    if (!LocalVaultorStartWatch::NoticesSince(&output, &noticesFrom).isEmpty())
        abort();
    LocalVaultorStartWatch::MessageFor(all);
    LocalVaultorStartWatch::StoppedMessageFor(stopped, FuzzEnv::ConfigDir());
    return 0;
}
