/*
 * Creates the 43 overlay buttons once, hidden, and from then on shows, places, enables and
 * restyles them. SetShowBtns stores the list of ids that the layout and the enabling calls read;
 * LayoutBtns places those buttons from the right edge and leaves the rest of the strip to the
 * title. A button holds two picture sets, on and off, cut from strips in LoadPictures and switched
 * by SetBtnState. MoveToWnd notes which window the bar stands over, and a press selects that
 * window in the parent QVideoPlayDlg before the button's id is passed on.
 */
#include "RealPlayCtrl/qrealplaybtns.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/pixmapbuttonex.h"
#include "playbtnnames.h"

// The constructor looks up the tips by button id, so both counts must change together; a mismatch
// stops the build.
static_assert(QRealPlayBtns::BtnCount == PlayBtnCount, "one name per overlay button");

namespace {

// Buttons the constructor switches to their off set.
const int kStartOff[] = {0, 3, 29, 5, 4, 8, 9, 42};

const int kFrame = 16;
// A relative path: the pictures are found from the working directory of the process.
const char* const kWindowSkin = "./Skin/theme1/real/window/";

// The frames of a picture strip, each frameWidth wide (0: the strip cut into four equal frames); none when
// the file does not load.
QVector<QPixmap> LoadFrames(const QString& path, int frameWidth)
{
    QVector<QPixmap> frames;
    QPixmap strip;
    if (!strip.load(path))
        return frames;
    // A strip 80 wide gives four frames of 20 with frameWidth 0, and five frames of 16 with
    // frameWidth 16.
    const int width = frameWidth > 0 ? frameWidth : strip.width() / 4;
    // A strip under four pixels wide divides to 0, and a step of 0 would keep the loop below from
    // ending.
    if (width <= 0)
        return frames;
    // Whole frames only: a strip 70 wide cut at 16 gives frames at 0, 16, 32 and 48, and the last
    // 6 pixels are dropped.
    for (int x = 0; x + width <= strip.width(); x += width)
        frames.append(strip.copy(x, 0, width, strip.height()));
    return frames;
}

QString WindowSkin(const char* file)
{
    return QLatin1String(kWindowSkin) + QLatin1String(file);
}

QPixmap FrameAt(const QVector<QPixmap>& frames, int index)
{
    // A strip that is missing or too short gives a null pixmap instead of a read past the end. The
    // index must not be negative.
    return index < frames.size() ? frames[index] : QPixmap();
}

// Frames 0 to 3 for normal, hover, pressed and disabled, the given frame for toggled.
void SetFirstFromFrames(PixmapButtonEx* button, const QVector<QPixmap>& f, int toggled)
{
    button->SetPixmaps(FrameAt(f, 0), FrameAt(f, 1), FrameAt(f, 2), FrameAt(f, 3), FrameAt(f, toggled));
}

void SetSecondFromFrames(PixmapButtonEx* button, const QVector<QPixmap>& f, int toggled)
{
    button->SetSecondPixmaps(FrameAt(f, 0), FrameAt(f, 1), FrameAt(f, 2), FrameAt(f, 3), FrameAt(f, toggled));
}

// One frame for the four states, nothing toggled: the look of a switched-on button.
void SetFirstOneFrame(PixmapButtonEx* button, const QPixmap& frame, bool toggledToo)
{
    button->SetPixmaps(frame, frame, frame, frame, toggledToo ? frame : QPixmap());
}

} // namespace

