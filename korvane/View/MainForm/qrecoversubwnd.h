#pragma once

#include <QByteArray>
#include <QMap>
#include <QRect>
#include <QString>

#include "View/splitinfo.h"

class QDataStream;
class QEvent;
class QTalUIEvent;

// The saved record of one tab of a window, re-created at start-up from its class name.
class QRecoverSubWndBase
{
public:
    QRecoverSubWndBase() = default;
    QRecoverSubWndBase(int tabPos, int moduleIndex, const QByteArray& className, bool isActive);
    virtual ~QRecoverSubWndBase() = default;

    // The event when it asks a tab's module for its record (UIEVENT_RECOVER_RECORD with somewhere to put
    // it), else null.
    static QTalUIEvent* RecoverRequest(QEvent* event);
    // Answers such a request with a plain record of the module at the tab position the event names.
    static void AnswerRequest(QTalUIEvent* request, int moduleIndex, bool isActive);

    virtual void Serialize(QDataStream& stream) const;
    virtual void Deserialize(QDataStream& stream);

    qint32 tabPos = 0;
    qint32 moduleIndex = -1;
    QByteArray className;
    bool isActive = false;
};

// What one live-view window showed.
struct RecoverChannelInfo
{
    QByteArray channelId;
    qint64 emapId = 0;
    qint32 streamType = 0;
};

// The record of a live-view tab: its split layout, picture scales and the channels and e-maps it showed.
class QRecoverSubWndReal : public QRecoverSubWndBase
{
public:
    QRecoverSubWndReal();
    QRecoverSubWndReal(int tabPos, int moduleIndex, const QByteArray& className, bool isActive);

    void Serialize(QDataStream& stream) const override;
    void Deserialize(QDataStream& stream) override;

    SplitInfo_t splitInfo;
    qint32 wndScaleTypes[SplitInfo_t::MaxWindows] = {};
    bool isTourRunning = false;
    QMap<int, RecoverChannelInfo> openChannelMap;
};

// The record of one top-level window. Copies share the tab records; the layout table owns them.
class QRecoverMainWnd
{
public:
    virtual ~QRecoverMainWnd() = default;

    bool isMaximized = false;
    qint32 wndIndex = 0;
    QRect wndRect;
    QMap<int, QRecoverSubWndBase*> subWndMap;
};

class QCreator
{
public:
    virtual ~QCreator() = default;
    virtual QRecoverSubWndBase* Create() = 0;
};

template <class T>
class QGnCreator : public QCreator
{
public:
    QRecoverSubWndBase* Create() override { return new T; }
};

QMap<QString, QCreator*>& GetCreatorMap();

template <class T>
bool RegisterCreator(const QString& className)
{
    QMap<QString, QCreator*>& creators = GetCreatorMap();
    if (!creators.contains(className))
        creators.insert(className, new QGnCreator<T>);
    return true;
}

// The window layout table: filled while the main window closes or from WinRecover.dat at start-up.
extern QMultiMap<int, QRecoverMainWnd> g_recoverWndMap;
extern QString g_recoverVersion;

QString WindowLayoutFilePath();
void LoadWindowLayout();
void SaveWindowLayout();
void RecordMainWnd(int wndIndex, bool isMaximized, const QRect& wndRect);
void RecordSubWnd(int wndIndex, int tabPos, QRecoverSubWndBase* record);
void ClearWindowLayout();
// The two steps behind LoadWindowLayout and SaveWindowLayout, without the start-page test.
bool ReadWindowLayoutFile(const QString& path);
bool WriteWindowLayoutFile(const QString& path);
