#include "DeviceManager/devaddwidget.h"

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "System/systemfiledeleter.h"
#include "nexa/imagiopicrec.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {

QString StoredPath(const std::string& path)
{
    QString text = QString::fromUtf8(path.c_str());
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

// A recording's folder is emptied and removed only when it is the device's own ("...@<id>"); a folder
// shared with other devices (the record root, an imported file's) keeps every file but this one.
bool IsDeviceFolder(const QString& folder, int64_t deviceId)
{
    qint64 owner = -1;
    return SystemFileDeleter::DeviceIdOfName(QFileInfo(folder).fileName(), false, owner) && owner == deviceId;
}

} // namespace

void DevAddWidget::DeleteStoredDeviceData(int64_t deviceId)
{
    QTalClientApp& app = TalClientApp();
    if (app.m_pSdkAlarm)
        app.m_pSdkAlarm->DeleteDeviceAlarm(deviceId);

    std::vector<std::string> pictures;
    if (app.m_pPicAccessComponent && app.m_pPicAccessComponent->DeletePictureByDevice(deviceId, m_syncDelete, &pictures) == 0) {
        for (const std::string& path : pictures)
            QFile::remove(StoredPath(path));
    }

    std::vector<std::string> records;
    if (app.m_pRecordAccessComponent &&
        app.m_pRecordAccessComponent->DeleteRecordByDevice(deviceId, m_syncDelete, &records) == 0) {
        for (const std::string& stored : records) {
            const QString path = StoredPath(stored);
            QFile::remove(path);
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            if (slash <= 0)
                continue;
            const QString folder = path.left(slash);
            if (!IsDeviceFolder(folder, deviceId))
                continue;
            QDir dir(folder);
            for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
                dir.remove(name);
            // Fails, and is meant to, while the folder still holds a sub-folder.
            QDir().rmdir(folder);
        }
    }
}
