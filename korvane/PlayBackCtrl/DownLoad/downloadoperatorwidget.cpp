/*
 * Lays five fixed-size buttons in a centred row for one table cell and turns clicks on two of them
 * into signals carrying the row's file name. The owner has to call SetFileName before a click,
 * because the delete and open-folder signals send whatever name is stored at that moment. The
 * other three buttons are public members without a connection here, so their clicks do nothing
 * until an owner connects them.
 */
#include "PlayBackCtrl/DownLoad/downloadoperatorwidget.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace {
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& tip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(18, 18);
    // NoFocus keeps a click from taking the keyboard focus away from the view around the cell.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tip);
    return button;
}
} // namespace

DownloadOperatorWidget::DownloadOperatorWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DownloadOperatorWidget"));
    setWindowTitle(QStringLiteral("DownloadOperatorWidget"));
    resize(192, 28);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QHBoxLayout;
    inner->setObjectName(QStringLiteral("horizontalLayout"));
    inner->setSpacing(10);
    btnFirst = MakeButton(this, "btnFirst", QString());
    btnPause = MakeButton(this, "btnPause", tr("Pause"));
    btnDownload = MakeButton(this, "btnDownload", tr("Download"));
    btnDelete = MakeButton(this, "btnDelete", tr("Delete"));
    btnOpenFolder = MakeButton(this, "btnOpenFolder", tr("OpenFolder"));
    for (QPushButton* button : {btnFirst, btnPause, btnDownload, btnDelete, btnOpenFolder})
        inner->addWidget(button);
    outer->addItem(new QSpacerItem(28, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(inner);
    outer->addItem(new QSpacerItem(28, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // The path is relative to the working directory; if the file cannot be opened, the buttons
    // keep the style they inherit.
    QFile css(QStringLiteral("./Skin/theme1/playback/DownloadOperatorWidget.css"));
    if (css.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    btnPause->hide();
    btnDownload->hide();
    connect(btnDelete, &QPushButton::clicked, this, &DownloadOperatorWidget::OnDeleteFile);
    connect(btnOpenFolder, &QPushButton::clicked, this, &DownloadOperatorWidget::OnOpenFolder);
}

void DownloadOperatorWidget::HideFirstButton(bool hide)
{
    btnFirst->setVisible(!hide);
}

void DownloadOperatorWidget::OnDeleteFile()
{
    emit SignalDelete(m_fileName);
}

void DownloadOperatorWidget::OnOpenFolder()
{
    emit SignalOpenFolder(m_fileName);
}
