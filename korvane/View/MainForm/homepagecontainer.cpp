#include "View/MainForm/homepagecontainer.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPropertyAnimation>
#include <QSet>
#include <algorithm>

#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "View/MainForm/defaulthomepage.h"
#include "View/MainForm/qtalhomepage.h"
#include "facetta/cinifile.h"
#include "qtalclientapp.h"

namespace {

constexpr int kNoPosition = 100;
const char* const kSections[HomePageContainer::kPageCount] = {"Favourite", "Operation", "Search", "Configration"};
// Tile numbers of each normal page, and the part of them a save writes.
const int kGroupFirst[HomePageContainer::kPageCount] = {0, 0, 10, 15};
const int kGroupLast[HomePageContainer::kPageCount] = {20, 9, 14, 20};
const int kWritableLast[HomePageContainer::kPageCount] = {20, 8, 13, 20};

struct TileEntry
{
    const char* icon;
    const char* name;
    const char* details;
};

const TileEntry kTiles[HomePageContainer::kTileCount] = {
    {"real.png", QT_TRANSLATE_NOOP("QObject", "REALPLAY-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "realplay details")},
    {"ACS.png", QT_TRANSLATE_NOOP("QObject", "ACS-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "ACS details")},
    {"VDP.png", QT_TRANSLATE_NOOP("QObject", "VDP-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "VDP details")},
    {"tvwall.png", QT_TRANSLATE_NOOP("QObject", "TVWALL-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "TV-WALL details")},
    {"alarm.png", QT_TRANSLATE_NOOP("QObject", "EVENT-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "alarm details")},
    {"alarmhost.png", QT_TRANSLATE_NOOP("QObject", "ALARMHOST-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "alarmhost details")},
    {"ATT.png", QT_TRANSLATE_NOOP("QObject", "Attendance"), QT_TRANSLATE_NOOP("HomePageContainer", "attendance details")},
    {"targetdetect.png", QT_TRANSLATE_NOOP("QObject", "TARGETDETECT-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "targetdetect details")},
    {"recognition.png", QT_TRANSLATE_NOOP("QObject", "FACEDETECT-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "facedetect details")},
    {"IOTReport.png", QT_TRANSLATE_NOOP("QObject", "IOT-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "IOT details")},
    {"playback.png", QT_TRANSLATE_NOOP("QObject", "PLAYBACK-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "playback details")},
    {"personcount.png", QT_TRANSLATE_NOOP("QObject", "PERSONCOUNT-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "personcount details")},
    {"hotimage.png", QT_TRANSLATE_NOOP("QObject", "HOT-IMAGE-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "hotimage details")},
    {"log.png", QT_TRANSLATE_NOOP("QObject", "LOG-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "log details")},
    {"THMReport.png", QT_TRANSLATE_NOOP("QObject", "THM-IMAGE-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "THM image details")},
    {"devicemgr.png", QT_TRANSLATE_NOOP("QObject", "DEV_MANAGE-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "device management details")},
    {"devicecfg.png", QT_TRANSLATE_NOOP("QObject", "DEV_CFG-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "device config details")},
    {"alarmcfg.png", QT_TRANSLATE_NOOP("QObject", "EVENT_CFG-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "alarm cfg details")},
    {"tour.png", QT_TRANSLATE_NOOP("QObject", "TOUR-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "tour details")},
    {"vaultor.png", QT_TRANSLATE_NOOP("QObject", "STORAGE-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "Vaultor details")},
    {"user.png", QT_TRANSLATE_NOOP("QObject", "USER-MODULE"), QT_TRANSLATE_NOOP("HomePageContainer", "user details")},
};

// The key each tile is stored under. From tile 7 on a tile is stored under the key of another module
// (tile 7 under "FACEDETECT-MODULE", tile 8 under "PLAYBACK-MODULE" ...); the storage and user tiles, which
// the list leaves without a word, have keys of their own that no other tile uses.
const char* const kStoredKeys[HomePageContainer::kTileCount] = {
    "REALPLAY-MODULE", "ACS-MODULE", "VDP-MODULE", "TVWALL-MODULE", "EVENT-MODULE", "ALARMHOST-MODULE",
    "MDL_ATTENDANCEHOST", "FACEDETECT-MODULE", "PLAYBACK-MODULE", "PERSONCOUNT-MODULE", "HOT-IMAGE-MODULE",
    "LOG-MODULE", "DEV_MANAGE-MODULE", "DEV_CFG-MODULE", "EVENT_CFG-MODULE", "TOUR-MODULE", "STORAGE-MODULE",
    "USER-MODULE", "DEFAULTPAGE-MODULE", "MDL_STORAGE", "MDL_USER"};

// The keys that earlier versions of the client stored each tile under: its own module key. A file
// written with them is recognised by a key that the current list never writes in that section.
const char* const kEarlierKeys[HomePageContainer::kTileCount] = {
    "REALPLAY-MODULE", "ACS-MODULE", "VDP-MODULE", "TVWALL-MODULE", "EVENT-MODULE", "ALARMHOST-MODULE",
    "MDL_ATTENDANCEHOST", "TARGETDETECT-MODULE", "FACEDETECT-MODULE", "IOT-MODULE", "PLAYBACK-MODULE",
    "PERSONCOUNT-MODULE", "HOT-IMAGE-MODULE", "LOG-MODULE", "THM-IMAGE-MODULE", "DEV_MANAGE-MODULE",
    "DEV_CFG-MODULE", "EVENT_CFG-MODULE", "TOUR-MODULE", "STORAGE-MODULE", "USER-MODULE"};

// True when the section of the page holds an earlier key that no tile of the page's group is stored
// under now.
bool HoldsEarlierKeys(const Facetta::CIniFile& ini, int page)
{
    const QString section = QLatin1String(kSections[page]);
    QSet<QString> current;
    for (int tile = kGroupFirst[page]; tile <= kGroupLast[page]; ++tile)
        current.insert(QLatin1String(kStoredKeys[tile]));
    for (int tile = kGroupFirst[page]; tile <= kGroupLast[page]; ++tile) {
        const QString earlier = QLatin1String(kEarlierKeys[tile]);
        if (!current.contains(earlier) && ini.Contains(section, earlier))
            return true;
    }
    return false;
}

// Rewrites a file of an earlier version under the current keys, once, so that the operator's tile
// order and favourites are read as they were left.
void MoveEarlierKeys(Facetta::CIniFile& ini)
{
    bool earlier = false;
    for (int page = 0; page < HomePageContainer::kPageCount; ++page)
        earlier = earlier || HoldsEarlierKeys(ini, page);
    if (!earlier)
        return;
    QMap<int, int> values[HomePageContainer::kPageCount];
    for (int page = 0; page < HomePageContainer::kPageCount; ++page) {
        const QString section = QLatin1String(kSections[page]);
        for (int tile = kGroupFirst[page]; tile <= kGroupLast[page]; ++tile) {
            const QString key = QLatin1String(kEarlierKeys[tile]);
            if (ini.Contains(section, key))
                values[page].insert(tile, ini.ReadValue(section, key, kNoPosition).toInt());
        }
    }
    // The new values go out with the first removal, in one write of the whole file.
    QSet<QString> written[HomePageContainer::kPageCount];
    for (int page = 0; page < HomePageContainer::kPageCount; ++page) {
        for (auto it = values[page].cbegin(); it != values[page].cend(); ++it) {
            const QString key = QLatin1String(kStoredKeys[it.key()]);
            ini.WriteValueNoSync(QLatin1String(kSections[page]), key, it.value());
            written[page].insert(key);
        }
    }
    for (int page = 0; page < HomePageContainer::kPageCount; ++page) {
        const QString section = QLatin1String(kSections[page]);
        for (int tile = kGroupFirst[page]; tile <= kGroupLast[page]; ++tile) {
            for (const char* key : {kEarlierKeys[tile], kStoredKeys[tile]}) {
                if (!written[page].contains(QLatin1String(key)) && ini.Contains(section, QLatin1String(key)))
                    ini.RemoveKey(section, QLatin1String(key));
            }
        }
    }
    ini.Sync();
}

int PageHeightForRows(int rows)
{
    if (rows == 2)
        return 340;
    if (rows >= 3)
        return 500;
    return 210;
}

} // namespace

HomePageContainer::HomePageContainer(QWidget* parent) : QFrame(parent)
{
    m_pages[0] = new DefaultHomePage(0, this);
    m_pages[0]->SetFavorite(true);
    m_pages[0]->SetTitle(tr("Favorite"));
    connect(m_pages[0], &DefaultHomePage::SignalDeleteModule, this, &HomePageContainer::OnModuleRemove);
    m_pages[1] = new DefaultHomePage(10, this);
    m_pages[1]->SetTitle(tr("Operation"));
    m_pages[2] = new DefaultHomePage(5, this);
    m_pages[2]->SetTitle(tr("Search"));
    m_pages[3] = new DefaultHomePage(6, this);
    m_pages[3]->SetTitle(tr("Configration"));
    for (DefaultHomePage* page : m_pages) {
        connect(page, &DefaultHomePage::SignalMoveFinish, this, &HomePageContainer::OnFinishMove);
        connect(page, &DefaultHomePage::SignalAddModuleToFavoritePage, this,
                &HomePageContainer::OnAddModuleToFavoritePage);
        connect(page, &DefaultHomePage::SignalDragLeave, this, &HomePageContainer::OnDragToAnotherPage);
        connect(page, &DefaultHomePage::SignalCreateModule, this, &HomePageContainer::SignalCreateModule);
        connect(page, &DefaultHomePage::SignalOrderChanged, this, &HomePageContainer::OnModuleOrderChanged);
        connect(page, &DefaultHomePage::SignalMovePoint, this, &HomePageContainer::OnSignalMovePoint);
        connect(page, &DefaultHomePage::SignalResizeHomePage, this, &HomePageContainer::OnResizeHomePage);
        connect(page, &DefaultHomePage::SignalUpdate, this, &HomePageContainer::OnUpdateFavoritePage);
    }
    FillCatalogue();
    for (int i = 0; i < kPageCount; ++i) {
        m_animations[i] = new QPropertyAnimation(m_pages[i], i == 0 ? "geometry" : "pos", this);
        m_animations[i]->setDuration(600);
        m_animations[i]->setEasingCurve(QEasingCurve::Linear);
    }
    connect(m_animations[0], &QPropertyAnimation::finished, this, &HomePageContainer::SignalPageSizeChanged);
    LoadModuleConfig();
    setAcceptDrops(true);
    HomePageManage::GetInstance()->Register(this);
}

HomePageContainer::~HomePageContainer()
{
    HomePageManage::GetInstance()->Unregister(this);
}

void HomePageContainer::FillCatalogue()
{
    for (int tile = 0; tile < kTileCount; ++tile) {
        HomeModuleInfo& info = m_catalogue[tile];
        info.strName = QObject::tr(kTiles[tile].name);
        info.strDetails = QCoreApplication::translate("HomePageContainer", kTiles[tile].details);
        info.strIcon = QStringLiteral("./Skin/theme1/homepage/") + QLatin1String(kTiles[tile].icon);
        info.rcIcon = QRect(0, 0, 62, 62);
        info.strHoverIcon = info.strIcon;
        info.rcHoverIcon = QRect(0, 0, 62, 62);
    }
}

QString HomePageContainer::StoredKey(int tile)
{
    return tile >= 0 && tile < kTileCount ? QString::fromLatin1(kStoredKeys[tile]) : QString();
}

QString HomePageContainer::ConfigPath()
{
    return GetConfigFilePath(QStringLiteral("ModuleConfig.ini"));
}

bool HomePageContainer::GetModuleInfo(int tile, HomeModuleInfo& info) const
{
    if (tile < 0 || tile >= kTileCount)
        return false;
    info = m_catalogue[tile];
    return true;
}

int HomePageContainer::GetPagesBottom() const
{
    return m_pages[3]->y() + m_pages[3]->height() - 1;
}

bool HomePageContainer::IsPagesReady() const
{
    for (const DefaultHomePage* page : m_pages) {
        if (!page->isHidden() && !page->IsResized())
            return false;
    }
    return true;
}

bool HomePageContainer::FavoritesEmpty() const
{
    return m_pages[0]->GetModuleCount() == 0;
}

QList<int> HomePageContainer::BuildOrder(int page) const
{
    QList<QPair<int, int>> entries;
    for (auto it = m_pageMaps[page].cbegin(); it != m_pageMaps[page].cend(); ++it)
        entries.append(qMakePair(it.value(), it.key()));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QPair<int, int>& a, const QPair<int, int>& b) { return a.first < b.first; });
    const bool chinese = QSystem::GetInstance()->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    QList<int> order;
    for (const auto& entry : entries) {
        const int tile = entry.second;
        if (order.contains(tile))
            continue;
        if (tile == 5 && !chinese)
            continue;
        if (holder == nullptr || !holder->IsModuleAvailable(tile))
            continue;
        order.append(tile);
    }
    return order;
}

void HomePageContainer::LoadModuleConfig()
{
    Facetta::CIniFile ini(ConfigPath());
    MoveEarlierKeys(ini);
    for (QMap<int, int>& map : m_pageMaps)
        map.clear();
    int counter = kNoPosition;
    for (int tile = 0; tile < kTileCount; ++tile) {
        const int value = ini.ReadValue(QLatin1String(kSections[0]), StoredKey(tile), kNoPosition).toInt();
        if (value != kNoPosition)
            m_pageMaps[0].insert(tile, value);
    }
    for (int page = 1; page < kPageCount; ++page) {
        for (int tile = kGroupFirst[page]; tile <= kGroupLast[page]; ++tile) {
            int value = ini.ReadValue(QLatin1String(kSections[page]), StoredKey(tile), kNoPosition).toInt();
            if (value == kNoPosition)
                value = ++counter;
            m_pageMaps[page].insert(tile, value);
        }
    }
    for (int page = 0; page < kPageCount; ++page) {
        const QList<int> order = BuildOrder(page);
        m_pages[page]->SetModules(order);
        for (int i = 0; i < order.size(); ++i)
            m_pages[page]->SetModuleInfo(i, m_catalogue[order.at(i)]);
    }
}

void HomePageContainer::SaveModuleConfig(int page, const QList<int>& order, bool notify)
{
    if (page < 0 || page >= kPageCount)
        return;
    const QString section = QLatin1String(kSections[page]);
    {
        Facetta::CIniFile ini(ConfigPath());
        QList<int> rest;
        if (page == 0) {
            for (int tile = 0; tile < kTileCount; ++tile)
                ini.RemoveKey(section, StoredKey(tile));
        } else {
            for (int tile = kGroupFirst[page]; tile <= kWritableLast[page]; ++tile)
                rest.append(tile);
        }
        int position = 0;
        for (int tile : order) {
            ini.WriteValueNoSync(section, StoredKey(tile), position++);
            rest.removeAll(tile);
        }
        for (int tile : rest)
            ini.WriteValueNoSync(section, StoredKey(tile), position++);
        ini.Sync();
    }
    if (notify)
        HomePageManage::GetInstance()->NotifyPageChanged(this, page);
}

void HomePageContainer::ReloadPage(int page)
{
    LoadModuleConfig();
    if (page >= 0 && page < kPageCount) {
        SaveModuleConfig(page, m_pages[page]->GetModules(), false);
        LayoutPages(false);
    }
}

void HomePageContainer::LayoutPages(bool animate)
{
    const int oldBottom = GetPagesBottom();
    const bool showFavorites = !FavoritesEmpty() || m_dropTarget;
    if (showFavorites) {
        m_pages[0]->show();
        m_pages[0]->move(20, 40);
    } else {
        m_pages[0]->hide();
    }
    for (DefaultHomePage* page : m_pages) {
        page->setFixedHeight(PageHeightForRows(page->GetRowCount()));
        page->setFixedWidth(qMax(0, width() - 40));
    }
    QPoint targets[kPageCount];
    int y = 40;
    for (int i = 0; i < kPageCount; ++i) {
        if (i == 0 && !showFavorites)
            continue;
        targets[i] = QPoint(20, y);
        y += m_pages[i]->height() + 40;
    }
    for (int i = 1; i < kPageCount; ++i) {
        if (!animate) {
            m_pages[i]->move(targets[i]);
        } else if (m_pages[i]->pos() != targets[i]) {
            m_animations[i]->stop();
            m_animations[i]->setStartValue(m_pages[i]->pos());
            m_animations[i]->setEndValue(targets[i]);
            m_animations[i]->start();
        }
    }
    if (animate && showFavorites) {
        const QRect current = m_pages[0]->geometry();
        m_animations[0]->stop();
        m_animations[0]->setStartValue(current);
        m_animations[0]->setEndValue(QRect(current.topLeft(), QSize(m_pages[0]->width(), 40)));
        m_animations[0]->start();
    }
    if (GetPagesBottom() != oldBottom)
        emit SignalPageSizeChanged();
}

void HomePageContainer::OnModuleRemove(int /*tile*/)
{
    if (FavoritesEmpty())
        m_dropTarget = false;
    LayoutPages(true);
    SaveModuleConfig(0, m_pages[0]->GetModules(), true);
}

void HomePageContainer::OnFinishMove(int /*tile*/)
{
    if (FavoritesEmpty())
        m_dropTarget = false;
    LayoutPages(true);
    SaveModuleConfig(0, m_pages[0]->GetModules(), true);
    LayoutPages(false);
}

void HomePageContainer::OnAddModuleToFavoritePage(int tile)
{
    if (m_pages[0]->isHidden() || !FavoritesEmpty()) {
        m_pages[0]->show();
        m_pages[0]->move(20, 40);
    }
    HomeModuleInfo info;
    if (GetModuleInfo(tile, info) && !m_pages[0]->HasModule(tile)) {
        m_pages[0]->AddModule(tile, info);
        LayoutPages(true);
        SaveModuleConfig(0, m_pages[0]->GetModules(), true);
    }
    LayoutPages(false);
}

void HomePageContainer::OnDragToAnotherPage()
{
    if (FavoritesEmpty())
        m_dropTarget = true;
    LayoutPages(true);
    SaveModuleConfig(0, m_pages[0]->GetModules(), true);
}

void HomePageContainer::OnModuleOrderChanged()
{
    for (int page = 0; page < kPageCount; ++page) {
        if (sender() == m_pages[page]) {
            SaveModuleConfig(page, m_pages[page]->GetModules(), true);
            return;
        }
    }
}

void HomePageContainer::OnSignalMovePoint(int y)
{
    emit SignalMoveHomePoint(y);
}

void HomePageContainer::OnResizeHomePage()
{
    LayoutPages(false);
}

void HomePageContainer::OnUpdateFavoritePage()
{
    if (!FavoritesEmpty())
        return;
    m_pages[0]->hide();
    m_dropTarget = false;
    LayoutPages(false);
}

void HomePageContainer::resizeEvent(QResizeEvent* event)
{
    LayoutPages(false);
    QFrame::resizeEvent(event);
}

void HomePageContainer::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(DefaultHomePage::kMoveMimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void HomePageContainer::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(DefaultHomePage::kMoveMimeType)))
        OnUpdateFavoritePage();
    else
        event->ignore();
}

HomePageManage* HomePageManage::GetInstance()
{
    static HomePageManage* s_instance = new HomePageManage;
    return s_instance;
}

void HomePageManage::Register(HomePageContainer* container)
{
    if (container != nullptr && !m_containers.contains(container))
        m_containers.append(container);
}

void HomePageManage::Unregister(HomePageContainer* container)
{
    m_containers.removeAll(container);
}

void HomePageManage::NotifyPageChanged(HomePageContainer* sender, int page)
{
    const QList<HomePageContainer*> containers = m_containers;
    for (HomePageContainer* container : containers) {
        if (container != sender && m_containers.contains(container))
            container->ReloadPage(page);
    }
}
