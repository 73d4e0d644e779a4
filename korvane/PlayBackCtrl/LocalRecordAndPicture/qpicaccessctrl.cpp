/*
 * Runs single and continuous picture captures and saves a single one as a file plus a database
 * record. A capture first stores its source, because the answer arrives later without it: either
 * as encoded bytes from the picture component or as a frame from the render component, which goes
 * through one temporary JPEG. The callbacks hand over by signal to slots of the controller. Both
 * routes meet in FillCaptureDialog, which shows the picture unless a quick snap is counted and
 * then saves at once, without waiting for a click. The file must be written before its record,
 * which takes the file name from it.
 */
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"

#include <algorithm>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QBitmap>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QTextCursor>

#include "PlayBackCtrl/LocalRecordAndPicture/capturefailure.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picaccessforrecord.h"
#include "PlayBackCtrl/LocalRecordAndPicture/snapfilename.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qskincombox.h"
#include "View/Common/qtexteditex.h"
#include "View/Common/vudevefunc.h"
#include "nexa/ardentclientinit.h"
#include "qtalclientapp.h"

namespace {

const int kMaxCapturePathLength = 250;
// What the picture component answers, and a render snapshot gives, when the disk refuses the picture file.
const int kDiskRefused = -3;
// The capture folder cannot be made, or a file stands in its place.
const int kFolderCannotBeMade = -2;
const int kFolderIsAFile = -4;
const int kMaxRemarkLength = 60;

// Every state but NotAFolder becomes -2, Usable included, so callers test for Usable first.
// OnbtnClickedSave turns the two codes back into a state for its message.
int FolderResult(CaptureFailure::Folder folder)
{
    return folder == CaptureFailure::Folder::NotAFolder ? kFolderIsAFile : kFolderCannotBeMade;
}

// Any format other than 1 or 2 counts as BMP, the same fallback CapturePicForRecord applies.
QString ExtensionOf(int format)
{
    return format == 1 ? QStringLiteral(".jpg") : format == 2 ? QStringLiteral(".tiff") : QStringLiteral(".bmp");
}

// A text field of a picture record: whole when it fits, else cut to the field less its terminator.
void PutText(char* field, size_t size, const QByteArray& text)
{
    // Zeroing the whole field first supplies the terminator and leaves no stray bytes behind the
    // text. With an 8-byte field and a 10-byte text, 7 bytes are copied and the eighth stays zero.
    // The size must be at least 1, since size - 1 would wrap round at 0.
    std::memset(field, 0, size);
    std::memcpy(field, text.constData(), std::min(size_t(text.size()), size - 1));
}

Nexa::PictureFileInfo_t InitPictureFileInfo(int format)
{
    Nexa::PictureFileInfo_t info;
    info.nFormat = format;
    info.nPictureId = 0;
    info.nSize = 0;
    info.nCaptureTime = 0;
    info.nFlag = 1;
    return info;
}

void Notify(const QString& title, const QString& text, int kind)
{
    TalClientApp().AddNotification(title, text, kind);
}

} // namespace

QPicAccessCtrl::QPicAccessCtrl(QWidget* parent)
    : QDlgSkin(parent), m_lastRenderSave(QDateTime::currentDateTime())
{
    // The form comes first: the event filter below is installed on the remark editor that
    // BuildForm creates.
    BuildForm();
    // Queued delivery needs these argument types registered; without that, Qt drops a signal
    // emitted from a thread other than the controller's.
    qRegisterMetaType<std::vector<Nexa::PicCaptureInfo_t>>("std::vector<Nexa::PicCaptureInfo_t>");
    qRegisterMetaType<char*>("char*");
    connect(this, &QPicAccessCtrl::sgnCaptureResult, this, &QPicAccessCtrl::DealCaptureResult);
    connect(this, &QPicAccessCtrl::sgnMultiCaptureResult, this, &QPicAccessCtrl::DealMultiCaptureResult);
    connect(this, &QPicAccessCtrl::sgnVisibleDec, this, &QPicAccessCtrl::OnSnapPicture);
    m_editCaptureRemark->installEventFilter(this);
    m_render = TalClientApp().m_pRenderComponent;
    if (m_render != nullptr)
        m_render->RegisterNotify(&QPicAccessCtrl::OnRenderNotify, this);
    // A null render component is passed on as well: recording pictures are then refused, while
    // captures through the picture component can still run.
    m_picForRecord = new PicAccessForRecord(m_render, this);
    hide();
}

