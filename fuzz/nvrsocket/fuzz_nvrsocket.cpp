// The local NVR program's socket protocol: what a peer sends, cut into request lines as the server reads them
// from its socket, each answered (and a set saved) as the program does. An input with a line "--8<--" brings
// the program's state file first (see fuzzpieces.h), else the program has its defaults.
#include <QBuffer>
#include <QObject>

#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "koina/localnvrplace.h"
#include "nvrserver.h"
#include "nvrstore.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The program's data folder first, as the client makes it before the program starts: the state path's
    // look-up makes no folder, and the one the last input left went with ClearConfig.
    const QString dataDir = Koina::LocalNvrDataDir();
    const QString statePath = Koina::LocalNvrStatePathIn(dataDir);
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    QByteArray stream = pieces.value(0);
    if (pieces.size() > 1) {
        FuzzEnv::WriteConfig(QStringLiteral("LocalVaultor/vaultor.json"),
                             reinterpret_cast<const uint8_t*>(pieces.at(0).constData()), size_t(pieces.at(0).size()));
        stream = pieces.mid(1).join('\n');
    }
    {
        NvrStore store(statePath);
        QString why;
        QString aside;
        if (store.Open(&why, &aside) != NvrStore::Refused) {
            QObject parent;
            NvrServer server(store, &parent);
            server.SetDefaultDiskFolder(dataDir);
            // The socket's own reading: whole lines, each at most the server's longest, the rest waiting.
            QBuffer socket(&stream);
            socket.open(QIODevice::ReadOnly);
            while (socket.canReadLine()) {
                bool powerOff = false;
                const QByteArray answer = server.AnswerLine(socket.readLine(NvrServer::kMaxLine), &powerOff);
                // One answer line per request line, whatever it held.
                if (!answer.endsWith('\n') || answer.count('\n') != 1)
                    abort();
                if (powerOff)
                    break;
            }
        }
    }
    FuzzEnv::ClearConfig();
    return 0;
}