// The buttons must exist before LoadPictures, which fills them through m_pBtns, and before the
// loop over kStartOff.
QRealPlayBtns::QRealPlayBtns(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RealPlayBtns"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("RealPlayBtnsTitle"));
    m_pTitle->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: transparent;"));
    m_pTitle->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Tool tips follow the language loaded last.
    TranslatePlayBtnNames();
    // The direction buttons stand over the window itself, not on the strip.
    QWidget* areaParent = parent != nullptr ? parent : this;
    // With a parent, buttons 20 to 27 belong to it, so hiding the bar does not hide them;
    // SetShowBtns still reaches them through m_pBtns.
    for (int id = 0; id < BtnCount; ++id) {
        auto* button = new PixmapButtonEx(id >= 20 && id <= 27 ? areaParent : this);
        button->setObjectName(QStringLiteral("RealPlayBtn%1").arg(id));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(0, 0, kFrame, kFrame);
        button->raise();
        button->hide();
        button->setToolTip(PlayBtnTexts.value(id));
        button->setStatusTip(PlayBtnTexts.value(id));
        connect(button, &PixmapButtonEx::sgnLeftClicked, this, &QRealPlayBtns::OnBtnClicked);
        m_pBtns[id] = button;
    }
    SetTitle(QString());
    LoadPictures();
    for (int id : kStartOff)
        m_pBtns[id]->SwitchPixmapGroup(false);
    hide();
}

// The buttons are left to their Qt parents: 20 to 27 to the window area when there is one, the
// others to the bar.
QRealPlayBtns::~QRealPlayBtns()
{
    delete m_pTitle;
    m_pTitle = nullptr;
}

void QRealPlayBtns::LoadPictures()
{
    PixmapButtonEx** b = m_pBtns;

    const QPixmap recording(WindowSkin("recording.png"));
    // The first set is the on look, here one picture whatever the mouse does; the second set, the
    // off look, has its own picture for each state.
    SetFirstOneFrame(b[0], recording, false);
    b[0]->SetSecondPixmaps(QPixmap(WindowSkin("record_normal.png")), QPixmap(WindowSkin("record_hover.png")),
                           QPixmap(WindowSkin("record_pressed.png")), QPixmap(WindowSkin("record_disabled.png")),
                           QPixmap(WindowSkin("record_hover.png")));

    // One set is enough for a button without on and off. The hover frame, 1, doubles as the
    // toggled one.
    SetFirstFromFrames(b[1], LoadFrames(WindowSkin("capture.png"), 0), 1);

    const QPixmap voiceOn = FrameAt(LoadFrames(WindowSkin("voice_on.png"), kFrame), 2);
    SetFirstOneFrame(b[3], voiceOn, true);
    SetSecondFromFrames(b[3], LoadFrames(WindowSkin("voice_off.png"), kFrame), 2);

    const QVector<QPixmap> zoom = LoadFrames(WindowSkin("zoom.png"), kFrame);
    // The on look is the pressed frame, 2, of the same strip whose frames 0 to 3 make the off
    // look.
    SetFirstOneFrame(b[4], FrameAt(zoom, 2), false);
    SetSecondFromFrames(b[4], zoom, 2);

    const QVector<QPixmap> replay = LoadFrames(WindowSkin("instant_replay.png"), kFrame);
    SetFirstOneFrame(b[5], FrameAt(replay, 2), false);
    SetSecondFromFrames(b[5], replay, 2);

    const QVector<QPixmap> close = LoadFrames(WindowSkin("close.png"), kFrame);
    SetFirstFromFrames(b[6], close, 2);
    SetFirstFromFrames(b[7], close, 2);

    const QVector<QPixmap> shout = LoadFrames(QStringLiteral("./Skin/theme1/VideoTalk/Monitor/Shout.png"), kFrame);
    // Frame 4 needs a strip of at least 80 pixels; with a shorter one the on look is a null
    // picture.
    SetFirstOneFrame(b[8], FrameAt(shout, 4), false);
    SetSecondFromFrames(b[8], shout, 2);
    SetFirstFromFrames(b[9], LoadFrames(QStringLiteral("./Skin/theme1/VideoTalk/Monitor/Unlock.png"), kFrame), 2);

    const QVector<QPixmap> talk = LoadFrames(WindowSkin("talk.png"), kFrame);
    SetFirstOneFrame(b[29], FrameAt(talk, 4), false);
    SetSecondFromFrames(b[29], talk, 2);

    const QPixmap bar(QStringLiteral("./Skin/theme1/real/btn_bar.png"));
    // Cells are 20 by 20: the row at 420 is the on set, the row at 440 the off set, and the
    // columns 0 to 80 are the five states.
    auto cell = [&bar](int x, int y) { return bar.isNull() ? QPixmap() : bar.copy(x, y, 20, 20); };
    b[30]->SetPixmaps(cell(0, 420), cell(20, 420), cell(40, 420), cell(60, 420), cell(80, 420));
    b[30]->SetSecondPixmaps(cell(0, 440), cell(20, 440), cell(40, 440), cell(60, 440), cell(80, 440));

    SetFirstFromFrames(b[42], LoadFrames(WindowSkin("return.png"), 0), 1);

    // A button without pictures paints nothing (not the plain push button).
    QPixmap blank(kFrame, kFrame);
    blank.fill(Qt::transparent);
    for (PixmapButtonEx* button : m_pBtns) {
        if (button->GroupPixmap(true, PixmapButtonEx::SlotNormal).isNull() &&
            button->GroupPixmap(true, PixmapButtonEx::SlotDisabled).isNull())
            button->SetPixmaps(blank, blank, blank, blank, blank);
    }
}

