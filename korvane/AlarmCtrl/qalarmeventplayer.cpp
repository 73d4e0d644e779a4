/*
 * Builds the dialog and switches between three players that share one row of its layout.
 * SetAlarmInfo only stores values; a programmatic click on the start tab, made by exec or by the
 * first showEvent afterwards, leads into OnTabBtnClicked, which stops all three players, shows the
 * one of the checked tab and starts it with the stored values. Closing or destroying the dialog
 * stops them again. The fixed dialog size is one of two values worked out once per process,
 * without and with the right panel.
 */
#include "AlarmCtrl/qalarmeventplayer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

#include "AlarmCtrl/qminidevrecordplayer.h"
#include "AlarmCtrl/qminilocalrecordplayer.h"
#include "AlarmCtrl/qtaskplanplayctrllistener.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "System/qsystem.h"
#include "View/Common/userright.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

// The dialog's form, built in code.
struct QAlarmEventPlayerForm
{
    // Plain pointers: the widgets and layouts belong to their Qt parents, so deleting this struct
    // destroys none of them.
    QWidget* root = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* wndTabs = nullptr;
    QPushButton* btnLocal = nullptr;
    QPushButton* btnDev = nullptr;
    QPushButton* btnReal = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QRealPlayCtrl* wndReal = nullptr;
    QMiniLocalRecordPlayer* wndRecord = nullptr;
    QMiniDevRecordPlayer* wndRemote = nullptr;
    QWidget* wndPerson = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
};

namespace {
const quint32 kRightPlaybackMenu = 2;
// Each tab starts this many pixels before the previous one ends, so tabs 120 wide stand at 0, 106
// and 212.
const int kTabOverlap = 14;
const int kSmallWidth = 900;
const int kSmallHeight = 700;
const int kPreSecs = 5;
const int kPostSecs = 15;
const int kProviderLocal = 0;
const int kMainStream = 1;
const int kScaleType = 1;

// Set by the first AdjustDialogSize call and shared by all dialogs of the process; a later change
// of screen resolution does not alter the two sizes.
bool g_sizesKnown = false;
QSize g_smallSize;
QSize g_largeSize;

// The x given here holds only until LayOutTabs first runs, which places the tabs by their widths.
QPushButton* TabButton(QWidget* parent, const char* name, int x, const QString& text)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, 0, 120, 23);
    button->setMinimumWidth(120);
    button->setMaximumWidth(120);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(true);
    button->setText(text);
    return button;
}
} // namespace

QAlarmEventPlayer::QAlarmEventPlayer(QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildForm();
    LoadStyleSheet();
    // Needs the finished form, because it reads the minimum width of wndPerson; null gives the
    // small size with the panel hidden.
    AdjustDialogSize(nullptr);
    // Creates m_pListener, so it has to come before the connect that uses it.
    PrepareRealCtrl();
    connect(m_pListener, &QTaskPlanPlayCtrlListener::SignalCloseVideo, this, &QAlarmEventPlayer::OnClosePreview);
    connect(m_pForm->buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &QAlarmEventPlayer::OnTabBtnClicked);
    m_pForm->wndRecord->hide();
    m_pForm->wndRemote->hide();
}

QAlarmEventPlayer::~QAlarmEventPlayer()
{
    // The players stop and the live control lets go of its component and listener while the form
    // pointers are still valid; the widgets go later, with their Qt parents.
    StopAll();
    m_pForm->wndReal->DetachComponent();
    m_pForm->wndReal->RemovePlayCtrlListener(m_pListener);
    delete m_pForm;
    m_pForm = nullptr;
}

