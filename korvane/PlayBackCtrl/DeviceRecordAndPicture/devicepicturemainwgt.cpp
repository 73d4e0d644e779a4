#include "PlayBackCtrl/DeviceRecordAndPicture/devicepicturemainwgt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "Emap/emapscene.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/pictureexportdialogs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/picturequeryresultwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/pictureshowview.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/picturetoolbar.h"
#include "PlayBackCtrl/LocalRecordAndPicture/formattimecompact.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/userright.h"
#include "lxgui/lxmessagebox.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
const char kCacheFolder[] = "./TempPictures/";
const char kFailedPicture[] = "./Skin/theme1/playback/download_picture_failed.png";
const int kTickMs = 100;
const int kPanelWidth = 200;
const int kButtonWidth = 14;
const int kButtonHeight = 94;
const int kMaxExportPictures = 2000;
const quint32 kRightExport = 128;

// Copies text into a fixed NUL-terminated field, cut at a character boundary so that no half character is
// left at the end.
template <size_t N>
void CopyText(char (&field)[N], const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() >= int(N)) {
        int cut = int(N) - 1;
        while (cut > 0 && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

template <size_t N>
QString FieldText(const char (&field)[N])
{
    return QString::fromUtf8(field, int(strnlen(field, N)));
}

// The number of the screen that holds the widget's window; 0 (the first) when it is not shown yet.
int ScreenNumberOf(QWidget* widget)
{
    return std::max(0, int(QGuiApplication::screens().indexOf(widget->window()->screen())));
}

// The device time as seconds since 1970, read in the workstation's local time with its own daylight-saving
// rule; 0 for a time that is no calendar time.
qint64 LocalSecs(const Nexa::TalRecordTime& time)
{
    const QDateTime local(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second),
                          Qt::LocalTime);
    return local.isValid() ? local.toSecsSinceEpoch() : 0;
}
} // namespace

DevicePictureMainWgt::DevicePictureMainWgt(QWidget* parent)
    : QFrame(parent)
    , m_exportDialogs(PictureExportDialogs::ForPage(this))
{
    SetupUi();

    m_fileListButton = new QPushButton(this);
    m_fileListButton->setObjectName(QStringLiteral("showPictureFileList"));
    m_fileListButton->setFixedSize(kButtonWidth, kButtonHeight);
    m_fileListButton->setCheckable(true);
    m_fileListButton->setChecked(false);
    m_fileListButton->setGeometry(width() - 13, (height() - kButtonHeight) / 2, kButtonWidth, kButtonHeight);

    m_resultPanel = new PictureQueryResultWgt(this);
    SetPictureFileListPosition();

    m_scene = new EMapScene(this);
    m_scene->SetBackground(QPixmap());
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    ui.pictureShowView->setScene(m_scene);

    m_timerId = startTimer(kTickMs, Qt::CoarseTimer);

    PictureToolBar* toolBar = ui.pictureOperatorToolBar;
    connect(toolBar, &PictureToolBar::SignalPreviousPicture, this, &DevicePictureMainWgt::OnShowPreviousPicture);
    connect(toolBar, &PictureToolBar::SignalNextPicture, this, &DevicePictureMainWgt::OnShowNextPicture);
    connect(toolBar, &PictureToolBar::SignalFullScreen, this, &DevicePictureMainWgt::OnFullScreen);
    connect(toolBar->ui.btnOpenDownLoadDlg, &QToolButton::clicked, this,
            &DevicePictureMainWgt::OnOpenPictureDownloadDlg);
    connect(m_fileListButton, &QPushButton::clicked, this, &DevicePictureMainWgt::OnShowOrHideFileListView);
    connect(m_resultPanel, &PictureQueryResultWgt::SignalDownLoadPicture, this,
            qOverload<int>(&DevicePictureMainWgt::OnDownloadPicture));
    connect(m_resultPanel, &PictureQueryResultWgt::SignalVisibleItemChange, this,
            &DevicePictureMainWgt::OnVisibleItemChange);
    connect(m_resultPanel, &PictureQueryResultWgt::SignalSaveDevicePictures, this,
            &DevicePictureMainWgt::OnSavePictures);
    // Both are emitted on the query component's thread and arrive queued.
    connect(this, &DevicePictureMainWgt::SignalShowPicture, this, &DevicePictureMainWgt::OnShowPicture);
    connect(this, &DevicePictureMainWgt::SignalDownloadPictureFailed, this,
            &DevicePictureMainWgt::OnDownloadPictureFailed);
    connect(this, &DevicePictureMainWgt::SignalSelectAllPictureItems, m_resultPanel,
            &PictureQueryResultWgt::SignalSelectAllPictureItems);

    QTimer::singleShot(0, this, &DevicePictureMainWgt::AutoFit);
}

