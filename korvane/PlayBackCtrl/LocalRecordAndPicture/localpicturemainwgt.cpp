/*
 * Shows one local picture at a time and steps through the keys that the result list currently
 * displays. The query hands over a map from key to picture, which is kept as a pointer, while
 * SetVisiblePictures supplies the order for stepping. OnShowPicture is where the paths meet: it
 * records the key, loads the file, fits it and announces the selection. A one-second timer then
 * brings the picture and the buttons back in line with the visible keys, so a changed list takes
 * effect at the next tick.
 */
#include "PlayBackCtrl/LocalRecordAndPicture/localpicturemainwgt.h"

#include <algorithm>

#include <QImage>
#include <QPixmap>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "Emap/emapscene.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/pictureshowview.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/picturetoolbar.h"
#include "nexa/imagiolocalfiles.h"

LocalPictureMainWgt::LocalPictureMainWgt(QWidget* parent)
    : QWidget(parent)
{
    // Has to come first: the lines below use the widgets it creates.
    SetupUi();
    m_toolBar = ui.pictureOperator;
    m_toolBar->ui.btnOpenDownLoadDlg->hide();

    m_scene = new EMapScene(this);
    m_scene->SetBackground(QPixmap());
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    ui.localPictureShowView->setScene(m_scene);

    connect(this, &LocalPictureMainWgt::SignalShowPicture, this, &LocalPictureMainWgt::OnShowPicture);
    connect(m_toolBar, &PictureToolBar::SignalPreviousPicture, this, &LocalPictureMainWgt::OnShowPreviousPicture);
    connect(m_toolBar, &PictureToolBar::SignalNextPicture, this, &LocalPictureMainWgt::OnShowNextPicture);
    connect(m_toolBar, &PictureToolBar::SignalFullScreen, this, &LocalPictureMainWgt::OnFullScreen);
    m_timerId = startTimer(1000);
}

LocalPictureMainWgt::~LocalPictureMainWgt() = default;

void LocalPictureMainWgt::SetupUi()
{
    setObjectName(QStringLiteral("LocalPictureMainWgt"));
    setWindowTitle(QStringLiteral("LocalPictureMainWgt"));
    resize(400, 300);
    ui.verticalLayout = new QVBoxLayout(this);
    ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui.verticalLayout->setSpacing(3);
    ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui.localPictureShowView = new PictureShowView(this);
    ui.localPictureShowView->setObjectName(QStringLiteral("localPictureShowView"));
    ui.pictureOperator = new PictureToolBar(this);
    ui.pictureOperator->setObjectName(QStringLiteral("pictureOperator"));
    ui.verticalLayout->addWidget(ui.localPictureShowView);
    ui.verticalLayout->addWidget(ui.pictureOperator);
}

void LocalPictureMainWgt::OnLocalPictureResult(std::map<int, Nexa::LocalPictureInfo_t>* pictures)
{
    // The map is borrowed, so it must stay alive while this page may still look up a key in it. A
    // null map is accepted, and OnShowPicture then only records the key.
    m_pictures = pictures;
    emit SignalShowPicture(0);
}

void LocalPictureMainWgt::OnShowLocalPicture(int pictureNo)
{
    OnShowPicture(pictureNo);
}

void LocalPictureMainWgt::SetVisiblePictures(const std::vector<int>& keys)
{
    m_visibleKeys = keys;
}

void LocalPictureMainWgt::OnShowPicture(int iKey)
{
    // Recorded before the lookup, so a key without a picture still becomes the current one and the
    // next tick judges the buttons by it.
    m_currentKey = iKey;
    if (!m_pictures)
        return;
    const auto found = m_pictures->find(iKey);
    if (found == m_pictures->end())
        return;
    const Nexa::LocalPictureInfo_t& picture = found->second;
    QString path = QString::fromUtf8(picture.szDirectory) + QLatin1Char('/') + QString::fromUtf8(picture.szFileName);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));

    m_scene->SetBackground(QPixmap());
    m_scene->update();
    // An unreadable file gives an empty picture: nothing to fit, and the list still marks the key.
    m_scene->SetBackground(QPixmap::fromImage(QImage(path), Qt::AutoColor));
    ui.localPictureShowView->centerOn(m_scene->sceneRect().center());
    // Fitting reads the scene rectangle, so it has to follow the new background.
    AutoFit();
    emit SignalSelectPictureChange(iKey);
}

void LocalPictureMainWgt::AutoFit()
{
    const double scale =
        PictureShowView::FittedScale(ui.localPictureShowView->viewport()->size(), m_scene->sceneRect());
    if (scale <= 0)
        return;
    // Replaces the transform instead of multiplying it, so repeated fitting does not add up.
    ui.localPictureShowView->setTransform(QTransform::fromScale(scale, scale));
}

int LocalPictureMainWgt::VisibleIndexOf(int key) const
{
    const auto found = std::find(m_visibleKeys.begin(), m_visibleKeys.end(), key);
    return found == m_visibleKeys.end() ? -1 : int(found - m_visibleKeys.begin());
}

void LocalPictureMainWgt::OnShowPreviousPicture()
{
    const int at = VisibleIndexOf(m_currentKey);
    // Covers both the first picture (0) and a key not in the list (-1). With keys 3, 7, 9 and 7
    // showing, at is 1: picture 3 is shown and the button is disabled, as nothing lies before it.
    if (at <= 0) {
        m_toolBar->SetPreviousDisabled(true);
        return;
    }
    OnShowPicture(m_visibleKeys[at - 1]);
    m_toolBar->SetPreviousDisabled(at - 1 == 0);
}

void LocalPictureMainWgt::OnShowNextPicture()
{
    const int at = VisibleIndexOf(m_currentKey);
    const int last = int(m_visibleKeys.size()) - 1;
    // An empty list gives at -1 and last -1 and stops here, before any indexing.
    if (at < 0 || at == last) {
        m_toolBar->SetNextDisabled(true);
        return;
    }
    OnShowPicture(m_visibleKeys[at + 1]);
    m_toolBar->SetNextDisabled(at + 1 == last);
}

void LocalPictureMainWgt::OnFullScreen()
{
    // Changing the window flags turns the child view into a window of its own and hides it, so the
    // show call has to come after.
    ui.localPictureShowView->setWindowFlags(Qt::Dialog);
    ui.localPictureShowView->showFullScreen();
}

void LocalPictureMainWgt::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    // The key is negative only until a first picture is chosen. Setting it to 0 at once makes this
    // a single attempt, even when the list is still empty.
    if (m_currentKey < 0) {
        m_currentKey = 0;
        if (!m_visibleKeys.empty())
            OnShowPicture(m_visibleKeys.front());
    }
    ApplyButtonRule();
}

void LocalPictureMainWgt::ApplyButtonRule()
{
    const int at = VisibleIndexOf(m_currentKey);
    if (at < 0) {
        // Skips the clearing when neither a background nor a scene area is left, as this runs on
        // every tick.
        if (!m_scene->Background().isNull() || !m_scene->sceneRect().isEmpty())
            m_scene->SetBackground(QPixmap());
        m_toolBar->SetPreviousDisabled(true);
        m_toolBar->SetNextDisabled(true);
        return;
    }
    const int last = int(m_visibleKeys.size()) - 1;
    // A single visible picture has at and last both 0, which disables both buttons.
    m_toolBar->SetPreviousDisabled(at == 0);
    m_toolBar->SetNextDisabled(at == last);
}
