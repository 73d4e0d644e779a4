#include "PlayBackCtrl/DownLoad/downloadoperatorwidget.h"

#include <QHBoxLayout>
#include <QPushButton>

DownloadOperatorWidget::DownloadOperatorWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DownloadOperatorWidget"));
    setWindowTitle(QStringLiteral("DownloadOperatorWidget"));
    resize(192, 28);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QHBoxLayout();
    inner->setObjectName(QStringLiteral("horizontalLayout"));
    inner->setSpacing(10);
    auto button = [this, inner](const char* name, const QString& tip) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(18, 18);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(tip);
        inner->addWidget(b);
        return b;
    };
    btnFirst = button("btnFirst", QString());
    btnPause = button("btnPause", tr("Pause"));
    btnDownload = button("btnDownload", tr("Download"));
    btnDelete = button("btnDelete", tr("Delete"));
    btnOpenFolder = button("btnOpenFolder", tr("OpenFolder"));
    outer->addSpacerItem(new QSpacerItem(28, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(inner);
    outer->addSpacerItem(new QSpacerItem(28, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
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