DevicePictureMainWgt::~DevicePictureMainWgt()
{
    // Nothing of this page may be reported to once it is gone: drop the fetches still queued for it.
    if (Nexa::CQueryComponent* query = TalClientApp().m_pQueryComponent)
        query->StopDownloadPictures();
    disconnect(this, nullptr, this, nullptr);
}

void DevicePictureMainWgt::SetupUi()
{
    setObjectName(QStringLiteral("DevicePictureMainWgt"));
    resize(556, 386);
    setWindowFilePath(QString());
    ui.verticalLayout = new QVBoxLayout(this);
    ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui.verticalLayout->setSpacing(6);
    ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui.pictureShowView = new PictureShowView(this);
    ui.pictureShowView->setObjectName(QStringLiteral("pictureShowView"));
    ui.pictureShowView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui.pictureShowView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui.pictureOperatorToolBar = new PictureToolBar(this);
    ui.pictureOperatorToolBar->setObjectName(QStringLiteral("pictureOperatorToolBar"));
    ui.verticalLayout->addWidget(ui.pictureShowView);
    ui.verticalLayout->addWidget(ui.pictureOperatorToolBar);
}

void DevicePictureMainWgt::SetDownloadSetting(QDownloadSetting* dialog)
{
    m_exportDialogs->SetDownloadSetting(dialog);
}

void DevicePictureMainWgt::SetExportDialogs(std::unique_ptr<PictureExportDialogs> dialogs)
{
    if (dialogs)
        m_exportDialogs = std::move(dialogs);
}

int DevicePictureMainWgt::OnDownloadPicture(int pictureNo, int success)
{
    if (success)
        emit SignalShowPicture(pictureNo);
    else
        emit SignalDownloadPictureFailed(pictureNo);
    return 0;
}

void DevicePictureMainWgt::Notify(const QString& title, const QString& text)
{
    TalClientApp().AddNotification(title, text, 1);
}

QString DevicePictureMainWgt::PictureFileName(const QString& deviceName, const QString& channelName,
                                              const Nexa::TalRecordTime& time, int duplicate)
{
    QString name = duplicate > 0 ? QStringLiteral("%1_%2_%3_%4_%5.jpg")
                                       .arg(deviceName, channelName, QStringLiteral("main"), FormatTimeCompact(time),
                                            QString::number(duplicate))
                                 : QStringLiteral("%1_%2_%3_%4.jpg")
                                       .arg(deviceName, channelName, QStringLiteral("main"), FormatTimeCompact(time));
    static const QRegularExpression kNotInFileNames(QStringLiteral("[\\\\/:*?\"<>|]"));
    name.replace(kNotInFileNames, QStringLiteral("_"));
    return name;
}

