// The two photos of a visitor (identity photo and capture photo): chosen from a file, taken with the camera,
// or read from an identity card, kept as sources until the save copies them into the photo folder; and the
// identity card's particulars written into the form.
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "ACS/ACSUserManager/identitycarderrortext.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include "ACS/ACSMainControl/acsphotofilename.h"
#include "ACS/ACSVisitor/visitordetailinfoform.h"
#include "View/Common/vudevefunc.h"
#include "facetta/ccapturephotodlg.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vopersonimage.h"
#include "lxgui/lxdatecalendar.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxradiobutton.h"
#include "misc/cardixchinaidcardix.h"
#include "os/oswholefile.h"

namespace {

constexpr qint64 kMaxPhotoBytes = 122880;
constexpr unsigned kFolderTextBytes = 260;
constexpr int kSmallCardPhotoWidth = 200;
constexpr int kCardPhotoEnlargement = 3;
constexpr int kPromptButton = 0x4000;
// Saves within one second that still find a free photo name.
constexpr int kMaxNameSuffix = 9999;
const char kDefaultPicture[] = "./Skin/theme1/ACS/photo_peopleset.png";

// Creates the photo folder when missing, as the folder text of the system code page names it.
bool MakePhotoFolder()
{
    char folder[kFolderTextBytes];
    QStringToAnsiBuffer(ACSPersonPicFolder(), folder, kFolderTextBytes);
    return CreateMultiLevelDir(folder) == 0;
}

// The source's bytes become the target, written whole, never half-written.
bool CopyPhotoFile(const QString& source, const QString& targetPath)
{
    QFile in(source);
    if (!in.exists() || !in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    return in.error() == QFileDevice::NoError && Os::WriteWhole(targetPath, bytes);
}

// Copies the source into the folder under name, or, when that name is taken (another visitor saved in
// the same second), under name with "_1", "_2", ... before the extension: a name is claimed by creating
// its file, so no other person's picture is ever replaced. The name used; empty when the copy failed.
QString CopyPhotoUnderFreeName(const QString& source, const QString& folder, const QString& name)
{
    if (!QFileInfo::exists(source))
        return QString();
    const int point = name.lastIndexOf(QLatin1Char('.'));
    const QString base = point < 0 ? name : name.left(point);
    const QString extension = point < 0 ? QString() : name.mid(point);
    for (int suffix = 0; suffix <= kMaxNameSuffix; ++suffix) {
        const QString candidate =
            suffix == 0 ? name : QStringLiteral("%1_%2%3").arg(base).arg(suffix).arg(extension);
        QString target = CombinePath(folder, candidate);
        target.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
            return candidate;
        QFile claim(target);
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (claim.exists())
                continue;
            return QString();
        }
        claim.close();
        if (CopyPhotoFile(source, target))
            return candidate;
        QFile::remove(target);
        return QString();
    }
    return QString();
}

void SplitPhotoField(const QString& field, QString& idName, QString& captureName)
{
    const int mark = field.indexOf(QLatin1Char('?'));
    idName = mark < 0 ? field : field.left(mark);
    captureName = mark < 0 ? QString() : field.mid(mark + 1);
}

} // namespace

void VisitorDetailInfoWidget::ConnectPhotoWidgets()
{
    Facetta::VoPersonImage* id = ui->lblPersonIDPic;
    connect(id, &Facetta::VoPersonImage::SignalClickUploadPicBtn, this, &VisitorDetailInfoWidget::OnClickIDUploadPicBtn);
    connect(id, &Facetta::VoPersonImage::SignalCameraBtnClick, this,
            &VisitorDetailInfoWidget::OnClickIDCaptureUploadPicBtn);
    connect(id, &Facetta::VoPersonImage::SignalIDCardBtnClick, this, &VisitorDetailInfoWidget::OnClickReadIDCardBtn);
    Facetta::VoPersonImage* capture = ui->lblPersonCapturePic;
    connect(capture, &Facetta::VoPersonImage::SignalClickUploadPicBtn, this,
            &VisitorDetailInfoWidget::OnClickCaptureUploadPicBtn);
    connect(capture, &Facetta::VoPersonImage::SignalCameraBtnClick, this,
            &VisitorDetailInfoWidget::OnClickCaptureCaptureUploadPicBtn);
}

void VisitorDetailInfoWidget::ShowButtonsOfPhotos(bool editable)
{
    ui->lblPersonIDPic->SetShowUpLoadButton(editable);
    ui->lblPersonIDPic->SetShowCaptureButton(editable);
    ui->lblPersonIDPic->SetShowIDCardButton(editable);
    ui->lblPersonIDPic->SetShowVistorCaptureButton(false);
    ui->lblPersonCapturePic->SetShowUpLoadButton(editable);
    ui->lblPersonCapturePic->SetShowCaptureButton(editable);
    ui->lblPersonCapturePic->SetShowIDCardButton(false);
    ui->lblPersonCapturePic->SetShowVistorCaptureButton(false);
}

void VisitorDetailInfoWidget::ShowRecordPhotos(const QString& photoField)
{
    const QString fallback = QString::fromLatin1(kDefaultPicture);
    if (photoField.isEmpty()) {
        ShowPhotos(fallback, fallback);
        return;
    }
    QString idName;
    QString captureName;
    SplitPhotoField(photoField, idName, captureName);
    auto pathOf = [&fallback](const QString& name) {
        const QString path = ACSPersonPicFolder() + name;
        return name.isEmpty() || !QFileInfo::exists(path) ? fallback : path;
    };
    ShowPhotos(pathOf(idName), pathOf(captureName));
}