QPicAccessCtrl::~QPicAccessCtrl()
{
    // The render component outlives the controller; its callback must not reach a destroyed one.
    if (m_render != nullptr)
        m_render->UnregisterNotify(&QPicAccessCtrl::OnRenderNotify, this);
    m_render = nullptr;
    m_picAccess = nullptr;
    m_clientInit = nullptr;
    wkl::DAutoLock lock(m_listenerLock);
    m_listeners.clear();
}

void QPicAccessCtrl::BuildForm()
{
    setObjectName(QStringLiteral("QPicAccessCtrl"));
    SetTitle(tr("Capture Picture"));
    SetDragMoveWidget(this, true);
    SetSkin("png", QStringLiteral("./Skin/theme1/vudeve/background.png"), QStringLiteral("743,500"), QString());
    setFixedSize(743, 500);

    auto label = [this](const char* name, const QRect& geometry, const QString& text) {
        auto* widget = new QLabel(text, this);
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(geometry);
        return widget;
    };
    auto value = [&](const char* name, int y) {
        QLabel* widget = label(name, QRect(605, y, 130, 16), QString());
        widget->setFixedWidth(130);
        return widget;
    };
    m_lblBk = label("m_lblBk", QRect(20, 40, 470, 403), QString());
    m_lblBk->setFixedSize(470, 403);
    m_lblBk->setStyleSheet(QStringLiteral("background-color:rgb(92,101,118)"));
    // This geometry is only a start: FillCaptureDialog resizes the label and centres it inside
    // m_lblBk for each picture it shows.
    m_stcPicDisplay = label("m_stcPicDisplay", QRect(110, 190, 251, 91), QString());
    m_stcPicDisplay->setAlignment(Qt::AlignCenter);
    m_stcPicDisplay->setWordWrap(false);
    label("label", QRect(495, 40, 109, 16), tr("Device Name\uff1a"));
    m_editDevName = value("m_editDevName", 40);
    label("label_2", QRect(495, 70, 109, 16), tr("Channel Name\uff1a"));
    m_editChnName = value("m_editChnName", 70);
    label("label_3", QRect(495, 106, 109, 16), tr("Capture Date:"));
    m_editCaptureDate = value("m_editCaptureDate", 106);
    label("label_7", QRect(495, 139, 109, 16), tr("Capture Time:"));
    m_editCaptureTime = value("m_editCaptureTime", 139);
    label("label_4", QRect(495, 172, 109, 16), tr("Size\uff1a"));
    m_editPictureSize = value("m_editPictureSize", 172);
    label("label_6", QRect(495, 205, 109, 16), tr("Reason\uff1a"));
    m_comboReason = new QSkinCombox(this);
    m_comboReason->setObjectName(QStringLiteral("m_comboReason"));
    m_comboReason->setGeometry(605, 205, 130, 21);
    m_comboReason->setFixedHeight(21);
    m_comboReason->setMinimumWidth(125);
    m_comboReason->SetBackgroundPixmap(QPixmap(QStringLiteral("./Skin/theme1/vudeve/cmb_text.png")));
    m_comboReason->SetArrowPixmap(QPixmap(QStringLiteral("./Skin/theme1/vudeve/cmb_dropdown.png")));
    m_comboReason->SetColor(Qt::white);
    // The chosen entry's text, as translated, goes into the picture record; there is no separate
    // code for a reason.
    m_comboReason->addItem(tr("daily maintain"), QVariant());
    m_comboReason->addItem(tr("ararm"), QVariant());
    m_comboReason->addItem(tr("others"), QVariant());
    m_comboReason->setCurrentIndex(0);
    QLabel* operatorLabel = label("label_5", QRect(495, 245, 109, 16), tr("Operator\uff1a"));
    operatorLabel->setMaximumHeight(30);
    m_editOperatorName = value("m_editOperatorName", 245);
    label("label_8", QRect(495, 278, 109, 16), tr("Remark\uff1a"));
    m_editCaptureRemark = new QTextEditEx(this);
    m_editCaptureRemark->setObjectName(QStringLiteral("m_editCaptureRemark"));
    m_editCaptureRemark->setGeometry(495, 309, 235, 134);

    const QString buttonStrip = QStringLiteral("./Skin/theme1/vudeve/button.png");
    m_btnSave = new PixmapButtonEx(buttonStrip, tr("Save"), this);
    m_btnSave->setObjectName(QStringLiteral("m_btnSave"));
    m_btnSave->setGeometry(535, 459, 84, 24);
    m_btnSave->setFixedHeight(24);
    m_btnSave->setMinimumWidth(72);
    m_btnCancel = new PixmapButtonEx(buttonStrip, tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("m_btnCancel"));
    m_btnCancel->setGeometry(630, 459, 84, 24);
    m_btnCancel->setFixedHeight(24);
    m_btnCancel->setMinimumWidth(72);
    m_btnClose = new PixmapButtonEx(this);
    m_btnClose->SetPixmapStrip(QStringLiteral("./Skin/theme1/vudeve/close.png"), 5);
    // Placed from the right edge, so the fixed size has to be set before: 743 - 25 puts the button
    // at x 718.
    m_btnClose->setGeometry(width() - 25, 7, 15, 15);

    connect(m_btnClose, &QAbstractButton::clicked, this, &QPicAccessCtrl::OnbtnClickedCancle);
    connect(m_btnCancel, &QAbstractButton::clicked, this, &QPicAccessCtrl::OnbtnClickedCancle);
    // The true makes OnbtnClickedSave close the form after a save; the automatic save from
    // FillCaptureDialog passes false.
    connect(m_btnSave, &QAbstractButton::clicked, this, [this] { OnbtnClickedSave(true); });
    connect(m_editCaptureRemark, &QTextEdit::textChanged, this, &QPicAccessCtrl::OnTextChanged);
}