void DevicePictureMainWgt::OnQueryPictureNotify(Nexa::QueryRecFileSet_t* pRecordFiles, bool bQueryTimeOut)
{
    if (!pRecordFiles)
        return;
    const QString timeOutText = tr("Query time out, please check less channel or make time range short!");
    if (pRecordFiles->nChannelCount <= 0 || !pRecordFiles->pRecFiles) {
        Notify(QObject::tr("Prompt"), bQueryTimeOut ? timeOutText : tr("There is no picture!"));
        return;
    }
    if (pRecordFiles->pRecFiles[0].nResult == 2) {
        Notify(QObject::tr("Prompt"), QObject::tr("Unauthorized!"));
        return;
    }

    m_lastResult = pRecordFiles;
    m_pictures.clear();
    m_downloads.clear();
    const int limit = QSystem::GetInstance()->m_SystemConfig.QueryPictureShowNum;

    int number = 0;
    bool limitTold = false;
    qint64 previousTime = 0;
    for (int c = 0; c < pRecordFiles->nChannelCount; ++c) {
        const Nexa::RecFiles& channel = pRecordFiles->pRecFiles[c];
        const std::string channelId(channel.szCameraId, strnlen(channel.szCameraId, sizeof channel.szCameraId));
        int duplicate = 0;
        for (int f = 0; channel.pFiles && f < channel.nRecordCount; ++f) {
            if (number >= limit) {
                if (!limitTold) {
                    Notify(QObject::tr("Prompt"),
                           tr("The number of the picture over 2000, please check less channel or make time range "
                              "short!"));
                    limitTold = true;
                }
                break;
            }
            const Nexa::TalRecordFile& file = channel.pFiles[f];
            std::string deviceName;
            std::string channelName;
            if (GetDeviceChannelNames(channelId, deviceName, channelName) != 0) {
                WKL_INFO("get device name and channel name failed!");
                deviceName.clear();
                channelName.clear();
            }
            qint64 deviceId = -1;
            int channelNo = -1;
            if (ParseChannelIdString(channelId.c_str(), &deviceId, &channelNo) != 0)
                WKL_INFO("get device id and channel id failed!");

            const qint64 time = LocalSecs(file.stStartTime);
            if (number > 0 && previousTime == time)
                ++duplicate;
            else
                duplicate = 0;
            previousTime = time;

            OrbSdk::tagTal_NET_RECORDFILE_INFO_EX download;
            download.stuRecord = file;
            download.stuRecord.nChannel = file.nChannel & 0xFFFF;
            CopyText(download.szCameraId, QString::fromStdString(channelId));
            // The picture record and the download record name the same cache file: a name too long for the
            // download record is cut once, for both.
            CopyText(download.szCacheFileName, PictureFileName(QString::fromStdString(deviceName),
                                                               QString::fromStdString(channelName),
                                                               file.stStartTime, duplicate));

            Nexa::PictureRecord picture;
            picture.nFormat = 1;
            picture.nPictureId = number;
            picture.nSize = int32_t(std::min<qint64>(qint64(file.nFileSizeKb) * 1024, INT32_MAX));
            picture.nCaptureTime = time;
            picture.nFlag = 1;
            CopyText(picture.szFolder, QLatin1String(kCacheFolder));
            CopyText(picture.szFileName, FieldText(download.szCacheFileName));
            CopyText(picture.szDeviceId, QString::number(deviceId));
            CopyText(picture.szChannelId, QString::fromStdString(channelId));
            CopyText(picture.szDeviceName, QString::fromStdString(deviceName));
            CopyText(picture.szChannelName, QString::fromStdString(channelName));

            m_pictures[number] = picture;
            m_downloads[number] = download;
            ++number;
        }
    }

    m_resultPanel->SetPictureList(m_pictures);
    if (!m_pictures.empty()) {
        if (bQueryTimeOut) {
            Notify(QObject::tr("Prompt"), timeOutText);
        } else {
            m_currentPicture = -1;
            Notify(QObject::tr("Prompt"), tr("Query pictures success!"));
        }
    } else {
        Notify(QObject::tr("Prompt"), bQueryTimeOut ? timeOutText : tr("There is no picture!"));
    }
}

void DevicePictureMainWgt::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId) {
        QFrame::timerEvent(event);
        return;
    }
    Tick();
}

void DevicePictureMainWgt::Tick()
{
    if (!m_pictures.empty()) {
        m_fileListButton->setEnabled(true);
    } else {
        if (m_fileListShown)
            OnShowOrHideFileListView();
        m_fileListButton->setEnabled(false);
    }

    if (m_currentPicture < 0) {
        m_currentPicture = 0;
        if (!m_shown.empty())
            OnDownloadPicture(m_shown.front());
        Tick();
        return;
    }

    PictureToolBar* toolBar = ui.pictureOperatorToolBar;
    const int at = ShownIndexOf(m_currentPicture);
    const int last = int(m_shown.size()) - 1;
    if (at < 0) {
        ClearViewer();
        toolBar->SetPreviousDisabled(true);
        toolBar->SetNextDisabled(true);
        return;
    }
    toolBar->SetPreviousDisabled(at == 0);
    toolBar->SetNextDisabled(at == last);
}

int DevicePictureMainWgt::ShownIndexOf(int pictureNo) const
{
    const auto found = std::find(m_shown.begin(), m_shown.end(), pictureNo);
    return found == m_shown.end() ? -1 : int(found - m_shown.begin());
}