void QAlarmEventPlayer::BuildForm()
{
    m_pForm = new QAlarmEventPlayerForm;
    QAlarmEventPlayerForm& ui = *m_pForm;
    ui.root = new QWidget(GetCentralWidget());
    ui.root->setObjectName(QStringLiteral("QAlarmEventPlayer"));
    ui.root->resize(1043, 860);
    ui.horizontalLayout_2 = new QHBoxLayout(ui.root);
    ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    ui.horizontalLayout_2->setSpacing(10);
    ui.horizontalLayout_2->setContentsMargins(10, 10, 10, 10);

    ui.widget = new QWidget(ui.root);
    ui.widget->setObjectName(QStringLiteral("widget"));
    ui.widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui.widget->setMinimumSize(698, 652);
    ui.verticalLayout = new QVBoxLayout(ui.widget);
    ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui.verticalLayout->setSpacing(0);
    ui.verticalLayout->setContentsMargins(0, 0, 0, 0);

    ui.wndTabs = new QWidget(ui.widget);
    ui.wndTabs->setObjectName(QStringLiteral("wndTabs"));
    ui.wndTabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui.wndTabs->setMinimumSize(450, 25);
    ui.wndTabs->setMaximumHeight(25);
    ui.btnLocal = TabButton(ui.wndTabs, "btnLocal", 10, tr("Local Record"));
    // Gives the exclusive group its initial checked tab; setChecked emits no click, so nothing
    // starts to play here.
    ui.btnLocal->setChecked(true);
    ui.btnDev = TabButton(ui.wndTabs, "btnDev", 140, tr("Device Record"));
    ui.btnReal = TabButton(ui.wndTabs, "btnReal", 270, tr("Real"));
    ui.buttonGroup = new QButtonGroup(ui.root);
    ui.buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    ui.buttonGroup->setExclusive(true);
    // The order of adding is the order of the tabs from left to right, since LayOutTabs walks the
    // group's list.
    ui.buttonGroup->addButton(ui.btnLocal);
    ui.buttonGroup->addButton(ui.btnDev);
    ui.buttonGroup->addButton(ui.btnReal);
    ui.verticalLayout->addWidget(ui.wndTabs);

    // Hidden widgets take no space in a layout, so the one player left visible fills the whole
    // row.
    ui.horizontalLayout = new QHBoxLayout();
    ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui.horizontalLayout->setSpacing(0);
    ui.wndReal = new QRealPlayCtrl(ui.widget);
    ui.wndReal->setObjectName(QStringLiteral("wndReal"));
    ui.wndReal->setMinimumSize(232, 625);
    ui.horizontalLayout->addWidget(ui.wndReal);
    ui.wndRecord = new QMiniLocalRecordPlayer(ui.widget);
    ui.wndRecord->setObjectName(QStringLiteral("wndRecord"));
    ui.wndRecord->setMinimumSize(232, 625);
    ui.horizontalLayout->addWidget(ui.wndRecord);
    ui.wndRemote = new QMiniDevRecordPlayer(ui.widget);
    ui.wndRemote->setObjectName(QStringLiteral("wndRemote"));
    ui.wndRemote->setMinimumSize(232, 625);
    ui.horizontalLayout->addWidget(ui.wndRemote);
    ui.verticalLayout->addLayout(ui.horizontalLayout);
    ui.horizontalLayout_2->addWidget(ui.widget);

    ui.wndPerson = new QWidget(ui.root);
    ui.wndPerson->setObjectName(QStringLiteral("wndPerson"));
    ui.wndPerson->setMinimumWidth(315);
    ui.verticalLayout_2 = new QVBoxLayout(ui.wndPerson);
    ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    ui.verticalLayout_2->setSpacing(0);
    ui.verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    ui.horizontalLayout_2->addWidget(ui.wndPerson);

    AddCentralWidget(ui.root);
}

