/*
 * Draws one address-book card on a graphics scene and turns clicks on it into selection, calls and
 * in-place editing of its two text lines. The setters only store values and ask for a repaint;
 * painting shows what is stored, and the first paint on a real widget also creates the two hidden
 * line editors on that viewport. A mouse release opens an editor over the clicked line. Enter, a
 * click elsewhere on the card or the pointer leaving it closes the editor, copies its text back
 * and ends in SaveRemark, which passes both lines to the module and to the page.
 */
#include "VideoTalk/videotalkcallingcard.h"

#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include "VideoTalk/callingcardedit.h"
#include "meridlogic/ilogicmodules.h"

namespace {
// With its size of 40 the button covers x 155 to 195, so it stays clear of the text bands, which
// end at 150.
const QPointF kButtonPos(155, 75);
constexpr int kButtonSize = 40;
const QRectF kStateImageRect(10, 10, 45, 45);
constexpr int kRemarkWidth = 140;
constexpr int kEditHeight = 18;
// Click bands of the name and phone lines, bounds excluded.
constexpr int kBandLeft = 10;
// Equals kBandLeft plus kRemarkWidth (10 + 140), so a band is as wide as the editor that opens
// over it.
constexpr int kBandRight = 150;
// The bands end on the baselines that paint uses for the two lines, 88 and 108; move the text and
// the bands together.
constexpr int kNameTop = 74;
constexpr int kNameBottom = 88;
constexpr int kPhoneTop = 94;
constexpr int kPhoneBottom = 108;
constexpr int kFinishDelayMs = 500;

const QColor kFaceColour(42, 46, 51);
const QColor kHighlightColour(5, 105, 255);
const QColor kFrameColour(58, 62, 67);

// Both comparisons are strict: for the name band y 75 is inside while 74 and 88 are not. The strip
// from 88 to 94 belongs to neither line.
bool InBand(const QPointF& p, int top, int bottom)
{
    return p.x() > kBandLeft && p.x() < kBandRight && p.y() > top && p.y() < bottom;
}
}