void DevicePictureMainWgt::ClearViewer()
{
    // Every tick may ask; the scene is only touched when it still shows something.
    if (!m_scene->Background().isNull() || !m_scene->sceneRect().isEmpty())
        m_scene->SetBackground(QPixmap());
}

void DevicePictureMainWgt::OnDownloadPicture(int iPictureID)
{
    m_currentPicture = iPictureID;
    const auto found = m_downloads.find(iPictureID);
    if (found == m_downloads.end())
        return;
    const QString path = QLatin1String(kCacheFolder) + FieldText(found->second.szCacheFileName);
    if (ShowFile(path)) {
        m_resultPanel->SelectPicture(iPictureID);
        return;
    }
    Nexa::CQueryComponent* query = TalClientApp().m_pQueryComponent;
    if (!query)
        return;
    std::list<std::pair<int, OrbSdk::tagTal_NET_RECORDFILE_INFO_EX>> pictures;
    pictures.emplace_back(iPictureID, found->second);
    query->DownloadPicture(this, pictures);
}

bool DevicePictureMainWgt::ShowFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    const QImage image(path);
    if (image.isNull())
        return false;
    m_scene->SetBackground(QPixmap());
    m_scene->update();
    m_scene->SetBackground(QPixmap::fromImage(image));
    ui.pictureShowView->centerOn(m_scene->sceneRect().center());
    AutoFit();
    return true;
}

void DevicePictureMainWgt::OnShowPicture(int iPictureID)
{
    // A picture whose fetch ends after the operator moved on stays in the cache for later but does not
    // replace the current one.
    if (iPictureID != m_currentPicture)
        return;
    const auto found = m_downloads.find(iPictureID);
    if (found == m_downloads.end())
        return;
    if (ShowFile(QLatin1String(kCacheFolder) + FieldText(found->second.szCacheFileName)))
        m_resultPanel->SelectPicture(iPictureID);
}

void DevicePictureMainWgt::OnDownloadPictureFailed(int iPictureNo)
{
    if (iPictureNo != m_currentPicture)
        return;
    const auto found = m_downloads.find(iPictureNo);
    if (found == m_downloads.end())
        return;
    Notify(QObject::tr("Prompt"), tr("Failed to download %1").arg(FieldText(found->second.szCacheFileName)));
    m_scene->SetBackground(QPixmap());
    m_scene->update();
    m_scene->SetBackground(QPixmap(QLatin1String(kFailedPicture)));
    ui.pictureShowView->centerOn(m_scene->sceneRect().center());
    ui.pictureShowView->setTransform(QTransform::fromScale(1, 1));
}

void DevicePictureMainWgt::OnShowNextPicture()
{
    PictureToolBar* toolBar = ui.pictureOperatorToolBar;
    const int at = ShownIndexOf(m_currentPicture);
    const int last = int(m_shown.size()) - 1;
    if (at < 0 || at == last) {
        toolBar->SetNextDisabled(true);
        return;
    }
    const int next = m_shown[size_t(at + 1)];
    OnDownloadPicture(next);
    toolBar->SetNextDisabled(at + 1 == last);
}

void DevicePictureMainWgt::OnShowPreviousPicture()
{
    PictureToolBar* toolBar = ui.pictureOperatorToolBar;
    const int at = ShownIndexOf(m_currentPicture);
    if (at <= 0) {
        toolBar->SetPreviousDisabled(true);
        return;
    }
    const int previous = m_shown[size_t(at - 1)];
    OnDownloadPicture(previous);
    toolBar->SetPreviousDisabled(at - 1 == 0);
}

void DevicePictureMainWgt::AutoFit()
{
    const double scale = PictureShowView::FittedScale(ui.pictureShowView->viewport()->size(), m_scene->sceneRect());
    if (scale <= 0)
        return;
    ui.pictureShowView->setTransform(QTransform::fromScale(scale, scale));
}

void DevicePictureMainWgt::OnFullScreen()
{
    ui.pictureShowView->setWindowFlags(Qt::Dialog);
    ui.pictureShowView->showFullScreen();
}

void DevicePictureMainWgt::OnVisibleItemChange(std::vector<int> vecItem)
{
    m_shown = std::move(vecItem);
}

