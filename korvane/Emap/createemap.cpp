#include "Emap/createemap.h"

#include <set>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "Emap/emapfile.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "os/oswholefile.h"

namespace {

// The first "<prefix><n><suffix>" from 1 up that does not exist in the folder.
QString FirstFreePath(const QString& folder, const QString& prefix, const QString& suffix)
{
    for (int n = 1;; ++n) {
        const QString path = folder + QLatin1Char('/') + prefix + QString::number(n) + suffix;
        if (!QFileInfo::exists(path))
            return path;
    }
}

// A file of a map being deleted, held aside until the register lets the map go, and put back when it does
// not: a map the register still lists keeps its files.
struct HeldFile
{
    QString path;
    QString aside;
};

void HoldAside(const std::string& stored, std::vector<HeldFile>* held)
{
    const QString path = EmapStoredPath(stored);
    // The register's paths are data: only the client's own map files are ever removed. A file that cannot
    // be moved (nor removed) does not stop the deletion.
    if (!IsFileInEmapDirectory(path))
        return;
    const QString aside = path + QStringLiteral(".removing");
    QFile::remove(aside);
    if (QFile::rename(path, aside))
        held->push_back({path, aside});
}

// Maps below first, each map's files and then its register entry. A map is handled once, however often the
// register lists it (a damaged register may even list a map below itself). False when the register kept a
// map of the tree; its parents then stay too, with their files.
bool DeleteMapTree(MeridLogic::IDeviceManager* devices, int64_t mapId, std::set<int64_t>& handled)
{
    if (!handled.insert(mapId).second)
        return true;
    MeridLogic::EmapInfo_t map;
    if (devices->GetEmapInfo(mapId, map) != 0) {
        devices->RemoveEmapItem(mapId);
        return true;
    }
    bool whole = true;
    // The children are held in ascending order of identifier.
    for (int64_t child : map.m_children)
        whole = DeleteMapTree(devices, child, handled) && whole;
    if (!whole)
        return false;
    std::vector<HeldFile> held;
    HoldAside(map.m_mapPath, &held);
    if (map.m_picturePath != map.m_mapPath)
        HoldAside(map.m_picturePath, &held);
    if (devices->RemoveEmapItem(mapId) != 0) {
        for (const HeldFile& file : held)
            QFile::rename(file.aside, file.path);
        return false;
    }
    for (const HeldFile& file : held)
        QFile::remove(file.aside);
    return true;
}

// The logical screen of a GIF file (its first header fields): the decoder makes the picture that large,
// whatever the size of the first image in it, which is all the reader's size tells.
QSize GifScreenSize(const QString& path)
{
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(10) : QByteArray();
    if (header.size() < 10)
        return QSize();
    const auto field = [&header](int at) {
        return int(uchar(header.at(at))) | (int(uchar(header.at(at + 1))) << 8);
    };
    return QSize(field(6), field(8));
}

} // namespace

QString GetEmapDirectory()
{
    QString config = GetConfigDirectory();
    config.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (config.endsWith(QLatin1Char('/')) && config.size() > 1)
        config.chop(1);
    return config + QStringLiteral("/Emap");
}

bool IsFileInEmapDirectory(const QString& path)
{
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normal.isEmpty())
        return false;
    const QFileInfo file(QDir::cleanPath(normal));
    if (!file.isAbsolute() || file.fileName().isEmpty() || file.isDir())
        return false;
    // The folder the file lies in, with its links resolved, must be the map folder itself.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString emap = QFileInfo(GetEmapDirectory()).canonicalFilePath();
    return !folder.isEmpty() && !emap.isEmpty() && folder == emap;
}

QImage LoadEmapPicture(const QString& path, QString* why)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The header alone gives the size: a file of a few bytes may claim a picture of many gigabytes.
    QSize size = reader.canRead() ? reader.size() : QSize();
    if (size.isValid() && reader.format() == "gif")
        size = size.expandedTo(GifScreenSize(path));
    if (!size.isValid() || size.isEmpty()) {
        if (why)
            *why = QCoreApplication::translate("AddNewMapDLG", "Can not load this pixmap");
        return QImage();
    }
    if (size.width() > kMaxEmapPictureSide || size.height() > kMaxEmapPictureSide
        || qint64(size.width()) * size.height() > kMaxEmapPicturePixels) {
        if (why)
            *why = QCoreApplication::translate("AddNewMapDLG",
                                               "The picture is too large (%1 x %2 pixels). A map picture may have "
                                               "at most %3 pixels a side and %4 million pixels in all.")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(kMaxEmapPictureSide)
                       .arg(kMaxEmapPicturePixels / 1000000);
        return QImage();
    }
    const QImage picture = reader.read();
    if (picture.isNull() && why)
        *why = QCoreApplication::translate("AddNewMapDLG", "Can not load this pixmap");
    return picture;
}

int CreateEmap(const QString& name, const QString& picturePath, int64_t parentId, int64_t groupId,
               int64_t regionId)
{
    const QImage picture = LoadEmapPicture(picturePath);
    if (picture.isNull())
        return -1;
    return CreateEmap(name, picture, parentId, groupId, regionId);
}

int CreateEmap(const QString& name, const QImage& picture, int64_t parentId, int64_t groupId, int64_t regionId)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices == nullptr || picture.isNull())
        return -1;
    const QString folder = GetEmapDirectory();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir() || !QFileInfo(folder).isExecutable())
        return -1;
    const QString mapPath = FirstFreePath(folder, QStringLiteral("Emap_"), QStringLiteral(".xml"));
    const QString imagePath = FirstFreePath(folder, QStringLiteral("Image_"), QStringLiteral(".png"));

    Os::WholeFile mapFile(mapPath);
    if (!mapFile.Open())
        return -1;
    if (!picture.save(imagePath, "PNG")) {
        QFile::remove(imagePath);
        return -1;
    }

    EmapFileContent content;
    content.background = imagePath;
    content.opacity = 70;
    if (!WriteEmapFile(&mapFile, content) || !mapFile.Commit()) {
        // Nothing of a map that cannot be stored is left behind.
        QFile::remove(imagePath);
        return -1;
    }

    const int request = devices->AddEmapItem(parentId, groupId, regionId, name.toUtf8().toStdString(),
                                             mapPath.toUtf8().toStdString(), imagePath.toUtf8().toStdString());
    if (request == -1) {
        // A map the register refused (or could not save) is nobody's: its files go with it.
        QFile::remove(mapPath);
        QFile::remove(imagePath);
    }
    return request;
}

bool DeleteEmapTree(int64_t mapId)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices == nullptr)
        return false;
    std::set<int64_t> handled;
    return DeleteMapTree(devices, mapId, handled);
}

QString NextFreeEmapPicturePath()
{
    const QString folder = GetEmapDirectory();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir() || !QFileInfo(folder).isExecutable())
        return QString();
    return FirstFreePath(folder, QStringLiteral("Image_"), QStringLiteral(".png"));
}
