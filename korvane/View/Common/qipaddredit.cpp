#include "View/Common/qipaddredit.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace {
// QIntValidator takes a number above its top as still being typed when it has no more digits than the top,
// and QLineEdit keeps such text: 256 to 999 would stand in a part.
class QIpPartValidator : public QIntValidator
{
public:
    explicit QIpPartValidator(QObject* parent) : QIntValidator(0, 255, parent) {}
    State validate(QString& input, int& pos) const override
    {
        const State state = QIntValidator::validate(input, pos);
        return state == Intermediate && !input.isEmpty() ? Invalid : state;
    }
};
} // namespace

QIpPartLineEdit::QIpPartLineEdit(QIpAddrEdit* owner, QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new QIpPartValidator(this));
    setAlignment(Qt::AlignCenter);
    setFrame(false);
    setMaxLength(3);
    // Only a typed change advances: the device search page mirrors parts between its two editors by
    // program, and that must not pull the focus into the other editor.
    connect(this, &QLineEdit::textEdited, this, &QIpPartLineEdit::text_edited);
    connect(this, &QLineEdit::textEdited, owner, &QIpAddrEdit::texteditedslot);
    connect(this, &QLineEdit::textChanged, owner, &QIpAddrEdit::textchangedslot);
}

void QIpPartLineEdit::SetNextPart(QIpPartLineEdit* part)
{
    m_next = part;
}

void QIpPartLineEdit::SetPrevPart(QIpPartLineEdit* part)
{
    m_previous = part;
}

void QIpPartLineEdit::SetAutoNext(bool on)
{
    m_autoNext = on;
}

QSize QIpPartLineEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    int widest = 0;
    for (QChar digit = QLatin1Char('0'); digit <= QLatin1Char('9'); digit = QChar(digit.unicode() + 1))
        widest = qMax(widest, metrics.horizontalAdvance(QString(3, digit)));
    // What the style (a style sheet's border and padding included) takes from a box for its frame, measured
    // on a probe box that is surely large enough.
    QStyleOptionFrame option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, 1000, 1000);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins text = textMargins();
    // QLineEdit keeps 2 pixels free at each side and 1 above and below the text, and takes a text as fitting
    // (and aligns it, instead of scrolling it) with one pixel to spare.
    constexpr int kSideMargin = 2;
    constexpr int kLineMargin = 1;
    const int width = widest + 1 + 2 * kSideMargin + text.left() + text.right() + option.rect.width()
                      - contents.width();
    const int height = metrics.height() + 2 * kLineMargin + text.top() + text.bottom() + option.rect.height()
                       - contents.height();
    return QSize(width, height);
}

QSize QIpPartLineEdit::minimumSizeHint() const
{
    return sizeHint();
}

void QIpPartLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_keepCursor) {
        m_keepCursor = false;
        deselect();
        setCursorPosition(text().size());
        return;
    }
    // After the focus event, or the click that gave the focus would clear the selection again.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void QIpPartLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Period) {
        if (m_next && !text().isEmpty() && !hasSelectedText())
            m_next->setFocus();
        return;
    }
    if (event->key() == Qt::Key_Backspace && text().isEmpty() && m_previous) {
        // Backspacing out of an empty part goes on deleting digits in the part before, one a key: a
        // selected part would lose all its digits to the next Backspace.
        m_previous->m_keepCursor = true;
        m_previous->setFocus();
        m_previous->m_keepCursor = false;
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void QIpPartLineEdit::text_edited(const QString& text)
{
    if (!m_autoNext)
        return;
    // A third digit, or two digits above 25, leave no room for another digit.
    const bool full = text.size() >= 3 || (text.size() == 2 && text.toInt() > 25);
    if (full && m_next)
        m_next->setFocus();
}

QIpAddrEdit::QIpAddrEdit(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        m_parts[i] = new QIpPartLineEdit(this, this);
        layout->addWidget(m_parts[i]);
        if (i < 3) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setAlignment(Qt::AlignCenter);
            layout->addWidget(dot);
        }
    }
    for (int i = 0; i < 4; ++i) {
        m_parts[i]->SetPrevPart(i > 0 ? m_parts[i - 1] : nullptr);
        m_parts[i]->SetNextPart(i < 3 ? m_parts[i + 1] : nullptr);
    }
    setFocusProxy(m_parts[0]);
}

QString QIpAddrEdit::Text() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(m_parts[0]->text(), m_parts[1]->text(), m_parts[2]->text(), m_parts[3]->text());
}

void QIpAddrEdit::SetText(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char('.'));
    for (QIpPartLineEdit* part : m_parts)
        part->SetAutoNext(false);
    for (int i = 0; i < 4; ++i)
        m_parts[i]->setText(i < pieces.size() ? pieces[i] : QString());
    for (QIpPartLineEdit* part : m_parts)
        part->SetAutoNext(true);
}

void QIpAddrEdit::textchangedslot(const QString&)
{
    emit textchanged(Text());
}

void QIpAddrEdit::texteditedslot(const QString&)
{
    emit textedited(Text());
}

void QIpAddrEdit::setFrame(bool frame)
{
    for (QIpPartLineEdit* part : m_parts)
        part->setFrame(frame);
}