void DevicePictureMainWgt::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    SetPictureFileListPosition();
}

void DevicePictureMainWgt::SetPictureFileListPosition()
{
    const int pageWidth = width();
    const int pageHeight = height();
    const int buttonY = (pageHeight - kButtonHeight) / 2;
    if (m_fileListShown) {
        const int panelHeight = pageHeight - ui.pictureOperatorToolBar->height();
        m_resultPanel->setGeometry(pageWidth - kPanelWidth, 0, kPanelWidth, panelHeight);
        m_resultPanel->show();
        m_resultPanel->raise();
        m_fileListButton->move(pageWidth - 213, buttonY);
    } else {
        m_resultPanel->hide();
        m_fileListButton->move(pageWidth - 13, buttonY);
    }
    m_fileListButton->raise();
}

void DevicePictureMainWgt::OnShowOrHideFileListView()
{
    m_fileListShown = !m_fileListShown;
    m_fileListButton->setChecked(m_fileListShown);
    m_fileListButton->style()->unpolish(m_fileListButton);
    m_fileListButton->style()->polish(m_fileListButton);
    m_fileListButton->update();
    SetPictureFileListPosition();
}

void DevicePictureMainWgt::OnOpenPictureDownloadDlg()
{
    m_exportDialogs->ShowExportDialog();
}

void DevicePictureMainWgt::OnSavePictures()
{
    m_exportDialogs->CreateExportDialog();
    if (!m_exportDialogs->HasDownloadSetting())
        return;

    m_checked.clear();
    m_resultPanel->GetCheckedPictures(m_checked);
    std::map<int, Nexa::PictureRecord> selection;
    for (int number : m_checked) {
        const auto found = m_pictures.find(number);
        if (found != m_pictures.end())
            selection[number] = found->second;
    }
    if (selection.empty()) {
        LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), tr("Please select one file!"));
        return;
    }
    if (selection.size() > size_t(kMaxExportPictures)) {
        LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"),
                                             tr("You can download 2000 pictures once at most!"));
        return;
    }

    m_exportDialogs->SetPictureMode(true);
    if (m_exportDialogs->ExecDownloadSetting(ScreenNumberOf(this)) != 1) {
        m_exportDialogs->SetPictureMode(false);
        return;
    }
    QString folder;
    int format = 0;
    bool withPlayer = false;
    int freeSpaceMB = 0;
    m_exportDialogs->GetSetting(folder, format, withPlayer, freeSpaceMB);

    QStringList refused;
    for (auto it = selection.begin(); it != selection.end();) {
        if (!CheckChannelRight(it->second.szChannelId, kRightExport)) {
            refused << FieldText(it->second.szChannelName);
            it = selection.erase(it);
        } else {
            ++it;
        }
    }
    if (!refused.isEmpty()) {
        Notify(QObject::tr("Tips"), tr("Channel") + refused.front() +
                                        (refused.size() > 1 ? tr(" and so on have no export right!")
                                                            : tr(" has no export right!")));
    }
    if (selection.empty()) {
        m_exportDialogs->SetPictureMode(false);
        return;
    }

    qint64 totalBytes = 0;
    for (const auto& entry : selection)
        totalBytes += entry.second.nSize;
    if (qint64(freeSpaceMB) < totalBytes / 1048576)
        Notify(tr("Warning"), tr("The size of downloading pictures is greater than the remained disk space!"));

    std::list<std::pair<int, OrbSdk::tagTal_NET_RECORDFILE_INFO_EX>> missing;
    for (const auto& entry : selection) {
        const Nexa::PictureRecord& picture = entry.second;
        if (QFileInfo::exists(FieldText(picture.szFolder) + QLatin1Char('/') + FieldText(picture.szFileName)))
            continue;
        const auto download = m_downloads.find(entry.first);
        if (download == m_downloads.end())
            continue;
        if (!QFileInfo::exists(QLatin1String(kCacheFolder) + FieldText(download->second.szCacheFileName)))
            missing.emplace_back(entry.first, download->second);
    }
    if (Nexa::CQueryComponent* query = TalClientApp().m_pQueryComponent)
        query->DownloadPicture(nullptr, missing);

    m_exportDialogs->AddExportPictures(folder, selection);
    emit SignalSelectAllPictureItems(false);
    m_exportDialogs->SetPictureMode(false);
}
