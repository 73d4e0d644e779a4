#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"

#include <algorithm>
#include <cstring>

#include <QFile>
#include <QLabel>
#include <QMetaType>

#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/queryrecordctrl.h"

namespace {
constexpr int kPanelWidth = 200;

// The files a device sends for "nothing found" although it reports success: four files dated 2000-00-00,
// the last three of size 0.
bool IsEmptyAnswer(const Nexa::RecFiles& files)
{
    if (files.nResult != 0 || files.nRecordCount != 4 || files.pFiles == nullptr)
        return false;
    for (int i = 0; i < 4; ++i) {
        const Nexa::TalRecordTime& start = files.pFiles[i].stStartTime;
        if (start.year != 2000 || start.month != 0 || start.day != 0)
            return false;
        if (i > 0 && files.pFiles[i].nFileSizeKb != 0)
            return false;
    }
    return true;
}
} // namespace

PlayBackCtrlDlg::PlayBackCtrlDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlayBackCtrlDlg"));
    setAttribute(Qt::WA_StyledBackground);
    QFile css(QStringLiteral("./Skin/theme1/playback/Playbackmodule.css"));
    if (css.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    m_pPageArea = new QLabel(tr("Record playback is not available yet."), this);
    m_pPageArea->setObjectName(QStringLiteral("PlaceholderText"));
    m_pPageArea->setAlignment(Qt::AlignCenter);
    m_pPageArea->setWordWrap(true);

    m_pQueryRecordCtrl = new QueryRecordCtrl(this);
    m_pQueryRecordCtrl->SetQuerySubscriber(this);
    m_pQueryRecordCtrl->setFixedWidth(kPanelWidth);

    qRegisterMetaType<Nexa::QueryRecFileSet_t*>("Nexa::QueryRecFileSet_t *");
    connect(m_pQueryRecordCtrl, &QueryRecordCtrl::SignalQueryType, this, &PlayBackCtrlDlg::OnChangeQueryType);
    connect(m_pQueryRecordCtrl, &QueryRecordCtrl::SignalQuerySource, this, &PlayBackCtrlDlg::OnChangeSource);
    connect(this, &PlayBackCtrlDlg::SignalQueryOver, m_pQueryRecordCtrl, &QueryRecordCtrl::OnQueryOver);
    // Connected last, so it runs after everything that reads the new answer.
    connect(this, &PlayBackCtrlDlg::SignalQueryOver, this, &PlayBackCtrlDlg::FreeReplacedAnswers,
            Qt::QueuedConnection);
}

PlayBackCtrlDlg::~PlayBackCtrlDlg()
{
    // After the cancel no answer arrives any more.
    m_pQueryRecordCtrl->m_pQueryDeviceRecord->CancelQuery();
    wkl::DAutoLock lock(m_mutex);
    delete m_pRecordFiles;
    m_pRecordFiles = nullptr;
    for (Nexa::QueryRecFileSet* replaced : m_replaced)
        delete replaced;
    m_replaced.clear();
}

bool PlayBackCtrlDlg::IsDownloading() const
{
    return false;
}

int PlayBackCtrlDlg::QueryChannelRecords(const std::string& channelId)
{
    if (m_pQueryRecordCtrl == nullptr)
        return -1;
    return m_pQueryRecordCtrl->QueryChannelToday(channelId);
}

int PlayBackCtrlDlg::QueryViewRecords(int iGroupId, int iViewId)
{
    if (m_pQueryRecordCtrl == nullptr)
        return -1;
    return m_pQueryRecordCtrl->QueryView(iGroupId, iViewId);
}

