#include "ACS/ACSUserManager/acssetcardtypedlg.h"

#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "ACS/ACSUserManager/acssetcardtypedlgform.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxradiobutton.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {

constexpr int kImageSize = 18;
// What the CPU card section adds to the dialog's height, and the dialog's widths with and without it.
constexpr int kCpuSectionHeight = 126;
constexpr int kWidthWithCpu = 385;
constexpr int kWidthWithoutCpu = 250;
constexpr int kPasswordLength = 16;

} // namespace

ACSSetCardTypeDlg::ACSSetCardTypeDlg(MeridModel::ACSUserDataManager* store, ApplyCardType applyCardType,
                                     QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton),
      m_pUi(std::make_unique<ACSSetCardTypeDlgForm>()),
      m_store(store),
      m_applyCardType(std::move(applyCardType))
{
    m_pUi->SetupUi(GetCentralWidget());
    SetTitle(tr("Setting Card Type"));

    for (int slot = 1; slot <= 4; ++slot)
        m_pUi->cmbPSAM->addItem(QStringLiteral("%1%2").arg(tr("SAM"), QString::number(slot)));
    m_pUi->cmbPSAM->setCurrentIndex(0);

    auto* validator =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9a-zA-Z]*$")), this);
    for (LXGUI::LXLineEdit* edit : {m_pUi->lineEditPwd, m_pUi->lineEditConfirPwd}) {
        edit->setValidator(validator);
        edit->setMaxLength(kPasswordLength);
    }

    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &ACSSetCardTypeDlg::OnClickOKBtn);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &ACSSetCardTypeDlg::OnClickCancelBtn);
    connect(m_pUi->rdoBtnIC, &QRadioButton::clicked, this, &ACSSetCardTypeDlg::OnClickIC);
    connect(m_pUi->rdoBtnID, &QRadioButton::clicked, this, &ACSSetCardTypeDlg::OnClickID);
    connect(m_pUi->rdoBtnCPU, &QRadioButton::clicked, this, &ACSSetCardTypeDlg::OnClickCPU);
    connect(m_pUi->rdoBtnChinaID, &QRadioButton::clicked, this, &ACSSetCardTypeDlg::OnClickChinaIDCard);
    connect(m_pUi->btnCardShowType, &QPushButton::clicked, this, &ACSSetCardTypeDlg::OnClickCardTypeChange);

    // CPU and China ID cards are only issued on Chinese installations.
    m_bChineseInterface = QSystem::GetInstance()->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pUi->rdoBtnChinaID, m_pUi->lblChinaIdentity,
                                                           m_pUi->lblChinaIDImage, m_pUi->rdoBtnCPU,
                                                           m_pUi->lblCpuImage, m_pUi->lblCpuCard})
        widget->setVisible(m_bChineseInterface);

    resize(395, 360);
}

ACSSetCardTypeDlg::~ACSSetCardTypeDlg() = default;

void ACSSetCardTypeDlg::SetCardType(int type, const QString& password, int samIndex)
{
    Q_UNUSED(password)
    InitCardTypeImages();
    switch (type) {
    case IcCard:
        m_pUi->rdoBtnIC->setChecked(true);
        break;
    case CpuCard:
        m_pUi->rdoBtnCPU->setChecked(true);
        break;
    case ChinaIdCard:
        m_pUi->rdoBtnChinaID->setChecked(true);
        break;
    default:
        m_pUi->rdoBtnID->setChecked(true);
        break;
    }
    if (type == CpuCard)
        m_pUi->cmbPSAM->setCurrentIndex(samIndex);
    ShowCpuSection(type == CpuCard);
}

void ACSSetCardTypeDlg::InitCardTypeImages()
{
    const struct
    {
        const char* path;
        QLabel* label;
    } pictures[] = {
        {"./Skin/theme1/ACS/btn_IDcard.png", m_pUi->lblIdImage},
        {"./Skin/theme1/ACS/btn_ICcard.png", m_pUi->lblIcImage},
        {"./Skin/theme1/ACS/btn_CPUcard.png", m_pUi->lblCpuImage},
        {"./Skin/theme1/ACS/btn_ChinaID.png", m_pUi->lblChinaIDImage},
    };
    for (const auto& picture : pictures) {
        QPixmap image;
        if (image.load(QLatin1String(picture.path)))
            picture.label->setPixmap(image.copy(0, 0, kImageSize, kImageSize));
    }
    if (m_store)
        m_cardShowType = static_cast<unsigned int>(m_store->GetCardShowType());
    UpdateCardShowTypeButton();
}

