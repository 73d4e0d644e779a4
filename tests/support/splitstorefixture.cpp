/*
 * Puts a freshly loaded split store behind the application object for the life of the fixture. The
 * test folder becomes the program folder before the store is loaded.
 */
#include "support/splitstorefixture.h"

#include <QFile>

#include "View/Common/vudevefunc.h"
#include "View/wndsplitconfig.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

SplitStoreFixture::SplitStoreFixture()
    : m_env(new KorvaneTestEnv)
    , m_splits(new CWndSplitConfig)
{
    m_env->UseAsProgramFolder();
    m_loaded = LoadDefault(*m_splits, *m_env);
    TalClientApp().m_pWndSplitConfig = m_splits.get();
}

SplitStoreFixture::~SplitStoreFixture()
{
    // Cleared before the members are destroyed, so the application object is not left pointing at
    // a deleted store.
    TalClientApp().m_pWndSplitConfig = nullptr;
}

bool SplitStoreFixture::LoadDefault(CWndSplitConfig& store, const KorvaneTestEnv& env)
{
    const QString path = GetConfigFilePath(QStringLiteral("WndSplit.xml"));
    QFile::copy(env.ProgramDir() + QStringLiteral("/BackupCfgFiles/WndSplit.xml"), path);
    return store.LoadConfig(QFile::encodeName(path).constData());
}
