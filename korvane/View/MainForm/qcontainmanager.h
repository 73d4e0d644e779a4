#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>

#include "View/MainForm/tabiteminfo.h"

class ModuleButton;
class QSingleMainDlg;
class QWidget;

// Numbers of the open instances of one module: each page widget holds the smallest free number.
struct ModuleInstanceSlots
{
    QMap<QWidget*, int> numbers;
    int limit = 1;

    // 0 when the widget already has a number or the limit is 1, else its number; -1 when all are taken.
    int Acquire(QWidget* widget);
    void Release(QWidget* widget);
};

// The one manager of the client's top-level windows and of the module tabs in them: creates windows,
// numbers and limits module instances, pools the reused pages, opens or activates modules on request,
// moves tabs between windows and closes windows with their questions.
class QContainManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxOpenInstances = 24;

    static QContainManager* GetInstance();
    static void DestroyInstance();
    // The instance when it exists, without creating it.
    static QContainManager* Existing();

    QSingleMainDlg* NewMainDlg(bool maximized);
    const QList<QSingleMainDlg*>& GetWindows() const { return m_windows; }

    void SetInstanceLimit(int index, int limit);
    bool IsModuleAtLimit(int index) const;
    int AcquireInstanceNumber(int index, QWidget* widget);
    void ReleaseInstanceNumber(int index, QWidget* widget);
    int InstanceCount() const;

    void RegisterPool(int index);
    bool HasPool(int index) const;
    int ReturnToPool(int index, ModuleButton* button, QWidget* widget);
    // A pair that no window shows: back into its module's pool, or deleted when the pool does not take it.
    void DiscardModule(int index, ModuleButton* button, QWidget* widget);
    int TakeFromPool(int index, ModuleButton** button, QWidget** widget);
    int PoolSize(int index) const;

    int AddModuleToWindow(QSingleMainDlg* window, int index, QWidget* widget, ModuleButton* button, bool framed,
                          int position);
    // AddModuleToWindow, and a pair that could not be added is discarded; the same result.
    int AddModuleOrDiscard(QSingleMainDlg* window, int index, QWidget* widget, ModuleButton* button, bool framed,
                           int position);
    int RemoveModuleFromWindow(QSingleMainDlg* window, int index, QWidget* widget, ModuleButton* button,
                               bool close);
    void GetModuleTabs(int index, QList<TabItemInfo>& tabs) const;
    static QString GetModuleKey(int index);
    int ActivateOrOpenModule(QSingleMainDlg* window, int index, QWidget** widget, const QString& caption,
                             bool onlyIfFound);
    void OpenModuleByIndex(int index, unsigned instance, bool onlyIfFound);
    QSingleMainDlg* WindowOfCaption(const QString& caption) const { return m_captionMap.value(caption, nullptr); }

    // One run of the disk check; the timer calls it every 30 s.
    void CheckDiskSpace();
    // Free space below this many MB raises the warning.
    static constexpr int kLowDiskMB = 1024;

public slots:
    void OnCloseWindow(QSingleMainDlg* window);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QContainManager();
    ~QContainManager() override;
    void WriteLogoutEntry();

    static QContainManager* s_instance;

    QList<QSingleMainDlg*> m_windows;
    QMap<int, ModuleInstanceSlots> m_instances;
    QMap<int, QList<QPair<ModuleButton*, QWidget*>>> m_pools;
    QMap<QString, QSingleMainDlg*> m_captionMap;
    int m_diskTimerId = 0;
};