int QPicAccessCtrl::SetClientInitComponent(Nexa::IClientInitComponent* component)
{
    if (component == nullptr)
        return -1;
    m_clientInit = component;
    return 0;
}

// A null component is refused and the one set before stays in use. An accepted one is also passed
// on, so that recording pictures and captures go through the same component.
int QPicAccessCtrl::SetPicAccessComponent(Nexa::IPicAccessComponent* component)
{
    if (component == nullptr)
        return -1;
    m_picAccess = component;
    m_picForRecord->SetPicAccessComponent(component);
    return 0;
}

// Gives the configured folder with forward slashes and no slash at its end, because callers append
// "/" and the file name themselves. "D:\Pics\" becomes "D:/Pics"; a lone "/" is kept, as the loop
// stops at one character.
QString QPicAccessCtrl::CaptureFolder()
{
    QString folder = QSystem::GetInstance()->m_SystemConfig.CapturePath;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString QPicAccessCtrl::FreeFileName(const QString& folder, const QString& base, const QString& extension)
{
    return QString::fromStdString(
        Nexa::FreePictureName(folder.toStdString(), base.toStdString(), extension.toStdString()));
}

// Joins device, channel, stream, time to the second and device id. Any stream flag but 1 is
// written as "sub", and an id that is not a whole number as 0, so flag 2 with id "7a" gives a name
// ending in "_@0" with "sub" before the time.
QString QPicAccessCtrl::BuildCaptureFileName(const QDateTime& time) const
{
    bool numeric = false;
    const qlonglong deviceId = m_deviceIdText.toLongLong(&numeric);
    return QStringLiteral("%1_%2_%3_%4_@%5")
        .arg(QString::fromUtf8(SanitizeFileNameBytes(m_deviceName.toUtf8())),
             QString::fromUtf8(SanitizeFileNameBytes(m_channelName.toUtf8())),
             m_streamFlag == 1 ? QStringLiteral("main") : QStringLiteral("sub"),
             time.toString(QStringLiteral("yyyyMMddHHmmss")))
        .arg(numeric ? deviceId : 0);
}

// There is one such set for the whole controller. Results carry no source of their own, so file
// name, form and record describe whatever was stored last; a further capture call replaces it.
void QPicAccessCtrl::KeepSource(const CaptureSourceInfo_t& source, int streamFlag, bool useGivenTime,
                                const QDateTime& time)
{
    m_text0 = QString::fromUtf8(source.strText0.c_str());
    m_deviceIdText = QString::fromUtf8(source.strDeviceId.c_str());
    m_deviceName = QString::fromUtf8(source.strDeviceName.c_str());
    m_channelId = QString::fromUtf8(source.strChannelId.c_str());
    m_channelName = QString::fromUtf8(source.strChannelName.c_str());
    m_streamFlag = streamFlag;
    m_useGivenTime = useGivenTime;
    m_givenTime = time;
}

int QPicAccessCtrl::CapturePicture(const CaptureSourceInfo_t& source, int port, int format, int streamFlag,
                                   bool useGivenTime, const QDateTime& time, bool renderSnapshot)
{
    // Source and mode are stored before either component is asked, because the answer may already
    // be handled while the request call is still running.
    KeepSource(source, streamFlag, useGivenTime, time);
    m_renderSnapshot = renderSnapshot;
    if (renderSnapshot) {
        if (m_render == nullptr)
            return -1;
        // The snapshot itself comes later as a render notification, which OnRenderNotify passes to
        // OnSnapPicture; the 1 only says that the mode was switched on.
        m_render->SetSnapMode(port, true);
        return 1;
    }
    if (m_picAccess == nullptr)
        return -1;
    return m_picAccess->CapturePicture(this, port, format);
}

// The folder is checked before the source is stored, so a call refused for its folder leaves the
// earlier source untouched. The pictures are then written by the component itself: neither the
// form nor SavePictureFile takes part, and its return value is passed through.
int QPicAccessCtrl::ContinueCapture(const CaptureSourceInfo_t& source, int port, int format, int streamFlag)
{
    const QString folder = CaptureFolder();
    if (const CaptureFailure::Folder state = CaptureFailure::PrepareFolder(folder);
        state != CaptureFailure::Folder::Usable) {
        Notify(tr("Prompt"), CaptureFailure::FolderText(CaptureFailure::Kind::Continuous, state, folder), 1);
        return -1;
    }
    KeepSource(source, streamFlag, false, QDateTime());
    if (m_picAccess == nullptr)
        return -1;
    m_picAccess->SetCaptureDirectory(folder.toUtf8().constData());
    return m_picAccess->StartContinuousCapture(this, port, format, source.strText0.c_str(),
                                               source.strDeviceId.c_str(), source.strChannelId.c_str(),
                                               m_deviceName.toUtf8().constData(), m_channelName.toUtf8().constData(),
                                               streamFlag);
}

// Works apart from the captures above: it neither reads nor changes the stored source. A format
// other than 1 or 2 is turned into 0, BMP, before it is passed on. The -5 stays distinct from the
// -1 to -3 that the recording object itself returns.
int QPicAccessCtrl::CapturePicForRecord(int port, const QString& channelId, int streamType, int format,
                                        const QString& filePath, bool folderPerDevice)
{
    if (m_picForRecord == nullptr)
        return -5;
    const int mapped = format == 1 || format == 2 ? format : 0;
    return m_picForRecord->CapturePicForRecord(port, channelId, streamType, mapped, filePath, folderPerDevice);
}

void QPicAccessCtrl::AddQuickSnapCount(const QString& channelId, int n)
{
    // A channel not yet in the map starts at 0. While its count is above 0, FillCaptureDialog
    // saves without touching the form, and OnSnapPicture takes one off per snapshot.
    m_quickSnapCounts[channelId] += n;
}

// The list does not look for duplicates: a listener added twice is called twice for each result
// and has to be removed twice. The controller does not own its listeners, so one must be removed
// before it is destroyed.
int QPicAccessCtrl::AddMultiCaptureListener(Nexa::IPicAccessListener* listener)
{
    if (listener == nullptr)
        return -1;
    wkl::DAutoLock lock(m_listenerLock);
    m_listeners.append(listener);
    return 0;
}

int QPicAccessCtrl::RemoveMultiCaptureListener(Nexa::IPicAccessListener* listener)
{
    if (listener == nullptr)
        return -1;
    wkl::DAutoLock lock(m_listenerLock);
    m_listeners.removeOne(listener);
    return 0;
}

// --- results of the outside components -------------------------------------------------------------------

int QPicAccessCtrl::OnCaptureResult(int /*requestId*/, const Nexa::PicCaptureResult_t* result)
{
    if (result == nullptr)
        return 0;
    // The bytes are copied because the slot may run after this callback has returned, when the
    // result's buffer need no longer exist. An empty result is sent on too and is dropped in
    // HandleCaptureResult.
    auto* copy = new HeldResult;
    copy->nFirst = result->nRequestId;
    copy->nFormat = result->nFormat;
    if (result->pData != nullptr && result->nSize > 0)
        copy->bytes = QByteArray(result->pData, result->nSize);
    emit sgnCaptureResult(copy);
    return 0;
}

// Takes ownership of the copy made in OnCaptureResult and frees it. The signal carries a bare
// pointer, so exactly one slot may be connected to it; a second would receive a freed object.
void QPicAccessCtrl::DealCaptureResult(void* pCapInfo)
{
    if (pCapInfo == nullptr)
        return;
    auto* result = static_cast<HeldResult*>(pCapInfo);
    HandleCaptureResult(*result);
    delete result;
}

void QPicAccessCtrl::HandleCaptureResult(const HeldResult& result)
{
    // A picture starting with a zero byte counts as none, the same test as HoldsPicture. BMP, JPEG
    // and TIFF data all start with a non-zero byte. Returning here leaves the previously held
    // picture and the form as they were.
    if (result.bytes.isEmpty() || result.bytes.at(0) == 0)
        return;
    m_held = result;
    // The time is fixed once here, so that the form, the file name and the record of this picture
    // agree.
    m_captureTime = m_useGivenTime ? m_givenTime : QDateTime::currentDateTime();
    if (m_clientInit != nullptr) {
        Nexa::LoginUserInfo user;
        if (m_clientInit->GetLoginUser(&user) >= 0)
            m_operator = QString::fromUtf8(user.szUserName);
    }
    FillCaptureDialog();
}

int QPicAccessCtrl::OnMultiCaptureResult(int requestId, int failed, const std::vector<Nexa::PicCaptureInfo_t>& pictures)
{
    // The listeners are not called from here but in DealMultiCaptureResult, which a signal emitted
    // from another thread reaches in the controller's own thread.
    emit sgnMultiCaptureResult(requestId, failed, pictures);
    return 0;
}

void QPicAccessCtrl::DealMultiCaptureResult(int nIndex, int res, std::vector<Nexa::PicCaptureInfo_t> vecCapInfo)
{
    // Held while the listeners run: a listener must not add or remove listeners from inside its call.
    wkl::DAutoLock lock(m_listenerLock);
    for (Nexa::IPicAccessListener* listener : m_listeners)
        listener->OnMultiCaptureResult(nIndex, res, vecCapInfo);
}

int QPicAccessCtrl::OnPictureNotify(int /*requestId*/, int /*kind*/)
{
    return 0;
}

int QPicAccessCtrl::OnRenderNotify(int /*reserved*/, const Nexa::RenderNotifyEvent* event, void* user)
{
    if (event == nullptr || user == nullptr)
        return -1;
    // Other events are ignored and answered with 0; -1 is kept for a null event or user. The user
    // pointer is the controller given at registration, which is how this static function finds its
    // object.
    if (event->nClass == 2 && event->nKind == Nexa::RENDER_NOTIFY_SNAPSHOT) {
        auto* self = static_cast<QPicAccessCtrl*>(user);
        // The frame is passed on as a pointer, not copied. From here on it belongs to
        // OnSnapPicture, which releases it with delete[].
        emit self->sgnVisibleDec(event->nPort, event->pFrame, event->nFrameSize, event->nFrameWidth,
                                 event->nFrameHeight, event->nFrameType);
    }
    return 0;
}

QString QPicAccessCtrl::TempSnapshotPath() const
{
    // One file serves all snapshots in turn: OnSnapPicture has it written, FillCaptureDialog loads
    // it, and SavePictureFile copies it to the capture folder and removes it.
    return GetConfigDirectory() + QStringLiteral("/Capture/temp.jpg");
}

void QPicAccessCtrl::OnSnapPicture(int nPort, char* pBuf, long size, long width, long height, int YUVtype)
{
    // The frame is written where the form picks it up; its folder may not be there yet on a first snapshot.
    QDir().mkpath(GetConfigDirectory() + QStringLiteral("/Capture"));
    if (m_render != nullptr)
        m_render->SnapPicture(nPort, pBuf, int(size), int(width), int(height), YUVtype, 50,
                              TempSnapshotPath().toUtf8().constData(), 1);
    FillCaptureDialog();
    // Counted down only after FillCaptureDialog has looked at the value. With a count of 1 this
    // snapshot is saved without filling the form, the count drops to 0, and the next snapshot
    // fills it again.
    auto count = m_quickSnapCounts.find(m_channelId);
    if (count != m_quickSnapCounts.end() && count.value() > 0)
        --count.value();
    // Released last, since SnapPicture reads the frame above.
    delete[] pBuf;
}

// --- the form and the save sequence ---------------------------------------------------------------------

void QPicAccessCtrl::SetElided(QLabel* label, const QString& text)
{
    QString shown;
    ElideTextMiddle(label->fontMetrics(), label->width(), text, shown);
    label->setText(shown);
    // The tooltip keeps the full text, which the label may show shortened.
    label->setToolTip(text);
}

int QPicAccessCtrl::FillCaptureDialog()
{
    // With a quick snap outstanding, only the display work is skipped; the save at the end runs in
    // both cases.
    if (m_quickSnapCounts.value(m_channelId, 0) <= 0) {
        QPixmap picture;
        QDateTime time;
        QString operatorName;
        if (m_renderSnapshot) {
            // Without the folder there can be no temporary picture, so this returns before the
            // save as well.
            if (!QDir().mkpath(GetConfigDirectory() + QStringLiteral("/Capture/")))
                return -1;
            if (QFile::exists(TempSnapshotPath()))
                picture.load(TempSnapshotPath());
            time = QDateTime::currentDateTime();
            Nexa::LoginUserInfo user;
            if (m_clientInit != nullptr)
                m_clientInit->GetLoginUser(&user);
            operatorName = QString::fromUtf8(user.szUserName);
        } else {
            picture.loadFromData(m_held.bytes);
            time = m_captureTime;
            operatorName = m_operator;
        }
        m_editCaptureDate->setText(time.toString(QStringLiteral("yyyy-MM-dd")));
        m_editCaptureTime->setText(time.toString(QStringLiteral("hh:mm:ss")));
        SetElided(m_editOperatorName, operatorName);
        if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
            m_editPictureSize->setText(QStringLiteral("%1 * %2").arg(picture.width()).arg(picture.height()));
            const QRect area = m_lblBk->geometry();
            // Fits the picture into the 470 x 403 area by width first, then by height if it is
            // still too tall. 1920 x 1080 becomes 470 x 264. 1080 x 1920 would be 470 x 835, so it
            // becomes 226 x 403 and is moved 122 pixels to the right to be centred.
            int w = area.width();
            int h = picture.height() * area.width() / picture.width();
            if (area.height() < h) {
                h = area.height();
                w = picture.width() * area.height() / picture.height();
            }
            m_stcPicDisplay->resize(w, h);
            m_stcPicDisplay->move(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2);
            m_stcPicDisplay->setPixmap(picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            m_stcPicDisplay->show();
        } else {
            m_stcPicDisplay->hide();
        }
        SetElided(m_editChnName, m_channelName);
        SetElided(m_editDevName, m_deviceName);
    }
    // The save follows directly, with the reason and remark as they stand in the form. False keeps
    // the form from being closed.
    OnbtnClickedSave(false);
    return 0;
}

bool QPicAccessCtrl::HoldsPicture() const
{
    return !m_held.bytes.isEmpty() && m_held.bytes.at(0) != 0;
}

// Writes the picture into the capture folder and leaves its path in m_fullPath, which the record
// and the messages use afterwards. A snapshot is copied from the temporary file and answers 1; a
// held picture is written by the picture component, whose answer is returned. Negative values are
// failures, some with a message of their own in OnbtnClickedSave.
int QPicAccessCtrl::SavePictureFile()
{
    if (m_picAccess == nullptr)
        return -1;
    const QString folder = CaptureFolder();
    if (m_renderSnapshot) {
        m_lastRenderSave = QDateTime::currentDateTime();
        if (const CaptureFailure::Folder state = CaptureFailure::PrepareFolder(folder);
            state != CaptureFailure::Folder::Usable)
            return FolderResult(state);
        m_fullPath = folder + QLatin1Char('/') + FreeFileName(folder, BuildCaptureFileName(m_lastRenderSave),
                                                              QStringLiteral(".jpg"));
        // Separates two failures: no temporary file means that no picture was taken, -1, while a
        // file that could not be copied is reported as refused by the disk, -3.
        const bool taken = QFileInfo::exists(TempSnapshotPath());
        const bool copied = taken && QFile::copy(TempSnapshotPath(), m_fullPath);
        // Removed whether or not the copy worked, so a later save cannot take this frame for its
        // own.
        QFile::remove(TempSnapshotPath());
        if (copied)
            return 1;
        // A copy that stopped half-way must not be taken for a picture.
        QFile::remove(m_fullPath);
        return taken ? kDiskRefused : -1;
    }
    if (!HoldsPicture())
        return -1;
    if (const CaptureFailure::Folder state = CaptureFailure::PrepareFolder(folder);
        state != CaptureFailure::Folder::Usable)
        return FolderResult(state);
    const QString file = FreeFileName(folder, BuildCaptureFileName(m_captureTime), ExtensionOf(m_held.nFormat));
    // SavePicture gets the name without extension and the format beside it, while m_fullPath needs
    // the whole name. Both calls use the same format, so the length cut off matches: 5 characters
    // for ".tiff", 4 for the others.
    const QString name = file.left(file.size() - ExtensionOf(m_held.nFormat).size());
    m_fullPath = folder + QLatin1Char('/') + file;
    // The limit covers folder, slash and name, without the extension. A 200-character folder and a
    // 50-character name make 251 and are refused; one character less passes.
    if ((folder + QLatin1Char('/') + name).size() > kMaxCapturePathLength) {
        Notify(tr("Information"), tr("Capture failed, the file path is too long! "), 1);
        return -1;
    }
    return m_picAccess->SavePicture(m_held.bytes.constData(), m_held.bytes.size(), m_held.nFormat,
                                    folder.toUtf8().constData(), name.toUtf8().constData(), 0);
}

// Must run after SavePictureFile, since file name and, for a snapshot, file size are taken from
// m_fullPath. Texts longer than their field are cut by PutText.
int QPicAccessCtrl::SavePictureRecord()
{
    if (m_picAccess == nullptr)
        return -1;
    const QString folder = CaptureFolder();
    Nexa::PictureFileInfo_t record = InitPictureFileInfo(1);
    PutText(record.szText0, sizeof(record.szText0), m_text0.toUtf8());
    PutText(record.szDeviceId, sizeof(record.szDeviceId), m_deviceIdText.toUtf8());
    PutText(record.szChannelId, sizeof(record.szChannelId), m_channelId.toUtf8());
    PutText(record.szDeviceName, sizeof(record.szDeviceName), m_deviceName.toUtf8());
    PutText(record.szChannelName, sizeof(record.szChannelName), m_channelName.toUtf8());
    PutText(record.szReason, sizeof(record.szReason), m_comboReason->currentText().toUtf8());
    PutText(record.szRemark, sizeof(record.szRemark), m_editCaptureRemark->toPlainText().toUtf8());
    PutText(record.szFolder, sizeof(record.szFolder), folder.toUtf8());
    if (m_renderSnapshot) {
        record.nFormat = 1;
        // A snapshot has no bytes in memory, so its size is read from the copied file and the
        // record is added with null data; a held picture passes its bytes along.
        record.nSize = int32_t(QFileInfo(m_fullPath).size());
        record.nCaptureTime = int64_t(uint32_t(QDateTime::currentDateTime().toSecsSinceEpoch()));
        PutText(record.szFileName, sizeof(record.szFileName), QFileInfo(m_fullPath).fileName().toUtf8());
        return m_picAccess->AddPictureRecord(nullptr, 0, &record);
    }
    if (!HoldsPicture())
        return -1;
    record.nFormat = m_held.nFormat;
    record.nSize = m_held.bytes.size();
    record.nCaptureTime = int64_t(uint32_t(m_captureTime.toSecsSinceEpoch()));
    PutText(record.szFileName, sizeof(record.szFileName), QFileInfo(m_fullPath).fileName().toUtf8());
    return m_picAccess->AddPictureRecord(m_held.bytes.constData(), m_held.bytes.size(), &record);
}

// Saves the file, then the record, and reports the outcome. A failed file save returns early,
// before ResetCapture and close, so a held picture and its source stay in place for another try.
void QPicAccessCtrl::OnbtnClickedSave(bool bClicked)
{
    const int result = SavePictureFile();
    if (result == kFolderCannotBeMade || result == kFolderIsAFile) {
        const CaptureFailure::Folder state = result == kFolderIsAFile ? CaptureFailure::Folder::NotAFolder
                                                                      : CaptureFailure::Folder::CannotBeMade;
        Notify(tr("Information"), CaptureFailure::FolderText(CaptureFailure::Kind::Single, state, CaptureFolder()),
               1);
        return;
    }
    if (result == kDiskRefused) {
        Notify(tr("Information"), CaptureFailure::DiskRefusedText(CaptureFailure::Kind::Single, m_fullPath), 1);
        return;
    }
    if (result < 0) {
        Notify(tr("Information"), tr("Capture picture failed!"), 1);
        return;
    }
    // The file already exists at this point, so a failed record changes only the message; the
    // picture is not removed again.
    if (SavePictureRecord() == -1)
        Notify(tr("Information"), tr("Capture picture succeed, save DB failed."), 1);
    else
        Notify(tr("Capture picture succeed"), m_fullPath, 2);
    // The snapshot branch of SavePictureFile answers 1, so after a snapshot the source, reason and
    // remark stay as they are and still describe a further frame.
    if (result != 1)
        ResetCapture();
    if (bClicked)
        close();
}

void QPicAccessCtrl::OnbtnClickedCancle()
{
    ResetCapture();
    close();
}

// Drops the held picture, the source and what was entered in the form. The labels and the
// displayed picture are left until the next fill, and m_fullPath is kept.
void QPicAccessCtrl::ResetCapture()
{
    m_held = HeldResult();
    m_operator.clear();
    m_text0.clear();
    m_deviceIdText.clear();
    m_deviceName.clear();
    m_channelId.clear();
    m_channelName.clear();
    m_editCaptureRemark->clear();
    m_comboReason->setCurrentIndex(0);
}

// Holds the remark to 60 characters by removing what was just entered before the cursor, not the
// end of the text. With 65 characters and the cursor at 30, characters 25 to 29 go. With the
// cursor at 3 only 3 can go there, so the remaining 62 are cut to 60 at the end.
void QPicAccessCtrl::OnTextChanged()
{
    const QString text = m_editCaptureRemark->toPlainText();
    if (text.size() <= kMaxRemarkLength)
        return;
    const int surplus = text.size() - kMaxRemarkLength;
    const int cursor = m_editCaptureRemark->textCursor().position();
    const int from = qMax(0, cursor - surplus);
    QString kept = text;
    kept.remove(from, cursor - from);
    if (kept.size() > kMaxRemarkLength)
        kept.truncate(kMaxRemarkLength);
    // This emits textChanged again and re-enters the method, which returns at once because the
    // text now fits. It also puts the cursor at the start, hence the repositioning below.
    m_editCaptureRemark->setPlainText(kept);
    QTextCursor moved = m_editCaptureRemark->textCursor();
    moved.setPosition(qMin(from, kept.size()));
    m_editCaptureRemark->setTextCursor(moved);
}

bool QPicAccessCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editCaptureRemark && event->type() == QEvent::KeyPress) {
        static const QString kSwallowed = QStringLiteral("@#$%^&*|[]{}`~/'\\\"");
        // Only a key press that yields exactly one listed character is swallowed; keys without
        // text, such as the arrows, pass through to the editor.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1 && kSwallowed.contains(text))
            return true;
        return false;
    }
    return QDlgSkin::eventFilter(watched, event);
}

void QPicAccessCtrl::keyPressEvent(QKeyEvent* event)
{
    QDlgSkin::keyPressEvent(event);
    // The event exists only while this handler runs, so a receiver must use it directly and not
    // keep the pointer.
    emit sgnKeyPressed(event);
}

void QPicAccessCtrl::resizeEvent(QResizeEvent* event)
{
    QDlgSkin::resizeEvent(event);
    // The frameless form takes the shape of its background, so its rounded corners are not painted black.
    const QBitmap mask = PaintedBackground().mask();
    // A background without transparency gives a null mask, and the form then keeps its current
    // shape.
    if (!mask.isNull())
        setMask(mask);
}
