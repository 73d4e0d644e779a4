// ModuleConfig.ini as the home page reads it: the favourites and the order of each page's tiles, in the
// current keys or those of an earlier version (rewritten once under the current ones), for the built-in
// administrator. Whatever the file holds, no page shows a tile twice, the three normal pages show between
// them every tile the administrator may open once, the favourites only such tiles; the home page built again
// over what the first one left shows the same pages, and each page's order saved reads back as saved.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QList>
#include <QSet>

#include "View/MainForm/defaulthomepage.h"
#include "View/MainForm/homepagecontainer.h"
#include "View/MainForm/qtalhomepage.h"
#include "fuzzenv.h"
#include "nexa/ardentclientinit.h"
#include "orbsdk/orbsdkusermanager.h"
#include "qtalclientapp.h"

namespace {

// The client's login component as it stands after the built-in administrator logged in.
class LoggedIn : public Nexa::IClientInitComponent
{
public:
    int Init(OrbSdk::IORBSDKEntity*) override { return 0; }
    int UnInit() override { return 0; }
    bool IsInitialised() const override { return true; }
    OrbSdk::IORBSDKEntity* GetSDKEntity() const override { return nullptr; }
    int AddListener(Nexa::IClientInitListener*) override { return 0; }
    int RemoveListener(Nexa::IClientInitListener*) override { return 0; }
    int Login(const char*, int, const char*, const char*) override { return 0; }
    int GetLoginUser(Nexa::LoginUserInfo* info) override
    {
        const std::string name = OrbSdk::CORBSDKUserManager::BuiltInAdminName();
        std::strncpy(info->szUserName, name.c_str(), sizeof info->szUserName - 1);
        return 0;
    }
};

QSet<int> g_available;

using Pages = QList<QList<int>>;

Pages Shown(const HomePageContainer& container)
{
    Pages pages;
    for (int page = 0; page < HomePageContainer::kPageCount; ++page)
        pages.append(container.Page(page)->GetModules());
    return pages;
}

void Check(const Pages& pages)
{
    QSet<int> normal;
    int shown = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const QSet<int> tiles(pages[page].cbegin(), pages[page].cend());
        if (tiles.size() != pages[page].size() || !g_available.contains(tiles))
            abort();
        if (page > 0) {
            normal.unite(tiles);
            shown += tiles.size();
        }
    }
    if (normal != g_available || shown != normal.size())
        abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::InitGui(argc, argv);
    QTalClientApp& app = TalClientApp();
    static OrbSdk::CORBSDKUserManager users(FuzzEnv::ConfigDir().toStdString());
    static LoggedIn login;
    app.m_pSdkUserManager = &users;
    app.m_pClientInitComponent = &login;
    QTalHomePage::CreateHomePageHolder();
    for (int tile = 0; tile < HomePageContainer::kTileCount; ++tile) {
        if (app.m_pHomePage->IsModuleAvailable(tile))
            g_available.insert(tile);
    }
    // Without a file every tile the administrator may open is on its page.
    HomePageContainer fresh;
    Pages pages = Shown(fresh);
    QSet<int> normal;
    for (int page = 1; page < pages.size(); ++page)
        normal.unite(QSet<int>(pages[page].cbegin(), pages[page].cend()));
    if (g_available.size() < 10 || normal != g_available || !pages[0].isEmpty())
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::WriteConfig(QStringLiteral("ModuleConfig.ini"), data, size);
    Pages first;
    {
        HomePageContainer container;
        first = Shown(container);
    }
    Check(first);
    {
        HomePageContainer again;
        if (Shown(again) != first)
            abort();
        // Each page's order saved as shown, the favourites reversed.
        for (int page = 0; page < HomePageContainer::kPageCount; ++page) {
            QList<int> order = first[page];
            if (page == 0)
                std::reverse(order.begin(), order.end());
            again.SaveModuleConfig(page, order, false);
            first[page] = order;
        }
    }
    HomePageContainer saved;
    if (Shown(saved) != first)
        abort();
    return 0;
}
