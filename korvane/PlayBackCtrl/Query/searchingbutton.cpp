#include "PlayBackCtrl/Query/searchingbutton.h"

#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QResizeEvent>

SearchingButton::SearchingButton(QWidget* parent) : Facetta::LXImpPushButton(parent)
{
    m_movie = new QMovie(this);
    m_movieLabel = new QLabel(this);
    m_movieLabel->setObjectName(QStringLiteral("lblSearchingMovie"));
    m_movieLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_movieLabel->setMovie(m_movie);
}

SearchingButton::~SearchingButton()
{
    m_movie->stop();
}

void SearchingButton::SetMovieFileName(const QString& path)
{
    const bool running = m_movie->state() == QMovie::Running;
    m_movie->stop();
    m_movie->setFileName(path);
    // A file that cannot be read leaves the label without a picture; the button works on as a push button.
    if (!m_movie->isValid())
        m_movieLabel->clear();
    else
        m_movieLabel->setMovie(m_movie);
    PlaceMovieLabel();
    if (running || isVisible())
        m_movie->start();
}

void SearchingButton::showEvent(QShowEvent* event)
{
    Facetta::LXImpPushButton::showEvent(event);
    m_movie->start();
}

void SearchingButton::hideEvent(QHideEvent* event)
{
    Facetta::LXImpPushButton::hideEvent(event);
    m_movie->stop();
}

void SearchingButton::resizeEvent(QResizeEvent* event)
{
    Facetta::LXImpPushButton::resizeEvent(event);
    PlaceMovieLabel();
}

void SearchingButton::PlaceMovieLabel()
{
    // The animation sits 5 pixels from the left edge, centred vertically, at the size of its first frame.
    const QSize frame = QPixmap(m_movie->fileName()).size();
    m_movieLabel->setGeometry(5, (height() - frame.height()) / 2, frame.width(), frame.height());
}
