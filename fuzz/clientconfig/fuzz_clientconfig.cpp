// The security questions file (ClientConfig.xml) as the login reads it, after the file was judged against
// its backup copy: every stored answer checked against a typed one, then all of them sealed again under the
// installation's key (as a key change does) and read back. The input's pieces (see fuzzpieces.h) are the
// file and its backup copy, in that order; a file without a piece is not there.
#include <cstdlib>

#include <QMap>

#include "ClientInitCtrl/securityquestionsmanager.h"
#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

QByteArray Unsealed(const QString& sealed, QByteArray* key)
{
    QByteArray digest;
    EncVudeveAPI::FastUnEnc(sealed.toUtf8(), digest, *key);
    return digest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    const QString name = QStringLiteral("ClientConfig.xml");
    FuzzEnv::WriteConfigAndCopy(name, pieces);
    SecurityQuestionsManager store;
    if (store.LoadFromFile()) {
        QMap<int, QString> stored;
        store.GetStoredAnswers(stored);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            SecurityQuestionsManager::QuestionText(it.key());
            SecurityQuestionsManager::IsAnswerRight(it.value(), QStringLiteral("Blue"));
        }
        // Sealed again under the key, every answer keeps its question and its digest.
        if (SecurityQuestionsManager::ResealAnswers()) {
            SecurityQuestionsManager again;
            QMap<int, QString> resealed;
            if (!again.LoadFromFile())
                abort();
            again.GetStoredAnswers(resealed);
            if (resealed.keys() != stored.keys())
                abort();
            for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
                QByteArray oldKey;
                QByteArray newKey;
                if (Unsealed(resealed.value(it.key()), &newKey) != Unsealed(it.value(), &oldKey)
                    || newKey != GetPCValue())
                    abort();
            }
        }
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
