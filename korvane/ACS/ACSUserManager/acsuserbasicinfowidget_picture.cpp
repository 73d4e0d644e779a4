// The person's photo on the basic information page: showing a picture, naming a new one, and copying
// it into the photo folder when the person is saved.
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>

#include "ACS/ACSMainControl/acsphotofilename.h"
#include "ACS/ACSUserManager/acsuserbasicinfoform.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vopersonimage.h"
#include "lxgui/lxmessagebox.h"

namespace {
constexpr qint64 kMaxPhotoBytes = 122880;
constexpr unsigned kPathBufferBytes = 260;
}

QString ACSUserBasicInfoWidget::NewPhotoName(const QString& extension, const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    const QString stamp = QStringLiteral("%1%2%3%4%5%6")
                              .arg(date.year())
                              .arg(date.month())
                              .arg(date.day())
                              .arg(time.hour())
                              .arg(time.minute())
                              .arg(time.second());
    // The stamp repeats (within a second, and 1 November against 11 January), so the name may be taken.
    return FreePhotoName(QStringLiteral("pic_") + stamp + QLatin1Char('.') + extension);
}

QString ACSUserBasicInfoWidget::FreePhotoName(const QString& name)
{
    const QString folder = ACSPersonPicFolder();
    if (!QFileInfo::exists(folder + name))
        return name;
    const int point = name.lastIndexOf(QLatin1Char('.'));
    const QString base = point < 0 ? name : name.left(point);
    const QString extension = point < 0 ? QString() : name.mid(point);
    for (int suffix = 1;; ++suffix) {
        const QString candidate = QStringLiteral("%1_%2%3").arg(base).arg(suffix).arg(extension);
        if (!QFileInfo::exists(folder + candidate))
            return candidate;
    }
}

bool ACSUserBasicInfoWidget::TakePictureFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists() || file.size() <= 0)
        return false;
    if (file.size() > kMaxPhotoBytes) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The size of file is smaller than 120KB."), 0x4000);
        return false;
    }
    m_newPhotoPath = file.absoluteFilePath();
    m_photoName = NewPhotoName(file.suffix());
    ShowPersonPicture(m_newPhotoPath);
    return true;
}

void ACSUserBasicInfoWidget::ShowPersonPicture(const QString& path)
{
    if (path.isEmpty())
        return;
    QPixmap picture;
    if (!picture.load(path))
        return;
    ui->lblPersonPic->setPixmap(
        picture.scaled(ui->lblPersonPic->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void ACSUserBasicInfoWidget::SavePersonPicture()
{
    const QString folder = ACSPersonPicFolder();
    char buffer[kPathBufferBytes];
    QStringToAnsiBuffer(folder, buffer, kPathBufferBytes);
    if (CreateMultiLevelDir(buffer) != 0)
        return;
    // A name chosen earlier may have been taken since (another person saved in the same second): the
    // picture of that person stays, this one gets a free name.
    const QFileInfo target(CombinePath(folder, m_photoName));
    if (target.exists() && QDir::cleanPath(target.absoluteFilePath()) != QDir::cleanPath(m_newPhotoPath))
        m_photoName = FreePhotoName(m_photoName);
    CopyPictureFile(m_newPhotoPath, CombinePath(folder, m_photoName));
}

bool ACSUserBasicInfoWidget::CopyPictureFile(const QString& source, const QString& target)
{
    QString targetPath = target;
    targetPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (source == targetPath)
        return true;
    if (!QFileInfo::exists(source))
        return false;
    if (QFileInfo::exists(targetPath))
        return true;
    return QFile::copy(source, targetPath);
}
