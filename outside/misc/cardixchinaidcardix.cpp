#include "misc/cardixchinaidcardix.h"

#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include "koina/cglobaldatacenter.h"

namespace Cardix {

namespace {

struct SimReader
{
    std::mutex mutex;
    bool hasCard = false;
    ChinaIDCardix::SimCard card;
    int fault = 0;
};

SimReader& Reader()
{
    static SimReader reader;
    return reader;
}

} // namespace

ChinaIDCardix::ChinaIDCardix(QObject* parent)
    : QObject(parent)
{
}

void ChinaIDCardix::SimPlaceCard(const SimCard& card)
{
    std::lock_guard<std::mutex> lock(Reader().mutex);
    Reader().card = card;
    Reader().hasCard = true;
}

void ChinaIDCardix::SimTakeCardOff()
{
    std::lock_guard<std::mutex> lock(Reader().mutex);
    Reader().hasCard = false;
    Reader().card = SimCard();
}

void ChinaIDCardix::SimSetFault(int code)
{
    std::lock_guard<std::mutex> lock(Reader().mutex);
    Reader().fault = code;
}

QString ChinaIDCardix::SimPhotoPath()
{
    const QString config =
        Koina::CGlobalDataCenter::ConfigDirOf(QProcessEnvironment::systemEnvironment(), QDir::currentPath());
    return config + QStringLiteral("/IDCardReader/photo.bmp");
}

ChinaIDCardixErrorCode_e ChinaIDCardix::ReadIDCard(_ChinaIDPerson& person)
{
    SimCard card;
    {
        std::lock_guard<std::mutex> lock(Reader().mutex);
        if (Reader().fault != 0)
            return static_cast<ChinaIDCardixErrorCode_e>(Reader().fault);
        if (!Reader().hasCard)
            return ChinaIDCardixCardNotFound;
        card = Reader().card;
    }

    QString photoPath;
    if (!card.photo.isNull()) {
        const QString path = SimPhotoPath();
        // The reader's own file goes the way a reader's driver would: a stale one from an earlier card must
        // not pass for this card's photo, so it is removed before the write.
        QFile::remove(path);
        if (QDir().mkpath(QFileInfo(path).absolutePath()) && card.photo.save(path, "BMP"))
            photoPath = path;
    }

    person.name = card.name;
    person.sex = card.sex;
    person.certificateNumber = card.certificateNumber;
    person.nation = card.nation;
    person.birthday = card.birthday;
    person.address = card.address;
    person.photoPath = photoPath;
    return ChinaIDCardixSuccess;
}

} // namespace Cardix
