#pragma once

#include <QLineEdit>

namespace LXGUI {

// The library's search field: a line edit with a search mark and a clear button. SignalSearch and
// SignalSearchBtnClicked are emitted with the text when the operator presses Enter or clears the field.
class LXSearchEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LXSearchEdit(QWidget* parent = nullptr);

    void ClearTextContent();
    void SetPlaceholderText(const QString& text);
    QString GetText() const { return text(); }

signals:
    void SignalSearch(const QString& text);
    void SignalSearchBtnClicked(QString& text);

protected:
    // Enter is the search's own: it does not go on to press a dialog's default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Search(const QString& text);
};

} // namespace LXGUI
