// The configuration folder's lock file as the start reads it, whatever a power cut or another program left in
// it. Nobody holds its lock here, so every start takes it: a start refused, or one that cannot take the
// folder, is a finding; so is a lock file left that is not this process's.
#include <cstdlib>

#include <QFile>

#include <unistd.h>

#include "fuzzenv.h"
#include "qtalclientapp.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::ClearConfig();
    const QString path = FuzzEnv::WriteConfig(QStringLiteral("Korvane2.02.0.lock"), data, size);
    QTalClientApp& app = TalClientApp();
    if (app.IsAnotherInstanceRunning() || !app.InstanceLockFailure().isEmpty())
        abort();
    QFile lock(path);
    if (!lock.open(QIODevice::ReadOnly) || lock.readLine().trimmed() != QByteArray::number(qint64(::getpid())))
        abort();
    lock.close();
    app.ReleaseInstance();
    if (QFile::exists(path))
        abort();
    return 0;
}