VideoTalkCallingCard::VideoTalkCallingCard(const VideoTalkCardServices& services, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , m_services(services)
{
    // Without this flag the default press handler ignores the press, the card never becomes the
    // mouse grabber and mouseReleaseEvent is not called.
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    // Hover events are off by default; the button's hover frame and the highlighted border depend
    // on them.
    setAcceptHoverEvents(true);
    resize(kWidth, kHeight);
    m_pixCallStrip.load(QStringLiteral("./Skin/theme1/VideoTalk/Intercom/IST_Call.png"));
    m_pCallButton = new QGraphicsPixmapItem(this);
    // The whole square answers a click, whatever the image's transparent corners.
    m_pCallButton->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    m_pCallButton->setToolTip(tr("Call"));
    m_pCallButton->setPos(kButtonPos);
    // Matches the initial m_bOnline of false, so a card looks offline until SetOnline says
    // otherwise.
    ShowButtonFrame(kFrameOffline);
}

VideoTalkCallingCard::~VideoTalkCallingCard()
{
    // The editors are children of the viewport, so the card's own destruction would leave them
    // behind. If the viewport went first, the QPointers are null and the deletes do nothing.
    delete m_pNameEdit.data();
    delete m_pPhoneEdit.data();
}

void VideoTalkCallingCard::SetContactInfo(const QString& number, const QString& fullAddress,
                                          const QString& shortAddress)
{
    m_strNumber = number;
    m_strFullAddress = fullAddress;
    m_strShortAddress = shortAddress;
    update();
}

// Neither saves nor signals, so the page can push a changed remark back without starting a loop.
// An open editor keeps its own text, which replaces these values when it closes.
void VideoTalkCallingCard::SetRemark(const QString& name, const QString& phone)
{
    m_strName = name;
    m_strPhone = phone;
    update();
}

void VideoTalkCallingCard::SetOnline(bool online)
{
    m_bOnline = online;
    ShowButtonFrame(online ? kFrameNormal : kFrameOffline);
    update();
}

void VideoTalkCallingCard::SetSelected(bool selected)
{
    m_bSelected = selected;
    update();
}

// The signal goes out with or without a module, so the page hears of the edit in both cases.
void VideoTalkCallingCard::SaveRemark()
{
    if (m_services.videoTalk)
        m_services.videoTalk->SetContactRemark(m_strNumber.toStdString(), m_strName.toStdString(),
                                               m_strPhone.toStdString());
    emit SignalModifyRemark(m_strNumber, m_strName, m_strPhone);
}

// Cuts the 40 by 40 square starting at x out of the strip: 40 gives the second tile, 120 the
// fourth.
void VideoTalkCallingCard::ShowButtonFrame(int x)
{
    m_iButtonFrame = x;
    m_pCallButton->setPixmap(m_pixCallStrip.copy(x, 0, kButtonSize, kButtonSize));
}

void VideoTalkCallingCard::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsWidget::paint(painter, option, widget);
    const QRectF r = boundingRect();
    painter->fillRect(r, kFaceColour);

    const bool highlighted = (option && (option->state & QStyle::State_MouseOver)) || m_bSelected;
    QPen pen(highlighted ? kHighlightColour : kFrameColour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->save();
    painter->setPen(pen);
    // A one pixel pen draws the right and bottom edges just past the rectangle; taking one off
    // each side keeps the frame within the 210 by 130 card.
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    if (highlighted) {
        // Three short strokes in the bottom-right corner mark the card under the pointer.
        const int right = static_cast<int>(r.right());
        const int bottom = static_cast<int>(r.bottom());
        painter->setRenderHint(QPainter::Antialiasing, true);
        pen.setColor(kFrameColour);
        painter->setPen(pen);
        painter->drawLine(right - 4, bottom - 10, right - 10, bottom - 4);
        painter->drawLine(right - 4, bottom - 7, right - 7, bottom - 4);
        painter->drawLine(right - 4, bottom - 5, right - 5, bottom - 4);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    painter->restore();

    const QPixmap state(m_bOnline ? QStringLiteral("./Skin/theme1/VideoTalk/Intercom/IST_Online.png")
                                  : QStringLiteral("./Skin/theme1/VideoTalk/Intercom/IST_Offline.png"));
    painter->drawPixmap(kStateImageRect, state, QRectF(state.rect()));

    painter->save();
    QFont textFont = font();
    // A height of 130 gives 10 points. The lower bound of 1 is there because Qt rejects a point
    // size of zero.
    textFont.setPointSize(qMax(1, static_cast<int>(r.height() / 13)));
    painter->setFont(textFont);
    painter->setPen(Qt::white);
    const QFontMetrics metrics(textFont);
    const int cardWidth = static_cast<int>(r.width());
    painter->drawText(QPointF(70, 25), metrics.elidedText(m_strShortAddress, Qt::ElideRight, cardWidth));
    painter->drawText(QPointF(70, 50), metrics.elidedText(m_strFullAddress, Qt::ElideRight, cardWidth));
    // The placeholder is only drawn. The stored value stays empty, so the editor opens blank.
    const QString name = m_strName.isEmpty() ? tr("VT Name") : m_strName;
    const QString phone = m_strPhone.isEmpty() ? tr("VT Phone") : m_strPhone;
    painter->drawText(QPointF(10, 88), metrics.elidedText(name, Qt::ElideRight, kRemarkWidth));
    painter->drawText(QPointF(10, 108), metrics.elidedText(phone, Qt::ElideRight, kRemarkWidth));
    painter->restore();

    m_pCallButton->setPos(kButtonPos);
    m_pCallButton->setVisible(true);

    // The editors sit on the widget being painted on, the view's viewport; a paint into an image has none.
    if (widget && !m_pNameEdit && !m_pPhoneEdit) {
        // The two are made as a pair on the first paint. When the viewport is destroyed both
        // pointers turn null, and the next paint on a widget makes a new pair.
        m_pNameEdit = CreateEdit(widget, true);
        m_pPhoneEdit = CreateEdit(widget, false);
    }
}

CallingCardEdit* VideoTalkCallingCard::CreateEdit(QWidget* viewport, bool nameEdit)
{
    auto* edit = new CallingCardEdit(viewport);
    // Qt counts characters here, while OnTextChanged reads the same number back through maxLength
    // and applies it to UTF-8 bytes.
    edit->setMaxLength(kRemarkMaxBytes);
    connect(edit, &QLineEdit::textChanged, this, &VideoTalkCallingCard::OnTextChanged);
    connect(edit, &CallingCardEdit::SignalEnterClicked, this,
            nameEdit ? &VideoTalkCallingCard::OnNameEditFinished : &VideoTalkCallingCard::OnPhoneEditFinished);
    edit->hide();
    return edit;
}

void VideoTalkCallingCard::OpenEdit(CallingCardEdit* edit, const QPoint& topLeft, const QString& text)
{
    edit->setGeometry(topLeft.x(), topLeft.y(), kRemarkWidth, kEditHeight);
    // Emits textChanged, so a stored text above the byte limit is cut here as well.
    edit->setText(text);
    edit->setFocus();
    edit->show();
}

void VideoTalkCallingCard::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Set before the signal: the parent widget clears the mark on cards with other numbers and
    // relies on this card marking itself.
    m_bSelected = true;
    m_bCallPressed = false;
    update();
    // The page may run a modal call dialog or rebuild its cards behind any of these signals.
    const QPointer<VideoTalkCallingCard> self(this);
    emit SignalMousePress(m_strNumber);
    if (!self)
        return;

    QGraphicsScene* owner = scene();
    if (!owner || owner->views().isEmpty())
        return;
    // The button does not take presses, so its clicks arrive here too and the topmost item under
    // the pointer tells them apart. It is null when the mouse was released over an empty part of
    // the scene.
    QGraphicsItem* hit = owner->itemAt(event->scenePos(), QTransform());
    if (!hit)
        return;

    if (hit == m_pCallButton) {
        // Set before SignalCall, which may destroy the card; nothing of the card is used after
        // that signal.
        m_bCallPressed = true;
        if (m_bOnline)
            emit SignalCall(m_strNumber);
        else if (m_services.notify)
            m_services.notify(QObject::tr("Prompt"), tr("The current device is offline!"), 1);
        return;
    }

    const QPointF p = event->pos();
    // The editors need viewport coordinates. For a card whose corner maps to (220, 10), the name
    // editor opens at (230, 84) and the phone editor at (230, 104).
    const QPoint v = owner->views().first()->mapFromScene(scenePos());
    if (m_pNameEdit) {
        if (InBand(p, kNameTop, kNameBottom)) {
            m_bEditingName = true;
            OpenEdit(m_pNameEdit, QPoint(v.x() + kBandLeft, v.y() + kNameTop), m_strName);
        } else if (m_bEditingName) {
            // A click outside the name band finishes the name first, so clicking the phone line
            // saves the name and then opens the phone editor. Saving emits a signal, hence the
            // second check that the card still exists.
            OnNameEditFinished();
            if (!self)
                return;
        }
    }
    if (m_pPhoneEdit) {
        if (InBand(p, kPhoneTop, kPhoneBottom)) {
            m_bEditingPhone = true;
            OpenEdit(m_pPhoneEdit, QPoint(v.x() + kBandLeft, v.y() + kPhoneTop), m_strPhone);
        } else if (m_bEditingPhone) {
            OnPhoneEditFinished();
        }
    }
}

void VideoTalkCallingCard::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    if (m_bOnline) {
        const QPointF p = event->pos();
        const QPointF b = m_pCallButton->pos();
        const bool onButton = p.x() >= b.x() && p.x() <= b.x() + kButtonSize && p.y() >= b.y() &&
                              p.y() <= b.y() + kButtonSize;
        // Right after a click on the button it keeps its plain face until the pointer moves again.
        ShowButtonFrame(onButton && !m_bCallPressed ? kFrameHover : kFrameNormal);
    } else {
        ShowButtonFrame(kFrameOffline);
    }
    // The flag holds the hover frame back for one move event: the first move after a click shows
    // the plain frame, the second the hover frame.
    m_bCallPressed = false;
    update();
}

