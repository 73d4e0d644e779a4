#include "DeviceManager/devmanageskin.h"

#include <QFile>
#include <QWidget>

namespace DevManageSkin {

QString ImagePath(const QString& fileName)
{
    return QStringLiteral("./Skin/theme1/devmanage/") + fileName;
}

void ApplyStyleSheet(QWidget* widget, const QString& fileName)
{
    QFile file(ImagePath(fileName));
    if (widget == nullptr || !file.open(QIODevice::ReadOnly))
        return;
    widget->setStyleSheet(QString::fromUtf8(file.readAll()));
}

QPixmap Frame(const QString& fileName, int x, int size)
{
    const QPixmap strip(fileName.isEmpty() ? QString() : ImagePath(fileName));
    if (strip.isNull())
        return QPixmap();
    return strip.copy(x, 0, size, size);
}

QVariant StateFrames(const QString& fileName)
{
    const QPixmap strip(fileName.isEmpty() ? QString() : ImagePath(fileName));
    LXGUI::LXPixmapStateMap states;
    for (int k = 0; k < 4; ++k)
        states.insert(k, strip.isNull() ? QPixmap() : strip.copy(18 * k, 0, 18, 18));
    return QVariant::fromValue(states);
}

QVariant SingleFrame(const QString& fileName, int frame)
{
    const QPixmap picture = Frame(fileName, 18 * frame, 18);
    LXGUI::LXPixmapStateMap states;
    for (int k = 0; k < 4; ++k)
        states.insert(k, picture);
    return QVariant::fromValue(states);
}

} // namespace DevManageSkin