PixmapButtonEx* QRealPlayBtns::GetBtn(int id) const
{
    return IsBtnId(id) ? m_pBtns[id] : nullptr;
}

void QRealPlayBtns::ShowBar()
{
    if (!m_bEnabled)
        return;
    // Placed before it becomes visible, so the buttons do not jump into position.
    LayoutBtns();
    show();
    raise();
}

void QRealPlayBtns::HideBar()
{
    if (m_bEnabled)
        hide();
}

// The ids are copied, so the caller's array may go. An id listed twice takes two places and ends
// in the left one, because the layout runs from the right.
void QRealPlayBtns::SetShowBtns(const int* ids, int count)
{
    m_vecShowBtns.clear();
    if (ids != nullptr) {
        for (int i = 0; i < count; ++i)
            m_vecShowBtns.push_back(ids[i]);
    }
    for (PixmapButtonEx* button : m_pBtns)
        button->hide();
    for (int id : m_vecShowBtns) {
        if (IsBtnId(id))
            m_pBtns[id]->show();
    }
    LayoutBtns();
}

int QRealPlayBtns::MoveToWnd(const QPoint& topLeft, int width, int wnd)
{
    if (wnd < 0 || wnd > 63)
        return -1;
    setGeometry(topLeft.x(), topLeft.y(), width, BarHeight);
    m_iWnd = wnd;
    // A changed width may already have laid the buttons out through resizeEvent; this call covers
    // a move at the same width.
    LayoutBtns();
    return 0;
}

int QRealPlayBtns::SetTitle(const QString& text)
{
    if (m_pTitle == nullptr)
        return -1;
    // A shortened label differs from m_strTitle, so a cut title is worked out again on each call,
    // while one that fits returns here.
    if (text == m_pTitle->text() && text == m_strTitle)
        return 0;
    m_strTitle = text;
    ApplyTitle();
    return 0;
}

void QRealPlayBtns::ApplyTitle()
{
    const QString& text = m_strTitle;
    const QFontMetrics metrics = m_pTitle->fontMetrics();
    const int room = m_pTitle->width();
    // n ends as the length of the first prefix that is too wide. If 13 of 20 characters fit, n is
    // 14 and the label gets 10 characters and the dots. If the loop runs through, n is one past
    // the length and the text is shown whole.
    int n = 1;
    for (; n <= text.size(); ++n) {
        if (metrics.horizontalAdvance(text.left(n)) > room)
            break;
    }
    if (n > text.size()) {
        m_pTitle->setText(text);
        m_pTitle->setToolTip(QString());
    } else if (n - 4 > 0) {
        m_pTitle->setText(text.left(n - 4) + QStringLiteral("..."));
        m_pTitle->setToolTip(text);
    } else {
        // Too little room left for anything but the dots.
        m_pTitle->setText(QString());
        m_pTitle->setToolTip(QString());
    }
    m_pTitle->update();
}

void QRealPlayBtns::SetBtnState(int id, bool on)
{
    if (IsBtnId(id))
        m_pBtns[id]->SwitchPixmapGroup(on);
}

