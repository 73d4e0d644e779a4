#include "PlayBackCtrl/DownLoad/newdownloadokicon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

QWidget* NewDownloadOkIcon(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* icon = new QLabel(holder);
    const QPixmap picture(QStringLiteral("./Skin/theme1/playback/MentionIconOK.png"));
    icon->setPixmap(picture);
    if (!picture.isNull())
        icon->setFixedSize(picture.size());
    icon->setObjectName(QStringLiteral("okIcon"));
    layout->addStretch();
    layout->addWidget(icon);
    layout->addStretch();
    return holder;
}
