#pragma once

#include <memory>
#include <string>

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QModelIndex>
#include <QWidget>

#include "FormView/IOTReport/hotimageservices.h"
#include "meridlogic/imeridlogic.h"
#include "nexa/imagiopicrec.h"

class CHeatMapRender;
class QAbstractItemModel;
class WaitingWidget;
namespace LXGUI {
class LXCalendarEx;
}
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace OrbSdk {
class IORBSDKIntelligent;
class ORBSDKCBMessage;
}
namespace Ui {
class QFormHotImage;
}

// The heat-map report (module 12): one camera or recorder channel picked in the device tree, a day, the
// last week or up to seven days; the camera's heat map over the period drawn over a current picture of its
// scene, with its legend, and exported as a picture file. The last picture is kept as "HotImage.bmp" in the
// program folder.
//
// Threads: the scene picture's event comes on the logic module's thread and the heat-map grid on the SDK's;
// each hands a copy of what it got to the GUI thread through a queued signal, and the picture is composed
// and shown there only.
class QFormHotImage : public QWidget, public Nexa::IPicAccessListener, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit QFormHotImage(const HotImageServices& services, QWidget* parent = nullptr);
    ~QFormHotImage() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Nexa::IPicAccessListener
    int OnCaptureResult(int requestId, const Nexa::PicCaptureResult_t* result) override;
    int OnMultiCaptureResult(int requestId, int failed, const std::vector<Nexa::PicCaptureInfo_t>& pictures) override;
    int OnPictureNotify(int requestId, int kind) override;
    // MeridLogic::IMeridLogicObserver
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    static int HeatMapDataCallback(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);

    // What the page holds now, for its owner's checks.
    qint64 SelectedId() const { return m_llSelectedId; }
    bool IsDeviceSelected() const { return m_bDeviceSelected; }
    const std::string& ChannelId() const { return m_strChannelId; }
    QDateTime QueryBegin() const { return m_dtBegin; }
    QDateTime QueryEnd() const { return m_dtEnd; }
    bool IsQuerying() const { return m_bQuerying; }
    MeridComponent::GroupTreeCtrl* GroupTree() const { return m_pGroupTreeCtrl; }
    LXGUI::LXCalendarEx* Calendar() const { return m_pCalendar; }
    WaitingWidget* Waiting() const { return m_pWaitingWidget; }

    // The file the last composed picture is kept in.
    static QString HotImagePath();

signals:
    void SignalQueryFinish(int iRet);
    void SignalQueryHeatMap(QString strPath);
    void SignalShowBackgroundPic(QString strPicFilePath);
    // A successful grid, copied off the SDK's thread, to be composed on the GUI thread.
    void SignalHeatMapGrid(QByteArray grid, int width, int height);

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnQueryHeatMap(QString strPath);
    void OnQuery();
    void OnExport();
    void OnDateTimeFromToChanged(int index);
    void OnSetSelectDate(QString& strDate);
    void OnCalendarDateChanged();
    void OnCloseDate();
    void OnQueryFinish(int iRet);
    void OnGroupTreeClick(QModelIndex iIndex, int iMouseButton);
    void OnGroupTreeDBClicked(QModelIndex iIndex);
    void OnShowBackgroundPic(QString strPicFilePath);
    void OnHeatMapGrid(QByteArray grid, int width, int height);

private:
    void Init();
    void InitGroupTree();
    void InitPictureArea();
    void SetDateRange(QDate begin, QDate end);
    void SelectCurrentHour();
    void ShowDeviceMenu(const QModelIndex& index);
    bool CheckQueryTime();
    void ShowDefaultPic(const QString& path);
    void CentrePlaceholder();
    void DealHeatMapResult(OrbSdk::ORBSDKCBMessage* message);
    bool SaveHotImage(QString& path);
    void Notify(const QString& title, const QString& text);
    // The device a scene picture must come from for the current selection.
    qint64 SelectedDeviceId() const;
    // The scene picture at the picture area's present size (the area may have changed since it came).
    QImage BackgroundAtAreaSize() const;

    MeridComponent::GroupTreeCtrl* m_pGroupTreeCtrl = nullptr;
    QAbstractItemModel* m_pGroupTreeModel = nullptr;
    bool m_bQuerying = false;
    WaitingWidget* m_pWaitingWidget = nullptr;
    LXGUI::LXCalendarEx* m_pCalendar = nullptr;
    QDateTime m_dtBegin;
    QDateTime m_dtEnd;
    QImage m_imgBackground;
    OrbSdk::IORBSDKIntelligent* m_pIntelligent = nullptr;
    CHeatMapRender* m_pHeatMapRender = nullptr;
    bool m_bDeviceSelected = false;
    qint64 m_llSelectedId = 0;
    std::string m_strChannelId;
    std::unique_ptr<Ui::QFormHotImage> ui;
    HotImageServices m_services;
    bool m_observing = false;
};
