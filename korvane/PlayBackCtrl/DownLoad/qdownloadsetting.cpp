#include "PlayBackCtrl/DownLoad/qdownloadsetting.h"

#include <algorithm>
#include <climits>

#include <QBitmap>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "PlayBackCtrl/DeviceRecordAndPicture/playbackexportfunc.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/vudevefunc.h"
#include "View/Common/widgettextfixer.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "os/osdisk.h"

namespace {
QString g_downloadFolder;

bool IsOtherThanRaw(int format)
{
    return format == 1 || format == 2 || format == 32;
}

// The player goes only beside raw files, and only when there is a player program to copy: a box the
// operator can tick for nothing would end every raw download in a failure message.
bool OffersPlayer(int format)
{
    return !IsOtherThanRaw(format) && HasExportPlayer();
}

QString WithTrailingSlash(QString folder)
{
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void CreateFolder(const QString& folder)
{
    char path[kConvertBufferUnits];
    QStringToAnsiBuffer(folder, path, sizeof(path));
    CreateMultiLevelDir(path);
}
} // namespace

QDownloadSetting::QDownloadSetting(QWidget* parent) : QDlgSkin(parent)
{
    SetupUi();
    SetTitle(tr("Download Setting"));
    SetSkin("png", QStringLiteral("./Skin/theme1/vudeve/background.png"), QStringLiteral("375,185"), QString());
    resize(375, 185);

    m_btnClose = new PixmapButtonEx(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->SetPixmapStrip(QStringLiteral("./Skin/theme1/vudeve/close.png"), 5);
    m_btnClose->setGeometry(width() - 25, 7, 15, 15);
    connect(m_btnClose, &QAbstractButton::clicked, this, &QDownloadSetting::RestoreSetting);

    setWindowFlags(Qt::Dialog);

    if (g_downloadFolder.isEmpty()) {
        const QString record = QSystem::GetInstance()->m_SystemConfig.RecordPath;
        g_downloadFolder = WithTrailingSlash(record) + QStringLiteral("DownLoad/");
    }
    lineEditPath->setText(g_downloadFolder);
    lineEditPath->setToolTip(g_downloadFolder);
    UpdateFreeSpace(g_downloadFolder);

    cmbFormat->addItem(QStringLiteral("ASF"), 2);
    cmbFormat->addItem(QStringLiteral("AVI"), 1);
    cmbFormat->addItem(QStringLiteral("MP4"), 32);
    cmbFormat->addItem(tr("Raw Format"), 0);
    cmbFormat->setCurrentIndex(0);
    connect(cmbFormat, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &QDownloadSetting::OnComboxChanged);

    ApplyFormatRule();
    chkInstallPlayer->setChecked(m_exportWithPlayer);
    chkInstallPlayer->setFocusPolicy(Qt::NoFocus);

    connect(btnPath, &QAbstractButton::clicked, this, &QDownloadSetting::OnBtnPathClicked);
    connect(btnOK, &QAbstractButton::clicked, this, &QDownloadSetting::OnBtnOKClicked);
    connect(btnCancel, &QAbstractButton::clicked, this, &QDownloadSetting::RestoreSetting);
}

void QDownloadSetting::SetupUi()
{
    setObjectName(QStringLiteral("QDownloadSetting"));
    resize(408, 184);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(18, 18, 18, 18);
    verticalLayout->addSpacerItem(new QSpacerItem(10, 30, QSizePolicy::Fixed, QSizePolicy::Fixed));

    auto* gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(6);
    gridLayout->setVerticalSpacing(10);
    auto* label = new QLabel(tr("Path"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(22);
    gridLayout->addWidget(label, 1, 0);
    lineEditPath = new LXGUI::LXLineEdit(this);
    lineEditPath->setObjectName(QStringLiteral("lineEditPath"));
    lineEditPath->setReadOnly(true);
    lineEditPath->setFixedHeight(22);
    gridLayout->addWidget(lineEditPath, 1, 1);
    btnPath = new Facetta::LXImpPushButton(this);
    btnPath->setObjectName(QStringLiteral("btnPath"));
    btnPath->setText(tr("Browse"));
    btnPath->setFixedSize(55, 24);
    WidgetTextFixer(btnPath).FixGrowToSizeHint();
    gridLayout->addWidget(btnPath, 1, 2);
    auto* label2 = new QLabel(tr("Format"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    label2->setFixedHeight(22);
    gridLayout->addWidget(label2, 2, 0);
    cmbFormat = new LXGUI::LXComboBox(this);
    cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    gridLayout->addWidget(cmbFormat, 2, 1);
    verticalLayout->addLayout(gridLayout);

    chkInstallPlayer = new LXGUI::LXCheckBox(this);
    chkInstallPlayer->setObjectName(QStringLiteral("chkInstallPlayer"));
    chkInstallPlayer->setText(tr("Reelview"));
    chkInstallPlayer->setFocusPolicy(Qt::NoFocus);
    verticalLayout->addWidget(chkInstallPlayer);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    auto* label3 = new QLabel(tr("Left Space:"), this);
    label3->setObjectName(QStringLiteral("label_3"));
    horizontalLayout->addWidget(label3);
    labelSpaceLeft = new QLabel(this);
    labelSpaceLeft->setObjectName(QStringLiteral("labelSpaceLeft"));
    labelSpaceLeft->setMinimumWidth(100);
    horizontalLayout->addWidget(labelSpaceLeft);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnOK = new Facetta::LXImpPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setText(tr("OK"));
    btnOK->setFixedSize(70, 24);
    WidgetTextFixer(btnOK).FixGrowToSizeHint();
    horizontalLayout->addWidget(btnOK);
    btnCancel = new LXGUI::LXPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setText(tr("Cancel"));
    btnCancel->setFixedSize(70, 24);
    WidgetTextFixer(btnCancel).FixGrowToSizeHint();
    horizontalLayout->addWidget(btnCancel);
    verticalLayout->addLayout(horizontalLayout);
}

QString QDownloadSetting::DownloadFolder()
{
    return g_downloadFolder;
}

void QDownloadSetting::GetSetting(QString& folder, int& format, bool& withPlayer, int& freeSpaceMB) const
{
    folder = g_downloadFolder;
    format = m_format;
    withPlayer = m_exportWithPlayer;
    freeSpaceMB = m_freeSpaceMB;
}

void QDownloadSetting::ApplyFormatRule()
{
    cmbFormat->setEnabled(true);
    m_exportWithPlayer = OffersPlayer(m_format);
    chkInstallPlayer->setChecked(m_exportWithPlayer);
    chkInstallPlayer->setEnabled(m_exportWithPlayer);
}

void QDownloadSetting::SetSource(int)
{
    ApplyFormatRule();
}

void QDownloadSetting::SetPictureMode(bool on)
{
    if (on) {
        cmbFormat->setCurrentIndex(3);
        cmbFormat->setEnabled(false);
        chkInstallPlayer->setChecked(false);
        chkInstallPlayer->setEnabled(false);
    } else {
        cmbFormat->setEnabled(true);
        const bool offered = OffersPlayer(cmbFormat->currentData().toInt());
        chkInstallPlayer->setChecked(offered);
        chkInstallPlayer->setEnabled(offered);
    }
}

void QDownloadSetting::OnComboxChanged(int)
{
    const int format = cmbFormat->currentData().toInt();
    if (!IsOtherThanRaw(format))
        cmbFormat->setEnabled(true);
    m_exportWithPlayer = OffersPlayer(format);
    chkInstallPlayer->setChecked(m_exportWithPlayer);
    chkInstallPlayer->setEnabled(m_exportWithPlayer);
}

void QDownloadSetting::OnBtnPathClicked()
{
    QFileDialog dialog(this, tr("Open Directory"), g_downloadFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(dialog.options() | QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QString folder = WithTrailingSlash(chosen.first());
    lineEditPath->setText(folder);
    UpdateFreeSpace(folder);
}

void QDownloadSetting::OnBtnOKClicked()
{
    m_exportWithPlayer = chkInstallPlayer->isEnabled() && chkInstallPlayer->isChecked();
    g_downloadFolder = lineEditPath->text();
    m_format = cmbFormat->currentData().toInt();
    accept();
}

void QDownloadSetting::RestoreSetting()
{
    lineEditPath->setText(g_downloadFolder);
    const int index = cmbFormat->findData(m_format);
    if (index >= 0)
        cmbFormat->setCurrentIndex(index);
    chkInstallPlayer->setChecked(m_exportWithPlayer);
    reject();
}

void QDownloadSetting::UpdateFreeSpace(const QString& folder)
{
    CreateFolder(folder);
    quint64 available = 0;
    int megabytes = 0;
    // The file system that holds the folder, wherever it is mounted.
    if (Os::GetDiskFreeSpaceEx(folder, &available, nullptr, nullptr))
        megabytes = int(std::min<quint64>(available / 1048576, quint64(INT_MAX)));
    labelSpaceLeft->setText(QStringLiteral("%1MB").arg(megabytes));
    m_freeSpaceMB = megabytes;
}

void QDownloadSetting::resizeEvent(QResizeEvent* event)
{
    QDlgSkin::resizeEvent(event);
    const QPixmap& background = PaintedBackground();
    if (!background.isNull() && background.hasAlphaChannel())
        setMask(background.mask());
}

void QDownloadSetting::showEvent(QShowEvent* event)
{
    QDlgSkin::showEvent(event);
    CreateFolder(g_downloadFolder);
    UpdateFreeSpace(g_downloadFolder);
    // The player program may have been put into or taken from the program folder since the last time.
    const bool offered = cmbFormat->isEnabled() && OffersPlayer(cmbFormat->currentData().toInt());
    if (offered != chkInstallPlayer->isEnabled()) {
        chkInstallPlayer->setEnabled(offered);
        chkInstallPlayer->setChecked(offered);
    }
}
