/*
 * Shows an alarm picture in a cell that starts with a placeholder and gets its image from a
 * background loader. AddPicture creates the cell, LoadVisible queues its file, and the result
 * passes through a queued signal, so cells are touched only in the widget's own thread. Results
 * are matched to cells by picture path.
 */
#include "AlarmCtrl/qivsalarmatlas.h"

#include <QPalette>

#include "AlarmCtrl/qivspicwidget.h"
#include "AlarmCtrl/qivsruleparser.h"
#include "AlarmCtrl/qpicloaderthread.h"

namespace {
// The atlas shows one alarm at a time: a new alarm replaces the cell.
const int kMaxCells = 1;
// Face recognition: the rule file names the byte range of the detected face inside the picture file.
const int kFaceRecognitionType = 579;
} // namespace

QIvsAlarmAtlas::QIvsAlarmAtlas(QWidget* parent)
    : QIvsAlarmAtlas(CellLook{QStringLiteral("./Skin/theme1/Ivs/InvalidAlarm.png"), QIvsPicWidget::ModeCentered,
                              QRect(0, 0, 440, 310), 310, true},
                     parent)
{
}

QIvsAlarmAtlas::QIvsAlarmAtlas(const CellLook& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_pLoader(new QPicLoaderThread(this))
    , m_pParser(new QIvsRuleParser)
{
    m_pLoader->Start();
    // The cast picks the two-argument overload as the slot; the queued connection runs it from
    // this object's event loop.
    connect(this, &QIvsAlarmAtlas::sgnOnPicLoader, this,
            static_cast<void (QIvsAlarmAtlas::*)(QString, QImage)>(&QIvsAlarmAtlas::OnPicLoader),
            Qt::QueuedConnection);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(219, 221, 225));
    setPalette(pal);
    // A child widget paints its palette's window colour only with this switched on.
    setAutoFillBackground(true);
    m_placeholder.load(m_look.placeholderPath);
}

QIvsAlarmAtlas::~QIvsAlarmAtlas()
{
    // The worker reports to this object: it ends before anything of the container goes.
    m_pLoader->Stop();
    disconnect(this, &QIvsAlarmAtlas::sgnOnPicLoader, nullptr, nullptr);
    // Clear still uses m_pLoader, so it has to run before the resets.
    Clear();
    m_pParser.reset();
    m_pLoader.reset();
}

void QIvsAlarmAtlas::AddPicture(int index, const QString& rulePath, const QString& picPath, const QString& tooltip)
{
    // New cells are prepended, so the last is the oldest. The selection is dropped before the
    // delete, or OnClicked would later use a dead cell.
    while (m_cells.size() >= kMaxCells) {
        QIvsPicWidget* oldest = m_cells.takeLast();
        if (oldest == m_pSelected)
            m_pSelected = nullptr;
        delete oldest;
    }

    auto* cell = new QIvsPicWidget(this);
    cell->SetIndex(index);
    cell->SetPaths(rulePath, picPath);
    cell->setToolTip(tooltip);
    // The placeholder stays until LoadVisible has queued the file and the picture has arrived.
    cell->SetImage(m_placeholder, m_look.placeholderMode, false);
    cell->setGeometry(m_look.cellGeometry);
    cell->show();
    connect(cell, &QIvsPicWidget::sgnClicked, this, &QIvsAlarmAtlas::sgnClicked);
    connect(cell, &QIvsPicWidget::sgnClicked, this, &QIvsAlarmAtlas::OnClicked);
    connect(cell, &QIvsPicWidget::sgnDblClicked, this, &QIvsAlarmAtlas::sgnDblClicked);
    m_cells.prepend(cell);
    setMinimumHeight(m_look.containerHeight);
    setMaximumHeight(m_look.containerHeight);
}

void QIvsAlarmAtlas::LoadVisible(QWidget* scrollArea)
{
    // Drops requests still waiting, even when a null scrollArea means that nothing new is queued.
    m_pLoader->ClearPictures();
    if (!scrollArea)
        return;
    const QRect area = scrollArea->rect();
    const auto strictlyInside = [&area](const QPoint& p) {
        return p.x() > area.left() && p.x() < area.right() && p.y() > area.top() && p.y() < area.bottom();
    };
    for (QIvsPicWidget* cell : qAsConst(m_cells)) {
        cell->move(m_look.cellGeometry.topLeft());
        const QRect geometry = cell->geometry();
        // scrollArea must be an ancestor of this widget, as mapTo requires. One corner strictly
        // inside is enough: a 440 x 310 cell at 0, 0 has its top left on the edge, but 439, 309
        // lies inside a 460 x 330 area.
        const QPoint topLeft = mapTo(scrollArea, geometry.topLeft());
        const QPoint bottomRight = mapTo(scrollArea, geometry.bottomRight());
        if (!strictlyInside(topLeft) && !strictlyInside(bottomRight))
            continue;
        // The one parser serves all cells, so its results must be read before the next Parse.
        m_pParser->Parse(cell->GetRulePath().toLocal8Bit().constData());
        if (m_pParser->GetAlarmType() == kFaceRecognitionType)
            m_pLoader->AddPictureSegment(cell->GetPicPath(), m_pParser->GetFaceDetectOffset(),
                                         m_pParser->GetFaceDetectLength());
        else
            m_pLoader->AddPicture(cell->GetPicPath());
    }
}

void QIvsAlarmAtlas::Clear()
{
    m_pSelected = nullptr;
    m_pLoader->ClearPictures();
    while (!m_cells.isEmpty())
        delete m_cells.takeFirst();
    setMinimumHeight(0);
    setMaximumHeight(0);
}

void QIvsAlarmAtlas::OnPicLoader(const QString& path, const QImage& image, bool ok)
{
    // A failed load is dropped here and the cell keeps its placeholder.
    if (ok)
        emit sgnOnPicLoader(path, image);
}

void QIvsAlarmAtlas::OnPicLoader(QString strPath, QImage imgPic)
{
    // A late picture whose cell has been replaced or cleared finds no match and is discarded.
    for (QIvsPicWidget* cell : qAsConst(m_cells)) {
        if (cell->GetPicPath() == strPath) {
            cell->SetImage(imgPic, QIvsPicWidget::ModeStretched, m_look.drawRules);
            return;
        }
    }
}

void QIvsAlarmAtlas::OnClicked()
{
    auto* cell = qobject_cast<QIvsPicWidget*>(sender());
    // Clicking the selected cell again changes nothing; otherwise the old selection is undone
    // first, so at most one cell is selected.
    if (!cell || cell == m_pSelected)
        return;
    if (m_pSelected)
        m_pSelected->SetSelected(false);
    cell->SetSelected(true);
    m_pSelected = cell;
}