bool QRealPlayBtns::IsShown(int id) const
{
    // Asks the list, not the widget: a listed button counts as shown while the bar itself is
    // hidden.
    return std::find(m_vecShowBtns.begin(), m_vecShowBtns.end(), id) != m_vecShowBtns.end();
}

void QRealPlayBtns::EnableBtns(bool enable, const int* ids, int count)
{
    if (ids == nullptr || count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        if (!IsBtnId(ids[i]) || !IsShown(ids[i]))
            continue;
        // The off set comes with either value of enable, so a caller that wants the on look must
        // call SetBtnState afterwards.
        m_pBtns[ids[i]]->SwitchPixmapGroup(false);
        m_pBtns[ids[i]]->setEnabled(enable);
    }
}

void QRealPlayBtns::SetAllBtnsEnabled(bool enable, void* /*unused*/, int mode)
{
    for (int id : m_vecShowBtns) {
        // With enable false and mode 0, a list of 0, 1, 6 leaves 6 usable; with mode 1 it is
        // disabled too.
        if (IsBtnId(id))
            m_pBtns[id]->setEnabled(mode <= 0 && id == 6 ? true : enable);
    }
}

void QRealPlayBtns::EnableBtnsExcept(bool enable, const int* ids, int count)
{
    if (m_vecShowBtns.empty())
        return;
    const int last = m_vecShowBtns.back();
    for (int id : m_vecShowBtns) {
        if (!IsBtnId(id))
            continue;
        // A negative count is taken as an empty list.
        const bool listed = ids != nullptr && std::find(ids, ids + qMax(0, count), id) != ids + qMax(0, count);
        if (id == last)
            m_pBtns[id]->setEnabled(true);
        else if (!listed)
            m_pBtns[id]->setEnabled(enable);
    }
}

void QRealPlayBtns::LayoutBtns()
{
    // A bar 200 wide with three buttons of 16 places them at 179, 158 and 137, the last listed on
    // the right, and the title gets the 137 pixels that remain.
    int x = width();
    for (auto it = m_vecShowBtns.rbegin(); it != m_vecShowBtns.rend(); ++it) {
        if (!IsBtnId(*it))
            continue;
        PixmapButtonEx* button = m_pBtns[*it];
        x -= button->width() + 5;
        button->move(x, 0);
    }
    if (m_pTitle != nullptr) {
        const bool resized = m_pTitle->width() != qMax(0, x);
        m_pTitle->setGeometry(0, 0, qMax(0, x), BarHeight);
        // The title is cut again for the room it has now.
        if (resized && !m_strTitle.isEmpty())
            ApplyTitle();
    }
}

void QRealPlayBtns::OnBtnClicked(QMouseEvent* /*event*/)
{
    int id = -1;
    for (int i = 0; i < BtnCount; ++i) {
        // sender() is set only while a signal is being delivered, so a direct call of this slot
        // finds no button and sends no command.
        if (sender() == m_pBtns[i]) {
            id = i;
            break;
        }
    }
    // A press that came from none of the bar's buttons is no command.
    if (id < 0)
        return;
    auto* area = qobject_cast<QVideoPlayDlg*>(parentWidget());
    if (area == nullptr)
        return;
    // The command carries the button id alone, so the window under the bar is selected first.
    area->SetSelectedWnd(m_iWnd);
    area->NotifyPlayCtrlCommand(id);
}

void QRealPlayBtns::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    ShowBar();
}

void QRealPlayBtns::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // The leave event has no position, so the cursor is asked. On a bar 200 by 20, x from 2 to 198
    // with y from 18 down counts as leaving through the bottom.
    const QPoint p = mapFromGlobal(QCursor::pos());
    // Out through the bottom edge is into the window the bar serves: the bar stays.
    if (p.x() >= 2 && p.x() <= width() - 2 && p.y() >= height() - 2)
        return;
    HideBar();
}

void QRealPlayBtns::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(50, 50, 50, 200));
}

void QRealPlayBtns::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutBtns();
}
