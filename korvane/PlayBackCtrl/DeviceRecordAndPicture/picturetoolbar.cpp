#include "PlayBackCtrl/DeviceRecordAndPicture/picturetoolbar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>

#include "facetta/lximppushbutton.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxswitchbutton.h"

namespace {
// The form's own texts keep the form's translation context.
QString FormText(const char* text)
{
    return QCoreApplication::translate("DevicePictureToolBar", text);
}
} // namespace

PictureToolBar::PictureToolBar(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();

    for (int seconds = 1; seconds <= 3; ++seconds)
        ui.cbxAutoPlayIntervalTime->addItem(QString::number(seconds) + tr("Second"), seconds);
    ui.cbxAutoPlayIntervalTime->setCurrentIndex(ui.cbxAutoPlayIntervalTime->findData(m_interval));

    m_playTimer = new QTimer(this);
    m_playTimer->setObjectName(QStringLiteral("playTimer"));

    connect(ui.btnPrevious, &QPushButton::clicked, this, &PictureToolBar::SignalPreviousPicture);
    connect(ui.btnNextPicture, &QPushButton::clicked, this, &PictureToolBar::SignalNextPicture);
    connect(ui.btnFullScreen, &QToolButton::clicked, this, &PictureToolBar::SignalFullScreen);
    connect(m_playTimer, &QTimer::timeout, this, &PictureToolBar::SignalNextPicture);
    connect(ui.btnAutoPlay, &QAbstractButton::toggled, this, &PictureToolBar::OnAutoPlay);
    connect(ui.cbxAutoPlayIntervalTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PictureToolBar::OnAutoPlayIntervalChanged);
}

void PictureToolBar::SetupUi()
{
    setObjectName(QStringLiteral("DevicePictureToolBar"));
    setWindowTitle(QStringLiteral("DevicePictureToolBar"));
    resize(613, 46);

    ui.horizontalLayout = new QHBoxLayout(this);
    ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui.horizontalLayout->setSpacing(6);
    ui.horizontalLayout->setContentsMargins(11, 11, 11, 11);

    ui.btnOpenDownLoadDlg = new QToolButton(this);
    ui.btnOpenDownLoadDlg->setObjectName(QStringLiteral("btnOpenDownLoadDlg"));
    ui.btnOpenDownLoadDlg->setFixedSize(18, 18);
    ui.btnOpenDownLoadDlg->setToolTip(FormText(QT_TRANSLATE_NOOP("DevicePictureToolBar", "Export Progress")));
    ui.horizontalLayout->addWidget(ui.btnOpenDownLoadDlg);
    ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    ui.horizontalLayout_2 = new QHBoxLayout;
    ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    ui.horizontalLayout_2->setSpacing(10);
    ui.horizontalLayout_2->setContentsMargins(10, 0, 10, 0);
    auto pictureButton = [this](const char* name, const char* text) {
        auto* button = new Facetta::LXImpPushButton(FormText(text), this);
        button->setObjectName(QLatin1String(name));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->setMinimumSize(80, 24);
        button->setMaximumSize(100, 24);
        return button;
    };
    ui.btnPrevious = pictureButton("btnPrevious", QT_TRANSLATE_NOOP("DevicePictureToolBar", "Previous Picture"));
    ui.btnNextPicture = pictureButton("btnNextPicture", QT_TRANSLATE_NOOP("DevicePictureToolBar", "Next Picture"));
    ui.horizontalLayout_2->addWidget(ui.btnPrevious);
    ui.horizontalLayout_2->addWidget(ui.btnNextPicture);
    ui.horizontalLayout->addLayout(ui.horizontalLayout_2);
    ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    ui.horizontalLayout_3 = new QHBoxLayout;
    ui.horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    ui.horizontalLayout_3->setSpacing(10);
    ui.horizontalLayout_3->setContentsMargins(10, 0, 10, 0);
    ui.lblAutoPlay = new QLabel(FormText(QT_TRANSLATE_NOOP("DevicePictureToolBar", "Auto Play")), this);
    ui.lblAutoPlay->setObjectName(QStringLiteral("lblAutoPlay"));
    ui.btnAutoPlay = new LXGUI::LXSwitchButton(this);
    ui.btnAutoPlay->setObjectName(QStringLiteral("btnAutoPlay"));
    ui.btnAutoPlay->setMinimumSize(23, 22);
    ui.btnAutoPlay->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui.cbxAutoPlayIntervalTime = new LXGUI::LXComboBox(this);
    ui.cbxAutoPlayIntervalTime->setObjectName(QStringLiteral("cbxAutoPlayIntervalTime"));
    ui.btnFullScreen = new QToolButton(this);
    ui.btnFullScreen->setObjectName(QStringLiteral("btnFullScreen"));
    ui.btnFullScreen->setFixedSize(18, 18);
    ui.btnFullScreen->setToolTip(FormText(QT_TRANSLATE_NOOP("DevicePictureToolBar", "Full Screen")));
    ui.horizontalLayout_3->addWidget(ui.lblAutoPlay);
    ui.horizontalLayout_3->addWidget(ui.btnAutoPlay);
    ui.horizontalLayout_3->addWidget(ui.cbxAutoPlayIntervalTime);
    ui.horizontalLayout_3->addWidget(ui.btnFullScreen);
    ui.horizontalLayout->addLayout(ui.horizontalLayout_3);
}

void PictureToolBar::SetPreviousDisabled(bool disabled)
{
    ui.btnPrevious->setDisabled(disabled);
}

void PictureToolBar::SetNextDisabled(bool disabled)
{
    ui.btnNextPicture->setDisabled(disabled);
}

void PictureToolBar::OnAutoPlay()
{
    if (ui.btnAutoPlay->isToggled())
        m_playTimer->start(m_interval * 1000);
    else
        m_playTimer->stop();
}

void PictureToolBar::OnAutoPlayIntervalChanged(int iIndex)
{
    const QVariant seconds = ui.cbxAutoPlayIntervalTime->itemData(iIndex);
    if (!seconds.isValid())
        return;
    m_interval = seconds.toInt();
    if (m_playTimer->isActive())
        m_playTimer->start(m_interval * 1000);
}
