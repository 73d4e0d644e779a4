#include "DeviceManager/devdeletetip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>

#include "View/Common/windoworder.h"
#include "lxgui/lxcheckbox.h"

DevDeleteTip::DevDeleteTip(QWidget* parent)
    : LXGUI::LXCustomDialog(LXGUI::LXCustomDialog::Ok | LXGUI::LXCustomDialog::Cancel, parent,
                            LXGUI::LXDialog::CloseButton)
{
    SetupUi(GetCentralWidget());
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &DevDeleteTip::OnBtnClickOK);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &QDialog::reject);
    setFixedSize(400, 179);
    m_lblPic->setPixmap(QPixmap(QStringLiteral("./Skin/theme1/vudeve/MentionIconWarn.png")));
    m_lblPic->setGeometry(18, 66, 16, 16);
    m_chkBox->setChecked(true);
    // A confirmation: it lies above the pop-ups, as a message box does.
    WindowOrder::Instance()->AddQuestion(this);
}

DevDeleteTip::~DevDeleteTip() = default;

void DevDeleteTip::SetupUi(QWidget* central)
{
    central->setObjectName(QStringLiteral("DevDeleteTip"));
    auto* gridLayout = new QGridLayout(central);
    gridLayout->setSpacing(10);
    gridLayout->setContentsMargins(18, 18, 18, 18);
    gridLayout->addItem(new QSpacerItem(20, 41, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    gridLayout->addItem(new QSpacerItem(50, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);

    auto* horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setSpacing(10);
    m_lblPic = new QLabel(central);
    m_lblPic->setObjectName(QStringLiteral("lblPic"));
    m_lblPic->setFixedSize(16, 16);
    m_lblTip = new QLabel(central);
    m_lblTip->setObjectName(QStringLiteral("lblTip"));
    m_lblTip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_lblTip->setWordWrap(true);
    horizontalLayout2->addWidget(m_lblPic);
    horizontalLayout2->addWidget(m_lblTip);
    gridLayout->addLayout(horizontalLayout2, 1, 1);

    auto* horizontalLayout3 = new QHBoxLayout;
    horizontalLayout3->setSpacing(10);
    m_chkBox = new LXGUI::LXCheckBox(central);
    m_chkBox->setObjectName(QStringLiteral("chkBox"));
    m_chkBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_chkBox->setFocusPolicy(Qt::NoFocus);
    m_chkBox->setText(QStringLiteral("CheckBox"));
    horizontalLayout3->addWidget(m_chkBox);
    gridLayout->addLayout(horizontalLayout3, 2, 1);

    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
}

void DevDeleteTip::SetTipText(const QString& tip, const QString& checkText)
{
    m_lblTip->setText(tip);
    m_chkBox->setText(checkText);
}

void DevDeleteTip::OnBtnClickOK()
{
    m_syncDelete = m_chkBox->isChecked();
    accept();
}