void QAlarmEventPlayer::LoadStyleSheet()
{
    // The path is relative to the working directory; if the file cannot be opened, the dialog
    // simply keeps its inherited look.
    QFile file(QStringLiteral("./Skin/theme1/AlarmCtrl/QAlarmEventPlayer.css"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(file.readAll()));
}

void QAlarmEventPlayer::PrepareRealCtrl()
{
    QTalClientApp& app = TalClientApp();
    QRealPlayCtrl* real = m_pForm->wndReal;
    // With a single split, index 0 is the window that OpenReal and OnClosePreview address.
    real->SetSplitNum(1);
    real->SetSdkEntity(app.m_pSdkEntity);
    real->SetRealStreamComponent(app.m_pRealStreamComponent);
    real->SetRenderComponent(app.m_pRenderComponent);
    real->SetTalkStreamComponent(app.m_pTalkStreamComponent);
    real->SetPlaybackComponent(app.m_pPlaybackComponent);
    real->SetQueryComponent(app.m_pQueryComponent);
    real->SetIvsDrawComponent(app.m_pIvsDrawComponent);
    real->GetRealPlayFunction()->LoadSplitInfo();
    real->SetCloseBtnOnly(true);
    m_pListener = new QTaskPlanPlayCtrlListener(this);
    real->SetPlayCtrlListener(m_pListener);
}

QRealPlayCtrl* QAlarmEventPlayer::GetRealPlayCtrl() const
{
    return m_pForm->wndReal;
}

QMiniLocalRecordPlayer* QAlarmEventPlayer::GetLocalPlayer() const
{
    return m_pForm->wndRecord;
}

QMiniDevRecordPlayer* QAlarmEventPlayer::GetDevPlayer() const
{
    return m_pForm->wndRemote;
}

// Leaves running playback alone. Setting m_bFirstShow makes the next showEvent start the new
// alarm; a dialog that is already visible gets no such event and needs ShowCurrentTab or a tab
// click.
void QAlarmEventPlayer::SetAlarmInfo(QString channelId, QString filePath, QDateTime alarmTime, QString title)
{
    m_strChannelId = channelId;
    m_strFilePath = filePath;
    m_dtAlarmTime = alarmTime;
    m_strTitle = title;
    m_bFirstShow = true;
    m_bStartOnDevice = false;
}

// Has to be called after SetAlarmInfo, which clears the flag.
void QAlarmEventPlayer::StartOnDeviceRecord()
{
    m_bStartOnDevice = true;
}

// In an exclusive group a click on the tab already checked still emits buttonClicked, so a second
// alarm on the same tab starts as well.
void QAlarmEventPlayer::ClickStartTab()
{
    (m_bStartOnDevice ? m_pForm->btnDev : m_pForm->btnLocal)->click();
}

void QAlarmEventPlayer::ShowCurrentTab()
{
    OnTabBtnClicked();
}

int QAlarmEventPlayer::exec()
{
    // Checked before the base exec, so a refusal opens no window; -1 differs from QDialog's
    // Rejected (0) and Accepted (1).
    if (!CheckUserRight(kRightPlaybackMenu)) {
        TalClientApp().AddNotification(QString(), tr("You do not have playback menu right."), 1);
        return -1;
    }
    SetTitle(m_strTitle);
    ClickStartTab();
    return LXGUI::LXDialog::exec();
}

void QAlarmEventPlayer::showEvent(QShowEvent* event)
{
    LXGUI::LXDialog::showEvent(event);
    // Show events also arrive when a minimized window is restored; without this flag each of them
    // would restart the playback.
    if (!m_bFirstShow)
        return;
    // Cleared before the right is checked, so a refusal is notified once and not at every later
    // show event.
    m_bFirstShow = false;
    if (!CheckUserRight(kRightPlaybackMenu)) {
        TalClientApp().AddNotification(QString(), tr("You do not have playback menu right."), 1);
        return;
    }
    SetTitle(m_strTitle);
    ClickStartTab();
}

void QAlarmEventPlayer::closeEvent(QCloseEvent* event)
{
    // The object outlives the close, so the players would otherwise keep running behind a hidden
    // dialog.
    StopAll();
    LXGUI::LXDialog::closeEvent(event);
}

void QAlarmEventPlayer::StopAll()
{
    m_pForm->wndRecord->Stop();
    m_pForm->wndReal->CloseAllVideo();
    m_pForm->wndRemote->Stop();
}

void QAlarmEventPlayer::LayOutTabs()
{
    const QList<QAbstractButton*> buttons = m_pForm->buttonGroup->buttons();
    const int tabsHeight = m_pForm->wndTabs->height();
    int x = 0;
    QList<QAbstractButton*> visible;
    for (QAbstractButton* button : buttons) {
        // isHidden is true only for a button hidden itself; isVisible would be false for all of
        // them while the dialog is not yet shown, as when exec clicks the start tab.
        if (button->isHidden())
            continue;
        // Aligns the tab with the bottom of the strip: 25 high with a 23 high button gives y = 2.
        button->setGeometry(x, tabsHeight - button->height(), button->width(), button->height());
        x += button->width() - kTabOverlap;
        visible << button;
    }
    // Raising from last to first leaves each tab above its right neighbour where they overlap; the
    // checked one then goes on top of all.
    for (int i = visible.size() - 1; i >= 0; --i)
        visible.at(i)->raise();
    if (QAbstractButton* checked = m_pForm->buttonGroup->checkedButton())
        checked->raise();
}

void QAlarmEventPlayer::OnTabBtnClicked()
{
    LayOutTabs();
    QAbstractButton* checked = m_pForm->buttonGroup->checkedButton();
    if (checked == nullptr) {
        StopAll();
        return;
    }
    // All three are hidden and stopped whichever tab was clicked, so no two play at once and a
    // repeated click starts its player afresh.
    m_pForm->wndReal->hide();
    m_pForm->wndRecord->hide();
    m_pForm->wndRemote->hide();
    StopAll();

    // Without a screen the rectangle equals the dialog's own size and the move goes to 0, 0. On a
    // 1920 x 1080 screen a 900 x 700 dialog lands at 510, 190.
    QRect desktop(QPoint(0, 0), size());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        desktop = screen->geometry();
    move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);

    if (checked == m_pForm->btnReal) {
        m_pForm->wndReal->show();
        OpenReal();
    } else if (checked == m_pForm->btnLocal) {
        m_pForm->wndRecord->show();
        m_pForm->wndRecord->PlayLocalRecord(m_strFilePath, m_strChannelId);
    } else if (checked == m_pForm->btnDev) {
        m_pForm->wndRemote->show();
        // addSecs returns a new value and m_dtAlarmTime stays as it is, so repeated clicks ask for
        // the same span: an alarm at 12:00:03 gives 11:59:58 to 12:00:18.
        m_pForm->wndRemote->PlaybackRecord(m_strChannelId, m_dtAlarmTime.addSecs(-kPreSecs),
                                           m_dtAlarmTime.addSecs(kPostSecs));
    }
}

