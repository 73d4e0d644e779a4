// A map picture as the add-map dialog and the map views load it (LoadEmapPicture) and put it on the map's
// scene, whatever the file holds: a picture of any format the client reads, a file whose header claims a
// picture of any size, or no picture at all. A picture loaded keeps to the map picture limits; one refused
// says why.
#include <cstdlib>

#include <QPixmap>

#include "Emap/createemap.h"
#include "Emap/emapscene.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::InitGui(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzEnv::WriteInput(QStringLiteral("Image_1.png"), data, size);
    QString why;
    const QImage picture = LoadEmapPicture(path, &why);
    if (picture.isNull()) {
        if (why.isEmpty())
            std::abort();
        return 0;
    }
    if (picture.width() > kMaxEmapPictureSide || picture.height() > kMaxEmapPictureSide
        || qint64(picture.width()) * picture.height() > kMaxEmapPicturePixels)
        std::abort();
    EMapScene scene;
    scene.SetBackground(QPixmap::fromImage(picture));
    if (scene.sceneRect().size().toSize() != picture.size())
        std::abort();
    return 0;
}
