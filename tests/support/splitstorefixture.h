#pragma once

#include <memory>

class CWndSplitConfig;
class KorvaneTestEnv;

// The split store as start-up leaves it: a fresh configuration folder used as the program folder, the
// default store copied into it and loaded from there, handed to the application object. Going out of scope
// takes it back and removes the folder.
class SplitStoreFixture
{
public:
    SplitStoreFixture();
    ~SplitStoreFixture();
    SplitStoreFixture(const SplitStoreFixture&) = delete;
    SplitStoreFixture& operator=(const SplitStoreFixture&) = delete;

    bool Loaded() const { return m_loaded; }
    KorvaneTestEnv& Env() const { return *m_env; }
    CWndSplitConfig* Store() const { return m_splits.get(); }

    // Copies the default split store of the program folder into the configuration folder and loads it from
    // there; false when it did not load.
    static bool LoadDefault(CWndSplitConfig& store, const KorvaneTestEnv& env);

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<CWndSplitConfig> m_splits;
    bool m_loaded = false;
};
