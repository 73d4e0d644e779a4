#pragma once

#include <QFrame>
#include <QList>
#include <QMap>
#include <QObject>

#include "View/MainForm/homemoduleinfo.h"

class DefaultHomePage;
class QPropertyAnimation;

// Holds the four tile pages of a home page (favourites, "Operation", "Search", "Configration"), their
// tile catalogue and their order in ModuleConfig.ini, and stacks the pages one above the other.
class HomePageContainer : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 4;
    static constexpr int kTileCount = 21;

    explicit HomePageContainer(QWidget* parent = nullptr);
    ~HomePageContainer() override;

    bool GetModuleInfo(int tile, HomeModuleInfo& info) const;
    int GetPagesBottom() const;
    bool IsPagesReady() const;
    void LoadModuleConfig();
    void SaveModuleConfig(int page, const QList<int>& order, bool notify);
    void LayoutPages(bool animate);
    void ReloadPage(int page);
    DefaultHomePage* Page(int page) const { return page >= 0 && page < kPageCount ? m_pages[page] : nullptr; }
    static QString StoredKey(int tile);
    static QString ConfigPath();

signals:
    void SignalCreateModule(int moduleIndex);
    void SignalPageSizeChanged();
    void SignalMoveHomePoint(int y);

public slots:
    void OnModuleRemove(int tile);
    void OnFinishMove(int tile);
    void OnAddModuleToFavoritePage(int tile);
    void OnDragToAnotherPage();
    void OnModuleOrderChanged();
    void OnSignalMovePoint(int y);
    void OnResizeHomePage();
    void OnUpdateFavoritePage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QList<int> BuildOrder(int page) const;
    void FillCatalogue();
    bool FavoritesEmpty() const;

    DefaultHomePage* m_pages[kPageCount] = {};
    QPropertyAnimation* m_animations[kPageCount] = {};
    HomeModuleInfo m_catalogue[kTileCount];
    QMap<int, int> m_pageMaps[kPageCount];
    bool m_dropTarget = false;
};

// Keeps the home pages of all open home-page tabs in step through ModuleConfig.ini.
class HomePageManage : public QObject
{
    Q_OBJECT
public:
    static HomePageManage* GetInstance();
    void Register(HomePageContainer* container);
    void Unregister(HomePageContainer* container);
    void NotifyPageChanged(HomePageContainer* sender, int page);
    int Count() const { return m_containers.size(); }

private:
    HomePageManage() = default;
    QList<HomePageContainer*> m_containers;
};
