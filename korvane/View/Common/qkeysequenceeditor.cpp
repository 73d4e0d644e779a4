#include "View/Common/qkeysequenceeditor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

QKeySequenceEditor::QKeySequenceEditor(QWidget* parent) : QWidget(parent)
{
    m_prompt = tr("Input Hot Keys");
    m_emptyText = tr("Not Assigned");
    m_conflictText = tr("Hot Key Is Exsisted");

    setObjectName(QStringLiteral("QKeySequenceEditor"));
    resize(367, 51);
    setFocusPolicy(Qt::ClickFocus);
    setWindowTitle(QStringLiteral("QKeySequenceEditor"));
    auto* vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* horizontal = new QHBoxLayout;
    horizontal->setObjectName(QStringLiteral("horizontalLayout"));
    horizontal->setSpacing(0);
    horizontal->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_label->setMinimumSize(150, 0);
    m_label->setMaximumHeight(30);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setText(m_prompt);
    m_label->setStyleSheet(QStringLiteral("background: #1e2021;\ncolor : #eeeeee;\npadding: 1px 3px;"));
    horizontal->addWidget(m_label);
    horizontal->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addLayout(horizontal);
    vertical->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_label->setText(m_emptyText);
}

QString QKeySequenceEditor::LabelText() const
{
    return m_label->text();
}

bool QKeySequenceEditor::IsAcceptedKey(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)
        || (key >= Qt::Key_F1 && key <= Qt::Key_F12);
}

void QKeySequenceEditor::keyPressEvent(QKeyEvent* event)
{
    m_candidate = QKeySequence();
    if (m_clearOnPress || event->key() == Qt::Key_Backspace)
        m_committed = QKeySequence();
    const int k = IsAcceptedKey(event->key()) ? event->key() : 0;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier)
        m_candidate = QKeySequence(k);
    else if (modifiers == Qt::ShiftModifier || modifiers == Qt::ControlModifier || modifiers == Qt::AltModifier)
        m_candidate = QKeySequence(k | int(modifiers));

    bool taken = false;
    if (k != 0) {
        taken = m_existing.contains(m_candidate);
        if (!taken && m_candidate == QKeySequence(Qt::Key_F1))
            return;
        if (!taken)
            m_committed = m_candidate;
    }
    if (m_candidate.isEmpty())
        return;
    m_label->setText(taken ? m_conflictText : m_candidate.toString(QKeySequence::PortableText));
}

void QKeySequenceEditor::keyReleaseEvent(QKeyEvent* event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || IsAcceptedKey(event->key()))
        return;
    ShowCommitted(m_prompt);
}

void QKeySequenceEditor::ShowCommitted(const QString& emptyText)
{
    m_label->setText(m_committed.isEmpty() ? emptyText : m_committed.toString(QKeySequence::PortableText));
}

void QKeySequenceEditor::focusInEvent(QFocusEvent* event)
{
    ShowCommitted(m_prompt);
    grabKeyboard();
    QWidget::focusInEvent(event);
}

void QKeySequenceEditor::focusOutEvent(QFocusEvent* event)
{
    ShowCommitted(m_emptyText);
    releaseKeyboard();
    QWidget::focusOutEvent(event);
}
