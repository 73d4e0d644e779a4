/*
 * Shows a warning icon with a count disc and opens a modal failure list when either is clicked.
 * The list is created when a RightManagerAnalyse is set; without one, recounts do nothing and a
 * click only emits the signal. A recount runs from RefreshFailureCount() through the list's
 * GetFailureCount() to ShowFailureCount(), and is started by a change of kind, by the manager's
 * signal or by the list closing. Placement is separate: PlaceForHeight() derives both positions
 * from the widget's height.
 */
#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"

#include <QLabel>
#include <QMouseEvent>

#include "ACS/ACSAuthorityManager/acsrightdownfailure.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/pixmapbuttonex.h"

namespace {
// The first count shown as "99+": 99 still appears as a number, 100 does not.
constexpr int kManyExceptions = 100;
constexpr int kIconSide = 30;
constexpr int kDiscSide = 25;
// The disc's click area reaches down over the icon.
constexpr int kDiscClickWidth = 35;
constexpr int kDiscClickHeight = 38;
const QSize kFormSize(94, 41);
const char kIconImage[] = "./Skin/theme1/ACS/issue_unusual_normal.png";
} // namespace

AcsExceptionalPromptWidget::AcsExceptionalPromptWidget(QWidget* parent)
    : QWidget(parent)
{
    // Creates the icon and the disc, so it has to run before the lines below use them.
    SetupUi();
    setAttribute(Qt::WA_TranslucentBackground, false);
    connect(m_btnFailureInfo, &QPushButton::clicked, this, &AcsExceptionalPromptWidget::OnExceptionBtnClick);
    m_btnFailureInfo->setMinimumSize(kIconSide, kIconSide);
    m_btnFailureInfo->setMaximumSize(kIconSide, kIconSide);
    m_lblFailureInfoCount->hide();
    m_btnFailureInfo->hide();
    hide();
    const QString image = QString::fromLatin1(kIconImage);
    // The same image goes to all five button states, so the icon does not change under the mouse
    // or when pressed.
    m_btnFailureInfo->SetPixmapFiles(image, image, image, image, image);
    // Until the first resize, which moves them to their resting places.
    PlaceForHeight(height(), 2, 14);
}

// The delegated constructor has finished by the time the manager is set, so the list gets a fully
// built parent.
AcsExceptionalPromptWidget::AcsExceptionalPromptWidget(QWidget* parent, RightManagerAnalyse* rights)
    : AcsExceptionalPromptWidget(parent)
{
    SetRightManager(rights);
}

AcsExceptionalPromptWidget::~AcsExceptionalPromptWidget() = default;

// The geometries given to the children here are provisional; the constructor replaces them through
// PlaceForHeight().
void AcsExceptionalPromptWidget::SetupUi()
{
    setObjectName(QStringLiteral("AcsExceptionalPromptWidget"));
    resize(kFormSize);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMaximumSize(94, 50);
    setWindowTitle(QStringLiteral("AcsExceptionalPromptWidget"));

    m_lblFailureInfoCount = new QLabel(this);
    m_lblFailureInfoCount->setObjectName(QStringLiteral("lblFailureInfoCount"));
    m_lblFailureInfoCount->setGeometry(12, 0, 24, 24);
    QFont discFont(QStringLiteral("Arial"));
    discFont.setPointSize(5);
    m_lblFailureInfoCount->setFont(discFont);
    m_lblFailureInfoCount->setCursor(Qt::PointingHandCursor);
    m_lblFailureInfoCount->setStyleSheet(QStringLiteral(
        "color: rgb(255, 255, 255);\n"
        "background-color: qradialgradient(spread:pad, cx:0.5, cy:0.5, radius:0.7, fx:0.5, fy:0.5, "
        "stop:0 rgba(255, 0, 0, 255), stop:0.479904 rgba(255, 0, 0, 255), stop:0.522685 rgba(255, 255, 255, 0), "
        "stop:1 rgba(255, 255, 255, 1));"));
    m_lblFailureInfoCount->setText(QStringLiteral("99+"));
    m_lblFailureInfoCount->setAlignment(Qt::AlignCenter);
    m_lblFailureInfoCount->setWordWrap(false);
    m_lblFailureInfoCount->setMargin(0);
    m_lblFailureInfoCount->setIndent(0);

    m_btnFailureInfo = new PixmapButtonEx(this);
    m_btnFailureInfo->setObjectName(QStringLiteral("m_btnFailureInfo"));
    m_btnFailureInfo->setGeometry(0, 10, kIconSide, kIconSide);
    m_btnFailureInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_btnFailureInfo->setMinimumSize(0, 0);
    m_btnFailureInfo->setMaximumSize(100, kIconSide);
    QFont iconFont = m_btnFailureInfo->font();
    iconFont.setPointSize(9);
    m_btnFailureInfo->setFont(iconFont);
    m_btnFailureInfo->setCursor(Qt::PointingHandCursor);
    m_btnFailureInfo->setText(QString());

    // The disc covers the icon's upper right part.
    m_lblFailureInfoCount->raise();
}

