#pragma once

#include <functional>

#include <QGraphicsTextItem>
#include <QRegExp>

class QGraphicsProxyWidget;
class QLineEdit;

namespace LXGUI {
class LXLineEdit;
}

// The name label above a map item's picture: white text on a dark rounded plate. It also hosts the in-place
// name editor, a line edit over the label, while its owner renames the item. It never takes the mouse.
class TextItem : public QGraphicsTextItem
{
    Q_OBJECT
public:
    explicit TextItem(QGraphicsItem* parent);

    // Opens the editor on the text, all of it selected; null when one is open already.
    LXGUI::LXLineEdit* StartEdit(const QString& text);
    // The editor's text without blanks at either end; empty when no editor is open.
    QString GetEditedText() const;
    // Removes the editor (later, so it is safe from within the editor's own event handling).
    void EndEdit();
    // The open editor's widget, null when none is open.
    QWidget* EditorWidget() const;

    // What an event of the name editor asks of its owner: Escape cancels (and is taken), Return or Enter
    // accept, and the focus leaving the editor for anything but the editor itself or a pop-up of it accepts.
    enum class EditorAction { None, Accept, Cancel };
    static EditorAction ReadEditorEvent(QWidget* editor, QEvent* event);
    // Ends the edit as the event asks (finish(true) accepts, finish(false) cancels); true when the event is
    // taken.
    static bool FinishOnEditorEvent(QWidget* editor, QEvent* event, const std::function<void(bool)>& finish);
    // Cuts the editor's text (just changed to text) to what a name may take, the cursor kept where it was.
    static void KeepNameLength(QLineEdit* edit, const QString& text);

    // What a name typed on a map may hold: ASCII letters and digits, . _ ! @ ( ) [ ] { } ; ' , = + & ^ % ~ `,
    // the hyphen, the space, and the characters U+0370 to U+9FA5.
    static QRegExp NamePattern();
    // The label text of an item name: white, centred. The name is shown as it is written, never read as
    // markup.
    static QString LabelHtml(const QString& name);
    // The UTF-8 bytes a typed name may take.
    static constexpr int kNameBytes = 31;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QPainterPath shape() const override;

private:
    QGraphicsProxyWidget* m_proxy = nullptr;
};
