// The photo sources of the basic information page: a picture file, the USB camera, a resident ID card and
// the visitor snapshot of an ACH terminal. Each leaves the photo name and the picture to copy on save; the
// ID card and the terminal also hand on the identity they read.

#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSUserManager/identitycarderrortext.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>

#include "ACS/ACSMainControl/acsphotofilename.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsuserbasicinfoform.h"
#include "ACS/ACSUserManager/acsuserbasicinfovistorsnap.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "facetta/ccapturephotodlg.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vopersonimage.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "misc/cardixchinaidcardix.h"

void ACSUserBasicInfoWidget::ConnectPhotoSources(const ACSServices& services)
{
    m_sdkEntity = services.sdkEntity;
    Facetta::VoPersonImage* image = ui->lblPersonPic;
    connect(image, &Facetta::VoPersonImage::SignalClickUploadPicBtn, this, &ACSUserBasicInfoWidget::OnClickUploadPicBtn);
    connect(image, &Facetta::VoPersonImage::SignalCameraBtnClick, this, &ACSUserBasicInfoWidget::OnCameraBtnClick);
    connect(image, &Facetta::VoPersonImage::SignalIDCardBtnClick, this, &ACSUserBasicInfoWidget::OnClickReadIDCardBtn);
    if (QSystem::GetInstance()->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn")) {
        connect(image, &Facetta::VoPersonImage::SignalVistorSnapBtnClick, this,
                &ACSUserBasicInfoWidget::OnVistorSnapBtnClick);
    } else {
        image->SetShowVistorCaptureButton(false);
        image->SetShowIDCardButton(false);
    }
    m_identityReader = new Cardix::ChinaIDCardix(this);
}

void ACSUserBasicInfoWidget::DestroyPhotoSources()
{
    delete m_identityReader;
    m_identityReader = nullptr;
    delete m_visitorSnapDlg;
    m_visitorSnapDlg = nullptr;
}

void ACSUserBasicInfoWidget::OnClickUploadPicBtn()
{
    QFileDialog dialog(this, tr("Select one or more files to open"), QString(), QStringLiteral("Images (*.jpg)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return;
    TakePictureFile(chosen.first());
}

void ACSUserBasicInfoWidget::OnCameraBtnClick()
{
    auto* camera = new Facetta::CCapturePhotoDlg(this);
    camera->Init();
    if (camera->exec() == 1) {
        const QImage photo = camera->GetCutPhoto();
        const QString target = MakeACSPersonPicFolder() ? CombinePath(ACSPersonPicFolder(), QStringLiteral("UsbCameraPhoto.jpg")) : QString();
        if (!target.isEmpty() && photo.save(target)) {
            m_newPhotoPath = target;
            m_photoName = NewPhotoName(QStringLiteral("jpg"));
            ShowPersonPicture(target);
        }
    }
    camera->UnInit();
    delete camera;
    ui->EditPersonName->setFocus();
}

void ACSUserBasicInfoWidget::OnClickReadIDCardBtn()
{
    Cardix::_ChinaIDPerson person;
    const int code = m_identityReader->ReadIDCard(person);
    if (code != 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), IdentityCardErrorText(staticMetaObject.className(), code),
                                             LXGUI::LXMessageBox::Yes);
        ui->EditPersonName->setFocus();
        return;
    }

    if (!person.photoPath.isEmpty() && QFileInfo::exists(person.photoPath)) {
        const QImage image(person.photoPath);
        const QString target = ACSPersonPicFolder() + QStringLiteral("IDCARD.jpg");
        if (!image.isNull() && MakeACSPersonPicFolder()) {
            // A card's photo is small; it is enlarged so that it fills the photo box without blur of its own.
            QImage saved = image;
            if (image.width() < 200) {
                const QImage scaled = image.scaled(image.width() * 3, image.height() * 3, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation);
                if (!scaled.isNull())
                    saved = scaled;
            }
            if (saved.save(target, "JPEG")) {
                m_newPhotoPath = target;
                m_photoName = NewPhotoName(QStringLiteral("jpg"));
                ShowPersonPicture(target);
            }
        }
    }

    ui->EditPersonName->setText(person.name);
    emit SignalGetPersonIDEvent(person.certificateNumber, person.address, person.birthday, person.sex, person.nation);
    ui->EditPersonName->setFocus();
}

void ACSUserBasicInfoWidget::OnVistorSnapBtnClick()
{
    if (!m_visitorSnapDlg) {
        m_visitorSnapDlg = new ACSUserBasicInfoVistorSnap(m_store, m_sdkEntity, this);
        connect(m_visitorSnapDlg, &ACSUserBasicInfoVistorSnap::SignalOkBtnClick, this,
                &ACSUserBasicInfoWidget::OnLoadVisitorEvent);
    }
    m_visitorSnapDlg->RefreshTitle();
    m_visitorSnapDlg->MoveToScreenCenter();
    m_visitorSnapDlg->show();
}

void ACSUserBasicInfoWidget::OnLoadVisitorEvent(Cardix::PersonIDEvent_t event)
{
    if (event.picturePath.isEmpty()) {
        ui->EditPersonName->setFocus();
        return;
    }
    if (!TakePictureFile(event.picturePath))
        return;
    if (event.certificateNumber.size() > 4)
        emit SignalGetPersonIDEvent(event.certificateNumber, event.address, event.birthday, event.sex, QString());
    ui->EditPersonName->setText(event.name);
    ui->EditPersonName->setFocus();
}