// The first manager that is not null stays: later calls return at once, which also prevents a
// second connection to the refresh signal. Nothing is counted here, so the badge keeps its state
// until a recount is started.
void AcsExceptionalPromptWidget::SetRightManager(RightManagerAnalyse* rights)
{
    if (m_failureList || !rights)
        return;
    m_failureList = new AcsRightDownFailure(this, rights);
    m_failureList->SetObjectType(m_objectType);
    connect(rights, &RightManagerAnalyse::SignalRefreshException, this,
            &AcsExceptionalPromptWidget::OnRefreshException);
}

// The list has to learn the kind before the recount, because the count is taken from the list and
// not from m_objectType.
void AcsExceptionalPromptWidget::SetObjectType(int objectType)
{
    m_objectType = objectType;
    if (m_failureList)
        m_failureList->SetObjectType(objectType);
    RefreshFailureCount();
}

// Counting through the list keeps the badge and the list on the same kind. Without a list the last
// count shown stays.
void AcsExceptionalPromptWidget::RefreshFailureCount()
{
    if (!m_failureList)
        return;
    const int count = m_failureList->GetFailureCount();
    m_failureList->Refresh();
    ShowFailureCount(count);
}

// m_count keeps the number exactly as passed: after -1 the badge is hidden, and
// GetExceptionCount() returns -1.
void AcsExceptionalPromptWidget::ShowFailureCount(int count)
{
    m_count = count;
    const bool visible = count > 0;
    m_lblFailureInfoCount->setVisible(visible);
    m_btnFailureInfo->setVisible(visible);
    setVisible(visible);
    m_lblFailureInfoCount->setText(count < kManyExceptions ? QString::number(count) : QStringLiteral("99+"));
}

// The palette brush alone would not show: a plain widget paints its Window brush only with auto
// fill switched on.
void AcsExceptionalPromptWidget::SetBackgroundColor(const QColor& color)
{
    QPalette shade = palette();
    shade.setBrush(QPalette::Window, QBrush(color, Qt::SolidPattern));
    setPalette(shade);
    setAutoFillBackground(true);
}

QPushButton* AcsExceptionalPromptWidget::Button() const
{
    return m_btnFailureInfo;
}

QSize AcsExceptionalPromptWidget::sizeHint() const
{
    // No layout inside: a tool bar's layout would otherwise give the badge no room.
    return kFormSize;
}

// A report concerns this badge when the kinds match or when either side is ObjectAll. A badge of
// kind 11, for example, recounts on 11 and on ObjectAll but ignores a report for kind 3.
void AcsExceptionalPromptWidget::OnRefreshException(const int objectType)
{
    if (objectType == m_objectType || m_objectType == RightDownTask_t::ObjectAll
        || objectType == RightDownTask_t::ObjectAll)
        RefreshFailureCount();
}

void AcsExceptionalPromptWidget::OnExceptionBtnClick()
{
    // Emitted before the list opens, because exec() below does not return until the list is
    // closed.
    emit SignalExceptionBtnClick();
    if (!m_failureList)
        return;
    m_failureList->Refresh();
    m_failureList->exec();
    // By now the list has been closed, so this geometry serves its next opening.
    AcsRightDownFailure::CenterOnDesktop(m_failureList);
    // Rows may have been deleted or retried while the list was open, so the count is taken again.
    RefreshFailureCount();
}

// A QLabel lets mouse events pass to its parent, so clicks on the disc arrive here, while the icon
// handles its own through clicked(). At a height of 41 the disc sits at (18, 0), and the area
// tested covers x 18 to 52 and y 0 to 37.
void AcsExceptionalPromptWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || m_lblFailureInfoCount->isHidden())
        return;
    const QRect area(m_lblFailureInfoCount->geometry().topLeft(), QSize(kDiscClickWidth, kDiscClickHeight));
    if (area.contains(event->pos()))
        OnExceptionBtnClick();
}

void AcsExceptionalPromptWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceForHeight(height(), 6, 18);
}

// Centres the icon and sets the disc 5 pixels higher. A height of 41 gives a middle of 20, so the
// icon starts at y 5 and the disc at y 0. Both callers keep discX 12 to the right of iconX, so the
// overlap looks the same before and after the first resize.
void AcsExceptionalPromptWidget::PlaceForHeight(int height, int iconX, int discX)
{
    const int middle = height / 2;
    m_btnFailureInfo->setGeometry(iconX, middle - 15, kIconSide, kIconSide);
    m_lblFailureInfoCount->setGeometry(discX, middle - 20, kDiscSide, kDiscSide);
}