void VideoTalkCallingCard::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    Q_UNUSED(event);
    // The card is the timer's context object, so a finish still pending is dropped when the card
    // is deleted within the half second.
    if (m_pNameEdit && m_pNameEdit->isVisible())
        QTimer::singleShot(kFinishDelayMs, this, &VideoTalkCallingCard::OnNameEditFinished);
    if (m_pPhoneEdit && m_pPhoneEdit->isVisible())
        QTimer::singleShot(kFinishDelayMs, this, &VideoTalkCallingCard::OnPhoneEditFinished);
    ShowButtonFrame(m_bOnline ? kFrameNormal : kFrameOffline);
    update();
}

void VideoTalkCallingCard::OnTextChanged(QString strText)
{
    // One slot serves both editors and takes the limit from the one that sent the signal. A direct
    // call has no sender and is ignored.
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    // The limit is in UTF-8 bytes: a line of wide characters holds fewer of them.
    QString working = strText;
    // Drops characters from the end until the bytes fit: ten characters of three bytes make 30 and
    // pass, an eleventh makes 33 and the last one goes, even if the new one was typed in the
    // middle.
    while (working.toUtf8().size() > edit->maxLength())
        working = strText.left(working.length() - 1);
    if (working == strText)
        return;
    // Setting the text moves the cursor to the end, so its place is kept and restored; Qt clamps a
    // place beyond the shorter text. The setText call enters this slot again, with a text that
    // fits and returns early.
    const int cursor = edit->cursorPosition();
    edit->setText(working);
    edit->setCursorPosition(cursor);
}

void VideoTalkCallingCard::OnNameEditFinished()
{
    if (!m_pNameEdit)
        return;
    m_bEditingName = false;
    m_strName = m_pNameEdit->text();
    m_pNameEdit->hide();
    update();
    // Last, because the signal it emits may lead the page to rebuild its cards and destroy this
    // one.
    SaveRemark();
}

void VideoTalkCallingCard::OnPhoneEditFinished()
{
    if (!m_pPhoneEdit)
        return;
    m_bEditingPhone = false;
    m_strPhone = m_pPhoneEdit->text();
    m_pPhoneEdit->hide();
    update();
    // Sends both lines as stored, so a name still being typed goes out with its previous value.
    SaveRemark();
}
