#include "Emap/textitem.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QGraphicsProxyWidget>
#include <QPainter>
#include <QSignalBlocker>

#include "Emap/mapnamevalidator.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxlineedit.h"

namespace {
constexpr qreal kEditorWidth = 120;
} // namespace

TextItem::TextItem(QGraphicsItem* parent)
    : QGraphicsTextItem(parent)
{
    setCursor(Qt::ArrowCursor);
}

QRegExp TextItem::NamePattern()
{
    return MapNameValidator::Pattern();
}

QString TextItem::LabelHtml(const QString& name)
{
    return QStringLiteral("<p align=\"center\"><span style=\" color:#ffffff;\">%1</span></p>").arg(name.toHtmlEscaped());
}

LXGUI::LXLineEdit* TextItem::StartEdit(const QString& text)
{
    if (m_proxy != nullptr)
        return nullptr;
    m_proxy = new QGraphicsProxyWidget(this);
    auto* edit = new LXGUI::LXLineEdit();
    // Connected once the current name is in: only what the operator types is refused.
    auto* validator = MapNameValidator::Install(edit, this);
    {
        const QSignalBlocker quiet(validator);
        edit->setText(text);
    }
    edit->selectAll();
    m_proxy->setWidget(edit);
    const QRectF label = boundingRect();
    m_proxy->setGeometry(
        QRectF((label.left() + label.right() - kEditorWidth) / 2, label.top(), kEditorWidth, label.height()));
    update();
    return edit;
}

QString TextItem::GetEditedText() const
{
    if (m_proxy == nullptr)
        return QString();
    const auto* edit = qobject_cast<const QLineEdit*>(m_proxy->widget());
    return edit != nullptr ? edit->text().trimmed() : QString();
}

void TextItem::EndEdit()
{
    if (m_proxy == nullptr)
        return;
    m_proxy->deleteLater();
    m_proxy = nullptr;
    update();
}

TextItem::EditorAction TextItem::ReadEditorEvent(QWidget* editor, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape)
            return EditorAction::Cancel;
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return EditorAction::Accept;
        return EditorAction::None;
    }
    case QEvent::FocusOut:
    case QEvent::Hide: {
        if (event->type() == QEvent::Hide && !editor->isWindow())
            return EditorAction::None;
        // Focus that moved within the editor itself, or to a pop-up of it, does not end the edit.
        const QWidget* active = QApplication::activeWindow();
        if (active != nullptr && active->focusWidget() == editor)
            return EditorAction::None;
        for (const QWidget* focus = QApplication::focusWidget(); focus != nullptr; focus = focus->parentWidget()) {
            if (focus == editor)
                return EditorAction::None;
        }
        return EditorAction::Accept;
    }
    default:
        return EditorAction::None;
    }
}

bool TextItem::FinishOnEditorEvent(QWidget* editor, QEvent* event, const std::function<void(bool)>& finish)
{
    switch (ReadEditorEvent(editor, event)) {
    case EditorAction::Cancel:
        finish(false);
        return true;
    case EditorAction::Accept:
        finish(true);
        return false;
    case EditorAction::None:
        break;
    }
    return false;
}

void TextItem::KeepNameLength(QLineEdit* edit, const QString& text)
{
    if (edit == nullptr)
        return;
    const int cursor = edit->cursorPosition();
    const QString kept = TruncateByUtf8Bytes(text, kNameBytes);
    edit->setText(kept);
    edit->setCursorPosition(cursor);
    if (kept != text)
        MapNameValidator::Tell(edit, MapNameValidator::CutText(kept));
}

QWidget* TextItem::EditorWidget() const
{
    return m_proxy != nullptr ? m_proxy->widget() : nullptr;
}

void TextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The editor covers the label while it is open.
    if (m_proxy != nullptr)
        return;
    const QColor plate(0, 0, 0, 150);
    painter->save();
    painter->setPen(plate);
    painter->setBrush(plate);
    painter->drawRoundedRect(boundingRect(), 5, 5, Qt::AbsoluteSize);
    painter->restore();
    QGraphicsTextItem::paint(painter, option, widget);
}

QPainterPath TextItem::shape() const
{
    return QPainterPath();
}
