#include "View/MainForm/mywait.h"

#include <QImage>
#include <QLabel>
#include <QMovie>

MyWait::MyWait(QWidget* parent, bool loading) : QWidget(parent)
{
    const QString path = loading ? QStringLiteral("./Skin/theme1/vudeve/loading.gif")
                                 : QStringLiteral("./Skin/theme1/ACS/fingerScan.gif");
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("MyWaitPicture"));
    m_movie = new QMovie(path, QByteArray());
    m_label->setMovie(m_movie);
    m_pictureSize = QImage(path).size();
    hide();
}

MyWait::~MyWait()
{
    m_label->setMovie(nullptr);
    delete m_movie;
}

void MyWait::StartWait()
{
    raise();
    m_movie->start();
    show();
}

void MyWait::StopWait()
{
    m_movie->stop();
    hide();
}

void MyWait::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QPoint c = contentsRect().center();
    const int w = m_pictureSize.width();
    const int h = m_pictureSize.height();
    m_label->setGeometry(QRect(QPoint(c.x() - w / 2, c.y() - h / 2), QSize(w, h)));
}
