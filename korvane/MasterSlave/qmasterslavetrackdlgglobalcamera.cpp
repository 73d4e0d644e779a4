#include "MasterSlave/qmasterslavetrackdlgglobalcamera.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFile>
#include <QStringList>

#include "MasterSlave/humanfacethumbnail.h"
#include "MasterSlave/humantraitrealdlg.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "meridlogic/ilogicmodules.h"

namespace {

constexpr int kWidth = 1284;
constexpr int kHeight = 729;
const QRect kPageAtStart(-194, 0, 850, 351);
const QRect kPanel(4, 403, 850, 320);
const QRect kFaceStrip(868, 33, 412, 690);

// Shared by every global-camera dialog (GUI thread only).
MasterSlaveTrackMarks s_marks;

} // namespace

QMasterSlaveTrackDlgGlobalCamera::QMasterSlaveTrackDlgGlobalCamera(QWidget* parent) : QMasterSlaveTrackDlg(parent)
{
    resize(kWidth, kHeight);
    QFile style(QStringLiteral("./Skin/theme1/real/HumanTrait/HumanTrait.css"));
    if (style.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(style.readAll()));
    // The leftmost 194 pixels of the page, where its tree would be, lie outside the dialog.
    m_page->setGeometry(kPageAtStart);
    m_page->ShowRightBar(false);

    m_pHumanTraitRealDlg = new HumanTraitRealDlg(AppTraitServices(), this);
    m_pHumanTraitRealDlg->setGeometry(kPanel);
    m_pHumanFaceThumbnail = new HumanFaceThumbnail(this);
    m_pHumanFaceThumbnail->setGeometry(kFaceStrip);
    m_pHumanTraitRealDlg->AttachThumbnail(m_pHumanFaceThumbnail);
}

MasterSlaveTrackMarks& QMasterSlaveTrackDlgGlobalCamera::Marks() const
{
    return s_marks;
}

void QMasterSlaveTrackDlgGlobalCamera::SetDeviceInfo(int kind, int64_t deviceId, int channelCount)
{
    m_pHumanTraitRealDlg->SetDeviceInfo(kind, deviceId, channelCount);
}

void QMasterSlaveTrackDlgGlobalCamera::SetMasterChannel(const std::string& channelId)
{
    m_page->OnSpecialSplit(200);
    const QString device = QString::fromStdString(channelId).split(QLatin1Char('$'), Qt::KeepEmptyParts).at(0);
    const QByteArray master = QStringLiteral("%1$1$0$%2").arg(device).arg(0).toUtf8();
    const QByteArray dome = QStringLiteral("%1$1$0$%2").arg(device).arg(1).toUtf8();
    QRealPlayCtrl* play = PlayCtrl();
    QRealPlayFunction* engine = Engine();
    play->OpenVideo(1, master.constData(), 1, 0, true, false, true, -1, -1);
    if (engine != nullptr)
        engine->SetWndDragEnable(0, false);
    // Window 0 selects ranges with a visible frame for as long as the dialog lives.
    play->SetWndLinkMode(0, true, true);
    play->OpenVideo(2, dome.constData(), 1, 1, true, false, true, -1, -1);
    if (engine != nullptr)
        engine->SetWndDragEnable(1, false);
    play->SetWndLinkMode(1, false, false);

    m_stuMasterSlaveInfo.id = channelId;
    m_stuMasterSlaveInfo.role = 4;
    m_stuMasterSlaveInfo.userData = this;
    m_stuMasterSlaveInfo.callback = &QMasterSlaveTrackDlg::OnMasterSlaveCallback;
    m_stuMasterSlaveInfo.autoTrack = 1;
    SendTrackCommand(11);
    // A record without slaves: whatever was stored for the channel goes.
    if (QMasterSlaveConfigManager* store = ConfigStore())
        store->SetConfig(m_stuMasterSlaveInfo);
    m_bAutoMode = m_stuMasterSlaveInfo.autoTrack != 0;
    OnChangeSize();
}

void QMasterSlaveTrackDlgGlobalCamera::OnChangeSize()
{
    if (m_page == nullptr)
        return;
    const QRect avail = QApplication::desktop()->availableGeometry(this);
    const int w = avail.width();
    const int h = avail.height();
    // The flag is set after the geometries, as in the base dialog: the resize they cause changes nothing more.
    if (m_bMaximized) {
        setGeometry((w - kWidth) / 2, (h - kHeight) / 2, kWidth, kHeight);
        m_page->setGeometry(-194, 0, 1050, 351);
        m_pHumanTraitRealDlg->setGeometry(kPanel);
        m_pHumanFaceThumbnail->setGeometry(kFaceStrip);
        m_bMaximized = false;
    } else {
        setGeometry(0, 0, w, h);
        m_page->setGeometry(-194, 0, w - 234, h - 378);
        m_pHumanTraitRealDlg->setGeometry(4, h - 326, w - 434, 320);
        m_pHumanFaceThumbnail->setGeometry(w - 416, 33, 412, h - 39);
        m_bMaximized = true;
    }
    if (QRealPlayFunction* engine = Engine())
        engine->SetIvsDrawEnable(0, false);
}

int QMasterSlaveTrackDlgGlobalCamera::OnMouseRelease(int wnd, void* ctx)
{
    // The device's one dome needs no stored record: the current slave gets an entry when it is aimed.
    const int k = m_iCurrentIndex - 1;
    while (k >= 0 && k < 4 && int(m_stuMasterSlaveInfo.slaveList.size()) <= k)
        m_stuMasterSlaveInfo.slaveList.emplace_back();
    return QMasterSlaveTrackDlg::OnMouseRelease(wnd, ctx);
}

void QMasterSlaveTrackDlgGlobalCamera::MarkClickedObject(int port, int objectId, int k, int x, int y)
{
    MarkWithTrackLine(port, objectId, k, x, y);
}
