#include "ACS/ACSUserManager/acssetcardtypedlgform.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxradiobutton.h"

namespace {

void AddCardRow(QWidget* form, QGridLayout* grid, int row, LXGUI::LXRadioButton*& radio, QLabel*& image,
                QLabel*& name, const char* radioName, const char* imageName, const char* labelName)
{
    radio = new LXGUI::LXRadioButton(form);
    radio->setObjectName(QLatin1String(radioName));
    radio->setMaximumWidth(25);
    grid->addWidget(radio, row, 0);
    image = new QLabel(form);
    image->setObjectName(QLatin1String(imageName));
    image->setMinimumWidth(18);
    image->setMaximumWidth(18);
    grid->addWidget(image, row, 2);
    name = new QLabel(form);
    name->setObjectName(QLatin1String(labelName));
    name->setMinimumSize(90, 20);
    grid->addWidget(name, row, 3);
}

QLabel* SectionLabel(QWidget* parent, const char* objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

LXGUI::LXLineEdit* PasswordEdit(QWidget* parent, const char* objectName)
{
    auto* edit = new LXGUI::LXLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setMinimumHeight(22);
    edit->setMaximumWidth(200);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

void ACSSetCardTypeDlgForm::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ACSSetCardTypeDlg"));
    form->resize(395, 319);

    gridLayout_3 = new QGridLayout(form);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setContentsMargins(2, 8, 10, 0);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    QMargins margins = verticalLayout->contentsMargins();
    margins.setBottom(10);
    verticalLayout->setContentsMargins(margins);

    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(6);
    margins = gridLayout_2->contentsMargins();
    margins.setLeft(10);
    gridLayout_2->setContentsMargins(margins);
    AddCardRow(form, gridLayout_2, 0, rdoBtnID, lblIdImage, lblIdCard, "rdoBtnID", "lblIdImage", "lblIdCard");
    AddCardRow(form, gridLayout_2, 1, rdoBtnIC, lblIcImage, lblIcCard, "rdoBtnIC", "lblIcImage", "lblIcCard");
    AddCardRow(form, gridLayout_2, 2, rdoBtnCPU, lblCpuImage, lblCpuCard, "rdoBtnCPU", "lblCpuImage", "lblCpuCard");
    AddCardRow(form, gridLayout_2, 3, rdoBtnChinaID, lblChinaIDImage, lblChinaIdentity, "rdoBtnChinaID",
               "lblChinaIDImage", "lblChinaIdentity");
    horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout_2->addItem(horizontalSpacer_2, 0, 4);
    verticalLayout->addLayout(gridLayout_2);

    wdtCpuSet = new QWidget(form);
    wdtCpuSet->setObjectName(QStringLiteral("wdtCpuSet"));
    gridLayout = new QGridLayout(wdtCpuSet);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    lblCpuPwd = SectionLabel(wdtCpuSet, "lblCpuPwd");
    gridLayout->addWidget(lblCpuPwd, 0, 0);
    lineEditPwd = PasswordEdit(wdtCpuSet, "lineEditPwd");
    lineEditPwd->setMinimumSize(200, 22);
    gridLayout->addWidget(lineEditPwd, 0, 1);
    lblCpuPwdConfirm = SectionLabel(wdtCpuSet, "lblCpuPwdConfirm");
    gridLayout->addWidget(lblCpuPwdConfirm, 1, 0);
    lineEditConfirPwd = PasswordEdit(wdtCpuSet, "lineEditConfirPwd");
    gridLayout->addWidget(lineEditConfirPwd, 1, 1);
    lblCpuPsam = SectionLabel(wdtCpuSet, "lblCpuPsam");
    gridLayout->addWidget(lblCpuPsam, 2, 0);
    cmbPSAM = new LXGUI::LXComboBox(wdtCpuSet);
    cmbPSAM->setObjectName(QStringLiteral("cmbPSAM"));
    cmbPSAM->setMinimumHeight(22);
    cmbPSAM->setMaximumWidth(200);
    gridLayout->addWidget(cmbPSAM, 2, 1);
    verticalLayout->addWidget(wdtCpuSet);

    verticalSpacer = new QSpacerItem(10, 20, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    margins = horizontalLayout->contentsMargins();
    margins.setLeft(10);
    horizontalLayout->setContentsMargins(margins);
    btnCardShowType = new PixmapButtonEx(form);
    btnCardShowType->setObjectName(QStringLiteral("btnCardShowType"));
    btnCardShowType->setFixedSize(18, 18);
    horizontalLayout->addWidget(btnCardShowType);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    verticalLayout->addLayout(horizontalLayout);

    gridLayout_3->addLayout(verticalLayout, 0, 0);

    // One choice in the whole form, whatever the layout puts between the buttons.
    auto* kinds = new QButtonGroup(form);
    kinds->setExclusive(true);
    for (LXGUI::LXRadioButton* radio : {rdoBtnID, rdoBtnIC, rdoBtnCPU, rdoBtnChinaID})
        kinds->addButton(radio);

    QWidget::setTabOrder(rdoBtnID, rdoBtnIC);
    QWidget::setTabOrder(rdoBtnIC, rdoBtnCPU);
    QWidget::setTabOrder(rdoBtnCPU, lineEditPwd);
    QWidget::setTabOrder(lineEditPwd, lineEditConfirPwd);
    QWidget::setTabOrder(lineEditConfirPwd, cmbPSAM);
    RetranslateUi();
}

void ACSSetCardTypeDlgForm::RetranslateUi()
{
    const char* context = "ACSSetCardTypeDlg";
    lblIdCard->setText(QCoreApplication::translate(context, "ID card"));
    lblIcCard->setText(QCoreApplication::translate(context, "IC card"));
    lblCpuCard->setText(QCoreApplication::translate(context, "CPU card"));
    lblChinaIdentity->setText(QCoreApplication::translate(context, "ChinaIDCard"));
    lblCpuPwd->setText(QCoreApplication::translate(context, "New Password:"));
    lblCpuPwdConfirm->setText(QCoreApplication::translate(context, "confirm new pwd:"));
    lblCpuPsam->setText(QCoreApplication::translate(context, "PSAM:"));
}