Nexa::QueryRecFileSet* PlayBackCtrlDlg::CopyAnswer(const Nexa::QueryRecFileSet& set)
{
    auto* copy = new Nexa::QueryRecFileSet;
    copy->nChannelCount = set.nChannelCount;
    copy->tBegin = set.tBegin;
    copy->tEnd = set.tEnd;
    const int count = set.pRecFiles != nullptr ? std::max(0, set.nChannelCount) : 0;
    copy->nChannelCount = count;
    copy->pRecFiles = count > 0 ? new Nexa::RecFiles[size_t(count)] : nullptr;
    for (int i = 0; i < count; ++i) {
        const Nexa::RecFiles& from = set.pRecFiles[i];
        Nexa::RecFiles& to = copy->pRecFiles[i];
        to.nResult = from.nResult;
        to.nValue = from.nValue;
        std::memcpy(to.szCameraId, from.szCameraId, strnlen(from.szCameraId, sizeof from.szCameraId - 1));
        if (from.nRecordCount > 0 && from.pFiles != nullptr) {
            to.nRecordCount = from.nRecordCount;
            to.pFiles = new Nexa::TalRecordFile[size_t(from.nRecordCount)];
            std::memcpy(static_cast<void*>(to.pFiles), from.pFiles,
                        sizeof(Nexa::TalRecordFile) * size_t(from.nRecordCount));
        }
        if (IsEmptyAnswer(to))
            to.nResult = EmptyAnswer;
    }
    return copy;
}

int PlayBackCtrlDlg::OnQueryRecordResult(Nexa::QueryRecFileSet* set, int /*code*/, int timeOut)
{
    Nexa::QueryRecFileSet* copy = set != nullptr ? CopyAnswer(*set) : nullptr;
    int source = 0;
    int type = 0;
    {
        wkl::DAutoLock lock(m_mutex);
        if (m_pRecordFiles != nullptr)
            m_replaced.push_back(m_pRecordFiles);
        m_pRecordFiles = copy;
        source = m_iSource;
        type = m_iQueryType;
    }
    if (source == 0 && type == 0)
        emit SignalQueryRecordNotify();
    else if (source == 0 && type == 1)
        emit SignalQueryPictureNotify(copy, timeOut != 0);
    emit SignalQueryOver();
    return 0;
}

Nexa::QueryRecFileSet* PlayBackCtrlDlg::GetQueryResult()
{
    wkl::DAutoLock lock(m_mutex);
    return m_pRecordFiles;
}

void PlayBackCtrlDlg::FreeReplacedAnswers()
{
    std::vector<Nexa::QueryRecFileSet*> replaced;
    {
        wkl::DAutoLock lock(m_mutex);
        replaced.swap(m_replaced);
    }
    for (Nexa::QueryRecFileSet* set : replaced)
        delete set;
}

void PlayBackCtrlDlg::OnChangeQueryType(int iType)
{
    {
        wkl::DAutoLock lock(m_mutex);
        m_iQueryType = iType;
    }
    SwitchPage();
}

void PlayBackCtrlDlg::OnChangeSource(int iSource)
{
    {
        wkl::DAutoLock lock(m_mutex);
        m_iSource = iSource;
    }
    SwitchPage();
}

void PlayBackCtrlDlg::OnDropEvent()
{
    m_pQueryRecordCtrl->QuerySelectedChannel();
}

void PlayBackCtrlDlg::OnCheckDeviceTree(bool bChecked)
{
    m_pQueryRecordCtrl->CheckAllChannels(bChecked);
}

void PlayBackCtrlDlg::SwitchPage()
{
    // The four result pages are not there yet: the page area stands for every pair of source and type.
    if ((m_iSource == 0 || m_iSource == 1) && (m_iQueryType == 0 || m_iQueryType == 1))
        m_pPageArea->show();
}

void PlayBackCtrlDlg::PlaceChildren()
{
    m_pQueryRecordCtrl->setGeometry(0, 0, kPanelWidth, height());
    m_pPageArea->setGeometry(kPanelWidth, 0, width() - kPanelWidth, height());
}

void PlayBackCtrlDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SwitchPage();
    PlaceChildren();
}

void PlayBackCtrlDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SwitchPage();
    PlaceChildren();
}
