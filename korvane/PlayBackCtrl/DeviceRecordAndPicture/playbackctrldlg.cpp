#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"

#include <QLabel>
#include <QVBoxLayout>

PlayBackCtrlDlg::PlayBackCtrlDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlayBackCtrlDlg"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(2);
    auto* text = new QLabel(tr("Record playback is not available yet."), this);
    text->setObjectName(QStringLiteral("PlaceholderText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch(3);
}

bool PlayBackCtrlDlg::IsDownloading() const
{
    return false;
}

int PlayBackCtrlDlg::PlayChannelOfToday(const std::string& /*channelId*/)
{
    return -1;
}

int PlayBackCtrlDlg::PlaySavedView(int /*a*/, int /*b*/)
{
    return -1;
}