void QAlarmEventPlayer::OpenReal()
{
    // The channel id must have at least four fields separated by '$', the first being the numeric
    // device id: "12$1$0$3" gives device 12. With fewer fields, or without a device manager, the
    // live window stays empty.
    const QStringList fields = m_strChannelId.split(QLatin1Char('$'));
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (fields.size() < 4 || devices == nullptr)
        return;
    bool ok = false;
    const qint64 deviceId = fields.at(0).toLongLong(&ok);
    QRealPlayCtrl* real = m_pForm->wndReal;
    // A first field that is not a number is reported like an offline device, and no stream is
    // opened.
    if (!ok || !devices->IsDeviceOnline(deviceId)) {
        real->GetVideoPlayDlg()->SetWndText(0, tr("Device Offline"), true);
        return;
    }
    real->OpenVideo(kProviderLocal, m_strChannelId.toUtf8().constData(), kMainStream, 0, false, false, true, -1, -1);
    real->SetWndScaleType(0, kScaleType, 0, 0);
    if (QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule)
        real->ShowIvsAll(0, true);
}

// Reached through the listener's SignalCloseVideo; it also switches off the rule display that
// OpenReal may have switched on.
void QAlarmEventPlayer::OnClosePreview()
{
    m_pForm->wndReal->CloseAllVideo();
    m_pForm->wndReal->ShowIvsAll(0, false);
}

void QAlarmEventPlayer::AdjustDialogSize(QWidget* personWidget)
{
    if (!g_sizesKnown) {
        QSize available(kSmallWidth, kSmallHeight);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            available = screen->availableGeometry().size();
        const int personWidth = m_pForm->wndPerson->minimumWidth();
        // The available screen area caps both sizes. With 1920 x 1040 available they are 900 x 700
        // and 1215 x 700 (900 + 315); with 1024 x 728 the large one shrinks to 1024 x 700.
        g_smallSize = QSize(qMin(kSmallWidth, available.width()), qMin(kSmallHeight, available.height()));
        g_largeSize =
            QSize(qMin(kSmallWidth + personWidth, available.width()), qMin(kSmallHeight, available.height()));
        g_sizesKnown = true;
    }
    QVBoxLayout* panel = m_pForm->verticalLayout_2;
    if (personWidget != nullptr) {
        const QSize hint = personWidget->sizeHint();
        // Deleting the layout item leaves its widget alive, so the widget is dealt with separately
        // below.
        if (QLayoutItem* item = panel->takeAt(0))
            delete item;
        // Passing the current widget again must not delete it, since it goes back into the panel.
        if (m_pPersonWidget != nullptr && m_pPersonWidget != personWidget)
            delete m_pPersonWidget;
        m_pPersonWidget = personWidget;
        personWidget->setParent(m_pForm->wndPerson);
        panel->addWidget(personWidget);
        // setParent hides a widget, so it has to be shown explicitly.
        personWidget->show();
        m_pForm->wndPerson->show();
        // The panel may grow to the widget's preferred width but not below its own minimum: a hint
        // of 280 gives 315, a hint of 360 gives 360.
        m_pForm->wndPerson->setMaximumWidth(qMax(m_pForm->wndPerson->minimumWidth(), hint.width()));
        setFixedSize(g_largeSize);
    } else {
        while (QLayoutItem* item = panel->takeAt(0))
            delete item;
        // Deletes the caller's widget handed over earlier; with none set this does nothing.
        delete m_pPersonWidget;
        m_pPersonWidget = nullptr;
        m_pForm->wndPerson->hide();
        setFixedSize(g_smallSize);
    }
}