void VisitorDetailInfoWidget::ShowPhotos(const QString& idPath, const QString& capturePath)
{
    if (idPath.isEmpty() && capturePath.isEmpty())
        return;
    const std::pair<Facetta::VoPersonImage*, QString> photos[] = {{ui->lblPersonIDPic, idPath},
                                                                  {ui->lblPersonCapturePic, capturePath}};
    for (const auto& photo : photos) {
        QPixmap picture;
        if (photo.second.isEmpty() || !picture.load(photo.second))
            continue;
        photo.first->setPixmap(picture.scaled(photo.first->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

void VisitorDetailInfoWidget::SetPersonPictures(const QString& idPhotoSource, const QString& capturePhotoSource)
{
    m_idPhotoSource = idPhotoSource;
    m_capturePhotoSource = capturePhotoSource;
    ShowPhotos(idPhotoSource, capturePhotoSource);
}

QString VisitorDetailInfoWidget::OnClickUploadPicBtn()
{
    QFileDialog dialog(this, tr("Select one or more files to open"), QString(), QStringLiteral("Images (*.jpg)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QFileInfo file(dialog.selectedFiles().first());
    if (file.size() > kMaxPhotoBytes) {
        Notify(tr("The size of file is smaller than 120KB."));
        return QString();
    }
    if (!file.exists() || file.size() <= 0)
        return QString();
    return file.absoluteFilePath();
}

void VisitorDetailInfoWidget::OnClickIDUploadPicBtn()
{
    SetPersonPictures(OnClickUploadPicBtn(), m_capturePhotoSource);
}

void VisitorDetailInfoWidget::OnClickCaptureUploadPicBtn()
{
    SetPersonPictures(m_idPhotoSource, OnClickUploadPicBtn());
}

QString VisitorDetailInfoWidget::TakeCameraPhoto(const QString& fileName)
{
    QString taken;
    Facetta::CCapturePhotoDlg camera(this);
    camera.Init();
    if (camera.exec() == 1) {
        const QImage photo = camera.GetCutPhoto();
        const QString target = CombinePath(ACSPersonPicFolder(), fileName);
        if (MakePhotoFolder() && photo.save(target))
            taken = target;
    }
    camera.UnInit();
    return taken;
}

void VisitorDetailInfoWidget::OnClickIDCaptureUploadPicBtn()
{
    const QString taken = TakeCameraPhoto(QStringLiteral("UsbCameraPhoto_ID.jpg"));
    if (!taken.isEmpty())
        SetPersonPictures(taken, m_capturePhotoSource);
}

void VisitorDetailInfoWidget::OnClickCaptureCaptureUploadPicBtn()
{
    const QString taken = TakeCameraPhoto(QStringLiteral("UsbCameraPhoto_Capture.jpg"));
    if (!taken.isEmpty())
        SetPersonPictures(m_idPhotoSource, taken);
}

void VisitorDetailInfoWidget::StorePhotos(MeridModel::_PERSON& out)
{
    if (m_idPhotoSource.isEmpty() && m_capturePhotoSource.isEmpty())
        return;
    if (!MakePhotoFolder())
        return;
    QString idName;
    QString captureName;
    SplitPhotoField(out.photoFile, idName, captureName);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString folder = ACSPersonPicFolder();
    // A name goes into the record only once its file is there whole; a failed copy keeps the old name.
    if (!m_idPhotoSource.isEmpty()) {
        const QString name =
            CopyPhotoUnderFreeName(m_idPhotoSource, folder, QStringLiteral("pic_ID") + stamp + QStringLiteral(".jpg"));
        if (!name.isEmpty())
            idName = name;
    }
    if (!m_capturePhotoSource.isEmpty()) {
        const QString name = CopyPhotoUnderFreeName(m_capturePhotoSource, folder,
                                                    QStringLiteral("pic_Caption") + stamp + QStringLiteral(".jpg"));
        if (!name.isEmpty())
            captureName = name;
    }
    out.photoFile = idName + QLatin1Char('?') + captureName;
}

void VisitorDetailInfoWidget::OnClickReadIDCardBtn()
{
    Cardix::_ChinaIDPerson person;
    const int code = m_identityReader->ReadIDCard(person);
    if (code != 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), IdentityCardErrorText(staticMetaObject.className(), code),
                                             kPromptButton);
        return;
    }
    if (!person.photoPath.isEmpty() && QFileInfo::exists(person.photoPath)) {
        const QImage picture(person.photoPath);
        if (!picture.isNull() && MakePhotoFolder()) {
            QImage saved = picture;
            // A card's photo is small: enlarged so that it fills the photo box.
            if (picture.width() < kSmallCardPhotoWidth) {
                const QImage enlarged =
                    picture.scaled(picture.width() * kCardPhotoEnlargement, picture.height() * kCardPhotoEnlargement,
                                   Qt::IgnoreAspectRatio, Qt::FastTransformation);
                if (!enlarged.isNull())
                    saved = enlarged;
            }
            const QString target = CombinePath(ACSPersonPicFolder(), QStringLiteral("IDCARD.jpg"));
            if (saved.save(target, "JPEG"))
                SetPersonPictures(target, m_capturePhotoSource);
        }
    }
    ui->EditPersonName->setText(person.name);
    ui->dateEditBirthday->InitDate(QDateTime(person.birthday, QTime(0, 0, 0)));
    if (person.sex != 0)
        ui->radioBtnFemale->setChecked(true);
    else
        ui->radioBtnRale->setChecked(true);
    ui->lineEditCetificateNO->setText(person.certificateNumber);
    m_loadedRecord.mailingAddress = person.address;
}