void ACSSetCardTypeDlg::UpdateCardShowTypeButton()
{
    QString strip;
    if (m_cardShowType != 0) {
        strip = QStringLiteral("./Skin/theme1/ACS/btn_cardshow_10.png");
        m_pUi->btnCardShowType->setToolTip(tr("Decimal display Card No."));
    } else {
        strip = QStringLiteral("./Skin/theme1/ACS/btn_cardshow_16.png");
        m_pUi->btnCardShowType->setToolTip(tr("Hex display Card No."));
    }
    QPixmap images;
    images.load(strip);
    const auto piece = [&images](int index) {
        return images.isNull() ? QPixmap() : images.copy(index * kImageSize, 0, kImageSize, kImageSize);
    };
    m_pUi->btnCardShowType->SetPixmaps(piece(0), piece(1), piece(2), piece(3), QPixmap());
}

void ACSSetCardTypeDlg::HideCpuSettings(bool hide)
{
    if (m_pUi->wdtCpuSet->isHidden() == hide)
        return;
    if (hide) {
        m_pUi->wdtCpuSet->hide();
        setFixedHeight(height() - kCpuSectionHeight);
        setFixedWidth(kWidthWithoutCpu);
    } else {
        m_pUi->wdtCpuSet->show();
        setFixedHeight(height() + kCpuSectionHeight);
        setFixedWidth(kWidthWithCpu);
    }
}

void ACSSetCardTypeDlg::ShowCpuSection(bool show)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pUi->lineEditPwd, m_pUi->lineEditConfirPwd,
                                                           m_pUi->cmbPSAM, m_pUi->lblCpuPwd,
                                                           m_pUi->lblCpuPwdConfirm, m_pUi->lblCpuPsam})
        widget->setVisible(show);
    HideCpuSettings(!show);
}

void ACSSetCardTypeDlg::OnClickID()
{
    ShowCpuSection(false);
}

void ACSSetCardTypeDlg::OnClickIC()
{
    ShowCpuSection(false);
}

void ACSSetCardTypeDlg::OnClickChinaIDCard()
{
    ShowCpuSection(false);
}

void ACSSetCardTypeDlg::OnClickCPU()
{
    ShowCpuSection(m_pUi->rdoBtnCPU->isChecked());
}

void ACSSetCardTypeDlg::OnClickCardTypeChange()
{
    m_cardShowType = m_cardShowType == 0 ? 1 : 0;
    UpdateCardShowTypeButton();
}

void ACSSetCardTypeDlg::OnClickOKBtn()
{
    if (!parentWidget()) {
        hide();
        return;
    }
    int type = IdCard;
    QString password;
    int samIndex = 0;
    if (m_pUi->rdoBtnIC->isChecked()) {
        type = IcCard;
    } else if (m_pUi->rdoBtnCPU->isChecked()) {
        type = CpuCard;
        password = m_pUi->lineEditPwd->text().trimmed();
        const QString confirmation = m_pUi->lineEditConfirPwd->text().trimmed();
        if (password.toUpper() != confirmation.toUpper()) {
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                                 tr("The confirm pwd is different from pwd,please input again."),
                                                 LXGUI::LXMessageBox::Yes);
            return;
        }
        samIndex = m_pUi->cmbPSAM->currentIndex();
    } else if (m_pUi->rdoBtnChinaID->isChecked()) {
        type = ChinaIdCard;
    }
    if (m_applyCardType)
        m_applyCardType(type, password, samIndex);
    if (m_store)
        m_store->SetCardShowType(static_cast<int>(m_cardShowType));
    emit SignalBtnOk();
    hide();
}

void ACSSetCardTypeDlg::OnClickCancelBtn()
{
    hide();
}

void ACSSetCardTypeDlg::OnCloseBtmClicked()
{
    hide();
}
